#!/usr/bin/env bash
# The browser test of the test command: builds the web page (scripts/web.sh --build-only), then
# plays it in Debian's chromium through npm's playwright-core: headless, the game with keys and
# mouse (tests/browser/play.mjs), its replay links (tests/browser/replays.mjs), the player's settings
# in its storage and the player's keys (tests/browser/settings.mjs), the options screen from the
# menu, on a desktop and a phone (tests/browser/options.mjs), two tabs of the game sharing the
# storage, the one behind silent (tests/browser/tabs.mjs), what goes wrong around the game: replays
# of megabytes and over the largest, a file that cannot be read, stray errors, the game's own
# failure, the link's tab and the saved run's address (tests/browser/mishaps.mjs), then a phone's
# touch, window sizes and play with no network (tests/browser/phone.mjs); last in a real chromium window on an Xvfb of its own with busy
# loops competing for the processors (tests/browser/load.mjs).
# Arguments go to play.mjs (--screenshot file, --cpu seconds [--also folder]).
set -euo pipefail
cd "$(dirname "$0")/../.."

bash scripts/install-missing.sh chromium xvfb xauth
# The machine's own node if it has one (it need not be Debian's), else Debian's.
command -v node >/dev/null && command -v npm >/dev/null || bash scripts/install-missing.sh nodejs npm

bash scripts/web.sh --build-only
(cd tests/browser && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
echo "test: the web page in headless chromium"
status=0
node tests/browser/fit.mjs || status=1
node tests/browser/keys.mjs || status=1
node tests/browser/play.mjs build-web/page "$@" || status=1
echo "test: the page's replay links, the download played by the replay tool under node"
(source scripts/web-env.sh && cmake --build build-web --parallel 2 --target vortan_replay >/dev/null)
node tests/browser/replays.mjs build-web/page build-web/replay.js || status=1
echo "test: the player's settings kept in the page's storage, and the player's keys on the page"
node tests/browser/settings.mjs build-web/page || status=1
echo "test: the page's options screen: the bomb key chosen there, kept and played"
node tests/browser/options.mjs build-web/page || status=1
echo "test: two tabs of the game: one follows the other's settings, the one behind is silent"
node tests/browser/tabs.mjs build-web/page || status=1
echo "test: the page's mishaps: large replays, unreadable files, stray errors, the game's failure"
node tests/browser/mishaps.mjs build-web/page || status=1
echo "test: the web page on a phone, in a desktop window and with no network"
node tests/browser/phone.mjs build-web/page || status=1
echo "test: the web page in a chromium window on a busy machine"
sh tests/window/own_display.sh xvfb-run 1280x1024x24 node tests/browser/load.mjs build-web/page || status=1
exit $status
