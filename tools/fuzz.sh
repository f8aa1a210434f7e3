#!/usr/bin/env bash
# Builds the libFuzzer targets of the picture and wave decoders, the replay reader and the
# settings file with clang, then runs each for a bounded time. Usage: tools/fuzz.sh [seconds-per-target, default 60] [target ...]
# The corpus grows in build-fuzz/corpus/<target> from run to run; a crash, leak or slow input is
# written to build-fuzz/findings/<target>/ and ends the run with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
shift || true
targets=("$@")
((${#targets[@]})) || targets=(bmp jpeg wav replay settings)

# Only the fuzzing needs these; the build and the tests do not.
packages=(clang-14 libclang-rt-14-dev sox imagemagick)
bash scripts/install-missing.sh "${packages[@]}"

out=build-fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVORTAN_FUZZ=ON >/dev/null
nice -n 10 cmake --build "$out" --parallel 2 --target "${targets[@]/#/fuzz_}"

# Small seeds of every layout the decoders meet, made fresh each run: the game's own small
# pictures, and the same pictures rewritten in the other bitmap and JPEG layouts.
assets=src/data/assets
seeds="$out/seeds"
rm -rf "$seeds"
mkdir -p "$seeds"/{bmp,jpeg,wav,replay,settings}
cp tests/replays/*.replay "$seeds/replay/"
cp "$assets"/{tree,bomba,expl,boss,icon}.bmp "$seeds/bmp/"
for layout in "bmp2:" "bmp3:-type palette" "bmp3:-colors 16" "bmp3:-monochrome" \
  "bmp3:-type palette -compress rle" "bmp:-alpha on" "bmp:-define bmp:subtype=RGB565"; do
  name="${layout%%:*}"
  options="${layout#*:}"
  # shellcheck disable=SC2086  # the options are words
  convert "$assets/tree.bmp" $options "$name:$seeds/bmp/tree-$name-${options//[ :=-]/}.bmp"
done
cp "$assets"/{aboss,wboss}.jpg "$seeds/jpeg/"
convert "$assets/aboss.jpg" -interlace plane "$seeds/jpeg/aboss-progressive.jpg"
convert "$assets/aboss.jpg" -colorspace gray "$seeds/jpeg/aboss-grey.jpg"
convert "$assets/wboss.jpg" -sampling-factor 1x1 -quality 95 "$seeds/jpeg/wboss-444.jpg"
for format in "11025 8 1" "44100 16 1" "48000 16 2" "22050 8 2"; do
  read -r rate bits channels <<<"$format"
  sox -n -r "$rate" -b "$bits" -c "$channels" -e "$([ "$bits" = 8 ] && echo unsigned || echo signed)" \
    "$seeds/wav/tone-$rate-$bits-$channels.wav" synth 0.02 sine 440
done

printf 'fullscreen=1\nmusic-volume=40\neffects-volume=100\nmuted=true\n' >"$seeds/settings/sound"
printf '# mine\nbomb-keys=B,Keypad 2,Right Shift\nfaster-keys=V,Left\nlater=1\n' >"$seeds/settings/keys"

status=0
for target in "${targets[@]}"; do
  corpus="$out/corpus/$target"
  findings="$out/findings/$target"
  mkdir -p "$corpus" "$findings"
  # What the fuzzers once found is tried again first.
  regressions=()
  [ -d "tests/fuzz/regressions/$target" ] && regressions=("tests/fuzz/regressions/$target")
  echo "fuzz: $target for $seconds s"
  nice -n 10 "$out/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "$seeds/$target" "${regressions[@]}" \
    >"$out/fuzz_$target.log" 2>&1 || status=1
  grep -E "^(stat::|==.*ERROR|SUMMARY|artifact_prefix|Test unit written)" "$out/fuzz_$target.log" |
    grep -v artifact_prefix || true
done
exit "$status"
