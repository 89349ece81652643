# Shared by the package tests: checks that count failures instead of
# stopping at the first, and the one flow every installed copy of Orvel must
# pass. Source it from bash after setting SOURCE_DIR.
. "$SOURCE_DIR/packaging/shot-lib.sh"

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }
check() {  # check "what" command...
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}
finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

# Skips the whole test (CTest counts exit status 77 as skipped).
skip() {
  echo "SKIP: $*"
  exit 77
}

need_display() {
  [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1 ||
    skip "no X display (DISPLAY='${DISPLAY:-}'); script/test starts Xvfb and exports it"
}

# Runs the command in the current folder (not the data folder) and checks
# what a user sees: the window, the process working in the expected data
# folder, the bitmap-font message after p, the flower (petals and stem) in
# the middle of the window after the fade-in, and a clean exit with status
# 0 after Esc. $1 = expected working directory, $2 = screenshot file, the
# rest = the command.
check_running_orvel() {
  local want_cwd=$1 shot=$2
  shift 2
  export LIBGL_ALWAYS_SOFTWARE=1
  if ! orvel_launch 20 640 480 "$@"; then
    fail "the Orvel window appears ($*; status $ORVEL_STATUS; output: $ORVEL_OUTPUT)"
    orvel_kill
    return
  fi
  pass "the Orvel window appears (${WW}x${WH} at ${WX},${WY})"

  local cwd
  cwd=$(readlink "/proc/$ORVEL_PID/cwd")
  [ "$cwd" = "$want_cwd" ] && pass "runs in $want_cwd" ||
    fail "runs in $want_cwd, not in '$cwd'"
  local exe
  exe=$(readlink "/proc/$ORVEL_PID/exe")
  [ "${exe##*/}" = orvel ] && pass "the launcher exec'd the program $exe" ||
    fail "the launcher exec'd the program (process is '$exe')"

  # Past the 2-second fade-in. p pauses the camera and puts "Pause Motion"
  # on the message line: drawn with font1.bmp it is a sparse set of glyph
  # pixels; without the font it would be a solid bar.
  sleep 2.5
  orvel_keys p
  local x0=$((WW / 4)) y0=$((WH / 8)) w=$((WW / 2)) h=$((WH * 3 / 4))
  local end=$(($(date +%s) + 10)) counts petal=0 stem=0 total=1 text=0
  while :; do
    orvel_shot "$shot"
    counts=$(orvel_count_colours "$shot" "$x0" "$y0" "$w" "$h")
    read -r petal stem total <<<"$counts"
    text=$(orvel_count_bright "$shot" 0 0 240 28)
    # The stem can hide behind the petals for a moment: look again.
    if [ "$total" -gt 0 ] && [ "$petal" -ge $((total / 20)) ] && [ "$stem" -ge 20 ] &&
      [ "$text" -ge 150 ] && [ "$text" -le 1500 ]; then break; fi
    [ "$(date +%s)" -ge "$end" ] && break
    sleep 0.3
  done
  [ "$total" -gt 0 ] && [ "$petal" -ge $((total / 20)) ] && pass "petals: $petal of $total pixels in the middle" ||
    fail "petals in the middle of the window: only $petal of $total pixels (see $shot)"
  [ "$stem" -ge 20 ] && pass "stem: $stem green pixels in the middle" ||
    fail "green stem in the middle of the window: only $stem pixels (see $shot)"
  [ "$text" -ge 150 ] && [ "$text" -le 1500 ] && pass "message line in the bitmap font ($text pixels)" ||
    fail "message line drawn with the font: $text bright pixels, want 150 to 1500 (see $shot)"

  orvel_keys Escape
  if orvel_wait_exit 10; then
    pass "Esc ends it with status 0 after the fade"
  else
    fail "Esc ends it with status 0 (status: $ORVEL_STATUS)"
    orvel_kill
  fi
}

# mandoc -T lint findings go to standard output. Its standard error only
# says whether the Xr cross-references are in this machine's mandoc.db,
# which depends on whether makewhatis ran since xvfb was installed, not on
# the page.
# Pages SEE ALSO names that this machine need not have: mandoc's lint
# reports a reference to a page it cannot find, which says only what is
# installed here, not what is wrong with the page.
OPTIONAL_PAGES="xsecurelock"
check_man_page() {
  local findings status page
  findings=$(mandoc -T lint "$1" 2>/dev/null)
  status=$?
  for page in $OPTIONAL_PAGES; do
    if ! man -w "$page" >/dev/null 2>&1; then
      findings=$(grep -v "STYLE: referenced manual not found: Xr $page 1" <<<"$findings")
      # A page whose only findings were those is clean.
      [ -z "$findings" ] && [ "$status" = 1 ] && status=0
    fi
  done
  [ "$status" = 0 ] && [ -z "$findings" ] && pass "mandoc -T lint is clean" ||
    fail "mandoc -T lint (status $status): $findings"
  if command -v man >/dev/null 2>&1; then
    findings=$(man --warnings -l "$1" 2>&1 >/dev/null)
    [ -z "$findings" ] && pass "man --warnings is clean" || fail "man --warnings: $findings"
  fi
}

# Makes the .deb from BUILD_DIR into the folder $1 with cpack; the rest of
# the arguments go before cpack (env settings). Sets DEB to its path, or
# fails and returns 1 with cpack's output.
make_deb() {
  local out=$1
  shift
  DEB=
  if ! (cd "$BUILD_DIR" && timeout 120 "$@" cpack -G DEB -B "$out") >"$out.log" 2>&1; then
    cat "$out.log"
    fail "cpack -G DEB into $out"
    return 1
  fi
  local debs=("$out"/orvel_*.deb)
  if [ ! -f "${debs[0]}" ]; then
    fail "cpack made orvel_*.deb (made: $(ls "$out"))"
    return 1
  fi
  DEB=${debs[0]}
  pass "cpack -G DEB made ${DEB##*/}"
}

# The package's Maintainer when DEBFULLNAME and DEBEMAIL name nobody.
configured_maintainer() {
  sed -n 's/^ORVEL_DEBIAN_MAINTAINER:STRING=//p' "$BUILD_DIR/CMakeCache.txt"
}

# Where the package puts the command: a games package's command is in
# /usr/games, on a user's PATH and not on root's.
PACKAGE_COMMAND=/usr/games/orvel
