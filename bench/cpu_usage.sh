#!/usr/bin/env bash
# The game's processor use while it is played, next to a program that only shows a frame 60 times
# a second by the cheapest path, both in one virtual display at the same time, so that both see
# the same machine. The game is taken past its splash (a key) and its menu (a click on START), so
# the measured seconds are play: the plane flies, the engine sounds, every frame is shown.
# Prints per cent of one core for each and the display server's share, the peak and present
# resident memory of both, how far apart the game's frames went out, and how soon its first
# frames were shown.
# Usage: bench/cpu_usage.sh [build directory] [seconds]
# Run it as `nice -n -10 bench/cpu_usage.sh` on a busy machine: both programs inherit the priority.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-10}
[ -x "$build/vortan" ] && [ -x "$build/minimal_present" ] || { echo "build $build first" >&2; exit 1; }

. bench/in_display.sh 1024x768x24 "$@"

status_kb() { awk -v key="$2:" '$1 == key {print $2}' "/proc/$1/status"; }

out=$(mktemp -d)
# The wall clock just before the game starts: it reports when its splash was shown.
started_us=$(( ${EPOCHREALTIME/./} ))
VORTAN_STATS=1 "$build/vortan" >"$out/game" 2>&1 &
game=$!
"$build/minimal_present" >"$out/minimal" 2>&1 &
minimal=$!
trap 'kill $game $minimal 2>/dev/null || true; rm -rf "$out"' EXIT

wait_for_window Vortan >/dev/null || fail "no splash window appeared"
sleep 1  # the splash takes the keyboard once mapped; a loaded machine is slow to
xdotool key space
window=$(wait_for_window VORTAN) || fail "no game window appeared"
sleep 0.5
# START, in the middle of its area (344, 136, 121 x 41 of the client area).
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + 404)) $((Y + 156)) click 1
# Our own display server: the one serving the display number xvfb-run gave us.
server=$(pgrep -f "^Xvfb ${DISPLAY}( |\$)" || true)

sleep 1  # the first frames of play
g0=$(cpu_ticks $game); m0=$(cpu_ticks $minimal); s0=$( [ -n "$server" ] && cpu_ticks "$server" || echo 0)
sleep "$seconds"
g1=$(cpu_ticks $game); m1=$(cpu_ticks $minimal); s1=$( [ -n "$server" ] && cpu_ticks "$server" || echo 0)
game_rss=$(status_kb $game VmRSS); minimal_rss=$(status_kb $minimal VmRSS)
game_peak=$(status_kb $game VmHWM); minimal_peak=$(status_kb $minimal VmHWM)
kill -TERM $game $minimal
wait $game $minimal || true

hz=$(getconf CLK_TCK)
awk -v g=$((g1 - g0)) -v m=$((m1 - m0)) -v s=$((s1 - s0)) -v hz="$hz" -v t="$seconds" \
    -v gr="$game_rss" -v mr="$minimal_rss" -v gp="$game_peak" -v mp="$minimal_peak" 'BEGIN {
  printf "game            %5.1f %% of one core, %6.1f MB resident, %6.1f MB peak\n", 100 * g / hz / t, gr / 1024, gp / 1024
  printf "minimal present %5.1f %% of one core, %6.1f MB resident, %6.1f MB peak\n", 100 * m / hz / t, mr / 1024, mp / 1024
  printf "display server  %5.1f %% of one core (both windows)\n", 100 * s / hz / t
}'
# "splash_shown_unix_us T game_frame_after_key_ms M"
read -r _ splash_us _ after_key <<<"$(grep '^splash_shown' "$out/game")"
awk -v s="$splash_us" -v t0="$started_us" -v k="$after_key" 'BEGIN {
  printf "start to splash shown %.1f ms; key to first game frame %.1f ms\n", (s - t0) / 1000, k
}'
echo "game:    $(grep -v '^splash_shown' "$out/game" | tr '\n' ' ')"
echo "minimal: $(cat "$out/minimal")"
