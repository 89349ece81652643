#!/usr/bin/env bash
# CPU cores the real orvel binary keeps busy, full screen at the reset
# values on the current X display, side by side in one run: uncapped, with
# --max-fps 60, minimised and covered by a window over the whole screen
# (xlogo), and drawing in a given window as a screensaver does: --root with
# no XSCREENSAVER_WINDOW, so the root window, at that mode's default cap.
# A window manager (openbox) is started for the run, since only a
# manager minimises a window. Cores = (user + system CPU seconds) / wall
# seconds over a span past the fade-in, from /proc/PID/stat.
#
#   bench/cpu_cores.sh BUILD_DIR
set -uo pipefail
build="${1:?build folder}"
root="$(cd "$(dirname "$0")/.." && pwd)"
orvel="$(cd "$build" && pwd)/orvel"
[ -x "$orvel" ] || { echo "cpu_cores: $orvel missing" >&2; exit 1; }
for tool in openbox xdotool xlogo; do
  command -v "$tool" >/dev/null || { echo "cpu_cores: $tool missing (script/bootstrap)" >&2; exit 1; }
done
span="${ORVEL_CPU_SPAN:-5}"

work="$(mktemp -d)"
pid="" wm="" cover=""
stop() { [ -n "$1" ] && { kill "$1" 2>/dev/null; wait "$1" 2>/dev/null; }; }
cleanup() { stop "$pid"; stop "$cover"; stop "$wm"; rm -rf "$work"; }
trap cleanup EXIT
cp "$root/assets/font1.bmp" "$root/assets/petal.bmp" "$work/"

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
for _ in $(seq 1 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done

ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# Cores over the span, for the running process.
cores() {
  local t0 c0 t1 c1
  t0=$(date +%s.%N); c0=$(ticks "$pid")
  sleep "$span"
  t1=$(date +%s.%N); c1=$(ticks "$pid")
  awk -v c="$((c1 - c0))" -v hz="$(getconf CLK_TCK)" -v t="$t0" -v u="$t1" \
    'BEGIN { printf "%.2f", c / hz / (u - t) }'
}
start() {
  (cd "$work" && exec "$orvel" "$@") &
  pid=$!
  window=$(xdotool search --sync --name '^Orvel$' | head -n 1)
  sleep 3  # past the fade-in
}

start
uncapped=$(cores)
stop "$pid"; pid=""

start --max-fps 60
capped=$(cores)
stop "$pid"; pid=""

start
xdotool windowminimize "$window"
sleep 1
minimised=$(cores)
stop "$pid"; pid=""

start
xlogo -geometry "$(xdpyinfo | awk '/dimensions:/ { print $2 }')+0+0" 2>/dev/null &
cover=$!
xdotool search --sync --onlyvisible --name '^xlogo$' >/dev/null
sleep 1
covered=$(cores)
stop "$cover"; cover=""
stop "$pid"; pid=""

# The root has no window to wait for: the start-up and fade-in are long over
# after the same pause and a second more.
(cd "$work" && XSCREENSAVER_WINDOW='' exec "$orvel" --root) &
pid=$!
sleep 4
saver=$(cores)
stop "$pid"; pid=""

echo "Real binary, full screen $(xdpyinfo | awk '/dimensions:/ { print $2 }') under openbox, CPU cores in use over ${span} s:"
printf '  %-30s %s\n' "uncapped" "$uncapped" "--max-fps 60" "$capped" "minimised" "$minimised" \
  "covered (xlogo over it)" "$covered" "--root (given window, default)" "$saver"
