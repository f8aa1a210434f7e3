# Fetches Debian's own sources of the libraries the game links, for the scripts that build those
# libraries for another system (sourced by scripts/web-libraries.sh and scripts/windows-libraries.sh).
# Expects `packages` (source package names) and `sources` (the folder to unpack into); sets
# `versions` (package=version, the newest the archive has) and defines source_dir.
# $1 names the caller in its messages.

# apt-get source needs a deb-src entry for the archive the binaries come from.
if ! apt-cache showsrc libsdl2 2>/dev/null | grep -q '^Package:'; then
  echo "$1: adding the Debian source archive to apt" >&2
  bash scripts/deb-src-entries.sh /etc/apt
  apt-get -o DPkg::Lock::Timeout=900 update -qq
fi

versions=()
for p in "${packages[@]}"; do
  versions+=("$p=$(apt-cache showsrc "$p" | sed -n 's/^Version: //p' | sort -V | tail -1)")
done

# The unpacked source folder of a package at the version `versions` names (fetched when missing).
source_dir() {
  local package=$1 pinned dir
  for pinned in "${versions[@]}"; do [[ $pinned == "$package="* ]] && break; done
  local version=${pinned#*=}
  version=${version#*:}  # the epoch is not part of the folder name
  dir="$sources/$package-${version%-*}"
  if [[ ! -d $dir ]]; then
    echo "fetching the sources of $pinned" >&2
    mkdir -p "$sources"
    (cd "$sources" && apt-get source -qq "$pinned" >/dev/null 2>&1)
  fi
  [[ -d $dir ]] || { echo "$dir missing after apt-get source" >&2; exit 1; }
  echo "$dir"
}
