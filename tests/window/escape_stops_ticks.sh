#!/usr/bin/env bash
# A key typed on the game window reaches the game: Esc stops the frame timer. The loop then sleeps
# until the next event instead of spinning, and a close request still ends the program at once.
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
sleep 1
before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep 3
after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
# Clock ticks of processor time in 3 s; a loop that polled instead of waiting would use hundreds.
[ $((after - before)) -le 6 ] || fail "busy while the timer is off: $((after - before)) ticks in 3 s"

"$close_request" "$window"
wait_for_exit "$pid" 10 || fail "still running a second after the close request"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status: $(cat "$work/err")"

read -r _ frames _ seconds _ <"$work/out" || fail "no statistics: $(cat "$work/out")"
awk -v f="$frames" -v s="$seconds" 'BEGIN {
  printf "%d frames in %.2f s\n", f, s
  exit !(f > 0 && f < s * 60 * 0.6)
}' || fail "the frames did not stop after Esc"
