#!/bin/sh
# Runs a command in a bare X server of its own: own_display.sh XVFB-RUN SCREEN COMMAND...
# (SCREEN as WIDTHxHEIGHTxDEPTH).
# xvfb-run -a takes the lowest free display number and, when done, signals its server without
# waiting for it to go. The next test then gets the same number while the old server is still
# going away, and a connection made then can fail ("unable to open display"). The numbers here
# start from this shell's process id instead, so back-to-back tests do not share one.
xvfb_run=$1
screen=$2
shift 2
n=$((100 + $$ % 800))
while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
exec "$xvfb_run" -n "$n" -s "-screen 0 $screen" "$@"
