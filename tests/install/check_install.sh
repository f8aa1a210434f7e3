#!/bin/sh
# Installs the build into a scratch prefix and checks the installed tree.
# Usage: check_install.sh BUILD-DIR SCRATCH-PREFIX WINDOW-ICON.bmp
set -eu
build=$1
prefix=$2
window_icon=$3
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
sh "$(dirname "$0")/check_tree.sh" "$prefix" "$window_icon"
echo "ok: installed and valid"
