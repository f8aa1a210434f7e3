#!/usr/bin/env bash
# A key typed on the game window reaches the game: Esc stops the frame timer and no frame goes
# out while it is off; Pause starts it again beneath the menu and frames go out once more. A close
# request still ends the program at once. The processor time the stopped game takes is a figure
# of bench/window_figures.sh.
# Arguments: the game, the close-request helper.
set -euo pipefail
. "$(dirname "$0")/lib.sh"
game=$1
close_request=$2
work=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null || true; rm -rf "$work"' EXIT

VORTAN_STATS=1 "$game" >"$work/out" 2>"$work/err" &
pid=$!
wait_for_window Vortan >/dev/null || fail "no splash window appeared"
xdotool key space
window=$(wait_for_window VORTAN) || fail "no window named VORTAN appeared"
sleep 2
xdotool key Escape
sleep 3
xdotool key Pause
sleep 1

"$close_request" "$window"
wait_for_exit "$pid" 10 || fail "still running a second after the close request"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status: $(cat "$work/err")"

# "frames N seconds S ..." then "intervals N median_ms M p99_ms P longest_ms L"
read -r _ frames _ seconds _ <"$work/out" || fail "no statistics: $(cat "$work/out")"
longest=$(awk '$1 == "intervals" {print $8}' "$work/out")
echo "$frames frames in $seconds s; longest gap between two frames $longest ms"
[ "$frames" -gt 0 ] || fail "no frame went out"
# The 3 s with the timer off, less what the two keys may take to arrive, show as one gap; a
# loop that kept drawing would show none longer than a few frames.
awk -v l="$longest" 'BEGIN { exit !(l >= 2000) }' || fail "frames went on while the timer was off"
