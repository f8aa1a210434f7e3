#!/usr/bin/env bash
# Builds the generic Linux download into build-linux/: one vortan-<version>-linux-x86_64.tar.gz
# holding the folder vortan/ (the game, with SDL, its mixer and font engine, FreeType, the JPEG
# decoder and the C++ library linked in, and its README, icons, desktop files and install.sh),
# which runs on any x86-64 Linux with glibc 2.31 or later.
# Usage: scripts/linux.sh [--test]   (Debian 12, as root)
#   --test  also builds the replay tool and runs the download's tests (ctest -R '^linux\.')
#   VORTAN_BUILD_TARGETS=vortan_tar builds the download alone
# The first run makes a Debian 11 system to build against (scripts/debian-root.sh) and builds
# SDL2, SDL2_mixer, SDL2_ttf, freetype and libjpeg-turbo against it from Debian's sources
# (scripts/linux-libraries.sh), both in caches outside the build trees that later runs reuse.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=build
case "${1:-}" in
  --test) mode=test ;;
  "") ;;
  *) echo "usage: $0 [--test]" >&2; exit 2 ;;
esac

packages=(clang nasm cmake ninja-build pkg-config dpkg-dev fonts-dejavu-core python3 python3-fonttools
  binutils)
# The tests: an X server for the game in the clean systems, the helper that closes its window,
# and the desktop's own tools that read what install.sh writes.
[[ $mode == test ]] && packages+=(googletest gcc xvfb xauth xdotool x11-utils imagemagick libx11-dev
  desktop-file-utils libglib2.0-bin shared-mime-info gtk-update-icon-cache)
bash scripts/install-missing.sh "${packages[@]}"

# What the game and its libraries are compiled against: Debian 11's C library, its GCC 10's C++
# library, and the headers of the desktop's libraries that SDL opens by name when the game runs.
# In a cache of its own, as the clean systems the tests make of the same release are others.
cache_root="${VORTAN_LINUX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vortan-linux}"
sysroot_packages=(
  libc6-dev libstdc++-10-dev libgcc-10-dev linux-libc-dev
  libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxinerama-dev libxxf86vm-dev
  libxss-dev libxfixes-dev libxkbcommon-dev
  libwayland-dev libegl-dev libgl-dev libgles-dev libdrm-dev libgbm-dev
  libasound2-dev libpulse-dev libudev-dev libdbus-1-dev
)
sysroot=$(VORTAN_ROOTS_CACHE="$cache_root/sysroot" bash scripts/debian-root.sh bullseye \
  "${sysroot_packages[@]}" | tail -1)
# The system's links that name an absolute path (the dynamic loader's among them) would lead the
# linker into this machine's own files: each is made relative, inside the system, by one build at
# a time.
relative_links() {
  find "$sysroot" -type l -lname '/*' -print0 | while IFS= read -r -d '' link; do
    ln -sfn "$(realpath -s -m --relative-to="$(dirname "$link")" "$sysroot$(readlink "$link")")" "$link"
  done
}
source scripts/cache-lock.sh
with_cache_lock "$cache_root/sysroot" linux relative_links

# The lock is taken here, not in linux-libraries.sh, whose contents key the cache.
libs=$(with_cache_lock "$cache_root" linux env VORTAN_LINUX_CACHE="$cache_root" \
  VORTAN_LINUX_SYSROOT="$sysroot" bash scripts/linux-libraries.sh | tail -1)
build_dir=build-linux

tests=OFF
[[ $mode == test ]] && tests=ON
configure=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/linux-toolchain.cmake"
  -DVORTAN_LINUX_SYSROOT="$sysroot" -DVORTAN_LINUX_LIBS="$libs" -DBUILD_TESTING="$tests"
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
stamp="$build_dir/configured-with"
if [[ "$(cat "$stamp" 2>/dev/null)" != "${configure[*]}" ]]; then
  # What the last configuration found (the libraries of another cache key) is found anew.
  rm -f "$build_dir/CMakeCache.txt"
  cmake -S linux -B "$build_dir" "${configure[@]}" >/dev/null
  echo "${configure[*]}" >"$stamp"
fi
# VORTAN_BUILD_TARGETS names the targets to build; all of them when it is unset.
targets=()
for t in ${VORTAN_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build_dir" --parallel 2 "${targets[@]}"

# Exactly one download: the one just made, not those of earlier versions.
archives=$(ls -t "$build_dir"/vortan-*-linux-x86_64.tar.gz)
archive=$(head -1 <<<"$archives")
tail -n +2 <<<"$archives" | xargs -r rm -f
echo "linux: built $archive ($(stat -c %s "$archive") bytes)"

if [[ $mode == test ]]; then
  (cd "$build_dir" && ctest --output-on-failure --timeout 900 -R '^linux\.')
fi
