#!/usr/bin/env bash
# Builds the test executables that need no display under AddressSanitizer and
# UndefinedBehaviorSanitizer (gcc, a build folder of their own, ccache shared
# with the normal build) and runs their tests without a display; any report
# fails. TAVRI_ASAN_BUILD_DIR picks the folder (default build-asan).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TAVRI_ASAN_BUILD_DIR:-build-asan}"
JOBS="${TAVRI_JOBS:-$(nproc)}"
FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  # -O1 and line tables only: reports keep their file and line, the build stays quick.
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_CXX_FLAGS="$FLAGS" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DTAVRI_BUILD_BENCH=OFF >/dev/null
fi
cmake --build "$BUILD_DIR" --target tavri_plain_tests -j "$JOBS"
cd "$BUILD_DIR"
export ALSOFT_DRIVERS=null
export ASAN_OPTIONS="halt_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
# No display: a test that needs one belongs in a *_gui_test.cpp.
env -u DISPLAY ctest -L plain -j "$JOBS" --output-on-failure --timeout 600
