#!/usr/bin/env bash
# The game's processor use in play, then with its window taken off the screen as minimising does
# (the window unmapped: a bare X server has no window manager to minimise it), then paused, each
# over the same number of seconds in one run. Minimised, the ticks go on without drawing or
# presenting, so it should cost about what a paused game costs.
# Usage: bench/minimised_cpu.sh [build directory] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-5}
[ -x "$build/vortan" ] || { echo "build $build first" >&2; exit 1; }

. bench/in_display.sh 1024x768x24 "$@"

# Per cent of one core over the next seconds.
measure() {
  local t0 t1
  t0=$(cpu_ticks "$game")
  sleep "$seconds"
  t1=$(cpu_ticks "$game")
  awk -v t=$((t1 - t0)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" 'BEGIN { printf "%5.1f", 100 * t / hz / s }'
}

export XDG_CONFIG_HOME=$(mktemp -d)
"$build/vortan" 2>/dev/null &
game=$!
trap 'kill $game 2>/dev/null || true; rm -rf "$XDG_CONFIG_HOME"' EXIT
wait_for_window Vortan >/dev/null || fail "no splash window appeared"
xdotool key space
window=$(wait_for_window VORTAN) || fail "no game window appeared"
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 404)) $((Y + 156)) click 1
sleep 1

play=$(measure)
xdotool windowunmap "$window"
sleep 0.5
minimised=$(measure)
xdotool windowmap "$window"
sleep 0.5
xdotool windowfocus "$window" key Pause
sleep 0.5
paused=$(measure)
echo "play $play %, minimised $minimised %, paused $paused % of one core (${seconds} s each)"
