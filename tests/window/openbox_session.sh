#!/bin/sh
# Runs a command on the current X display under a window manager, as a player's desktop has one:
# openbox_session.sh COMMAND... starts openbox, waits until it has taken the display, runs the
# command and stops openbox again; the command's status is the script's.
command -v openbox >/dev/null || { echo "openbox is missing (scripts/test.sh installs it)" >&2; exit 1; }
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
# A window manager says it has taken the display by naming its own window on the root window.
tries=0
until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
  tries=$((tries + 1))
  if [ "$tries" -gt 200 ] || ! kill -0 "$wm" 2>/dev/null; then
    echo "openbox did not take the display" >&2
    kill "$wm" 2>/dev/null
    exit 1
  fi
  sleep 0.05
done
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit "$status"
