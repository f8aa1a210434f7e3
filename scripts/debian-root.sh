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
script="$PWD/scripts/debian-root.sh"

bash scripts/install-missing.sh debootstrap debian-archive-keyring

# The archive of the machine's first Debian entry that is not its security archive, in either
# form apt keeps its sources in (deb822 stanzas, or one-line entries).
archive_address() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [[ -f $file ]] || continue
    awk -v RS= '/(^|\n)Types:[^\n]*deb([ \n]|$)/ && !/Suites:[^\n]*-security/' "$file" |
      sed -n 's/^URIs:[[:space:]]*\([^[:space:]]*\).*/\1/p'
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $file ]] || continue
    sed -n -E 's/^[[:space:]]*deb[[:space:]]+(\[[^]]*\][[:space:]]+)?([^[:space:]]+)[[:space:]]+([^[:space:]]+).*/\2 \3/p' \
      "$file" | awk '$2 !~ /-security$/ { print $1 }'
  done
}
mirror=$(archive_address | grep -E '/debian/?$' | head -1)
[[ -n $mirror ]] || { echo "debian-root: no Debian archive in the machine's apt sources" >&2; exit 1; }

# Keyed by the release, the packages, the archive and this recipe: any change makes a new root.
key=$({
  echo "$suite $mirror"
  printf '%s\n' "${packages[@]}"
  cat "$script"
} | sha256sum | cut -c1-16)
cache_root=$(realpath -m "${VORTAN_ROOTS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vortan-roots}")
made="$cache_root/$suite-$key"

make_root() {
  [[ -f $made/.vortan-root-done ]] && return
  # Older roots of this release (other packages, another recipe) and unfinished ones go.
  rm -rf "$cache_root/$suite"-* "$cache_root/.$suite"-*
  local partial="$cache_root/.$suite-$key"
  echo "debian-root: making a $suite root from $mirror (${packages[*]:-nothing more})" >&2
  local include=()
  ((${#packages[@]})) && include=("--include=$(IFS=,; echo "${packages[*]}")")
  debootstrap --variant=minbase "${include[@]}" \
    --keyring=/usr/share/keyrings/debian-archive-keyring.gpg \
    "$suite" "$partial" "$mirror" >"$cache_root/$suite.log" 2>&1 ||
    { tail -30 "$cache_root/$suite.log" >&2; exit 1; }
  # The downloaded packages are of no more use once unpacked.
  rm -rf "$partial"/var/cache/apt/archives/*.deb
  touch "$partial/.vortan-root-done"
  mv "$partial" "$made"
}

source scripts/cache-lock.sh
with_cache_lock "$cache_root" debian-root make_root
echo "$made"
