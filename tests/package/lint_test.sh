#!/usr/bin/env bash
# The Debian package as Debian's checkers and software centres see it, with
# no root and no display: cpack builds it; lintian finds no error and no
# warning, and every informational tag it keeps is explained in
# packaging/README.md, none of them a hardening tag; hardening-check passes
# on the packaged program; appstreamcli accepts the AppStream metadata but for
# the one warning about its id; the control fields, the layout (the command
# in /usr/games), the dependencies and the compressed manual page and
# changelog are what the sources say; the Maintainer comes from DEBFULLNAME
# and DEBEMAIL, else from the configured default.
# Usage: lint_test.sh BUILD_DIR SOURCE_DIR
set -u
BUILD_DIR=$1
SOURCE_DIR=$2
. "$SOURCE_DIR/tests/package/lib.sh"
for tool in lintian appstreamcli dpkg-deb dpkg-parsechangelog hardening-check; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is installed (script/bootstrap installs it)"
done
[ "$failures" -eq 0 ] || finish

tmp=$(mktemp -d /tmp/orvel-lint-XXXXXX)
trap 'rm -rf "$tmp"' EXIT

# --- who the Maintainer is ---------------------------------------------------
# The rule itself, case by case: full name, address (bare or "Name <a>"),
# default -> field.
maintainer_of() {
  cat >"$tmp/maintainer.cmake" <<EOF
include("$SOURCE_DIR/cmake/DebianMaintainer.cmake")
orvel_debian_maintainer(m "\${FULLNAME}" "\${EMAIL}" "\${DEFAULT}")
message("\${m}")
EOF
  cmake -DFULLNAME="$1" -DEMAIL="$2" -DDEFAULT="Def <d@d.invalid>" -P "$tmp/maintainer.cmake" 2>&1
}
while IFS='|' read -r fullname email want; do
  got=$(maintainer_of "$fullname" "$email")
  [ "$got" = "$want" ] && pass "Maintainer from '$fullname' + '$email': $got" ||
    fail "Maintainer from DEBFULLNAME '$fullname', DEBEMAIL '$email': want '$want', got '$got'"
done <<'EOF'
Ada Example|ada@example.org|Ada Example <ada@example.org>
 Ada Example | ada@example.org |Ada Example <ada@example.org>
|Ada Example <ada@example.org>|Ada Example <ada@example.org>
Bea Other|Ada Example <ada@example.org>|Bea Other <ada@example.org>
||Def <d@d.invalid>
Ada Example||Def <d@d.invalid>
|ada@example.org|Def <d@d.invalid>
Ada Example|not an address|Def <d@d.invalid>
Ada Example|<>|Def <d@d.invalid>
EOF

# --- the package as a builder with no DEBFULLNAME makes it ---------------------
make_deb "$tmp/out" env -u DEBFULLNAME -u DEBEMAIL || finish
deb=$DEB
field() { dpkg-deb -f "$deb" "$1"; }
default=$(configured_maintainer)
[ -n "$default" ] && [ "$(field Maintainer)" = "$default" ] &&
  pass "Maintainer is the configured default: $default" ||
  fail "Maintainer is the configured default '$default', got '$(field Maintainer)'"
check "Package: orvel" test "$(field Package)" = orvel
check "Section: games" test "$(field Section)" = games
check "Architecture matches this machine" test "$(field Architecture)" = "$(dpkg --print-architecture)"
version=$(field Version)
changelog_version=$(dpkg-parsechangelog -l "$SOURCE_DIR/packaging/changelog" -S Version)
[ "$version" = "$changelog_version" ] && pass "Version $version is the changelog's newest entry" ||
  fail "Version '$version' is the newest entry of packaging/changelog ('$changelog_version')"

depends=$(field Depends)
echo "Depends: $depends"
# A dependency named as a whole package, with or without a version.
has_dep() { tr ',|' '\n\n' <<<"$depends" | sed 's/(.*)//; s/ //g' | grep -qx "$1"; }
for dep in libglut3.12 libglu1-mesa libgl1 libpng16-16 libc6 libstdc++6; do
  check "depends on $dep" has_dep "$dep"
