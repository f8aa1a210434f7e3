#!/usr/bin/env bash
# How soon the game shows itself: from the moment the program is started to its splash shown,
# and from the key that dismisses the splash to the game window's first frame shown ("shown":
# the window's pixels have been handed to the display server and it has answered). Starts the
# game alone in a virtual display several times and prints each run and the median.
# Usage: bench/startup.sh [build directory] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-7}
[ -x "$build/vortan" ] && [ -x "$build/close_request" ] || { echo "build $build first" >&2; exit 1; }

if [ -z "${STARTUP_IN_DISPLAY:-}" ]; then
  exec env STARTUP_IN_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$runs"
fi
. tests/window/lib.sh

export SDL_AUDIODRIVER=dummy VORTAN_NO_ERROR_BOX=1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
for _ in $(seq "$runs"); do
  started_us=$(( ${EPOCHREALTIME/./} ))
  VORTAN_STATS=1 "$build/vortan" >"$out" 2>&1 &
  pid=$!
  wait_for_window Vortan >/dev/null || fail "no splash window appeared"
  xdotool key space
  window=$(wait_for_window VORTAN) || fail "no game window appeared"
  sleep 0.3
  "$build/close_request" "$window"
  wait "$pid" || true
  read -r _ splash_us _ after_key <<<"$(grep '^splash_shown' "$out")"
  awk -v s="$splash_us" -v t0="$started_us" -v k="$after_key" \
    'BEGIN { printf "%.1f %.1f\n", (s - t0) / 1000, k }'
done | sort -n | awk '{ print "start to splash " $1 " ms, key to game frame " $2 " ms"; a[NR] = $1 }
  END { printf "median of %d: start to splash %.1f ms (%.1f-%.1f)\n", NR, a[int((NR + 1) / 2)], a[1], a[NR] }'
