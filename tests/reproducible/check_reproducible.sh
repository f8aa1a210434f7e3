#!/usr/bin/env bash
# Builds the downloads a second time from a fresh clone of HEAD, at another path and another time,
# and compares them byte for byte with those the test command built in this checkout: the Debian
# package (made by the install.debian_package test), the Windows zip, the web page's files and the
# Linux archive. Names each file that differs, down to the file inside a package, zip or archive.
# The clone takes the libraries for Windows, Linux and the web from the caches this checkout
# filled: built again at another path, they would cost a new machine a quarter of an hour. What
# made libraries built elsewhere differ was the cache's own folder, written into them by the
# compiler, which the recipes now keep out (-ffile-prefix-map): every library file in the caches,
# and the program in each download, is read for that folder's whole name instead. That sees no
# other mark of a build's place or day inside a library (the assembler's cut-off source names in
# the Windows JPEG library, its build date), which reaches a download only if the program links
# it, and then shows in the comparison of the downloads.
# Usage: tests/reproducible/check_reproducible.sh [deb] [windows] [web] [linux]   (all when none)
# Run after scripts/setup.sh with its ctest, scripts/windows.sh, scripts/linux.sh and
# scripts/web.sh --build-only.
set -euo pipefail
cd "$(dirname "$0")/../.."
here=$PWD
kinds=("$@")
((${#kinds[@]})) || kinds=(deb windows web linux)

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
[[ -z $(git status --porcelain --untracked-files=no) ]] ||
  echo "reproducible: this checkout has uncommitted changes, which the clone lacks" >&2

scratch=$(mktemp -d /tmp/vortan-again.XXXXXX)
caches="${XDG_CACHE_HOME:-$HOME/.cache}"
# The libraries this check once built again at another path are of no more use.
rm -rf "$caches/vortan-again"
trap 'rm -rf "$scratch"' EXIT
clone=$scratch/vortan
git clone -q --no-local "$here" "$clone"
git -C "$clone" checkout -q --detach "$(git rev-parse HEAD)"

# Names the members of two unpacked trees that differ; true when none does.
same_tree() {
  local what=$1 first=$2 second=$3 differing
  differing=$(diff -rq "$first" "$second" 2>&1 | sed "s|$first/||; s|$second/||") || true
  [[ -z $differing ]] && return 0
  fail "$what differs: $differing"
  return 1
}
# Compares two files; where they differ, unpacks them with UNPACK (a function of FILE and DIR)
# to name the file inside that differs, or says that only the wrapping does.
compare() {
  local what=$1 first=$2 second=$3 unpack=${4:-}
  [[ -f $first ]] || { fail "$what: $first was not built"; return; }
  [[ -f $second ]] || { fail "$what: the clone did not build $second"; return; }
  if cmp -s "$first" "$second"; then
    echo "reproducible: $what is the same ($(stat -c %s "$first") bytes)"
    return
  fi
  if [[ -z $unpack ]]; then
    fail "$what differs: $(basename "$first")"
    return
  fi
  mkdir -p "$scratch/a" "$scratch/b"
  rm -rf "$scratch/a/"* "$scratch/b/"*
  "$unpack" "$first" "$scratch/a"
  "$unpack" "$second" "$scratch/b"
  same_tree "$what" "$scratch/a" "$scratch/b" &&
    fail "$what differs in its wrapping (times, order or owners), not in the files inside"
}
# Fails when a library in the cache CACHE, or one of the FILES built from them, names CACHE's folder.
cache_unnamed() {
  local what=$1 cache named
  cache=$(realpath -m "$2")
  shift 2
  local files=("$@")
  local libraries
  libraries=$(find "$cache"/libs-* -name '*.a' 2>/dev/null | wc -l)
  ((libraries > 0)) || { fail "$what: no library in $cache/libs-* to read"; return; }
  mapfile -t -O "${#files[@]}" files < <(find "$cache"/libs-* -name '*.a')
  named=$(grep -lF -- "$cache" "${files[@]}" 2>&1) || true
  if [[ -n $named ]]; then
    fail "$what: these name the cache folder $cache: ${named//$'\n'/, }"
  else
    echo "reproducible: no library nor download names $cache (${#files[@]} files read)"
  fi
}
unpack_deb() {
  dpkg-deb -R "$1" "$2"
}
unpack_tar() {
  tar -xzf "$1" -C "$2"
}
unpack_zip() {
  local zip
  zip=$(realpath "$1")  # the unpacking runs in the target folder
  (cd "$2" && python3 -m zipfile -e "$zip" .)
}

for kind in "${kinds[@]}"; do
  start=$SECONDS
  case $kind in
    deb)
      # What the package holds (the game and its icon), made by the same test as here.
      (cd "$clone" && VORTAN_BUILD_TARGETS="vortan vortan_desktop_icon" \
        VORTAN_CMAKE_ARGS="-DVORTAN_BUILD_BENCH=OFF -DVORTAN_BUILD_TOOLS=OFF" \
        bash scripts/setup.sh >"$scratch/deb.log" 2>&1) ||
        { tail -20 "$scratch/deb.log" >&2; fail "the clone's game did not build"; continue; }
      sh tests/install/check_package.sh "$clone/build" "$scratch/package" \
        "$clone/src/data/assets/icon.bmp" >>"$scratch/deb.log" 2>&1 ||
        { tail -20 "$scratch/deb.log" >&2; fail "the clone's package did not pass its checks"; }
      first=$(ls build/package-check/out/vortan_*.deb 2>/dev/null | head -1)
      second=$(ls "$scratch"/package/out/vortan_*.deb 2>/dev/null | head -1)
      compare "the Debian package" "${first:-build/package-check/out/vortan_*.deb}" \
        "${second:-the package}" unpack_deb
      ;;
    windows)
      # The zip alone (the game and its read-me), not the tools and checks beside it.
      (cd "$clone" && VORTAN_BUILD_TARGETS=vortan_zip bash scripts/windows.sh \
        >"$scratch/windows.log" 2>&1) ||
        { tail -20 "$scratch/windows.log" >&2; fail "the clone's zip did not build"; continue; }
      for second in "$clone"/build-windows/vortan-*-windows-x64.zip; do
        compare "the Windows zip" "build-windows/$(basename "$second")" "$second" unpack_zip
      done
      cache_unnamed "the Windows libraries" "${VORTAN_WINDOWS_CACHE:-$caches/vortan-windows}" \
        build-windows/zip/vortan/vortan.exe
      ;;
    web)
      (cd "$clone" && bash scripts/web.sh --build-only \
        >"$scratch/web.log" 2>&1) ||
        { tail -20 "$scratch/web.log" >&2; fail "the clone's page did not build"; continue; }
      # The page's own files, alone in their folder; CMake's files beside it hold this machine's paths.
      compared=0
      for second in "$clone"/build-web/page/*; do
        [[ -f $second ]] || continue
        compare "the page's $(basename "$second")" "build-web/page/$(basename "$second")" "$second"
        compared=$((compared + 1))
      done
      ((compared > 0)) || fail "the clone's page folder holds no files"
      cache_unnamed "the web libraries" "${VORTAN_WEB_CACHE:-$caches/vortan-web}" build-web/page/*
      ;;
    linux)
      # The archive alone, against the same Debian 11 system, whose folder lies in the cache too.
      (cd "$clone" && VORTAN_BUILD_TARGETS=vortan_tar bash scripts/linux.sh \
        >"$scratch/linux.log" 2>&1) ||
        { tail -20 "$scratch/linux.log" >&2; fail "the clone's archive did not build"; continue; }
      for second in "$clone"/build-linux/vortan-*-linux-x86_64.tar.gz; do
        compare "the Linux archive" "build-linux/$(basename "$second")" "$second" unpack_tar
      done
      cache_unnamed "the Linux libraries" "${VORTAN_LINUX_CACHE:-$caches/vortan-linux}" \
        build-linux/tar/vortan/vortan
      ;;
    *) echo "usage: $0 [deb] [windows] [web] [linux]" >&2; exit 2 ;;
  esac
  echo "reproducible: $kind built again and compared in $((SECONDS - start)) s"
done
((failures == 0)) || exit 1
