#!/usr/bin/env bash
# The game's processor use in play by each way of presenting, all at once in one virtual display
# (1920 x 1080 unless given) next to the program that only shows a frame 60 times a second by the
# cheapest path, so that all see the same machine: the window's own pixels and SDL's renderer, each
# at the picture's own size (798 x 602) and on the whole screen (at 1920 x 1080 scaled smoothly to
# 1432 x 1080; twice the size at 2560 x 1440, three times at 3840 x 2160).
# Prints per cent of one core for each and the frames each showed a second.
# Usage: bench/present_cpu.sh [build directory] [seconds] [WIDTHxHEIGHT]
# With VORTAN_BENCH_BEFORE naming another build's directory, that build's game runs beside, on the
# window's own pixels in the window and on the whole screen: before and after in the same run.
# Run it as `nice -n -10 bench/present_cpu.sh` on a busy machine: the programs inherit the priority.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-10}
screen_size=${3:-1920x1080}
[ -x "$build/vortan" ] && [ -x "$build/minimal_present" ] || { echo "build $build first" >&2; exit 1; }

. bench/in_display.sh "${screen_size}x24" "$@"

out=$(mktemp -d)
pids=()
names=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$out"' EXIT

"$build/minimal_present" >"$out/minimal.out" 2>&1 &
pids+=("$!"); names+=("minimal present")
start_game "surface 798x602" surface 0
start_game "renderer 798x602" renderer 0
start_game "surface full screen" surface 1
start_game "renderer full screen" renderer 1
if [ -n "${VORTAN_BENCH_BEFORE:-}" ]; then
  start_game "before: surface 798x602" surface 0 "$VORTAN_BENCH_BEFORE/vortan"
  start_game "before: surface full" surface 1 "$VORTAN_BENCH_BEFORE/vortan"
fi

sleep 1  # the first frames of play
declare -a before after
for i in "${!pids[@]}"; do before[$i]=$(cpu_ticks "${pids[$i]}"); done
sleep "$seconds"
for i in "${!pids[@]}"; do after[$i]=$(cpu_ticks "${pids[$i]}"); done
kill -TERM "${pids[@]}"
wait "${pids[@]}" || true

hz=$(getconf CLK_TCK)
for i in "${!pids[@]}"; do
  name=${names[$i]}
  frames=""
  [ -f "$out/$name.out" ] && frames=$(awk '/^frames/ {printf "%.1f frames/s, %s %s %s", $2 / $4, $7, $8, $9}' "$out/$name.out")
  awk -v n="$name" -v t=$((after[i] - before[i])) -v hz="$hz" -v s="$seconds" -v f="$frames" \
    'BEGIN { printf "%-22s %5.1f %% of one core  %s\n", n, 100 * t / hz / s, f }'
done