done
# Every shared library the program needs is owned by a package it depends
# on, so apt-get brings all of them to a fresh machine.
root="$tmp/root"
dpkg-deb -x "$deb" "$root"
while read -r lib; do
  path=$(ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')
  owner=$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -n 1 | cut -d: -f1)
  [ -z "$owner" ] && owner=$(dpkg -S "$path" 2>/dev/null | head -n 1 | cut -d: -f1)
  if [ -n "$owner" ] && has_dep "$owner"; then pass "$lib comes from $owner, a dependency"
  else fail "$lib (package '${owner:-?}') is not among the dependencies"; fi
done < <(readelf -d "$root/usr/lib/orvel/orvel" | sed -n 's/.*NEEDED.*\[\(.*\)\]/\1/p')

contents=$(dpkg-deb -c "$deb" | awk '{ print $1, $NF }')
for entry in "-rwxr-xr-x .$PACKAGE_COMMAND" "-rwxr-xr-x ./usr/lib/orvel/orvel" \
  "-rw-r--r-- ./usr/share/orvel/font1.bmp" "-rw-r--r-- ./usr/share/orvel/petal.bmp" \
  "-rw-r--r-- ./usr/share/applications/orvel.desktop" "-rw-r--r-- ./usr/share/man/man6/orvel.6.gz" \
  "-rw-r--r-- ./usr/share/metainfo/orvel.metainfo.xml" \
  "-rw-r--r-- ./usr/share/xscreensaver/config/orvel.xml" \
  "-rw-r--r-- ./usr/share/doc/orvel/copyright" "-rw-r--r-- ./usr/share/doc/orvel/changelog.gz" \
  "-rw-r--r-- ./usr/share/icons/hicolor/256x256/apps/orvel.png" \
  "-rw-r--r-- ./usr/share/icons/hicolor/48x48/apps/orvel.png"; do
  grep -qxF -- "$entry" <<<"$contents" && pass "contains $entry" || fail "contains $entry"
done
# The daemon's hacks folder holds a link to the launcher, relative within
# /usr, so "orvel --root" works whatever PATH the daemon was started with.
hack_link=$(dpkg-deb -c "$deb" | awk '$NF == "../../games/orvel" && $(NF-2) == "./usr/libexec/xscreensaver/orvel" { print $1 }')
[ "${hack_link:0:1}" = l ] && pass "contains ./usr/libexec/xscreensaver/orvel -> ../../games/orvel" ||
  fail "contains ./usr/libexec/xscreensaver/orvel as a link to ../../games/orvel"
check "the hacks folder's link reaches the launcher" test "$(readlink -f "$root/usr/libexec/xscreensaver/orvel")" = "$(readlink -f "$root$PACKAGE_COMMAND")"
check "nothing in /usr/bin (a game's command is in /usr/games)" test ! -e "$root/usr/bin"
bad_dirs=$(dpkg-deb -c "$deb" | awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print $1, $NF }')
[ -z "$bad_dirs" ] && pass "every folder is 0755" || fail "folders not 0755: $bad_dirs"
# Compressed as the files were installed, from the committed sources.
check "the manual page is packaging/orvel.6, gzip-compressed" \
  cmp -s <(gzip -dc "$root/usr/share/man/man6/orvel.6.gz") "$SOURCE_DIR/packaging/orvel.6"
check "changelog.gz is packaging/changelog" \
  cmp -s <(gzip -dc "$root/usr/share/doc/orvel/changelog.gz") "$SOURCE_DIR/packaging/changelog"
check "the copyright file is packaging/copyright" \
  cmp -s "$root/usr/share/doc/orvel/copyright" "$SOURCE_DIR/packaging/copyright"

# --- lintian -------------------------------------------------------------------
start=$EPOCHREALTIME
lint=$(lintian --display-info "$deb" 2>"$tmp/lintian.err")
status=$?
echo "lintian ($(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }') s), exit status $status:"
[ -n "$lint" ] && echo "$lint"
grep -v 'running with root privileges is not recommended' "$tmp/lintian.err"
[ "$status" = 0 ] && pass "lintian exits with status 0" || fail "lintian exits with status $status"
bad=$(grep -E '^[EW]: ' <<<"$lint")
[ -z "$bad" ] && pass "lintian: no error and no warning" || fail "lintian reports: $bad"
# The program is hardened as Debian's own binaries are: lintian names no
# hardening tag at any level, and hardening-check passes but for the
# control-flow check, which fails on Debian's own X programs too.
hardening_tags=$(sed -n 's/^[EWIX]: orvel: \(hardening-[a-z0-9-]*\).*/\1/p' <<<"$lint" | sort -u | paste -sd' ')
[ -z "$hardening_tags" ] && pass "lintian: no hardening tag" || fail "lintian: hardening tags $hardening_tags"
hc=$(hardening-check --nocfprotection "$root/usr/lib/orvel/orvel" 2>&1)
status=$?
echo "hardening-check --nocfprotection, exit status $status:"
echo "$hc"
[ "$status" = 0 ] && pass "hardening-check --nocfprotection passes on the packaged program" ||
  fail "hardening-check --nocfprotection fails on the packaged program (status $status)"
