#!/usr/bin/env bash
# Which builds take Debian's hardening flags, read from what CMake
# generates for the program (configure only, no compiling): every
# optimised build type does, Debug and the sanitizer build do not (PIE,
# the compiler's own default on Debian, is in every build), and the
# builder's own CFLAGS, CXXFLAGS and LDFLAGS are still on the command lines.
# A builder who names _FORTIFY_SOURCE or a stack protector keeps it, with
# no second one of ours beside it. The packaged program itself is checked by
# hardening-check in lint_test.sh.
# Usage: hardening_test.sh BUILD_DIR SOURCE_DIR
set -u
BUILD_DIR=$1
SOURCE_DIR=$2
. "$SOURCE_DIR/tests/package/lib.sh"

tmp=$(mktemp -d /tmp/orvel-hardening-XXXXXX)
trap 'rm -rf "$tmp"' EXIT

# Configures the sources into $tmp/$1 with the builder's flags $2 (CFLAGS
# and CXXFLAGS) and $3 (LDFLAGS), then the cmake options; sets COMPILE and
# LINK to the program's compile flags and link line.
configure() {
  local dir="$tmp/$1" flags=$2 ldflags=$3
  shift 3
  COMPILE= LINK=
  if ! CFLAGS="$flags" CXXFLAGS="$flags" LDFLAGS="$ldflags" cmake -S "$SOURCE_DIR" -B "$dir" \
      -G "Unix Makefiles" -DORVEL_TESTS=OFF -DORVEL_BENCH=OFF -DORVEL_TOOLS=OFF "$@" \
      >"$dir.log" 2>&1; then
    cat "$dir.log"
    fail "cmake configures $* ($1)"
    return 1
  fi
  COMPILE=$(sed -n 's/^CXX_\(DEFINES\|FLAGS\) = //p' "$dir/CMakeFiles/orvel.dir/flags.make" | paste -sd' ')
  LINK=$(cat "$dir/CMakeFiles/orvel.dir/link.txt")
}
has() { grep -qF -- " $2 " <<<" $1 "; }
count() { grep -oF -- "$2" <<<"$1" | wc -l; }

# expect NAME WHAT TEXT HARDENED FLAG...: every flag is in TEXT when the
# build is hardened, and none but PIE's when it is not.
expect() {
  local name=$1 what=$2 text=$3 hardened=$4 flag
  shift 4
  for flag in "$@"; do
    if [ "$hardened" = yes ]; then
      has "$text" "$flag" && pass "$name $what $flag" || fail "$name $what $flag: $text"
    elif [ "$flag" != -fPIE ] && [ "$flag" != -pie ]; then
      has "$text" "$flag" && fail "$name not $what $flag: $text" || pass "$name not $what $flag"
    fi
  done
}
hardening_compile=(-D_FORTIFY_SOURCE=2 -fstack-protector-strong -Wformat -Werror=format-security -fPIE)
hardening_link=(-Wl,-z,relro -Wl,-z,now -pie)
mark=-DORVEL_BUILDER_MARK
ldmark=-Wl,--build-id=sha1

# build type | cmake options | hardened
while IFS='|' read -r name options hardened; do
  # shellcheck disable=SC2086
  configure "$name" "$mark" "$ldmark" $options || continue
  expect "$name" "compiles with" "$COMPILE" "$hardened" "${hardening_compile[@]}"
  expect "$name" "links with" "$LINK" "$hardened" "${hardening_link[@]}"
  has "$COMPILE" "$mark" && pass "$name keeps the builder's CXXFLAGS" ||
    fail "$name keeps the builder's CXXFLAGS ($mark): $COMPILE"
  has "$LINK" "$ldmark" && pass "$name keeps the builder's LDFLAGS" ||
    fail "$name keeps the builder's LDFLAGS ($ldmark): $LINK"
done <<'EOF2'
default|-UCMAKE_BUILD_TYPE|yes
RelWithDebInfo|-DCMAKE_BUILD_TYPE=RelWithDebInfo|yes
Release|-DCMAKE_BUILD_TYPE=Release|yes
MinSizeRel|-DCMAKE_BUILD_TYPE=MinSizeRel|yes
Debug|-DCMAKE_BUILD_TYPE=Debug|no
sanitizer|-DCMAKE_BUILD_TYPE=Debug -DORVEL_SANITIZE=ON|no
sanitizer-optimised|-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEL_SANITIZE=ON|no
EOF2

# Debian's own flags given by the builder (dpkg-buildflags' CPPFLAGS are in
# CXXFLAGS here): one _FORTIFY_SOURCE, theirs, and one stack protector.
configure builder "-O2 -D_FORTIFY_SOURCE=3 -fstack-protector-all" "-Wl,-z,relro" \
  -DCMAKE_BUILD_TYPE=Release && {
  [ "$(count "$COMPILE" _FORTIFY_SOURCE)" = 1 ] && has "$COMPILE" -D_FORTIFY_SOURCE=3 &&
    pass "the builder's _FORTIFY_SOURCE=3 is the only one" ||
    fail "the builder's _FORTIFY_SOURCE=3 is the only one: $COMPILE"
  [ "$(count "$COMPILE" -fstack-protector)" = 1 ] && has "$COMPILE" -fstack-protector-all &&
    pass "the builder's -fstack-protector-all is the only one" ||
    fail "the builder's -fstack-protector-all is the only one: $COMPILE"
  has "$LINK" -Wl,-z,now && pass "and the link still binds now" || fail "the link binds now: $LINK"
}
finish
