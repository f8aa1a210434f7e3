#!/usr/bin/env bash
# Installs what the build needs (Debian 12, as root), then configures and builds into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake ninja-build g++ clang pkg-config clang-format
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libjpeg62-turbo-dev libcairo2-dev
  fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils libx11-dev imagemagick
  # The X server's fonts most desktops have: SDL's message boxes are drawn with them, so the window
  # tests see the boxes a player sees.
  xfonts-base
  desktop-file-utils appstream python3 dpkg-dev file
)
bash scripts/install-missing.sh "${packages[@]}"

build_type="${VORTAN_BUILD_TYPE:-RelWithDebInfo}"
build_dir="${VORTAN_BUILD_DIR:-build}"
# Warnings are errors where we build; the CMake files leave that to whoever builds.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE="$build_type" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON ${VORTAN_CMAKE_ARGS:-}
# VORTAN_BUILD_TARGETS names the targets to build; all of them when it is unset.
targets=()
for t in ${VORTAN_BUILD_TARGETS:-}; do targets+=(--target "$t"); done
cmake --build "$build_dir" --parallel "$(nproc)" "${targets[@]}"
