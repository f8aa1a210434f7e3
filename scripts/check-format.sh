#!/bin/sh
# Checks that every C and C++ source keeps the project's layout (.clang-format), changing nothing.
# Usage: check-format.sh CLANG-FORMAT, from the project root.
set -eu
clang_format=${1:-}
case "$clang_format" in
  "" | *-NOTFOUND) echo "clang-format is missing: install clang-format (scripts/setup.sh)" >&2; exit 1 ;;
esac
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z -- '*.c' '*.cpp' '*.h' | xargs -0 "$clang_format" --dry-run --Werror
else
  find src tests bench tools \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print0 |
    xargs -0 "$clang_format" --dry-run --Werror
fi
echo "ok: the sources are formatted"
