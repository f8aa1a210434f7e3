# Sourced by the bench scripts that measure the game in a virtual display, once they are at the
# top of the tree: the first time through it starts the script again inside xvfb-run with the
# screen asked for; then it sets the game's quiet environment and gives the helpers they share.
# Usage: . bench/in_display.sh WIDTHxHEIGHTxDEPTH "$@"

if [ -z "${VORTAN_BENCH_IN_DISPLAY:-}" ]; then
  screen=$1
  shift
  exec env VORTAN_BENCH_IN_DISPLAY=1 xvfb-run -a -s "-screen 0 $screen" \
    bash "bench/$(basename "$0")" "$@"
fi

export SDL_AUDIODRIVER=dummy VORTAN_NO_ERROR_BOX=1

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits up to 10 s for a shown window with exactly this name, in this case (xdotool matches
# names without regard to case, and the splash is "Vortan"), of the given process if one is
# given; prints its id.
wait_for_window() {
  local name=$1 pid=${2:-} id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible ${pid:+--pid "$pid"} --name "^$name\$" 2>/dev/null); do
      if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$name" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# utime + stime of a process, in clock ticks.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
