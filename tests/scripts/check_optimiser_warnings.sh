#!/bin/sh
# Compiles the given sources with GCC at -O3 and warnings as errors, as a Release build does: the
# optimiser's own warnings (-Wrestrict and kin) show only there, and the usual trees build at -O2.
# Usage: check_optimiser_warnings.sh COMPILER INCLUDE-DIR SOURCE...
set -eu
compiler=$1
include=$2
shift 2
# Two at a time; each failure prints the compiler's own message.
printf '%s\n' "$@" | xargs -P 2 -I {} "$compiler" -std=c++20 -O3 -DNDEBUG -Wall -Wextra \
  -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror -I "$include" -c {} -o /dev/null
