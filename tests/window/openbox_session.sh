#!/bin/sh
# Runs a command on the current X display under a window manager, as a player's desktop has one:
# openbox_session.sh COMMAND... starts openbox, waits until it has taken the display, runs the
# command and stops openbox again; the command's status is the script's.
command -v openbox >/dev/null || { echo "openbox is missing (scripts/test.sh installs it)" >&2; exit 1; }
log=$(mktemp)
trap 'rm -f "$log"' EXIT
# A window manager says it has taken the display by naming its own window on the root window.
# One that ends before it does (the display still settling) is started again, twice at most.
for attempt in 1 2 3; do
  openbox --sm-disable >"$log" 2>&1 &
  wm=$!
  tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    tries=$((tries + 1))
    if ! kill -0 "$wm" 2>/dev/null || [ "$tries" -gt 200 ]; then
      kill "$wm" 2>/dev/null
      wait "$wm" 2>/dev/null
      wm=
      break
    fi
    sleep 0.05
  done
  [ -n "$wm" ] && break
  echo "openbox did not take the display (attempt $attempt):" >&2
  cat "$log" >&2
  sleep 0.5
done
[ -n "$wm" ] || exit 1
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
