#!/usr/bin/env bash
# The desktop entry and the manual page as shipped: valid for
# desktop-file-validate and mandoc -T lint, and the manual page names every
# widget of the control panel (labels read from the panel's own table, so a
# new widget without a line in the page fails here) and every key of the
# help screen. The licences: LICENSE is the Expat licence of "The Orvel
# developers", the copyright file is machine-readable (DEP-5) and agrees
# with LICENSE, with assets/README.md and with the font's own licence; the
# README names the licence; the changelog's newest entry is the project's
# version.
# Usage: docs_test.sh BUILD_DIR SOURCE_DIR
set -u
BUILD_DIR=$1
SOURCE_DIR=$2
. "$SOURCE_DIR/tests/package/lib.sh"
page="$SOURCE_DIR/packaging/orvel.6"

check "desktop-file-validate accepts packaging/orvel.desktop" \
  desktop-file-validate "$SOURCE_DIR/packaging/orvel.desktop"
check_man_page "$page"

# The page as a reader sees it, without overstrike.
text=$(mandoc -T ascii "$page" 2>/dev/null | sed 's/.\x08//g')
section() { awk -v s="$1" '/^[A-Z]/ { on = ($0 == s) } on' <<<"$text"; }

# Every row of the widget table opens with "{", and the label is read from
# each: a row whose label the pattern misses fails here, not by going
# unchecked.
contents="$SOURCE_DIR/src/panel/panel_contents.cpp"
rows=$(awk '/kWidgetTable\[\] = \{/ { on = 1; next } on && /^\};/ { exit } on && /^ *\{/ { n++ }
  END { print n + 0 }' "$contents")
labels=$(awk '/kWidgetTable\[\] = \{/ { on = 1; next } on && /^\};/ { exit } on' "$contents" |
  grep -oE '^ *\{(Slider|Toggle|Button|DragHandle), [0-9]+, "[^"]+"' | sed 's/.*"\(.*\)"/\1/')
n=$(grep -c . <<<"$labels")
[ "$rows" -gt 0 ] && [ "$n" -eq "$rows" ] && pass "a label read from each of the panel table's $rows rows" ||
  fail "a label read from each of the panel table's rows (read $n of $rows from src/panel/panel_contents.cpp)"
panel=$(section "CONTROL PANEL")
while read -r label; do
  grep -qF -- "$label" <<<"$panel" || fail "CONTROL PANEL names the widget \"$label\""
done <<<"$labels"
pass "CONTROL PANEL checked for every widget"

# Keys named on the help screen, as the reader types them, and the section
# of the page that must explain each.
keys=$(section "KEYS")
special=$(section "SPECIAL KEYS")
mouse=$(section "MOUSE")
# A key is named as a tag: at the start of an item line, or after ", ".
names_key() { grep -qE -- "^ {5}(.*, )?$(sed 's/[][\\.*^$(){}+?|/]/\\&/g' <<<"$2")(,|  | *$)" <<<"$1"; }
for k in '?' / '`' Esc q space p r v f c d s t u w l - = _ + '(' ')' '[' ']' '{' '}' . ',' '<' '>' \
  b B n i o k g; do
  names_key "$keys" "$k" || fail "KEYS explains the key '$k'"
done
for k in 'Page Up' 'Page Down' Home End Up Down Left Right F9 F10 F11 F12 F1-F8; do
  names_key "$special" "$k" || fail "SPECIAL KEYS explains '$k'"
done
for k in 'Right button' 'Left button' Motion; do
  names_key "$mouse" "$k" || fail "MOUSE explains '$k'"
done
pass "KEYS, SPECIAL KEYS and MOUSE checked for every control"

# --- licences ---------------------------------------------------------------
copyright="$SOURCE_DIR/packaging/copyright"
license="$SOURCE_DIR/LICENSE"
check "LICENSE is the MIT licence of The Orvel developers" \
  grep -qx 'Copyright (c) [0-9]\{4\} The Orvel developers' "$license"
check "the README names the licence and LICENSE" grep -qE 'MIT.*`LICENSE`|`LICENSE`.*MIT' "$SOURCE_DIR/README.md"
check "the copyright file starts with the DEP-5 Format line" \
  test "$(head -n 1 "$copyright")" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'
# Its paragraphs, one per line: "Files=...|Copyright=...|License=..." with
# the first line of each field (continuation lines start with a space).
paragraphs=$(awk '
  /^$/ { if (p != "") print p; p = ""; next }
  /^[^ ]/ { f = $0; sub(/:.*/, "", f); v = $0; sub(/^[^:]*: */, "", v); p = p "|" f "=" v }
  END { if (p != "") print p }' "$copyright")
# Every Files paragraph has a copyright and a licence; every licence it
# names has a paragraph of its own with the full text.
files_paragraphs=$(grep '^|Files=' <<<"$paragraphs")
[ -n "$files_paragraphs" ] && pass "the copyright file has Files paragraphs" ||
  fail "the copyright file has Files paragraphs"
while read -r p; do
  grep -q '|Copyright=.' <<<"$p" && grep -q '|License=.' <<<"$p" ||
    fail "Files paragraph with a Copyright and a License: $p"
  name=$(sed 's/.*|License=\([^|]*\).*/\1/' <<<"$p")
  lines=$(awk -v n="License: $name" '$0 == n { on = 1; c = 0; next } on && /^ / { c++ } on && !/^ / { on = 0 } END { print c + 0 }' "$copyright")
  # The stand-alone paragraph is the only one with no Files field.
  grep -qxF "|License=$name" <<<"$paragraphs" && [ "$lines" -ge 10 ] &&
    pass "licence $name has its full text ($lines lines)" ||
    fail "licence $name has a paragraph with its text in packaging/copyright"
done <<<"$files_paragraphs"
# The text of a licence: the lines that follow the first "License: NAME"
# line with any (in the stand-alone paragraph, or in a Files paragraph that
# carries it), unfolded: the leading space off, "." lines empty.
licence_text() {
  awk -v n="License: $2" '$0 == n { on = 1; got = 0; next }
    on && /^ / { print; got = 1; next } on { if (got) exit; on = 0 }' "$1" |
    sed 's/^ //; s/^\.$//; s/ *$//'
}
check "its Expat text is LICENSE's" \
  cmp -s <(licence_text "$copyright" Expat) <(sed -n '/^Permission/,$p' "$license")
check "Files: * is the Expat licence of The Orvel developers" \
  grep -qxF '|Files=*|Copyright=2026 The Orvel developers|License=Expat' <<<"$paragraphs"
font=$(grep '^|Files=assets/font1.bmp|' <<<"$paragraphs")
[ -n "$font" ] && grep -q '|License=bitstream-vera$' <<<"$font" &&
  pass "font1.bmp is under the Bitstream Vera licence" ||
  fail "packaging/copyright gives font1.bmp the Bitstream Vera licence ($font)"
# What assets/README.md says of the font: the same notices and licence.
readme=$(tr '\n' ' ' <"$SOURCE_DIR/assets/README.md" | tr -s ' ')
for notice in 'Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved.' \
  'Bitstream Vera is a trademark of Bitstream, Inc.' 'DejaVu Sans Mono' 'Bitstream Vera licence'; do
  grep -qF -- "$notice" "$copyright" && grep -qF -- "$notice" <<<"$readme" &&
    pass "packaging/copyright and assets/README.md both say: $notice" ||
    fail "packaging/copyright and assets/README.md both say: $notice"
done
# The licence text is the one the font's own package carries.
dejavu=/usr/share/doc/fonts-dejavu-core/copyright
if [ -f "$dejavu" ]; then
  check "its bitstream-vera text is the one of fonts-dejavu-core" \
    cmp -s <(licence_text "$copyright" bitstream-vera) <(licence_text "$dejavu" bitstream-vera)
else
  echo "note: $dejavu is not here (script/bootstrap installs fonts-dejavu-core)"
fi

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
newest=$(dpkg-parsechangelog -l "$SOURCE_DIR/packaging/changelog" -S Version 2>&1)
[ -n "$version" ] && [ "$newest" = "$version" ] &&
  pass "packaging/changelog's newest entry is the project's version $version" ||
  fail "packaging/changelog's newest entry ($newest) is the project's version ($version)"
finish
