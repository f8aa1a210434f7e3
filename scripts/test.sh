#!/usr/bin/env bash
# Sets up and builds everything, then runs every test (the window tests start their own Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
(cd "${VORTAN_BUILD_DIR:-build}" && ctest --output-on-failure --timeout 600 "$@")

# The same game as a web page, played in headless chromium.
bash tests/browser/run.sh

# The unit tests and the game in its real windows again, built with AddressSanitizer and
# UndefinedBehaviorSanitizer in a tree of their own; any report, a leak at exit among them, fails
# the run.
asan_dir=build-asan
VORTAN_BUILD_DIR="$asan_dir" VORTAN_CMAKE_ARGS="-DVORTAN_SANITIZE=ON" \
  VORTAN_BUILD_TARGETS="vortan_tests vortan close_request" bash scripts/setup.sh
source tests/sanitizers/env.sh
echo "test: unit tests under the sanitizers"
"$asan_dir/vortan_tests" --gtest_brief=1
echo "test: the game's windows under the sanitizers"
(cd "$asan_dir" && ctest --output-on-failure --timeout 600 -R '^window\.')
