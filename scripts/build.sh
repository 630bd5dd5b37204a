#!/usr/bin/env bash
# Configures and builds into build/ (or $TAVRI_BUILD_DIR): the targets named
# as arguments, else everything.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TAVRI_BUILD_DIR:-build}"
JOBS="${TAVRI_JOBS:-$(nproc)}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j "$JOBS" "${targets[@]}"
