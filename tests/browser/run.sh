#!/usr/bin/env bash
# The browser test of the test command: builds the web page (scripts/web.sh --build-only), then
# plays it in Debian's chromium, headless, through npm's playwright-core: tests/browser/play.mjs
# (the game with keys and mouse), then tests/browser/phone.mjs (a phone's touch, window sizes,
# play with no network). Arguments go to play.mjs (--screenshot file, --cpu seconds).
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/install-missing.sh chromium
# The machine's own node if it has one (it need not be Debian's), else Debian's.
command -v node >/dev/null && command -v npm >/dev/null || bash scripts/install-missing.sh nodejs npm

bash scripts/web.sh --build-only
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
echo "test: the web page in headless chromium"
status=0
node tests/browser/fit.mjs || status=1
node tests/browser/play.mjs build-web "$@" || status=1
echo "test: the web page on a phone, in a desktop window and with no network"
node tests/browser/phone.mjs build-web || status=1
exit $status
