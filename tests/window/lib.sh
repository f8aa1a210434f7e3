# Helpers of the window tests; each test runs in its own virtual display.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Waits up to 10 s for a shown window with exactly this name, in this case (xdotool matches
# names without regard to case, and the splash is "Vortan"); prints its id.
wait_for_window() {
  local name=$1 id
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name "^$name\$" 2>/dev/null); do
      if [ "$(xdotool getwindowname "$id")" = "$name" ]; then
        echo "$id"
        return 0
      fi
    done
    sleep 0.1
  done
  return 1
}

# Waits up to the given number of tenths of a second for a process to end.
wait_for_exit() {
  local pid=$1 tenths=$2
  for _ in $(seq "$tenths"); do
    kill -0 "$pid" 2>/dev/null || return 0
    sleep 0.1
  done
  return 1
}
