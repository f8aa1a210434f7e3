#!/usr/bin/env bash
# Builds the game for 64-bit Windows into build-windows/: one vortan-<version>-windows-x64.zip
# holding vortan/vortan.exe (standing alone: every library linked in) and vortan/README.txt.
# Usage: scripts/windows.sh [--run | --test]   (Debian 12, as root)
#   --run   then starts the game under Wine for a look
#   --test  also builds the unit tests and runs them, the replays among them, and the game's
#           window test under Wine
#   VORTAN_BUILD_TARGETS=vortan_zip builds the download alone
# The first run installs mingw-w64 and Wine and builds SDL2, SDL2_mixer, SDL2_ttf, freetype and
# libjpeg-turbo for Windows from Debian's sources into a cache outside the build trees
# (scripts/windows-libraries.sh); later runs reuse it.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=build
case "${1:-}" in
  --run) mode=run ;;
  --test) mode=test ;;
  "") ;;
  *) echo "usage: $0 [--run | --test]" >&2; exit 2 ;;
esac

packages=(
  gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
  mingw-w64-x86-64-dev nasm wine wine64 cmake ninja-build g++ dpkg-dev fonts-dejavu-core python3
  python3-fonttools
)
[[ $mode == test ]] && packages+=(googletest xvfb xauth xdotool x11-utils libx11-dev imagemagick)
bash scripts/install-missing.sh "${packages[@]}"

# The lock is taken here, not in windows-libraries.sh, whose contents key the cache.
source scripts/cache-lock.sh
cache_root="${VORTAN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vortan-windows}"
libs=$(with_cache_lock "$cache_root" windows env VORTAN_WINDOWS_CACHE="$cache_root" \
  bash scripts/windows-libraries.sh | tail -1)
build_dir=build-windows

# Wine runs the tests after the build, in a prefix of this tree's
# own. Its server is kept up while we work: otherwise each program waits for a new one, and the
# helpers the first program starts would hold the build's output pipe open until it goes.
export WINEPREFIX="$PWD/$build_dir/wine" WINEARCH=win64 WINEDEBUG=-all
mkdir -p "$WINEPREFIX"
# An earlier run that was killed may have left this prefix's server up, which -p would refuse.
wineserver -k 2>/dev/null || true
wineserver -p
trap 'wineserver -k 2>/dev/null || true' EXIT
wine wineboot </dev/null >/dev/null 2>&1

tests=OFF
[[ $mode == test ]] && tests=ON
configure=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/windows-toolchain.cmake"
  -DVORTAN_WINDOWS_LIBS="$libs" -DBUILD_TESTING="$tests" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
stamp="$build_dir/configured-with"
if [[ "$(cat "$stamp" 2>/dev/null)" != "${configure[*]}" ]]; then
  cmake -S windows -B "$build_dir" "${configure[@]}" >/dev/null
  echo "${configure[*]}" >"$stamp"
fi
# VORTAN_BUILD_TARGETS names the targets to build; all of them when it is unset.
targets=()
for t in ${VORTAN_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build_dir" --parallel 2 "${targets[@]}"

# Exactly one download: the one just made, not those of earlier versions.
zips=$(ls -t "$build_dir"/vortan-*-windows-x64.zip)
zip=$(head -1 <<<"$zips")
tail -n +2 <<<"$zips" | xargs -r rm -f
echo "windows: built $zip ($(stat -c %s "$zip") bytes)"

case $mode in
  run)
    wine "$build_dir/zip/vortan/vortan.exe"
    ;;
  test)
    # The whole unit-test suite, the replays among them, in one program under Wine
    # (windows.unit_tests), beside the download's checks, and the window test alone.
    (cd "$build_dir" && ctest --output-on-failure --timeout 600 -j2 -R '^windows\.')
    ;;
esac
