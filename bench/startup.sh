#!/usr/bin/env bash
# How soon the game shows itself: from the moment the program is started to its splash shown,
# and from the key that dismisses the splash to the game window's first frame shown ("shown":
# the window's pixels have been handed to the display server and it has answered). Starts the
# game in a virtual display several times, each run right after the minimal presenter's (its first
# frame shown is the yardstick), and prints each run and the medians.
# Usage: bench/startup.sh [build directory] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-7}
[ -x "$build/vortan" ] && [ -x "$build/close_request" ] && [ -x "$build/minimal_present" ] || { echo "build $build first" >&2; exit 1; }

. bench/in_display.sh 1024x768x24 "$@"

out=$(mktemp)
minimal_out=$(mktemp)
trap 'rm -f "$out" "$out.runs" "$out.steps" "$out.minimal_steps" "$minimal_out"' EXIT
# Each program starts right after the other has ended, while the display server may still be
# tidying up after it: who goes first alternates from run to run.
run_minimal() {
  minimal_started_us=$(( ${EPOCHREALTIME/./} ))
  "$build/minimal_present" >"$minimal_out" 2>&1 &
  minimal=$!
  for _ in $(seq 200); do grep -q first_window "$minimal_out" && break; sleep 0.01; done
  kill -TERM $minimal; wait $minimal || true
  read -r _ minimal_us <<<"$(grep '^first_window' "$minimal_out")"
  awk -v t0="$minimal_started_us" '/^start_step/ { printf "%s %.1f\n", $2, ($3 - t0) / 1000 }' \
    "$minimal_out" >>"$out.minimal_steps"
}
run_game() {
  started_us=$(( ${EPOCHREALTIME/./} ))
  VORTAN_STATS=1 "$build/vortan" >"$out" 2>&1 &
  pid=$!
  wait_for_window Vortan >/dev/null || fail "no splash window appeared: $(cat "$out")"
  xdotool key space
  window=$(wait_for_window VORTAN) || fail "no game window appeared"
  sleep 0.3
  "$build/close_request" "$window"
  wait "$pid" || true
}
for run in $(seq "$runs"); do
  if [ $((run % 2)) = 1 ]; then run_minimal; run_game; else run_game; run_minimal; fi
  read -r _ splash_us _ after_key <<<"$(grep '^splash_shown' "$out")"
  # "start_step NAME T": when each step of the game's start was done, from its launch.
  awk -v t0="$started_us" '/^start_step/ { printf "%s %.1f\n", $2, ($3 - t0) / 1000 }' "$out" >>"$out.steps"
  read -r _ splash_cpu <<<"$(grep '^splash_cpu' "$out")"
  read -r _ minimal_cpu <<<"$(grep '^first_window_cpu' "$minimal_out")"
  awk -v s="$splash_us" -v t0="$started_us" -v k="$after_key" -v m="$minimal_us" -v m0="$minimal_started_us" \
    -v sc="$splash_cpu" -v mc="$minimal_cpu" \
    'BEGIN { printf "%.1f %.1f %.1f %.1f %.1f\n", (s - t0) / 1000, k, (m - m0) / 1000, sc / 1000, mc / 1000 }'
done >"$out.runs"
awk '{ print "start to splash " $1 " ms, " $4 " ms of processor (minimal presenter: first window " $3 " ms, " $5 " ms of processor), key to game frame " $2 " ms" }' "$out.runs"
median() { sort -n | awk '{ a[NR] = $1 } END { printf "%.1f", a[int((NR + 1) / 2)] }'; }
# Each step's median time from the program's launch: where the start's time goes.
steps() {
  for step in $(awk '!seen[$1]++ { print $1 }' "$1"); do
    printf ' %s %s' "$step" "$(awk -v s="$step" '$1 == s { print $2 }' "$1" | median)"
  done
  echo
}
echo "processor time to the first window, median: game $(awk '{print $4}' "$out.runs" | median) ms," \
  "minimal presenter $(awk '{print $5}' "$out.runs" | median) ms"
echo "steps done, median ms from launch: game$(steps "$out.steps")"
echo "  minimal presenter$(steps "$out.minimal_steps")"
echo "median of $runs: start to splash $(awk '{print $1}' "$out.runs" | median) ms," \
  "minimal presenter's first window $(awk '{print $3}' "$out.runs" | median) ms," \
  "difference $(awk '{print $1 - $3}' "$out.runs" | median) ms" \
  "($(awk '{print $1 - $3}' "$out.runs" | sort -n | head -1) to $(awk '{print $1 - $3}' "$out.runs" | sort -n | tail -1))"
