# Sourced by the bench scripts that run Orvel: a work folder holding the
# assets, the one run at a time ($pid) and the folder gone when the script
# ends however it ends, and the summary of a set of ratios.
work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT
assets="$(dirname "${BASH_SOURCE[0]}")/../assets"
cp "$assets/font1.bmp" "$assets/petal.bmp" "$work/"

# The median and quartiles of the numbers on stdin.
summary() {
  sort -g | awk '{ v[NR] = $1 }
    function at(p,   i, f) { i = 1 + (NR - 1) * p; f = int(i); return v[f] + (i - f) * (v[f + 1 < NR ? f + 1 : NR] - v[f]) }
    END { printf "%.3f (quartiles %.3f to %.3f)", at(0.5), at(0.25), at(0.75) }'
}
