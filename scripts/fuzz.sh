#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (only the sources they need) and
# runs each for a bounded time: TAVRI_FUZZ_SECONDS per target (default 10).
# TAVRI_FUZZ_TARGETS (names separated by spaces) runs only those targets.
# Skipped when clang is missing. A finding fails the script.
#
# Each target starts from seeds written by tavri_fuzz_seeds (a fresh demo
# root and the test peers' frames, built in the normal build folder), the
# inputs kept in tests/data/fuzz/<target>/ (earlier findings) and what its
# earlier runs kept in build-fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, fuzzers skipped"
  exit 0
fi
BUILD_DIR="${TAVRI_FUZZ_BUILD_DIR:-build-fuzz}"
MAIN_BUILD_DIR="${TAVRI_BUILD_DIR:-build}"
JOBS="${TAVRI_JOBS:-$(nproc)}"
SECONDS_EACH="${TAVRI_FUZZ_SECONDS:-10}"
TARGETS="${TAVRI_FUZZ_TARGETS:-}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAVRI_FUZZ=ON -DTAVRI_BUILD_TESTS=OFF -DTAVRI_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD_DIR" --target tavri_fuzzers -j "$JOBS"

# Seeds come from the normal build's seed writer.
if [ ! -f "$MAIN_BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$MAIN_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$MAIN_BUILD_DIR" --target tavri_fuzz_seeds -j "$JOBS"
# A folder of this run's own, so runs of single targets can go side by side.
SEEDS="$(mktemp -d)"
trap 'rm -rf "$SEEDS"' EXIT
# The demo root draws its pictures, which needs a display.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
  xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$MAIN_BUILD_DIR/tests/tavri_fuzz_seeds" "$SEEDS"
else
  "$MAIN_BUILD_DIR/tests/tavri_fuzz_seeds" "$SEEDS"
fi
mkdir -p "$SEEDS/lzari_fuzz"
cp tests/data/lzari/*.payload "$SEEDS/lzari_fuzz/"

# The longest input worth trying for each format.
max_len() {
  case "$1" in
    item_catalog_fuzz) echo 3000 ;;     # four catalogue records
    item_instance_fuzz) echo 256 ;;     # one item text
    lzari_fuzz) echo 8192 ;;            # the largest frame payload
    map_file_fuzz) echo 12288 ;;        # a grid at the fuzzer's cell cap, a few signs and exits
    map_image_fuzz) echo 2048 ;;        # a small picture and its header
    map_art_fuzz) echo 512 ;;           # a few groups and tabs
    lang_fuzz) echo 1024 ;;             # a few dozen lines of each language
    ui_profile_fuzz) echo 4096 ;;       # a window and a few zones, or hundreds of bare zones
    chat_layout_fuzz) echo 1024 ;;      # a screenful of lines, or a few cut at their limit
    settings_keys_fuzz) echo 16384 ;;   # the demo's user settings file and a few more lines
    *) echo 4096 ;;                     # reply texts
  esac
}

# Targets that build textures need a graphics context, so a display.
needs_display() {
  case "$1" in
    map_art_fuzz) return 0 ;;
    *) return 1 ;;
  esac
}

# No fill of fresh blocks and a small quarantine: the profile's zones are
# large records, and filling and recycling them took most of each input.
export ASAN_OPTIONS="${ASAN_OPTIONS:-max_malloc_fill_size=0:quarantine_size_mb=8}"
# One target's run; a finding prints the end of its log and fails.
fuzz_one() {
  local fuzzer="$1" name corpus log runs rate
  name="$(basename "$fuzzer")"
  corpus="$BUILD_DIR/corpus/$name"
  mkdir -p "$corpus" "$SEEDS/$name"
  local extra=() dict=() run=("$fuzzer")
  [ -d "tests/data/fuzz/$name" ] && extra+=("tests/data/fuzz/$name")
  if [ -f "fuzz/$name.dict" ]; then dict=(-dict="fuzz/$name.dict"); fi
  if [ -f "$SEEDS/$name.dict" ]; then dict=(-dict="$SEEDS/$name.dict"); fi
  log="$BUILD_DIR/corpus/$name.log"
  echo "fuzz: $name for ${SECONDS_EACH}s"
  # A single allocation past 512 MB counts as a finding. The targets' own
  # output is dropped (the loaders report every refused file); the fuzzer's
  # report still reaches the log.
  if needs_display "$name" && [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null 2>&1; then
    run=(xvfb-run -a -s "-screen 0 64x64x24 -noreset" "$fuzzer")
  fi
  "${run[@]}" -max_total_time="$SECONDS_EACH" -max_len="$(max_len "$name")" -rss_limit_mb=2048 \
    -malloc_limit_mb=512 -timeout=10 -close_fd_mask=3 "${dict[@]}" -print_final_stats=1 \
    -artifact_prefix="$BUILD_DIR/corpus/$name-" "$corpus" "$SEEDS/$name" "${extra[@]}" 2>"$log" \
    || { tail -40 "$log"; echo "fuzz: $name found a fault"; return 1; }
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")"
  echo "fuzz: $name ran ${runs:-?} inputs, ${rate:-?} a second"
}

# Each target runs on one core, so TAVRI_JOBS targets run side by side,
# each for its full time.
failed=0
running=0
for fuzzer in "$BUILD_DIR"/fuzz/*_fuzz; do
  [ -x "$fuzzer" ] || continue
  name="$(basename "$fuzzer")"
  if [ -n "$TARGETS" ] && [[ " $TARGETS " != *" $name "* ]]; then continue; fi
  if [ "$running" -ge "$JOBS" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  fuzz_one "$fuzzer" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"
