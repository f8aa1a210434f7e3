#!/usr/bin/env bash
# Two figures of the game in its real window that the window tests leave out, since a shared
# machine makes them wander: how many frames a second go out next to the display's refresh rate,
# and how much processor time the game takes in 3 s while its timer is off (Esc: the loop should
# sleep until the next event). Reports them; judges nothing.
# Usage: bench/window_figures.sh [build directory] [seconds of play]
# On a busy machine run it as `nice -n -10 bench/window_figures.sh`.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-5}
[ -x "$build/vortan" ] && [ -x "$build/close_request" ] || { echo "build $build first" >&2; exit 1; }

. bench/in_display.sh 1024x768x24 "$@"

work=$(mktemp -d)

# The pace: frames shown in a few seconds of the menu's scene.
VORTAN_STATS=1 "$build/vortan" >"$work/pace" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT
wait_for_window Vortan >/dev/null || fail "no splash window appeared"
xdotool key space
window=$(wait_for_window VORTAN) || fail "no game window appeared"
sleep "$seconds"
"$build/close_request" "$window"
wait "$pid" || true
read -r _ frames _ secs _ refresh _ <"$work/pace"
[ "$refresh" -gt 0 ] || refresh=60
awk -v f="$frames" -v s="$secs" -v r="$refresh" 'BEGIN {
  printf "pace: %d frames in %.2f s, %.2f a second; display %d Hz (ratio %.3f)\n", f, s, f / s, r, f / s / r
}'

# Processor time while the timer is off, next to the same time while it runs.
"$build/vortan" >/dev/null 2>&1 &
pid=$!
wait_for_window Vortan >/dev/null || fail "no splash window appeared"
xdotool key space
window=$(wait_for_window VORTAN) || fail "no game window appeared"
sleep 1
before=$(cpu_ticks "$pid"); sleep 3; running=$(( $(cpu_ticks "$pid") - before ))
xdotool key Escape
sleep 1
before=$(cpu_ticks "$pid"); sleep 3; stopped=$(( $(cpu_ticks "$pid") - before ))
"$build/close_request" "$window"
wait "$pid" || true
echo "processor: $running clock ticks in 3 s while ticking, $stopped while the timer is off" \
  "($(getconf CLK_TCK) a second)"
