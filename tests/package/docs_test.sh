#!/usr/bin/env bash
# The desktop entry and the manual page as shipped: valid for
# desktop-file-validate and mandoc -T lint, and the manual page names every
# widget of the control panel (labels read from the panel's own table, so a
# new widget without a line in the page fails here) and every key of the
# help screen.
# Usage: docs_test.sh BUILD_DIR SOURCE_DIR
set -u
SOURCE_DIR=$2
. "$SOURCE_DIR/tests/package/lib.sh"
page="$SOURCE_DIR/packaging/orvel.6"

check "desktop-file-validate accepts packaging/orvel.desktop" \
  desktop-file-validate "$SOURCE_DIR/packaging/orvel.desktop"
check_man_page "$page"

# The page as a reader sees it, without overstrike.
text=$(mandoc -T ascii "$page" 2>/dev/null | sed 's/.\x08//g')
section() { awk -v s="$1" '/^[A-Z]/ { on = ($0 == s) } on' <<<"$text"; }

labels=$(grep -oE '\{(Slider|Toggle|Button|DragHandle), [0-9]+, "[^"]+"' \
  "$SOURCE_DIR/src/panel/panel_contents.cpp" | sed 's/.*"\(.*\)"/\1/')
n=$(wc -l <<<"$labels")
[ "$n" -eq 22 ] && pass "the panel's table lists 22 widgets" ||
  fail "the panel's table lists 22 widgets (read $n from src/panel/panel_contents.cpp)"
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
  b B n i o; do
  names_key "$keys" "$k" || fail "KEYS explains the key '$k'"
done
for k in 'Page Up' 'Page Down' Home End Up Down Left Right F9 F10 F11 F12 F1-F8; do
  names_key "$special" "$k" || fail "SPECIAL KEYS explains '$k'"
done
for k in 'Right button' 'Left button' Motion; do
  names_key "$mouse" "$k" || fail "MOUSE explains '$k'"
done
pass "KEYS, SPECIAL KEYS and MOUSE checked for every control"
finish
