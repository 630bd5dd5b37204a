#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# An include of a higher layer fails the run before anything is built.
scripts/check_layers.sh
# Line tables only in a build folder this run configures: stack traces keep
# their files and lines, and compiling and linking take less time.
TAVRI_DEBUG_INFO="${TAVRI_DEBUG_INFO:--g1}" scripts/build.sh
BUILD_DIR="${TAVRI_BUILD_DIR:-build}"
JOBS="${TAVRI_JOBS:-$(nproc)}"
cd "$BUILD_DIR"
export ALSOFT_DRIVERS=null
# -noreset: a server reset between two test processes refuses the next one's
# connection ("Failed to open X11 display").
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" ctest -j "$JOBS" --output-on-failure --timeout 300 \
  | tee ctest-output.log
summary="$(grep -E "tests passed|tests failed" ctest-output.log | tail -1)"
cd - >/dev/null
# Worker threads under ThreadSanitizer, the tests that need no display under
# AddressSanitizer and UndefinedBehaviorSanitizer, then the fuzzers for a
# bounded time.
scripts/tsan.sh
scripts/sanitize.sh
scripts/fuzz.sh
# The test summary again, as the last line of the run.
echo "$summary"
