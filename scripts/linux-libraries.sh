#!/usr/bin/env bash
# Builds SDL2, SDL2_mixer, SDL2_ttf, freetype and libjpeg-turbo for the generic Linux download
# from Debian's sources, against the Debian 11 system named by VORTAN_LINUX_SYSROOT
# (cmake/linux-toolchain.cmake), static only, once: the result goes into a cache folder outside
# the build trees that later runs reuse. Prints that folder (a CMake install prefix) on its last
# line. SDL opens the desktop's own libraries (X11, Wayland, ALSA, PulseAudio, GL, DRM, udev,
# D-Bus) by name when the game runs, so none of them is named in the game's executable.
# Usage: VORTAN_LINUX_SYSROOT=DIR scripts/linux-libraries.sh   (clang, nasm, cmake, ninja and
# dpkg-dev installed, as root for apt). VORTAN_LINUX_CACHE overrides the cache's root (default
# ~/.cache/vortan-linux).
set -euo pipefail
cd "$(dirname "$0")/.."
script="$PWD/scripts/linux-libraries.sh"
toolchain="$PWD/cmake/linux-toolchain.cmake"
sysroot=$(realpath "${VORTAN_LINUX_SYSROOT:?VORTAN_LINUX_SYSROOT names the Debian 11 system}")

cache_root=$(realpath -m "${VORTAN_LINUX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vortan-linux}")
packages=(libsdl2 libsdl2-mixer libsdl2-ttf freetype libjpeg-turbo)
sources="$cache_root/sources"
jobs=2
source scripts/debian-sources.sh linux

# The cache is keyed by the source versions, the compiler, this recipe and the system built
# against (its folder's name is its own key): any change builds anew.
key="$({
  printf '%s\n' "${versions[@]}"
  clang --version | head -1
  cat "$script" "$toolchain"  # the contents, not where they lie
  basename "$sysroot"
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
  echo "linux: building $name" >&2
  CFLAGS="$flags" CXXFLAGS="$flags" cmake -S "$source" -B "$work/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DVORTAN_LINUX_SYSROOT="$sysroot" \
    -DVORTAN_LINUX_LIBS="$prefix" -DCMAKE_INSTALL_PREFIX="$prefix" \
    "$@" >"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/$name" --parallel "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/$name" >>"$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
}

# SDL2 static only, without its test library. Every back end a desktop may want is in, each
# opening its system library by name when it is first used (the *_SHARED options, SDL's
# default): X11 with its extensions, Wayland, KMS/DRM, ALSA and PulseAudio (which PipeWire
# systems serve too; Debian 11's PipeWire is older than SDL's own back end asks for). The sound
# servers no desktop of today runs are left out, as is IBus, whose headers would bring GLib.
# The Wayland protocols' code is written by the old system's own wayland-scanner (it runs here):
# a newer one's calls its libwayland-client lacks.
build SDL2 "$(source_dir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_X11=ON -DSDL_WAYLAND=ON -DSDL_KMSDRM=ON -DSDL_ALSA=ON -DSDL_PULSEAUDIO=ON \
  -DSDL_X11_SHARED=ON -DSDL_WAYLAND_SHARED=ON -DSDL_KMSDRM_SHARED=ON -DSDL_ALSA_SHARED=ON \
  -DSDL_PULSEAUDIO_SHARED=ON -DSDL_PIPEWIRE=OFF -DSDL_JACK=OFF -DSDL_ESD=OFF -DSDL_ARTS=OFF \
  -DSDL_NAS=OFF -DSDL_SNDIO=OFF -DSDL_FUSIONSOUND=OFF -DSDL_LIBSAMPLERATE=OFF -DSDL_IBUS=OFF \
  -DSDL_DIRECTFB=OFF -DSDL_RPI=OFF -DSDL_VULKAN=OFF -DSDL_RPATH=OFF \
  -DWAYLAND_SCANNER="$sysroot/usr/bin/wayland-scanner"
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
# The code SDL generates from each Wayland protocol's description carries that description's
# notice; every one of them is compiled in.
for protocol in "$(source_dir libsdl2)"/wayland-protocols/*.xml; do
  printf -- '-- %s --\n' "$(basename "$protocol" .xml)"
  sed -n '/<copyright>/,/<\/copyright>/p' "$protocol" | sed -e '/copyright>/d' -e 's/^    //'
  echo
done >"$prefix/licences/wayland-protocols.txt"

rm -rf "$work"
printf '%s\n' "${versions[@]}" >"$prefix/done"
echo "$prefix"
