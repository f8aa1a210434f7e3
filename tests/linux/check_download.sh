#!/bin/sh
# Checks the generic Linux download without running it: the archive holds one folder, vortan/,
# with exactly the files a player gets, the programs executable and everything owned by no one of
# the building machine; it is at most 6 MB; and the game asks the system only for what every Linux
# desktop from 2020 on has: the libraries below, by name, and no glibc symbol newer than 2.31, no
# C++ library's or GCC runtime's symbol at all (those are linked in). The game names no folder of
# the machine that built it.
# The README carries the notice of every licence the libraries' build gathered, and, as the game
# carries the Wayland protocols' generated code, theirs.
# Usage: check_download.sh ARCHIVE SOURCE-ROOT BUILD-DIR LIBRARIES
set -eu
archive=$1 source_root=$2 build_dir=$3 libraries=$4
status=0
fail() { echo "FAIL: $1" >&2; status=1; }
ok() { echo "ok: $1"; }
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT

# Each entry as "mode owner name", e.g. "-rwxr-xr-x 0/0 vortan/vortan".
listing=$(tar -tvzf "$archive" | awk '{ print $1, $2, $NF }' | sort -k3)
expected="drwxr-xr-x 0/0 vortan/
-rw-r--r-- 0/0 vortan/README.txt
-rw-r--r-- 0/0 vortan/example.owl.vortan.desktop
-rw-r--r-- 0/0 vortan/example.owl.vortan.metainfo.xml
-rw-r--r-- 0/0 vortan/example.owl.vortan.mime.xml
drwxr-xr-x 0/0 vortan/icons/
drwxr-xr-x 0/0 vortan/icons/256x256/
-rw-r--r-- 0/0 vortan/icons/256x256/vortan.png
drwxr-xr-x 0/0 vortan/icons/32x32/
-rw-r--r-- 0/0 vortan/icons/32x32/vortan.png
drwxr-xr-x 0/0 vortan/icons/48x48/
-rw-r--r-- 0/0 vortan/icons/48x48/vortan.png
drwxr-xr-x 0/0 vortan/icons/64x64/
-rw-r--r-- 0/0 vortan/icons/64x64/vortan.png
-rwxr-xr-x 0/0 vortan/install.sh
-rwxr-xr-x 0/0 vortan/vortan"
expected=$(printf '%s\n' "$expected" | sort -k3)
if [ "$listing" = "$expected" ]; then
  ok "the archive holds vortan/ with the game, install.sh, README.txt, the icons and desktop files"
else
  fail "the archive's entries differ from those expected (- expected, + found):"
  printf '%s\n' "$expected" >"$unpacked/expected"
  printf '%s\n' "$listing" >"$unpacked/found"
  diff "$unpacked/expected" "$unpacked/found" | grep '^[<>]' | sed 's/^</  -/; s/^>/  +/' >&2 || true
fi

size=$(stat -c %s "$archive")
[ "$size" -le 6291456 ] && ok "the archive is $size bytes (6 MB at most)" ||
  fail "the archive is $size bytes, over 6 MB"

tar -xzf "$archive" -C "$unpacked" vortan/vortan vortan/README.txt
game="$unpacked/vortan/vortan"

sections=$(sed -n 's/^==== \(.*\) ====$/\1/p' "$unpacked/vortan/README.txt" | sort)
gathered=$( (ls "$libraries/licences"; echo DejaVuSans.txt) | sort)
[ "$sections" = "$gathered" ] && ok "the README carries the licences: $(echo $sections)" ||
  fail "the README's licences ($(echo $sections)) are not those gathered ($(echo $gathered))"
# xdg_wm_base is the window protocol's interface, named in its generated code.
if grep -qa xdg_wm_base "$game"; then
  for protocol in xdg-shell xdg-decoration-unstable-v1 viewporter; do
    grep -q -- "^-- $protocol --" "$unpacked/vortan/README.txt" &&
      ok "the README carries the notice of the Wayland protocol $protocol" ||
      fail "the game carries the Wayland protocol $protocol, whose notice the README lacks"
  done
fi

# What every desktop has: the C library and its parts, the dynamic loader, and Xlib, which the
# game asks whether a window manager answers. SDL opens the rest by name when it needs them.
allowed="libc.so.6 libm.so.6 libdl.so.2 libpthread.so.0 librt.so.1 ld-linux-x86-64.so.2 libX11.so.6"
needed=$(readelf -d "$game" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
[ -n "$needed" ] || fail "no libraries read from the game (not a dynamic executable?)"
unexpected=
for library in $needed; do
  case " $allowed " in
    *" $library "*) ;;
    *) unexpected="$unexpected $library" ;;
  esac
done
[ -z "$unexpected" ] && ok "needs only $(echo $needed)" ||
  fail "the game needs libraries a desktop need not have:$unexpected"

# The symbol versions the game asks of those libraries.
versions=$(readelf -V "$game" | sed -n 's/.*Name: \([A-Z_]*[0-9][0-9.]*\).*/\1/p' | sort -u)
newest=$(printf '%s\n' "$versions" | sed -n 's/^GLIBC_//p' | sort -V | tail -1)
[ -n "$newest" ] || fail "no glibc symbol versions read from the game"
newer=
for version in $(printf '%s\n' "$versions" | sed -n 's/^GLIBC_//p'); do
  [ "$(printf '%s\n2.31\n' "$version" | sort -V | tail -1)" = 2.31 ] || newer="$newer $version"
done
[ -z "$newer" ] && ok "its newest glibc symbol is GLIBC_$newest (2.31 at most)" ||
  fail "it asks for glibc symbols newer than 2.31:$newer"
others=$(printf '%s\n' "$versions" | grep -E '^(GLIBCXX|CXXABI|GCC)_' | tr '\n' ' ' || true)
[ -z "$others" ] && ok "no symbol of the C++ library or the GCC runtime is taken from the system" ||
  fail "it takes symbols from the system's C++ library or GCC runtime: $others"

readelf -S "$game" | grep -qE '\.(symtab|debug_)' && fail "the game is not stripped" ||
  ok "the game is stripped"
named=
for folder in "$source_root" "$build_dir" "${HOME:-/root}/.cache"; do
  grep -qF "$folder" "$game" && named="$named $folder"
done
[ -z "$named" ] && ok "the game names no folder of the building machine" ||
  fail "the game names folders of the building machine:$named"
exit $status
