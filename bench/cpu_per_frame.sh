#!/usr/bin/env bash
# CPU time a frame, two runs of the real binary side by side in alternating
# pairs on the current X display: each started full screen under the swap
# shim's frame counter (bench/swap_shim.c), and from second 3 to second 8
# its user and system time (/proc/PID/stat, every thread) over the frames
# counted meanwhile. Prints each pair and the median and quartiles of the
# ratio A / B. The caller sets DISPLAY and LIBGL_ALWAYS_SOFTWARE.
#
#   bench/cpu_per_frame.sh SHIM PAIRS "A: ORVEL ARGS..." "B: ORVEL ARGS..."
set -uo pipefail
shim="$(realpath "${1:?swap shim}")"
pairs="${2:?pairs}"
a="${3:?first command}"
b="${4:?second command}"
root="$(cd "$(dirname "$0")/.." && pwd)"
. "$root/bench/lib.sh"
ticks="$(getconf CLK_TCK)"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
frames_until() { awk -v t="$1" '$1 <= t { n += $2 } END { print n + 0 }' "$2"; }
wait_past() {
  for _ in $(seq 1 600); do
    if [ -s "$2" ] && awk -v t="$1" '$1 > t { f = 1 } END { exit !f }' "$2"; then return 0; fi
    sleep 0.02
  done
  return 1
}

# Milliseconds of CPU a frame for one command line.
per_frame() {
  local report="$work/report.txt"
  rm -f "$report"
  # shellcheck disable=SC2086
  (cd "$work" && LD_PRELOAD="$shim" ORVEL_SHIM_MODE=count ORVEL_SHIM_REPORT="$report" \
    exec $1) >/dev/null 2>&1 &
  pid=$!
  wait_past 3 "$report" || { echo 0; return; }
  local c0 f0 c1 f1 t0 t1
  c0="$(cpu_ticks "$pid")"
  t0="$(tail -n 1 "$report" | cut -d' ' -f1)"
  wait_past "$(awk -v t="$t0" 'BEGIN { print t + 5 }')" "$report"
  c1="$(cpu_ticks "$pid")"
  t1="$(tail -n 1 "$report" | cut -d' ' -f1)"
  f0="$(frames_until "$t0" "$report")"
  f1="$(frames_until "$t1" "$report")"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
  awk -v c="$((c1 - c0))" -v f0="$f0" -v f1="$f1" -v hz="$ticks" \
    'BEGIN { f = f1 - f0; if (f > 0) printf "%.2f", 1000 * c / hz / f; else print 0 }'
}

echo "CPU ms a frame, A: $a"
echo "                B: $b"
: >"$work/ratios"
for i in $(seq 1 "$pairs"); do
  if [ $((i % 2)) -eq 1 ]; then
    x="$(per_frame "$a")"
    y="$(per_frame "$b")"
  else
    y="$(per_frame "$b")"
    x="$(per_frame "$a")"
  fi
  awk -v a="$x" -v b="$y" 'BEGIN { if (b > 0) printf "%.4f\n", a / b }' >>"$work/ratios"
  printf '  pair %s: A %s ms, B %s ms\n' "$i" "$x" "$y"
done
printf '  A / B %s\n' "$(summary <"$work/ratios")"
