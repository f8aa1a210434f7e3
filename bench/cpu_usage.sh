#!/usr/bin/env bash
# The game's processor use while it ticks, next to a program that only shows a frame 60 times a
# second by the cheapest path, both in one virtual display at the same time, so that both see the
# same machine. Prints per cent of one core for each, and the display server's share.
# Usage: bench/cpu_usage.sh [build directory] [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-10}
[ -x "$build/vortan" ] && [ -x "$build/minimal_present" ] || { echo "build $build first" >&2; exit 1; }

if [ -z "${CPU_USAGE_IN_DISPLAY:-}" ]; then
  exec env CPU_USAGE_IN_DISPLAY=1 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$seconds"
fi

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
rss_kb() { awk '/VmRSS/ {print $2}' "/proc/$1/status"; }

export SDL_AUDIODRIVER=dummy VORTAN_NO_ERROR_BOX=1
out=$(mktemp -d)
VORTAN_STATS=1 "$build/vortan" >"$out/game" 2>&1 &
game=$!
"$build/minimal_present" >"$out/minimal" 2>&1 &
minimal=$!
# Our own display server: the one serving the display number xvfb-run gave us.
server=$(pgrep -f "^Xvfb ${DISPLAY}( |\$)" || true)
trap 'kill $game $minimal 2>/dev/null || true; rm -rf "$out"' EXIT

sleep 2  # start-up: decoding, the first frames
g0=$(cpu_ticks $game); m0=$(cpu_ticks $minimal); s0=$( [ -n "$server" ] && cpu_ticks "$server" || echo 0)
sleep "$seconds"
g1=$(cpu_ticks $game); m1=$(cpu_ticks $minimal); s1=$( [ -n "$server" ] && cpu_ticks "$server" || echo 0)
game_rss=$(rss_kb $game); minimal_rss=$(rss_kb $minimal)
kill -TERM $game $minimal
wait $game $minimal || true

hz=$(getconf CLK_TCK)
awk -v g=$((g1 - g0)) -v m=$((m1 - m0)) -v s=$((s1 - s0)) -v hz="$hz" -v t="$seconds" \
    -v gr="$game_rss" -v mr="$minimal_rss" 'BEGIN {
  printf "game            %5.1f %% of one core, %6.1f MB resident\n", 100 * g / hz / t, gr / 1024
  printf "minimal present %5.1f %% of one core, %6.1f MB resident\n", 100 * m / hz / t, mr / 1024
  printf "display server  %5.1f %% of one core (both windows)\n", 100 * s / hz / t
}'
echo "game:    $(cat "$out/game")"
echo "minimal: $(cat "$out/minimal")"
