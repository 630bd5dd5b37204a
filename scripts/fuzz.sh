#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (only the sources they need) and
# runs each for a bounded time: TAVRI_FUZZ_SECONDS (default 10). Skipped when
# clang is missing. A finding fails the script.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, fuzzers skipped"
  exit 0
fi
BUILD_DIR="${TAVRI_FUZZ_BUILD_DIR:-build-fuzz}"
JOBS="${TAVRI_JOBS:-$(nproc)}"
SECONDS_EACH="${TAVRI_FUZZ_SECONDS:-10}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAVRI_FUZZ=ON -DTAVRI_BUILD_TESTS=OFF -DTAVRI_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD_DIR" --target tavri_fuzzers -j "$JOBS"
for fuzzer in "$BUILD_DIR"/fuzz/*_fuzz; do
  [ -x "$fuzzer" ] || continue
  name="$(basename "$fuzzer")"
  corpus="$BUILD_DIR/corpus/$name"
  mkdir -p "$corpus"
  # Reference frames seed the decoder when the shared test data is beside the clone.
  if [ "$name" = lzari_fuzz ] && [ -d ../shared/testdata/lzari ]; then
    cp -n ../shared/testdata/lzari/*.payload "$corpus/" 2>/dev/null || true
  fi
  echo "fuzz: $name for ${SECONDS_EACH}s"
  "$fuzzer" -max_total_time="$SECONDS_EACH" -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="$BUILD_DIR/corpus/$name-" "$corpus" 2>"$BUILD_DIR/corpus/$name.log" \
    || { tail -40 "$BUILD_DIR/corpus/$name.log"; echo "fuzz: $name found a fault"; exit 1; }
done
