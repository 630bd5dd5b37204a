#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for
# a bounded time (TAVRI_FUZZ_SECONDS, 10 by default). Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found, skipped"
  exit 0
fi
BUILD_DIR="${TAVRI_FUZZ_BUILD_DIR:-build-fuzz}"
JOBS="${TAVRI_JOBS:-$(nproc)}"
SECONDS_EACH="${TAVRI_FUZZ_SECONDS:-10}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  CXX=clang++ CC=clang cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTAVRI_FUZZ=ON -DTAVRI_BUILD_TESTS=OFF -DTAVRI_BUILD_BENCH=OFF >/dev/null
fi
targets=()
for f in fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
cmake --build "$BUILD_DIR" -j "$JOBS" --target "${targets[@]}"
for t in "${targets[@]}"; do
  echo "fuzz: $t for ${SECONDS_EACH}s"
  corpus="$BUILD_DIR/corpus/$t"
  mkdir -p "$corpus"
  (cd "$BUILD_DIR" && "./fuzz/$t" -max_total_time="$SECONDS_EACH" -max_len=65536 -rss_limit_mb=2048 \
     -print_final_stats=0 "corpus/$t" 2>&1 | tail -n 3)
done
