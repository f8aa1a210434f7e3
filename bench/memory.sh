#!/usr/bin/env bash
# The game's resident memory in play over a bare SDL program that shows a frame 60 times a second
# by the cheapest path, both in one virtual display at the same time. Each game has settings of
# its own, the defaults, in the window at the picture's own size; it is taken past its splash and
# its menu, and measured after the given seconds of play.
# Prints for each program its peak (VmHWM) and present (VmRSS) resident memory, its parts (its
# own, mapped from files, shared with the display server), and each game's peak over the bare
# program's.
# Usage: bench/memory.sh [build directory] [seconds]
# With VORTAN_BENCH_BEFORE naming another build's directory, that build's game runs beside:
# both builds and the bare program measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
seconds=${2:-5}
[ -x "$build/vortan" ] && [ -x "$build/minimal_present" ] || { echo "build $build first" >&2; exit 1; }
before=${VORTAN_BENCH_BEFORE:-}
[ -z "$before" ] || [ -x "$before/vortan" ] || { echo "no game in $before" >&2; exit 1; }

. bench/in_display.sh 1024x768x24 "$@"

# A freshly linked executable's pages are dirty in the page cache: until written back the game
# cannot hand back those of its embedded pictures and waves, and they would count as its own.
sync "$build/vortan" ${before:+"$before/vortan"}

out=$(mktemp -d)
pids=()
names=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$out"' EXIT

"$build/minimal_present" >"$out/minimal.out" 2>&1 &
pids+=("$!"); names+=("bare program")
start_game "game" "" 0
[ -z "$before" ] || start_game "before" "" 0 "$before/vortan"

sleep "$seconds"
status_mb() { awk -v key="$2:" '$1 == key {printf "%.1f", $2 / 1024}' "/proc/$1/status"; }
declare -a peak
printf '%-13s %9s %9s %9s %9s %9s\n' "" "peak MB" "now MB" "own MB" "files MB" "shared MB"
for i in "${!pids[@]}"; do
  pid=${pids[$i]}
  peak[i]=$(status_mb "$pid" VmHWM)
  printf '%-13s %9s %9s %9s %9s %9s\n' "${names[$i]}" "${peak[$i]}" "$(status_mb "$pid" VmRSS)" \
    "$(status_mb "$pid" RssAnon)" "$(status_mb "$pid" RssFile)" "$(status_mb "$pid" RssShmem)"
done
kill -TERM "${pids[@]}"
wait "${pids[@]}" || true
for i in "${!pids[@]}"; do
  [ "$i" -eq 0 ] && continue
  awk -v n="${names[$i]}" -v g="${peak[$i]}" -v b="${peak[0]}" \
    'BEGIN { printf "%s: peak %.1f MB over the bare program\n", n, g - b }'
done
