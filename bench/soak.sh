#!/usr/bin/env bash
# The soak under AddressSanitizer and UndefinedBehaviorSanitizer: a long run of the whole game
# under random commands. Not part of the test command; it takes some ten minutes.
# Usage: bench/soak.sh [ticks (1000000)] [seed (1)]
set -euo pipefail
cd "$(dirname "$0")/.."
VORTAN_BUILD_DIR=build-asan VORTAN_CMAKE_ARGS="-DVORTAN_SANITIZE=ON" \
  VORTAN_BUILD_TARGETS="vortan_soak" bash scripts/setup.sh
source tests/sanitizers/env.sh
/usr/bin/time -f "soak: %e s wall, %M KB peak memory" nice -n 10 build-asan/vortan_soak "${1:-1000000}" "${2:-1}"
