#!/bin/sh
# Compiles the given sources with GCC at -O3 and warnings as errors, as a Release build does: the
# optimiser's own warnings (-Wrestrict, -Wstringop-overflow and kin) show only there, and the
# usual trees build at -O2.
# Usage: check_optimiser_warnings.sh COMPILER INCLUDE-DIRS SOURCE...  (the folders joined by ":")
set -eu
compiler=$1
includes=$(printf '%s' "$2" | sed 's/^/-I/; s/:/ -I/g')
shift 2
# Two at a time; each failure prints the compiler's own message.
printf '%s\n' "$@" | xargs -P 2 -I {} "$compiler" -std=c++20 -O3 -DNDEBUG -Wall -Wextra \
  -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion -Werror $includes -c {} -o /dev/null
