#!/usr/bin/env bash
# Builds the game as a web page into build-web/page/ (index.html, index.js, index.wasm, every
# picture and sound inside, and the page's own files; the rest of build-web/ is CMake's), then
# serves that folder on http://127.0.0.1:8000/ (Debian 12, as root).
# Usage: scripts/web.sh [--build-only | --replays]
#   --replays  builds the replay tool the same way and checks the recorded replays
#              (tests/replays/) under node: the page's digests must be the desktop's.
# The first run installs emscripten and builds the libraries for WebAssembly into a cache outside
# the build trees (scripts/web-libraries.sh); later runs reuse it. VORTAN_WEB_PORT picks the port.
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
replays=0
case "${1:-}" in
  --build-only) build_only=1 ;;
  --replays) replays=1 ;;
  "") ;;
  *) echo "usage: $0 [--build-only | --replays]" >&2; exit 2 ;;
esac

bash scripts/install-missing.sh emscripten dpkg-dev cmake ninja-build fonts-dejavu-core python3 \
  python3-fonttools g++
source scripts/web-env.sh

# The lock is taken here, not in web-libraries.sh, whose contents key the cache.
source scripts/cache-lock.sh
cache_root="${VORTAN_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vortan-web}"
libs=$(with_cache_lock "$cache_root" web env VORTAN_WEB_CACHE="$cache_root" \
  bash scripts/web-libraries.sh | tail -1)
build_dir=build-web
# Configured once per library build and set of options; the build itself notices changed sources
# and lists.
configure=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DVORTAN_WEB_LIBS="$libs"
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON)
stamp="$build_dir/configured-with"
if [[ "$(cat "$stamp" 2>/dev/null)" != "${configure[*]}" ]]; then
  emcmake cmake -S web -B "$build_dir" "${configure[@]}" >/dev/null
  echo "${configure[*]}" >"$stamp"
fi
cmake --build "$build_dir" --parallel 2
echo "web: built $build_dir/page/index.html"
if ((replays)); then
  cmake --build "$build_dir" --parallel 2 --target vortan_replay
  echo "web: the recorded replays under node"
  exec node "$build_dir/replay.js" --check tests/replays/*.replay
fi
((build_only)) && exit 0

port="${VORTAN_WEB_PORT:-8000}"
echo "web: play at http://127.0.0.1:$port/ (Ctrl+C stops the server)"
cd "$build_dir/page"
exec python3 -m http.server --bind 127.0.0.1 "$port"
