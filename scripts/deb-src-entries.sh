#!/usr/bin/env bash
# Adds a deb-src entry for each of Debian's own deb entries, in whichever form the machine keeps
# them: the deb822 stanzas of sources.list.d/debian.sources (Debian 12 as a container or cloud
# image has them) or the one-line entries of the classic sources.list (as the installer writes
# them). Writes only our own files, anew each time.
# Usage: scripts/deb-src-entries.sh APT-DIR   (/etc/apt; the tests give a folder of their own)
set -euo pipefail
apt_dir=$1
parts="$apt_dir/sources.list.d"
mkdir -p "$parts"
rm -f "$parts/vortan-deb-src.sources" "$parts/vortan-deb-src.list"

if [[ -f $parts/debian.sources ]]; then
  sed 's/^Types: deb$/Types: deb-src/' "$parts/debian.sources" >"$parts/vortan-deb-src.sources"
fi
if [[ -f $apt_dir/sources.list ]]; then
  # Options in brackets stay; a CD or DVD has no sources to add.
  entries=$(sed -n -E 's/^[[:space:]]*deb([[:space:]]+)/deb-src\1/p' "$apt_dir/sources.list" |
    grep -v 'cdrom:' || true)
  [[ -z $entries ]] || echo "$entries" >"$parts/vortan-deb-src.list"
fi
if [[ ! -f $parts/vortan-deb-src.sources && ! -f $parts/vortan-deb-src.list ]]; then
  echo "no Debian archive in $parts/debian.sources nor in $apt_dir/sources.list" >&2
  exit 1
fi
