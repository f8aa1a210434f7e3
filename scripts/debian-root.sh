#!/usr/bin/env bash
# Makes a minimal Debian system of the release SUITE holding PACKAGES (and what they need), once,
# in a cache folder outside the build trees that later runs reuse; prints that folder on its last
# line. The packages come from the Debian archive the machine's own apt sources name, checked
# against the machine's Debian keyring, as apt checks its own.
# Usage: scripts/debian-root.sh SUITE [PACKAGE...]   (as root; installs debootstrap when missing)
# VORTAN_ROOTS_CACHE overrides the cache's root (default ~/.cache/vortan-roots).
set -euo pipefail
cd "$(dirname "$0")/.."
suite=${1:?usage: $0 SUITE [PACKAGE...]}
shift
packages=("$@")

bash scripts/install-missing.sh debootstrap debian-archive-keyring python3

# The Debian archive the machine's own apt sources name.
mirror=$(python3 scripts/debian-archive.py /etc/apt/sources.list.d/*.sources /etc/apt/sources.list \
  /etc/apt/sources.list.d/*.list)
[[ -n $mirror ]] || { echo "debian-root: no Debian archive in the machine's apt sources" >&2; exit 1; }

# How a root is made. Keyed by the release, the archive, the packages and these options, which
# are all that decide what a root holds; raise the recipe's number when something else does.
options=(--variant=minbase --keyring=/usr/share/keyrings/debian-archive-keyring.gpg)
key=$({
  echo "recipe 1: $suite $mirror ${options[*]}"
  printf '%s\n' "${packages[@]}"
} | sha256sum | cut -c1-16)
cache_root=$(realpath -m "${VORTAN_ROOTS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vortan-roots}")
made="$cache_root/$suite-$key"
partial="$cache_root/.$suite-$key"

# debootstrap mounts /proc and /sys in the root it makes and takes them away only when it ends
# of itself: after a kill they stay, and a removal would walk into the machine's own.
unmount_under() {
  local folder
  findmnt -rn -o TARGET | awk -v top="$1/" 'index($0 "/", top) == 1' | sort -r |
    while read -r folder; do umount "$folder" 2>/dev/null || umount -l "$folder"; done
}

make_root() {
  [[ -f $made/.vortan-root-done ]] && return
  # Older roots of this release (other packages, another recipe) and unfinished ones go.
  local old
  for old in "$cache_root/$suite"-* "$cache_root/.$suite"-*; do
    [[ -e $old ]] || continue
    unmount_under "$old"
    rm -rf --one-file-system "$old"
  done
  trap 'unmount_under "$partial"' EXIT
  trap 'exit 1' INT TERM
  echo "debian-root: making a $suite root from $mirror (${packages[*]:-nothing more})" >&2
  local include=()
  ((${#packages[@]})) && include=("--include=$(IFS=,; echo "${packages[*]}")")
  debootstrap "${options[@]}" "${include[@]}" "$suite" "$partial" "$mirror" \
    >"$cache_root/$suite.log" 2>&1 ||
    { tail -30 "$cache_root/$suite.log" >&2; exit 1; }
  unmount_under "$partial"
  # The downloaded packages are of no more use once unpacked.
  rm -rf "$partial"/var/cache/apt/archives/*.deb
  touch "$partial/.vortan-root-done"
  mv "$partial" "$made"
}

source scripts/cache-lock.sh
with_cache_lock "$cache_root" debian-root make_root
echo "$made"