for feature in "Position Independent Executable: yes" "Stack protected: yes" \
  "Fortify Source functions: yes" "Read-only relocations: yes" "Immediate binding: yes"; do
  grep -qF -- "$feature" <<<"$hc" && pass "hardening-check: $feature" ||
    fail "hardening-check does not report '$feature'"
done

# Informational tags may stay only with a reason in packaging/README.md
# (its "lintian" section, one "- `tag`:" item each).
explained=$(sed -n '/^## lintian/,/^## /p' "$SOURCE_DIR/packaging/README.md" |
  sed -n 's/^- `\([a-z0-9-]*\)`:.*/\1/p')
while read -r tag; do
  [ -z "$tag" ] && continue
  grep -qxF -- "$tag" <<<"$explained" && pass "informational tag $tag is explained in packaging/README.md" ||
    fail "informational tag $tag is not explained in packaging/README.md"
done < <(sed -n 's/^I: orvel: \([a-z0-9-]*\).*/\1/p' <<<"$lint" | sort -u)

# --- AppStream -------------------------------------------------------------------
metainfo="$root/usr/share/metainfo/orvel.metainfo.xml"
as=$(appstreamcli validate --no-net "$metainfo" 2>&1)
status=$?
echo "appstreamcli validate --no-net, exit status $status:"
echo "$as"
# Its only warning: the id is not in reverse-domain form (Orvel has no domain).
issues=$(grep -E '^[EW]: ' <<<"$as" | grep -vE '^W: [^ ]+ cid-desktopapp-is-not-rdns ')
[ -z "$issues" ] && pass "appstreamcli: no error, no warning but cid-desktopapp-is-not-rdns" ||
  fail "appstreamcli reports: $issues"
grep -qE '^W: orvel:[0-9]+: cid-desktopapp-is-not-rdns orvel' <<<"$as" &&
  pass "appstreamcli validated the file (its one expected warning is there)" ||
  fail "appstreamcli did not report on the id: did it read the file?"
tag_text() { sed -n "s:.*<$1\( [^>]*\)\{0,1\}>\(.*\)</$1>.*:\2:p" "$metainfo"; }
id=$(tag_text id)
check "the metainfo file is named after its id ($id)" test "$id.metainfo.xml" = "${metainfo##*/}"
launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
check "it launches a desktop entry the package ships ($launchable)" \
  test -n "$launchable" -a -f "$root/usr/share/applications/$launchable"
binary=$(tag_text binary)
check "the binary it provides is the packaged command ($binary)" test "/usr/games/$binary" = "$PACKAGE_COMMAND"
release=$(sed -n 's:.*<release version="\([^"]*\)".*:\1:p' "$metainfo" | head -n 1)
check "its newest release is the package's version ($release)" test "$release" = "$version"
check "it names Orvel's licence and the font's" \
  test "$(tag_text project_license)" = "MIT AND Bitstream-Vera"
check "it has a content rating" grep -q '<content_rating type="oars-' "$metainfo"
categories=$(sed -n 's:.*<category>\(.*\)</category>.*:\1:p' "$metainfo" | paste -sd';')
desktop_categories=$(sed -n 's/^Categories=\(.*\);$/\1/p' "$root/usr/share/applications/$launchable")
check "its categories are the desktop entry's ($categories)" test "$categories" = "$desktop_categories"
check "no screenshot (there is no address to serve one from)" \
  test -z "$(grep -E '<screenshot|https?://' "$metainfo")"

# --- the Maintainer from the builder's environment --------------------------------
make_deb "$tmp/out2" env DEBFULLNAME='Ada Example' DEBEMAIL='ada@example.org' || finish
got=$(dpkg-deb -f "$DEB" Maintainer)
[ "$got" = 'Ada Example <ada@example.org>' ] && pass "DEBFULLNAME and DEBEMAIL name the Maintainer" ||
  fail "DEBFULLNAME and DEBEMAIL name the Maintainer: got '$got'"
finish
