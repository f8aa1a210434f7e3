#!/usr/bin/env bash
# Builds SDL2, SDL2_mixer, SDL2_ttf, freetype and libjpeg-turbo for 64-bit Windows from Debian's
# sources, static only, once: the result goes into a cache folder outside the build trees that
# later runs reuse. Prints that folder (a CMake install prefix) on its last line.
# Usage: scripts/windows-libraries.sh   (mingw-w64, nasm, cmake, ninja and dpkg-dev installed,
# as root for apt). VORTAN_WINDOWS_CACHE overrides the cache's root (default ~/.cache/vortan-windows).
set -euo pipefail
cd "$(dirname "$0")/.."
script="$PWD/scripts/windows-libraries.sh"
toolchain="$PWD/cmake/windows-toolchain.cmake"

cache_root=$(realpath -m "${VORTAN_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vortan-windows}")
packages=(libsdl2 libsdl2-mixer libsdl2-ttf freetype libjpeg-turbo)
sources="$cache_root/sources"
jobs=2
source scripts/debian-sources.sh windows

# The cache is keyed by the source versions, the compiler and this recipe: any change builds anew.
key="$({
  printf '%s\n' "${versions[@]}"
  x86_64-w64-mingw32-gcc-posix --version | head -1
  cat "$script" "$toolchain"  # the contents, not where they lie
} | sha256sum | cut -c1-16)"
prefix="$cache_root/libs-$key"
if [[ -f "$prefix/done" ]]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/work-$key"
# Libraries of other versions or recipes, and unfinished builds, are of no more use.
rm -rf "$cache_root"/libs-* "$cache_root"/work-*
mkdir -p "$work" "$prefix"

# The names of the cache's files that the compiler writes into the libraries (the sources' paths
# in assertions' messages), and through them into the game, start with "." instead of the cache's
# folder: libraries built in another folder, or on another machine, are the same bytes.
flags="-ffile-prefix-map=$cache_root=."

# Configures, builds and installs one library with our toolchain into the prefix.
build() {
  local name=$1 source=$2
  shift 2
  echo "windows: building $name" >&2
  CFLAGS="$flags" CXXFLAGS="$flags" cmake -S "$source" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVORTAN_WINDOWS_LIBS="$prefix" \
    -DCMAKE_INSTALL_PREFIX="$prefix" "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name" --parallel "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
}

# SDL2 static only, without its test library; every Windows back end stays in.
build SDL2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
build freetype "$(source_dir freetype)" -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON
build jpeg "$(source_dir libjpeg-turbo)" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON \
  -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DWITH_SIMD=ON
build SDL2_ttf "$(source_dir libsdl2-ttf)" -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF
# The game loads its waves as sound chunks and streams one wave as music: WAV alone.
build SDL2_mixer "$(source_dir libsdl2-mixer)" -DBUILD_SHARED_LIBS=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF \
  -DSDL2MIXER_VORBIS= -DSDL2MIXER_WAVE=ON

# The licences of what the game's executable carries, for its download's README.
mkdir -p "$prefix/licences"
cp "$(source_dir libsdl2)/LICENSE.txt" "$prefix/licences/SDL2.txt"
cp "$(source_dir libsdl2-mixer)/LICENSE.txt" "$prefix/licences/SDL2_mixer.txt"
cp "$(source_dir libsdl2-ttf)/LICENSE.txt" "$prefix/licences/SDL2_ttf.txt"
cp "$(source_dir freetype)/docs/FTL.TXT" "$prefix/licences/freetype.txt"
cp "$(source_dir libjpeg-turbo)/LICENSE.md" "$prefix/licences/libjpeg-turbo.md"
# Parts under licences of their own that ask for their notice with the program: SDL's YUV
# conversion, and FreeType's BDF and PCF font drivers, which FreeType's default modules link in.
cp "$(source_dir libsdl2)/src/video/yuv2rgb/LICENSE" "$prefix/licences/SDL2_yuv2rgb.txt"
for driver in bdf pcf; do
  sed -n '/^License$/,/^Credits$/p' "$(source_dir freetype)/src/$driver/README" | sed '$d' \
    >"$prefix/licences/freetype_$driver.txt"
done
# The mingw-w64 runtime linked into every Windows program is under the Zope Public Licence and,
# in parts, others that ask for their notice with it: the system's own account of them all.
cp /usr/share/doc/mingw-w64-common/copyright "$prefix/licences/mingw-w64-runtime.txt"

rm -rf "$work"
printf '%s\n' "${versions[@]}" >"$prefix/done"
echo "$prefix"
