#!/usr/bin/env bash
# Builds SDL2, SDL2_mixer, SDL2_ttf, freetype and libjpeg-turbo for WebAssembly from Debian's
# sources, once: the result goes into a cache folder outside the build trees that later runs
# reuse. Prints that folder (include/ and lib/ inside) on its last line.
# Usage: scripts/web-libraries.sh   (emscripten and dpkg-dev installed, as root for apt)
# VORTAN_WEB_CACHE overrides the cache's root (default ~/.cache/vortan-web).
set -euo pipefail
cd "$(dirname "$0")/.."
script="$PWD/scripts/web-libraries.sh"

source scripts/web-env.sh

cache_root=$(realpath -m "${VORTAN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vortan-web}")
packages=(libsdl2 libsdl2-mixer libsdl2-ttf freetype libjpeg-turbo)
jobs=2

sources="$cache_root/sources"
source scripts/debian-sources.sh web

# The cache is keyed by the source versions, the compiler and this recipe: any change builds anew.
key="$({
  printf '%s\n' "${versions[@]}"
  emcc --version | head -1
  cat "$script" scripts/web-env.sh  # the contents only: any checkout of the same recipe shares it
} | sha256sum | cut -c1-16)"
prefix="$cache_root/libs-$key"
if [[ -f "$prefix/done" ]]; then
  echo "$prefix"
  exit 0
fi

work="$cache_root/work-$key"
# Libraries of other versions or recipes, and unfinished builds, are of no more use.
rm -rf "$cache_root"/libs-* "$cache_root"/work-*
mkdir -p "$work" "$prefix/include/SDL2" "$prefix/lib"

# The names of the cache's files that the compiler writes into the libraries (the sources' paths
# in assertions' messages), and through them into the page, start with "." instead of the cache's
# folder: libraries built in another folder, or on another machine, are the same bytes.
flags="-ffile-prefix-map=$cache_root=."

# Compiles the C files named on stdin with emcc into objects under $1, two at a time, then
# archives them as $2. Remaining arguments are compiler flags.
compile_archive() {
  local objects=$1 archive=$2
  shift 2
  mkdir -p "$objects"
  # shellcheck disable=SC2016
  xargs -P "$jobs" -I{} sh -c 'f=$1; shift; exec emcc "$@" -c "$f" -o "$0/$(echo "$f" | tr / _).o"' \
    "$objects" {} -O2 -w "$flags" "$@"
  emar rcs "$archive" "$objects"/*.o
}

echo "web: building SDL2" >&2
sdl=$(source_dir libsdl2)
(
  cd "$sdl"
  {
    ls src/*.c
    for d in atomic audio cpuinfo dynapi events file haptic hidapi joystick libm locale misc \
      power render sensor stdlib thread timer video; do
      ls src/$d/*.c
    done
    ls src/audio/{disk,dummy,emscripten}/*.c src/filesystem/emscripten/*.c src/haptic/dummy/*.c
    ls src/joystick/{emscripten,virtual}/*.c src/loadso/dlopen/*.c src/locale/emscripten/*.c
    ls src/misc/emscripten/*.c src/power/emscripten/*.c src/render/{opengles2,software}/*.c
    ls src/sensor/dummy/*.c src/thread/generic/*.c src/timer/unix/*.c
    ls src/video/{dummy,emscripten,yuv2rgb}/*.c
  } | compile_archive "$work/sdl2" "$prefix/lib/libSDL2.a" -Iinclude -Isrc
  cp include/*.h "$prefix/include/SDL2/"
)

echo "web: building freetype" >&2
ft=$(source_dir freetype)
CFLAGS="$flags" emcmake cmake -S "$ft" -B "$work/freetype" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
  -DFT_DISABLE_BROTLI=ON >/dev/null
cmake --build "$work/freetype" --parallel "$jobs" >/dev/null
cmake --install "$work/freetype" >/dev/null

echo "web: building libjpeg-turbo" >&2
jpeg=$(source_dir libjpeg-turbo)
CFLAGS="$flags" emcmake cmake -S "$jpeg" -B "$work/jpeg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
  -DWITH_SIMD=OFF -DENABLE_SHARED=OFF -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF >/dev/null
cmake --build "$work/jpeg" --parallel "$jobs" --target jpeg-static >/dev/null
cp "$work/jpeg/libjpeg.a" "$prefix/lib/"
cp "$jpeg/jpeglib.h" "$jpeg/jmorecfg.h" "$jpeg/jerror.h" "$work/jpeg/jconfig.h" "$prefix/include/"

echo "web: building SDL2_ttf" >&2
ttf=$(source_dir libsdl2-ttf)
echo "$ttf/SDL_ttf.c" | compile_archive "$work/ttf" "$prefix/lib/libSDL2_ttf.a" \
  -I"$prefix/include/SDL2" -I"$prefix/include/freetype2"
cp "$ttf/SDL_ttf.h" "$prefix/include/SDL2/"

echo "web: building SDL2_mixer" >&2
mixer=$(source_dir libsdl2-mixer)
(
  cd "$mixer"
  # The game loads its waves as sound chunks, which need none of the music decoders.
  ls src/*.c src/codecs/load_*.c |
    compile_archive "$work/mixer" "$prefix/lib/libSDL2_mixer.a" -I"$prefix/include/SDL2" \
      -Iinclude -Isrc -Isrc/codecs
  cp include/SDL_mixer.h "$prefix/include/SDL2/"
)

rm -rf "$work"
printf '%s\n' "${versions[@]}" >"$prefix/done"
echo "$prefix"
