#!/usr/bin/env bash
# Configures and builds into build/ (or $TAVRI_BUILD_DIR): the targets named
# as arguments, else everything.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TAVRI_BUILD_DIR:-build}"
JOBS="${TAVRI_JOBS:-$(nproc)}"
# TAVRI_DEBUG_INFO is the debug option of a fresh build folder (default -g1:
# line tables, enough for stack traces; -g gives full debug information at
# several times the disk space and link time).
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 ${TAVRI_DEBUG_INFO:--g1} -DNDEBUG"
fi
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$BUILD_DIR" -j "$JOBS" "${targets[@]}"
