#!/usr/bin/env bash
# The Debian package: cpack builds it from the build folder; its control
# fields and contents are checked; apt-get installs it on this machine; the
# installed `orvel`, started from another folder, shows the flower and ends
# with Esc; then the package is removed again. Needs root (skips otherwise)
# and leaves an orvel package installed by someone else alone.
# Usage: deb_test.sh BUILD_DIR SOURCE_DIR
set -u
BUILD_DIR=$1
SOURCE_DIR=$2
. "$SOURCE_DIR/tests/package/lib.sh"
need_display
[ "$(id -u)" -eq 0 ] || skip "installing the .deb needs root (run script/test as root, or see README: Install)"
command -v apt-get >/dev/null 2>&1 || skip "no apt-get: not a Debian system"
if dpkg-query -W -f='${Status}' orvel 2>/dev/null | grep -q 'install ok installed'; then
  skip "an orvel package is already installed; this test would replace and remove it"
fi

tmp=$(mktemp -d /tmp/orvel-deb-XXXXXX)
installed=0
cleanup() {
  orvel_kill
  if [ "$installed" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive timeout 120 apt-get remove -y -qq -o DPkg::Lock::Timeout=60 orvel >/dev/null 2>&1 ||
      dpkg --remove orvel >/dev/null 2>&1
  fi
  rm -rf "$tmp"
}
trap cleanup EXIT

if ! (cd "$BUILD_DIR" && timeout 120 cpack -G DEB -B "$tmp/out") >"$tmp/cpack.log" 2>&1; then
  cat "$tmp/cpack.log"
  fail "cpack -G DEB"
  finish
fi
debs=("$tmp"/out/orvel_*.deb)
if [ ! -f "${debs[0]}" ]; then
  fail "cpack made orvel_*.deb (made: $(ls "$tmp/out"))"
  finish
fi
deb=${debs[0]}
pass "cpack -G DEB made ${deb##*/}"

field() { dpkg-deb -f "$deb" "$1"; }
check "Package: orvel" test "$(field Package)" = orvel
check "Section: games" test "$(field Section)" = games
check "Architecture matches this machine" test "$(field Architecture)" = "$(dpkg --print-architecture)"
depends=$(field Depends)
echo "Depends: $depends"
# A dependency named as a whole package, with or without a version.
has_dep() { tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | grep -qx "$1"; }
for dep in libglut3.12 libglu1-mesa libgl1 libc6 libstdc++6; do
  check "depends on $dep" has_dep "$dep"
done
# Every shared library the program needs is owned by a package it depends
# on, so apt-get brings all of them to a fresh machine.
dpkg-deb -x "$deb" "$tmp/root"
while read -r lib; do
  path=$(ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')
  owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1)
  [ -z "$owner" ] && owner=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1)
  if [ -n "$owner" ] && has_dep "$owner"; then pass "$lib comes from $owner, a dependency"
  else fail "$lib (package '${owner:-?}') is not among the dependencies"; fi
done < <(readelf -d "$tmp/root/usr/lib/orvel/orvel" | sed -n 's/.*NEEDED.*\[\(.*\)\]/\1/p')
contents=$(dpkg-deb -c "$deb" | awk '{ print $1, $NF }')
for entry in "-rwxr-xr-x ./usr/bin/orvel" "-rwxr-xr-x ./usr/lib/orvel/orvel" \
  "-rw-r--r-- ./usr/share/orvel/font1.bmp" "-rw-r--r-- ./usr/share/orvel/petal.bmp" \
  "-rw-r--r-- ./usr/share/applications/orvel.desktop" "-rw-r--r-- ./usr/share/man/man6/orvel.6" \
  "-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/orvel.png" \
  "-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/orvel.png"; do
  grep -qxF -- "$entry" <<<"$contents" && pass "contains $entry" || fail "contains $entry"
done
bad_dirs=$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $NF }')
[ -z "$bad_dirs" ] && pass "every folder is 0755" || fail "folders not 0755: $bad_dirs"

if ! (cd "$tmp/out" && DEBIAN_FRONTEND=noninteractive timeout 180 apt-get install -y -qq -o DPkg::Lock::Timeout=60 "./${deb##*/}") \
  >"$tmp/apt.log" 2>&1; then
  cat "$tmp/apt.log"
  fail "apt-get install ./${deb##*/}"
  finish
fi
installed=1
pass "apt-get install ./${deb##*/}"
check "orvel is on PATH as /usr/bin/orvel" test "$(command -v orvel)" = /usr/bin/orvel
# Some images tell dpkg to drop manual pages (path-exclude in
# /etc/dpkg/dpkg.cfg.d); then there is no page to find.
if grep -qs 'path-exclude.*/usr/share/man' /etc/dpkg/dpkg.cfg.d/*; then
  echo "note: dpkg here excludes /usr/share/man; the manual page is not installed"
elif command -v man >/dev/null 2>&1; then
  check "man finds the page in section 6" test "$(man -w 6 orvel 2>/dev/null)" = /usr/share/man/man6/orvel.6
else
  check "the manual page is installed" test -f /usr/share/man/man6/orvel.6
fi

mkdir -p "$tmp/elsewhere" "$BUILD_DIR/e2e-shots"
cd "$tmp/elsewhere" || exit 1
check_running_orvel /usr/share/orvel "$BUILD_DIR/e2e-shots/package-deb.png" orvel

cd /
if DEBIAN_FRONTEND=noninteractive timeout 120 apt-get remove -y -qq -o DPkg::Lock::Timeout=60 orvel >"$tmp/apt.log" 2>&1; then
  installed=0
  pass "apt-get remove orvel"
else
  cat "$tmp/apt.log"
  fail "apt-get remove orvel"
fi
check "removing it takes /usr/bin/orvel away" test ! -e /usr/bin/orvel
check "removing it takes /usr/share/orvel away" test ! -e /usr/share/orvel
finish
