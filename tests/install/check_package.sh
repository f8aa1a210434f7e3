#!/bin/sh
# Makes the Debian package of the build, unpacks it into a scratch root and checks it: the
# installed tree as the desktop sees it, nothing but the game's files and all of them under /usr,
# and a dependency on the package of every shared library the executable loads, at a version new
# enough for the functions it looks up in those it opens by name.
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
./usr/share/metainfo/example.owl.vortan.metainfo.xml
./usr/share/mime/packages/example.owl.vortan.xml"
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
# And those it opens by name while it runs: the names of shared libraries among its strings, each
# at the end of a run of bytes up to a NUL (the compiler may put another constant right before it).
tr '\0' '\n' <"$root/usr/bin/vortan" >"$scratch/strings"
opened=$(grep -oE 'lib[A-Za-z0-9_+.-]+\.so\.[0-9]+$' "$scratch/strings" | sort -u)
[ -n "$opened" ] || fail "the game names no library it opens while it runs"
for lib in $needed $opened; do
  path=$(ldd "$root/usr/bin/vortan" | awk -v lib="$lib" '$1 == lib { print $3; exit }')
  [ -n "$path" ] || path=$(ldconfig -p | awk -v lib="$lib" '$1 == lib { print $NF; exit }')
  [ -f "$path" ] || fail "$lib, which the game needs, is not on this system"
  owner=$(owner_of "$path") || fail "no package owns $path"
  echo "$depends" | tr ',' '\n' | grep -q "^ *$owner\b" ||
    fail "$lib comes from $owner, which Depends ($depends) does not name"
done

# A library opened by name, which the loader does not list, must be new enough for every function
# the game looks up in it: the lowest version of each is in the package's symbols file, and the
# functions are among the game's strings, found as the libraries' names are.
late=$(for lib in $opened; do echo "$needed" | grep -qxF "$lib" || echo "$lib"; done)
[ -n "$late" ] || fail "the game names no library that it opens by name"
for lib in $late; do
  path=$(ldconfig -p | awk -v lib="$lib" '$1 == lib { print $NF; exit }')
  owner=$(owner_of "$path")
  symbols=$(dpkg-query --control-path "$owner" symbols 2>/dev/null) ||
    fail "$owner has no symbols file: the version the game needs cannot be told"
  looked_up=$(awk 'NR == FNR { if ($1 ~ /@/) { split($1, s, "@"); least[s[1]] = $2 } next }
    match($0, /[A-Za-z0-9_]+$/) {
      run = substr($0, RSTART)
      for (i = 1; i <= length(run); i++)
        if (substr(run, i) in least) { print substr(run, i), least[substr(run, i)]; break }
    }' "$symbols" "$scratch/strings" | sort -u)
  [ -n "$looked_up" ] || fail "the game names no function of $lib"
  needed_version=0
  needed_by=
  while read -r function version; do
    if dpkg --compare-versions "$version" gt "$needed_version"; then
      needed_version=$version
      needed_by=$function
    fi
  done <<EOF_FUNCTIONS
$looked_up
EOF_FUNCTIONS
  bound=$(echo "$depends" | tr ',' '\n' | sed -n "s/^ *$owner *(>= *\([^)]*\)).*/\1/p")
  [ -n "$bound" ] ||
    fail "Depends names $owner without a lowest version; $needed_by needs $needed_version"
  dpkg --compare-versions "$bound" ge "$needed_version" ||
    fail "Depends asks for $owner >= $bound, but $needed_by came in $needed_version"
  installed=$(dpkg-query -W -f='${Version}' "$owner")
  dpkg --compare-versions "$installed" ge "$bound" ||
    fail "Depends asks for $owner >= $bound, newer than this system's $installed"
  echo "ok: $owner >= $bound holds every function the game looks up in $lib (the newest, $needed_by, came in $needed_version)"
done
echo "ok: $(basename "$deb") unpacks into a valid tree and depends on $depends"
