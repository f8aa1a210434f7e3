#!/usr/bin/env bash
# Sets up and builds everything, then runs every test (the window tests start their own Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."

# Each stage says how long it took, so a slow one shows in the log of every run.
run_start=$SECONDS
stage_start=$SECONDS
stage_done() {
  echo "test: stage '$1' took $((SECONDS - stage_start)) s (run so far $((SECONDS - run_start)) s)"
  stage_start=$SECONDS
}
# The window tests run under a window manager too, as a player's desktop has one.
bash scripts/install-missing.sh openbox
bash scripts/setup.sh
stage_done "set-up and build"
(cd "${VORTAN_BUILD_DIR:-build}" && ctest --output-on-failure --timeout 600 "$@")
stage_done "ctest"

# The game and the unit tests once more, built by g++ as a Release: its optimiser inlines more
# than in the main tree's build and warns of what it then finds, and warnings are errors, so that
# such an alarm, true or false, shows here first and not to whoever builds a Release.
release_dir=build-release
VORTAN_BUILD_DIR="$release_dir" VORTAN_BUILD_TYPE=Release \
  VORTAN_CMAKE_ARGS="${VORTAN_CMAKE_ARGS:-} -DVORTAN_BUILD_BENCH=OFF -DVORTAN_BUILD_TOOLS=OFF" \
  VORTAN_BUILD_TARGETS="vortan vortan_tests" bash scripts/setup.sh
echo "test: unit tests built by g++ as a Release"
"$release_dir/vortan_tests" --gtest_brief=1
stage_done "g++ Release build and unit tests"

# The unit tests and the game in its real windows again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a tree of their own; any report, a leak at exit among them, fails
# the run.
asan_dir=build-asan
VORTAN_BUILD_DIR="$asan_dir" VORTAN_CMAKE_ARGS="-DVORTAN_SANITIZE=ON" \
  VORTAN_BUILD_TARGETS="vortan_tests vortan close_request drop_file failing_renderer old_mixer" \
  bash scripts/setup.sh
source tests/sanitizers/env.sh
echo "test: unit tests under the sanitizers"
"$asan_dir/vortan_tests" --gtest_brief=1
echo "test: the game's windows under the sanitizers"
# The leak check on the way out makes a sanitized exit slow: the window tests give it 2 s more.
(cd "$asan_dir" && VORTAN_EXIT_ALLOWANCE=2 ctest --output-on-failure --timeout 600 -R '^window\.')
stage_done "sanitizers"

# The same game as a web page, built by emscripten and played in headless chromium; then the
# recorded replays under node, built with the page's sources and flags: the same digests.
bash tests/browser/run.sh
bash scripts/web.sh --replays
# A run recorded by --record in a window session on Linux, played in the page's build under node;
# kept with the Linux tool's digests for the Windows build to play under Wine below.
build="${VORTAN_BUILD_DIR:-build}"
recording="$(cd "$build" && pwd)/linux-recording"
rm -rf "$recording"
SDL_AUDIODRIVER=dummy VORTAN_NO_ERROR_BOX=1 sh tests/window/own_display.sh xvfb-run 1024x768x24 \
  python3 tests/window/record_and_play.py --keep "$recording" "$build/vortan" \
  "$build/close_request" "$build/vortan_replay" build-web/replay.js
stage_done "web page"

# The same game for 64-bit Windows, cross-compiled from the same sources: its unit tests, the
# replays among them, under Wine with no display, the download's imports and size, and the game
# from the zip played under Wine in Xvfb, and the run recorded on Linux above played under Wine.
VORTAN_LINUX_RECORDING="$recording/run.replay" bash scripts/windows.sh --test
stage_done "windows"

# The download for every Linux, built by clang against Debian 11's C library and GCC 10's C++
# library with its libraries linked in: the unit tests and the replays in that build, its files,
# what it needs from the system, and the game from it played in clean Debian 11 and 13 systems
# that hold only a desktop's client libraries. It is the run's clang build, warnings as errors.
bash scripts/linux.sh --test
stage_done "linux archive"

# The downloads again from a fresh clone of this commit, at another path and time: the Debian
# package, the page's files, the Windows zip and the Linux archive must be the same bytes as those
# above, though this tree built the tests beside them and the clone builds the downloads alone.
bash tests/reproducible/check_reproducible.sh deb web windows linux
stage_done "reproducible downloads"
