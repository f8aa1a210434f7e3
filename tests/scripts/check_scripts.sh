#!/usr/bin/env bash
# Checks the set-up scripts' own logic on fixtures, with no apt and no library build: the deb-src
# entries written for each form of apt configuration, the Debian archive read off it, the lock of a library cache, the Windows
# zip's writer, and the Linux archive's writer and icon converter.
# Usage: check_scripts.sh SOURCE-DIR
set -euo pipefail
source_dir=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# --- deb-src entries: each case is a folder of apt files and what must come out of them.
deb822='Types: deb
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main

Types: deb
URIs: http://deb.debian.org/debian-security
Suites: bookworm-security
Components: main'
classic='# deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_]/ bookworm main
deb cdrom:[Debian GNU/Linux 12.5.0 _Bookworm_]/ bookworm main
deb http://deb.debian.org/debian/ bookworm main non-free-firmware
  deb [arch=amd64] http://security.debian.org/debian-security bookworm-security main
# deb-src http://deb.debian.org/debian/ bookworm main'

# case | debian.sources | sources.list | expected vortan-deb-src.sources | expected .list
check_entries() {
  local name=$1 sources=$2 list=$3 want_sources=$4 want_list=$5
  local apt="$tmp/$name"
  mkdir -p "$apt/sources.list.d"
  [[ -z $sources ]] || echo "$sources" >"$apt/sources.list.d/debian.sources"
  [[ -z $list ]] || echo "$list" >"$apt/sources.list"
  bash "$source_dir/scripts/deb-src-entries.sh" "$apt" 2>"$tmp/$name.err" ||
    { fail "$name: refused: $(cat "$tmp/$name.err")"; return; }
  local got
  got=$(cat "$apt/sources.list.d/vortan-deb-src.sources" 2>/dev/null || true)
  [[ $got == "$want_sources" ]] || fail "$name: deb822 entries were
$got
instead of
$want_sources"
  got=$(cat "$apt/sources.list.d/vortan-deb-src.list" 2>/dev/null || true)
  [[ $got == "$want_list" ]] || fail "$name: classic entries were
$got
instead of
$want_list"
}
sources_out=${deb822//Types: deb/Types: deb-src}
list_out='deb-src http://deb.debian.org/debian/ bookworm main non-free-firmware
deb-src [arch=amd64] http://security.debian.org/debian-security bookworm-security main'
check_entries deb822 "$deb822" "" "$sources_out" ""
check_entries classic "" "$classic" "" "$list_out"
check_entries both "$deb822" "$classic" "$sources_out" "$list_out"

# Run again, it writes the same files anew rather than adding to them.
bash "$source_dir/scripts/deb-src-entries.sh" "$tmp/both"
[[ $(cat "$tmp/both/sources.list.d/vortan-deb-src.list") == "$list_out" ]] ||
  fail "a second run added to the classic entries"

# --- the Debian archive the minimal systems are made from, read off the same apt files.
# case | a file's name | its text | the address wanted
check_archive() {
  local name=$1 file=$2 text=$3 want=$4 got
  mkdir -p "$tmp/archive-$name"
  printf '%s\n' "$text" >"$tmp/archive-$name/$file"
  got=$(python3 "$source_dir/scripts/debian-archive.py" "$tmp/archive-$name/$file" \
    "$tmp/archive-$name/missing.list")
  [[ $got == "$want" ]] || fail "archive, $name: '$got' instead of '$want'"
}
check_archive deb822 debian.sources "$deb822" http://deb.debian.org/debian
check_archive classic sources.list "$classic" http://deb.debian.org/debian/
check_archive security-first debian.sources "$(printf 'Types: deb\nURIs: http://deb.debian.org/debian-security\nSuites: bookworm-security\n\n%s' "$deb822")" \
  http://deb.debian.org/debian
check_archive disabled debian.sources "$(printf 'Types: deb\nURIs: http://mirror.example/debian\nSuites: bookworm\nEnabled: no\n\n%s' "$deb822")" \
  http://deb.debian.org/debian
check_archive lower-case debian.sources "$(printf 'types: deb\nuris: http://mirror.example/debian\nsuites: bookworm')" \
  http://mirror.example/debian
check_archive sources-only debian.sources "$(printf 'Types: deb-src\nURIs: http://mirror.example/debian\nSuites: bookworm')" ""
check_archive snapshot debian.sources "$(printf 'Types: deb\nURIs: http://snapshot.debian.org/archive/debian/20250520T000000Z\nSuites: bookworm')" \
  http://snapshot.debian.org/archive/debian/20250520T000000Z
check_archive other-archive sources.list 'deb https://deb.nodesource.com/node_20.x nodistro main' ""
check_archive disabled-false debian.sources "$(printf 'Types: deb\nURIs: http://mirror.example/debian\nSuites: bookworm\nEnabled: false')" ""
printf '# the nearest first\nhttp://cdn.example/debian priority:1\nhttp://deb.debian.org/debian\n' \
  >"$tmp/mirrors.list"
check_archive mirror-list debian.sources "$(printf 'Types: deb\nURIs: mirror+file://%s\nSuites: bookworm' "$tmp/mirrors.list")" \
  http://cdn.example/debian

# No Debian archive at all is said, not passed over.
mkdir -p "$tmp/none/sources.list.d"
if bash "$source_dir/scripts/deb-src-entries.sh" "$tmp/none" 2>/dev/null; then
  fail "an apt folder with no Debian archive was accepted"
fi

# --- The cache lock: a second build waits while another holds the cache, then runs.
source "$source_dir/scripts/cache-lock.sh"
cache="$tmp/cache"
mkdir -p "$cache"
exec 8>"$cache/lock"
flock 8
# The second build must not inherit the holder's descriptor, or it would hold the lock itself.
with_cache_lock "$cache" second touch "$tmp/ran" 2>"$tmp/said" 8>&- &
second=$!
for _ in $(seq 200); do grep -q waiting "$tmp/said" 2>/dev/null && break; sleep 0.05; done
grep -q '^second: waiting' "$tmp/said" || fail "the second build did not say it waits"
[[ ! -e $tmp/ran ]] || fail "the second build ran while the cache was held"
exec 8>&-
wait "$second" || fail "the second build failed once the cache was free"
[[ -e $tmp/ran ]] || fail "the second build did not run once the cache was free"

# --- The Windows zip: the same files give the same bytes whatever their times on the disk, with
# the given time on every entry and nothing of the machine's (owner, access time) in it.
stage="$tmp/stage/vortan"
mkdir -p "$stage"
printf 'game' >"$stage/vortan.exe"
printf 'read me' >"$stage/README.txt"
zip_once() {
  SOURCE_DATE_EPOCH=1700000000 python3 "$source_dir/windows/make_zip.py" "$1" "$source_dir" \
    "$tmp/stage" vortan/vortan.exe vortan/README.txt
}
touch -d '2001-01-01' "$stage/vortan.exe"
zip_once "$tmp/first.zip"
touch "$stage/vortan.exe" "$stage/README.txt"
zip_once "$tmp/second.zip"
cmp -s "$tmp/first.zip" "$tmp/second.zip" || fail "the zip differs when its files' times do"
listed=$(python3 -c 'import sys, zipfile
for e in zipfile.ZipFile(sys.argv[1]).infolist(): print(e.filename, e.date_time)' "$tmp/first.zip")
[[ $listed == "vortan/vortan.exe (2023, 11, 14, 22, 13, 20)
vortan/README.txt (2023, 11, 14, 22, 13, 20)" ]] || fail "the zip's entries are $listed"

# --- The Linux archive: the same files give the same bytes whatever their times, owners and
# modes on the disk; folders before what they hold, sorted; 755 for folders and programs, 644 for
# the rest, owned by 0:0 with no names, all at the given time; gzip's header without name or time.
stage="$tmp/tarstage/vortan"
mkdir -p "$stage/icons/32x32"
printf 'game' >"$stage/vortan"
printf 'read me' >"$stage/README.txt"
printf 'png' >"$stage/icons/32x32/vortan.png"
tar_once() {
  SOURCE_DATE_EPOCH=1700000000 python3 "$source_dir/linux/make_tar.py" "$1" "$source_dir" \
    "$tmp/tarstage" vortan/vortan vortan/icons/32x32/vortan.png vortan/README.txt
}
chmod 700 "$stage/vortan"
chmod 600 "$stage/README.txt"
touch -d '2001-01-01' "$stage/vortan"
tar_once "$tmp/first.tar.gz"
chmod 775 "$stage/vortan"
chmod 664 "$stage/README.txt"
chown 1234:1234 "$stage/README.txt" 2>/dev/null || true
touch "$stage/vortan" "$stage/README.txt"
tar_once "$tmp/second.tar.gz"
cmp -s "$tmp/first.tar.gz" "$tmp/second.tar.gz" ||
  fail "the archive differs when its files' times, modes or owners do"
listed=$(tar -tvzf "$tmp/first.tar.gz" --full-time | awk '{ print $1, $2, $4, $5, $NF }')
when="2023-11-14 22:13:20"
[[ $listed == "drwxr-xr-x 0/0 $when vortan/
-rw-r--r-- 0/0 $when vortan/README.txt
drwxr-xr-x 0/0 $when vortan/icons/
drwxr-xr-x 0/0 $when vortan/icons/32x32/
-rw-r--r-- 0/0 $when vortan/icons/32x32/vortan.png
-rwxr-xr-x 0/0 $when vortan/vortan" ]] || fail "the archive's entries are $listed"
# gzip's header: flags (no file name) and the time, bytes 3 to 7.
header=$(od -An -tx1 -j3 -N5 "$tmp/first.tar.gz" | tr -d ' ')
[[ $header == 0000000000 ]] || fail "the gzip header names a file or a time: $header"

# --- The Linux icons: a 2 x 2 icon image (rows bottom-up, blue-green-red-alpha) comes out as a
# PNG of 2 x 2 pixels top-down in red-green-blue-alpha; a size the icon lacks is refused.
python3 - "$tmp/two.ico" <<'PY'
import struct, sys
pixels = bytes([1, 2, 3, 4, 5, 6, 7, 8,  # bottom row: two pixels, B G R A
                9, 10, 11, 12, 13, 14, 15, 16])  # top row
image = struct.pack("<IiiHHIIiiII", 40, 2, 4, 1, 32, 0, 0, 0, 0, 0, 0) + pixels + bytes(8)
icon = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 2, 2, 0, 0, 1, 32, len(image), 22)
open(sys.argv[1], "wb").write(icon + image)
PY
python3 "$source_dir/linux/icon_png.py" "$tmp/two.ico" 2 "$tmp/two.png" ||
  fail "the icon converter refused a 2 x 2 image"
got=$(python3 - "$tmp/two.png" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n"
chunks, at = {}, 8
while at < len(data):
    length, kind = struct.unpack_from(">I4s", data, at)
    body = data[at + 8:at + 8 + length]
    assert struct.unpack_from(">I", data, at + 8 + length)[0] == zlib.crc32(kind + body)
    chunks[kind] = chunks.get(kind, b"") + body
    at += 12 + length
print(struct.unpack(">IIBB", chunks[b"IHDR"][:10]), list(zlib.decompress(chunks[b"IDAT"])))
PY
)
[[ $got == "(2, 2, 8, 6) [0, 11, 10, 9, 12, 15, 14, 13, 16, 0, 3, 2, 1, 4, 7, 6, 5, 8]" ]] ||
  fail "the 2 x 2 icon came out as $got"
python3 "$source_dir/linux/icon_png.py" "$tmp/two.ico" 48 "$tmp/none.png" 2>/dev/null &&
  fail "the icon converter wrote a size the icon lacks"

((failures == 0)) || exit 1
echo "scripts: all checks passed"
