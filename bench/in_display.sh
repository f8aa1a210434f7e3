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

# Starts a game with the given presenter (empty: the game's own choice) and full-screen choice,
# settings of its own and no other, takes it past the splash and clicks START where the window
# shows it, raised above the others, until its engine sound says that play has begun: a click
# that comes before a loaded machine has shown the menu is lost. The caller gives `out` (a
# folder), `build`, and the arrays `pids` and `names`, to which the game is added.
# Usage: start_game NAME PRESENTER FULL-SCREEN(0 or 1) [GAME]
start_game() {
  local name=$1 presenter=$2 full=$3 game=${4:-$build/vortan} config="$out/$1"
  mkdir -p "$config/vortan"
  echo "fullscreen=$full" >"$config/vortan/settings"
  XDG_CONFIG_HOME="$config" VORTAN_PRESENTER="$presenter" VORTAN_STATS=1 VORTAN_TRACE_SOUND=1 \
    "$game" >"$out/$name.out" 2>"$out/$name.err" &
  local pid=$!
  pids+=("$pid"); names+=("$name")
  local splash window
  splash=$(wait_for_window Vortan "$pid") || fail "$name: no splash"
  eval "$(xdotool getwindowgeometry --shell "$splash")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
  # The window is looked up at each try: a renderer on OpenGL makes SDL replace it.
  for _ in $(seq 40); do
    window=$(wait_for_window VORTAN "$pid") || fail "$name: no game window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # START's middle, (404, 156) of the picture, where the fitted picture puts it.
    read -r sx sy < <(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
      f = int(w / 798) < int(h / 602) ? int(w / 798) : int(h / 602)
      if (f >= 2) { pw = 798 * f; ph = 602 * f }
      else if (w * 602 <= h * 798) { pw = w; ph = int(w * 602 / 798 + 0.5) }
      else { ph = h; pw = int(h * 798 / 602 + 0.5) }
      printf "%d %d\n", (w - pw) / 2 + (404 * pw + pw / 2) / 798, (h - ph) / 2 + (156 * ph + ph / 2) / 602
    }')
    xdotool windowraise "$window" mousemove $((X + sx)) $((Y + sy)) click 1
    sleep 0.5
    grep -q "start biplansound" "$out/$name.err" && return 0
  done
  fail "$name: play did not begin"
}
