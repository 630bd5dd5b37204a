#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ (or
# $TAVRI_FUZZ_BUILD_DIR) and runs each for a bounded time
# ($TAVRI_FUZZ_SECONDS, 10 by default). Skipped when clang is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
BUILD_DIR="${TAVRI_FUZZ_BUILD_DIR:-build-fuzz}"
SECONDS_EACH="${TAVRI_FUZZ_SECONDS:-10}"
JOBS="${TAVRI_JOBS:-$(nproc)}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CXX=clang++ CC=clang cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAVRI_FUZZ=ON -DTAVRI_BUILD_TESTS=OFF -DTAVRI_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD_DIR" -j "$JOBS" --target tavri_fuzzers
status=0
for f in fuzz/*_fuzz.cpp; do
  name="$(basename "$f" .cpp)"
  exe="$BUILD_DIR/fuzz/$name"
  [ -x "$exe" ] || continue
  corpus="$BUILD_DIR/corpus/$name"
  mkdir -p "$corpus"
  echo "fuzz: $name for ${SECONDS_EACH}s"
  if ! "$exe" -max_total_time="$SECONDS_EACH" -max_len=16384 -artifact_prefix="$BUILD_DIR/$name-" "$corpus" \
      >"$BUILD_DIR/$name.log" 2>&1; then
    echo "fuzz: $name found a fault; see $BUILD_DIR/$name.log"
    tail -40 "$BUILD_DIR/$name.log"
    status=1
  fi
done
exit $status
