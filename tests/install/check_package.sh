#!/bin/sh
# Makes the Debian package of the build, unpacks it into a scratch root and checks it: the
# installed tree as the desktop sees it, nothing but the game's files and all of them under /usr,
# and a dependency on the package of every shared library the executable loads.
# Usage: check_package.sh BUILD-DIR SCRATCH-DIR WINDOW-ICON.bmp
set -eu
build=$1
scratch=$2
window_icon=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log" >&2; fail "cpack could not make the package"; }
deb=$(ls "$scratch"/out/vortan_*.deb)
root=$scratch/root
dpkg-deb -x "$deb" "$root"

[ "$(dpkg-deb -f "$deb" Package)" = vortan ] || fail "the package is not called vortan"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "the package is not built for $(dpkg --print-architecture)"
[ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "the package has no description"

# Exactly the game's files: a tool or test program that gains an install rule shows up here.
expected="./usr/bin/vortan
./usr/share/applications/example.owl.vortan.desktop
./usr/share/doc/vortan/DejaVuSans.txt
./usr/share/doc/vortan/copyright
./usr/share/icons/hicolor/32x32/apps/vortan.png
./usr/share/metainfo/example.owl.vortan.metainfo.xml"
files=$(cd "$root" && find . -type f | LC_ALL=C sort)
[ "$files" = "$expected" ] || fail "the package holds other files than the game's: $files"
owners=$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)
[ "$owners" = "root/root" ] || fail "the package's files are owned by $owners, not root/root"

sh "$(dirname "$0")/check_tree.sh" "$root/usr" "$window_icon"

# Every library the executable needs must come with a package named in Depends.
depends=$(dpkg-deb -f "$deb" Depends)
[ -n "$depends" ] || fail "the package declares no dependencies"
# The package that owns a library, whichever of its names (/lib or /usr/lib, link or file) dpkg
# recorded.
owner_of() {
  real=$(readlink -f "$1")
  for path in "$1" "$real" "/usr${real#/usr}" "${real#/usr}"; do
    found=$(dpkg -S "$path" 2>/dev/null | head -n1 | cut -d: -f1)
    [ -n "$found" ] && echo "$found" && return 0
  done
  return 1
}
needed=$(readelf -d "$root/usr/bin/vortan" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "readelf lists no library the game needs"
for lib in $needed; do
  path=$(ldd "$root/usr/bin/vortan" | awk -v lib="$lib" '$1 == lib { print $3; exit }')
  [ -f "$path" ] || fail "$lib, which the game needs, is not on this system"
  owner=$(owner_of "$path") || fail "no package owns $path"
  echo "$depends" | tr ',' '\n' | grep -q "^ *$owner\b" ||
    fail "$lib comes from $owner, which Depends ($depends) does not name"
done
echo "ok: $(basename "$deb") unpacks into a valid tree and depends on $depends"
