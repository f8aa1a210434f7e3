#!/bin/sh
# Checks the Windows download without running it: vortan.exe is a windowed program that imports
# only Windows' own DLLs (no DLL of the compiler's, none of SDL's), carries its icon at every size
# Windows shows, its manifest and version information, and the zip is at most 4 MB.
# Usage: check_download.sh ZIP EXE VERSION
set -eu
zip=$1 exe=$2 version=$3
status=0
fail() { echo "FAIL: $1" >&2; status=1; }
ok() { echo "ok: $1"; }

# The DLLs every Windows has, which mingw-w64 and SDL import.
system="advapi32 gdi32 imm32 kernel32 msvcrt ole32 oleaut32 setupapi shell32 user32 version winmm"
imports=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' |
  tr 'A-Z' 'a-z' | sed 's/\.dll$//' | sort -u)
[ -n "$imports" ] || fail "no imports read from $exe"
for dll in $imports; do
  case " $system " in
    *" $dll "*) ;;
    *) fail "$exe imports $dll.dll, which Windows does not have" ;;
  esac
done
ok "imports only Windows' own DLLs: $(echo $imports)"

x86_64-w64-mingw32-objdump -p "$exe" | grep -q '^Subsystem[[:space:]]*00000002' &&
  ok "a windowed program (no console)" || fail "not a windowed program"

resources=$(x86_64-w64-mingw32-windres -i "$exe" -O rc 2>/dev/null || true)
for want in "ICON" "VALUE \"ProductVersion\", \"$version\"" \
    "VALUE \"CompanyName\", \"Brass Owl Studio\""; do
  case $resources in
    *"$want"*) ok "the resources hold $want" ;;
    *) fail "the resources lack $want" ;;
  esac
done

# The icon at every size Explorer, the taskbar and the title bar take at any scaling, each drawn
# for its size rather than stretched: the width of each icon image, read off its bitmap header.
sizes=$(printf '%s\n' "$resources" |
  awk '/RT_ICON \*\//{ getline; getline; gsub(/[ L]/, ""); split($0, v, ","); print v[2] }' |
  while read -r width; do echo $((width)); done | sort -n | tr '\n' ' ')
[ "$sizes" = "16 24 32 48 64 256 " ] && ok "the icon holds the sizes $sizes" ||
  fail "the icon holds the sizes '$sizes', not 16 24 32 48 64 256"

# The manifest is stored as it was written.
grep -q 'PerMonitorV2' "$exe" && ok "the manifest asks for per-monitor scaling" ||
  fail "no manifest asking for per-monitor scaling"

size=$(stat -c %s "$zip")
[ "$size" -le 4194304 ] && ok "the zip is $size bytes (4 MB at most)" ||
  fail "the zip is $size bytes, over 4 MB"
exit $status
