#!/usr/bin/env bash
# Frames per second of the real orvel binary, full screen on the current X
# display, as a user runs it: started in a folder with the assets, driven by
# real key events (xdotool), counted by the swap shim's frame counter
# (bench/swap_shim.c, preloaded; orvel itself is unchanged). Beside it, in
# the same run, the minimal GLUT program's full-screen clear-and-swap rate.
#
#   bench/real_fps.sh BUILD_DIR [SCREENSHOT_DIR]
#
# Settings measured: the reset values, then tessellation 100 (the > key 90
# times). The frame-rate line is switched on with the c key, and a
# screenshot of each setting is kept, to be read against the counter.
set -uo pipefail
build="${1:?build folder}"
shots="${2:-$build}"
root="$(cd "$(dirname "$0")/.." && pwd)"
orvel="$build/orvel"
minimal="$build/bench/orvel_minimal_glut"
shim="$build/bench/liborvel_swap_shim.so"
for f in "$orvel" "$minimal" "$shim"; do
  [ -e "$f" ] || { echo "real_fps: $f missing (build the bench targets)" >&2; exit 1; }
done
orvel="$(cd "$(dirname "$orvel")" && pwd)/$(basename "$orvel")"
minimal="$(cd "$(dirname "$minimal")" && pwd)/$(basename "$minimal")"
shim="$(cd "$(dirname "$shim")" && pwd)/$(basename "$shim")"
mkdir -p "$shots"
shots="$(cd "$shots" && pwd)"

. "$root/bench/lib.sh"

# The mean of the counter's lines written after second $1 (the first line
# after a setting change spans the change, so it is left out).
rate_after() {
  awk -v from="$1" '$1 > from { sum += $2; n++ } END { if (n) printf "%.1f", sum / n; else print "0" }' "$2"
}

add() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a + b }'; }

# Starts a program under the counting shim; sets pid.
start_counted() {
  local report="$1"
  shift
  (cd "$work" && LD_PRELOAD="$shim" ORVEL_SHIM_MODE=count ORVEL_SHIM_REPORT="$report" exec "$@") &
  pid=$!
}

# Waits until the counter has a line past second $1.
wait_counter() {
  for _ in $(seq 1 400); do
    if [ -s "$2" ] && awk -v t="$1" '$1 > t { found = 1 } END { exit !found }' "$2"; then return 0; fi
    sleep 0.05
  done
  echo "real_fps: no frames counted past ${1} s" >&2
  return 1
}

stop_program() {
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
}

# --- the clear-and-swap limit of a full-screen window ---------------------
start_counted "$work/minimal.txt" "$minimal"
wait_counter 4 "$work/minimal.txt" || exit 1
minimal_fps="$(rate_after 1.5 "$work/minimal.txt")"
stop_program

# --- orvel at the reset values, then at tessellation 100 ------------------
start_counted "$work/orvel.txt" "$orvel"
wait_counter 2.5 "$work/orvel.txt" || exit 1  # past the fade-in
xdotool key c
t0="$(tail -n 1 "$work/orvel.txt" | cut -d' ' -f1)"
wait_counter "$(add "$t0" 4.5)" "$work/orvel.txt" || exit 1
reset_fps="$(rate_after "$(add "$t0" 1.5)" "$work/orvel.txt")"
import -window root "$shots/real-fps-reset.png"

xdotool key --delay 5 --repeat 90 greater
t1="$(tail -n 1 "$work/orvel.txt" | cut -d' ' -f1)"
wait_counter "$(add "$t1" 6.5)" "$work/orvel.txt" || exit 1
t100_fps="$(rate_after "$(add "$t1" 2.5)" "$work/orvel.txt")"
import -window root "$shots/real-fps-tessellation100.png"
xdotool key q q
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
stop_program

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.3f", a / b; else print "n/a" }'; }
echo "Real binary, full screen $(xdpyinfo | awk '/dimensions:/ { print $2 }'), frame counter:"
printf '  %-52s %s\n' "frames per second, clear+swap only (minimal GLUT)" "$minimal_fps"
printf '  %-52s %s\n' "frames per second, orvel at the reset values" "$reset_fps"
printf '  %-52s %s\n' "frames per second, orvel at tessellation 100" "$t100_fps"
printf '  %-52s %s\n' "clear+swap / orvel at the reset values" "$(ratio "$minimal_fps" "$reset_fps")"
printf '  %-52s %s\n' "clear+swap / orvel at tessellation 100" "$(ratio "$minimal_fps" "$t100_fps")"
echo "  screenshots with the frame-rate line: $shots/real-fps-reset.png, $shots/real-fps-tessellation100.png"
