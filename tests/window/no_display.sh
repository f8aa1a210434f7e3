#!/usr/bin/env bash
# Without a display the game says so on stderr and ends with status 1.
# Arguments: the game.
set -uo pipefail
. "$(dirname "$0")/lib.sh"
game=$1
errors=$(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 10 "$game" 2>&1 >/dev/null)
status=$?
[ "$status" = 1 ] || fail "exit status $status, expected 1; stderr: $errors"
grep -q "Cannot open the display" <<<"$errors" || fail "no message about the display: $errors"
