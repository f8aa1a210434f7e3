#!/bin/sh
# Checks that the desktop would find the game installed under PREFIX: the executable, a valid menu
# entry that names it and its icon, the 32 x 32 icon in the theme, a valid software-centre
# description, and the licences.
# Usage: check_tree.sh PREFIX WINDOW-ICON.bmp
set -eu
prefix=$1
window_icon=$2

fail() { echo "FAIL: $*" >&2; exit 1; }

[ -x "$prefix/bin/vortan" ] || fail "bin/vortan is not installed"
desktop=$(ls "$prefix"/share/applications/*.desktop)
desktop-file-validate "$desktop" || fail "$desktop is not a valid desktop entry"
grep -qx 'Exec=vortan %f' "$desktop" || fail "the desktop entry does not start vortan with a file"
grep -q '^MimeType=.*application/x-vortan-replay;' "$desktop" ||
  fail "the desktop entry does not open replays"
mime=$(ls "$prefix"/share/mime/packages/*.xml)
grep -q 'glob pattern="\*.replay"' "$mime" || fail "$mime does not name the .replay files"
grep -qx 'Icon=vortan' "$desktop" || fail "the desktop entry does not name the icon vortan"

icon=$prefix/share/icons/hicolor/32x32/apps/vortan.png
[ -f "$icon" ] || fail "the icon is not in the hicolor theme"
[ "$(identify -format '%m %wx%h' "$icon")" = "PNG 32x32" ] || fail "the icon is not a 32 x 32 PNG"
differing=$(compare -metric AE "$icon" "$window_icon" null: 2>&1) || true
[ "$differing" = "0" ] || fail "the icon differs from the window icon in $differing pixels"

metainfo=$(ls "$prefix"/share/metainfo/*.metainfo.xml)
appstreamcli validate --no-net "$metainfo" >/dev/null || fail "$metainfo does not validate"
grep -q "<launchable type=\"desktop-id\">$(basename "$desktop")</launchable>" "$metainfo" ||
  fail "the description does not point at the desktop entry"

doc=$prefix/share/doc/vortan
grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/' "$doc/copyright" ||
  fail "share/doc/vortan/copyright is missing or not in the machine-readable format"
grep -q 'License: bitstream-vera' "$doc/DejaVuSans.txt" ||
  fail "the licence of the built-in font is not installed"
