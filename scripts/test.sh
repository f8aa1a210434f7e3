#!/usr/bin/env bash
# Sets up and builds everything, then runs every test (the window tests start their own Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cd "${VORTAN_BUILD_DIR:-build}"
ctest --output-on-failure --timeout 600 "$@"
