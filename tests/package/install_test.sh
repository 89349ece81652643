#!/usr/bin/env bash
# `cmake --install` into a temporary prefix (with a space and a quote in its
# path): exactly the expected files, the committed images, desktop entry and
# compressed manual page and changelog, copyright file, AppStream metadata,
# icons of the right sizes; then the tree is moved and its launcher, started from
# another folder, must still find the program and the images, pass its
# arguments through to GLUT and show the flower.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -u
BUILD_DIR=$1
SOURCE_DIR=$2
. "$SOURCE_DIR/tests/package/lib.sh"
need_display

tmp=$(mktemp -d /tmp/orvel-install-XXXXXX)
trap 'orvel_kill; rm -rf "$tmp"' EXIT
prefix="$tmp/pre fix 'one'"
if ! timeout 60 cmake --install "$BUILD_DIR" --prefix "$prefix" >"$tmp/install.log" 2>&1; then
  cat "$tmp/install.log"
  fail "cmake --install"
  finish
fi
pass "cmake --install into '$prefix'"

expected="./bin/orvel
./lib/orvel/orvel
./share/applications/orvel.desktop
./share/doc/orvel/changelog.gz
./share/doc/orvel/copyright
./share/icons/hicolor/128x128/apps/orvel.png
./share/icons/hicolor/256x256/apps/orvel.png
./share/icons/hicolor/48x48/apps/orvel.png
./share/icons/hicolor/64x64/apps/orvel.png
./share/man/man6/orvel.6.gz
./share/metainfo/orvel.metainfo.xml
./share/orvel/font1.bmp
./share/orvel/petal.bmp
./share/xscreensaver/config/orvel.xml"
actual=$(cd "$prefix" && find . \( -type f -o -type l \) | LC_ALL=C sort)
if [ "$actual" = "$expected" ]; then
  pass "installs exactly the expected files"
else
  fail "installed files differ from the expected list:"
  diff <(echo "$expected") <(echo "$actual")
fi

check "the launcher is an executable POSIX shell script" \
  test -x "$prefix/bin/orvel" -a "$(head -n 1 "$prefix/bin/orvel")" = "#!/bin/sh"
check "the launcher parses under sh -n" sh -n "$prefix/bin/orvel"
check "the program is an executable ELF file" \
  test -x "$prefix/lib/orvel/orvel" -a "$(head -c 4 "$prefix/lib/orvel/orvel" | tail -c 3)" = ELF
for image in font1.bmp petal.bmp; do
  check "share/orvel/$image is the committed asset" \
    cmp -s "$SOURCE_DIR/assets/$image" "$prefix/share/orvel/$image"
done
for size in 48 64 128 256; do
  got=$(identify -format '%m %wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/orvel.png" 2>&1)
  [ "$got" = "PNG ${size}x${size}" ] && pass "icon ${size}x${size}" ||
    fail "icon ${size}x${size} is a PNG of that size (got: $got)"
done
# Their validity is docs_test.sh's; here: the installed copies are those files.
check "the desktop entry is packaging/orvel.desktop" \
  cmp -s "$SOURCE_DIR/packaging/orvel.desktop" "$prefix/share/applications/orvel.desktop"
check "the manual page is packaging/orvel.6, gzip-compressed" \
  cmp -s "$SOURCE_DIR/packaging/orvel.6" <(gzip -dc "$prefix/share/man/man6/orvel.6.gz")
check "changelog.gz is packaging/changelog" \
  cmp -s "$SOURCE_DIR/packaging/changelog" <(gzip -dc "$prefix/share/doc/orvel/changelog.gz")
check "the copyright file is packaging/copyright" \
  cmp -s "$SOURCE_DIR/packaging/copyright" "$prefix/share/doc/orvel/copyright"
check "the AppStream metadata is packaging/orvel.metainfo.xml" \
  cmp -s "$SOURCE_DIR/packaging/orvel.metainfo.xml" "$prefix/share/metainfo/orvel.metainfo.xml"
check "the screensaver entry is packaging/orvel.xml" \
  cmp -s "$SOURCE_DIR/packaging/orvel.xml" "$prefix/share/xscreensaver/config/orvel.xml"
# The settings dialog starts the program with the entry's arguments, each
# setting at any value of its range: the program must take every such line.
saver_xml="$prefix/share/xscreensaver/config/orvel.xml"
quiet() { "$@" >/dev/null 2>&1; }
check "the screensaver entry is well-formed XML" \
  quiet python3 -c 'import sys, xml.dom.minidom; xml.dom.minidom.parse(sys.argv[1])' "$saver_xml"
saver_args=$(sed -n 's:.*<command arg="\([^"]*\)".*:\1:p' "$saver_xml")
saver_set=$(sed -n 's:.*arg-set="\([^"]*\)".*:\1:p' "$saver_xml")
saver_number=$(tr '\n' ' ' <"$saver_xml" | sed -n 's:.*<number [^>]*arg="\([^"]*\)".*:\1:p')
for key in low high default; do
  value=$(tr '\n' ' ' <"$saver_xml" | sed -n "s:.*<number [^>]* $key=\"\([0-9]*\)\".*:\1:p")
  # shellcheck disable=SC2086 # the words of the entry, as the dialog splits them
  check "the settings dialog's line with the slider at $key ($value) parses" \
    quiet "$prefix/lib/orvel/orvel" $saver_args ${saver_number//%/$value} $saver_set --help
done
check "the screensaver entry starts Orvel with --root" test "$saver_args" = "--root"
check "the desktop entry starts bin/orvel" grep -qx 'Exec=orvel' "$prefix/share/applications/orvel.desktop"
check "the desktop entry names the icons' name" grep -qx 'Icon=orvel' "$prefix/share/applications/orvel.desktop"

# A moved tree, a link to its launcher in a third folder, and a display
# name with a space: the program must receive it unchanged (its message
# quotes it) and fail the way it fails, with status 1.
moved="$tmp/moved tree"
mv "$prefix" "$moved"
mkdir -p "$tmp/links" "$tmp/elsewhere"
ln -s "$moved/bin/orvel" "$tmp/links/orvel"
cd "$tmp/elsewhere" || exit 1
out=$(timeout 20 env -u DISPLAY "$tmp/links/orvel" -display ':98 7' 2>&1)
status=$?
[ "$status" = 1 ] && pass "no display: status 1" || fail "no display: status 1, got $status"
case $out in
  *"cannot open display ':98 7'"*) pass "the display's name came through unchanged: $out" ;;
  *) fail "the message names the display as given: '$out'" ;;
esac

# The real run: started from a folder without the images, with the display
# given only on the command line.
mkdir -p "$BUILD_DIR/e2e-shots"
check_running_orvel "$moved/share/orvel" "$BUILD_DIR/e2e-shots/package-install.png" \
  env -u DISPLAY "$tmp/links/orvel" -display "$DISPLAY"

# Without its data folder the launcher says so instead of starting a
# program that cannot find its images.
rm -rf "$moved/share/orvel"
out=$(timeout 20 "$moved/bin/orvel" 2>&1)
status=$?
[ "$status" = 1 ] && pass "missing data folder: status 1" ||
  fail "missing data folder: status 1, got $status"
case $out in
  *"cannot find the program and its images next to $moved/bin"*) pass "missing data folder: $out" ;;
  *) fail "missing data folder is reported: '$out'" ;;
esac
finish
