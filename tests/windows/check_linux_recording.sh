#!/bin/sh
# A run recorded by --record in a window session on Linux plays under Wine to the same digests as
# the Linux replay tool gave it: RUN.replay with RUN.expected beside it, as record_and_play.py
# --keep leaves them. Without a recording (this tree alone, with no Linux run before it) the
# check is skipped (77), as there is nothing to compare.
# Usage: check_linux_recording.sh REPLAY-TOOL.EXE [RUN.replay]   (else $VORTAN_LINUX_RECORDING)
set -eu
tool=$1 run=${2:-${VORTAN_LINUX_RECORDING:-}}
if [ -z "$run" ]; then
  echo "skipped: no run recorded on Linux is named (VORTAN_LINUX_RECORDING)"
  exit 77
fi
[ -f "$run" ] || { echo "FAIL: no recording at $run" >&2; exit 1; }
[ -f "${run%.replay}.expected" ] || { echo "FAIL: no digests beside $run" >&2; exit 1; }
# The tool under Wine reads the files by their Windows names.
wine "$tool" --check "$(winepath -w "$run")"
echo "ok: the run recorded on Linux plays under Wine to the Linux tool's digests"
