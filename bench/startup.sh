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
trap 'rm -f "$out" "$out.runs" "$minimal_out"' EXIT
for _ in $(seq "$runs"); do
  minimal_started_us=$(( ${EPOCHREALTIME/./} ))
  "$build/minimal_present" >"$minimal_out" 2>&1 &
  minimal=$!
  for _ in $(seq 200); do grep -q first_window "$minimal_out" && break; sleep 0.01; done
  kill -TERM $minimal; wait $minimal || true
  read -r _ minimal_us <<<"$(grep '^first_window' "$minimal_out")"
  started_us=$(( ${EPOCHREALTIME/./} ))
  VORTAN_STATS=1 "$build/vortan" >"$out" 2>&1 &
  pid=$!
  wait_for_window Vortan >/dev/null || fail "no splash window appeared"
  xdotool key space
  window=$(wait_for_window VORTAN) || fail "no game window appeared"
  sleep 0.3
  "$build/close_request" "$window"
  wait "$pid" || true
  read -r _ splash_us _ after_key <<<"$(grep '^splash_shown' "$out")"
  awk -v s="$splash_us" -v t0="$started_us" -v k="$after_key" -v m="$minimal_us" -v m0="$minimal_started_us" \
    'BEGIN { printf "%.1f %.1f %.1f\n", (s - t0) / 1000, k, (m - m0) / 1000 }'
done >"$out.runs"
awk '{ print "start to splash " $1 " ms (minimal presenter: first window " $3 " ms), key to game frame " $2 " ms" }' "$out.runs"
median() { sort -n | awk '{ a[NR] = $1 } END { printf "%.1f", a[int((NR + 1) / 2)] }'; }
echo "median of $runs: start to splash $(awk '{print $1}' "$out.runs" | median) ms," \
  "minimal presenter's first window $(awk '{print $3}' "$out.runs" | median) ms," \
  "difference $(awk '{print $1 - $3}' "$out.runs" | median) ms" \
  "($(awk '{print $1 - $3}' "$out.runs" | sort -n | head -1) to $(awk '{print $1 - $3}' "$out.runs" | sort -n | tail -1))"
