#!/usr/bin/env bash
# Two builds of the real orvel binary side by side, in alternating pairs on
# the current X display: full screen, the frame rate counted by the swap
# shim (bench/swap_shim.c, preloaded; orvel itself unchanged), each run
# --tessellation N and measured over the seconds after its fade-in. Prints
# per tessellation the two medians and the median and quartiles of the
# pairs' ratios (new over base). Run it under GALLIUM_NOOP=1 for the CPU
# cost a GPU driver pays; the caller sets LIBGL_ALWAYS_SOFTWARE and DISPLAY.
#
#   bench/paired_binaries.sh NEW_ORVEL BASE_ORVEL SHIM [PAIRS] [TESSELLATIONS...]
set -uo pipefail
new="$(realpath "${1:?new orvel}")"
base="$(realpath "${2:?base orvel}")"
shim="$(realpath "${3:?swap shim}")"
pairs="${4:-5}"
shift 4 2>/dev/null || shift $#
tessellations=("$@")
[ ${#tessellations[@]} -gt 0 ] || tessellations=(10 100)
root="$(cd "$(dirname "$0")/.." && pwd)"

. "$root/bench/lib.sh"

# Frames a second of one run: the mean of the counter's lines from second
# 3 to second 7 (past the two-second fade-in and the first line).
rate() {
  local binary="$1" tessellation="$2" report="$work/report.txt"
  rm -f "$report"
  (cd "$work" && LD_PRELOAD="$shim" ORVEL_SHIM_MODE=count ORVEL_SHIM_REPORT="$report" \
    exec "$binary" --tessellation "$tessellation") >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 1 400); do
    if [ -s "$report" ] && awk '$1 > 7 { f = 1 } END { exit !f }' "$report"; then break; fi
    sleep 0.05
  done
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
  awk '$1 > 3 && $1 <= 7.5 { s += $2; n++ } END { if (n) printf "%.1f", s / n; else print 0 }' \
    "$report"
}

echo "Real binary, new against base, $pairs alternating pairs, frames a second:"
for t in "${tessellations[@]}"; do
  : >"$work/ratios" && : >"$work/new" && : >"$work/base"
  for i in $(seq 1 "$pairs"); do
    # Alternate which goes first, so a drift in the machine's load is shared.
    if [ $((i % 2)) -eq 1 ]; then
      n="$(rate "$new" "$t")"
      b="$(rate "$base" "$t")"
    else
      b="$(rate "$base" "$t")"
      n="$(rate "$new" "$t")"
    fi
    echo "$n" >>"$work/new"
    echo "$b" >>"$work/base"
    awk -v a="$n" -v b="$b" 'BEGIN { if (b > 0) printf "%.4f\n", a / b }' >>"$work/ratios"
    printf '  tessellation %-3s pair %s: new %s, base %s\n' "$t" "$i" "$n" "$b"
  done
  printf '  tessellation %-3s median new %s, base %s; new / base %s\n' "$t" \
    "$(sort -g "$work/new" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')" \
    "$(sort -g "$work/base" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')" \
    "$(summary <"$work/ratios")"
done
