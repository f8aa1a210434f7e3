#!/usr/bin/env bash
# Past the splash, the game window opens with its caption and client size, frames go out,
# and a close request ends the program at once with status 0. How fast the frames go out is a
# figure of bench/window_figures.sh, not a test: the machine is shared.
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

geometry=$(xwininfo -id "$window")
width=$(awk '/Width:/ {print $2}' <<<"$geometry")
height=$(awk '/Height:/ {print $2}' <<<"$geometry")
[ "$width" = 798 ] && [ "$height" = 602 ] || fail "client area is ${width} x ${height}"
# A window manager may resize and maximise it: it sets no largest size.
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
! grep -q "maximum size" <<<"$hints" || fail "a maximum size: $hints"

sleep 4
"$close_request" "$window"
wait_for_exit "$pid" 10 || fail "still running a second after the close request"
status=0
wait "$pid" || status=$?
[ "$status" = 0 ] || fail "exit status $status: $(cat "$work/err")"

# "frames N seconds S refresh R renderer NAME"
read -r _ frames _ seconds _ <"$work/out" || fail "no statistics: $(cat "$work/out")"
echo "$frames frames in $seconds s"
[ "$frames" -gt 0 ] || fail "no frame went out"
