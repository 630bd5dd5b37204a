#!/usr/bin/env bash
# Builds the worker-thread tests under ThreadSanitizer (only the sources they
# need, in the normal build folder) and runs them; a reported race fails.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TAVRI_BUILD_DIR:-build}"
JOBS="${TAVRI_JOBS:-$(nproc)}"
if [ ! -f "$BUILD_DIR/build.ninja" ]; then
  scripts/build.sh
fi
cmake --build "$BUILD_DIR" --target test_net_workers_tsan test_world_sheet_reader_tsan test_app_reconnect_tsan -j "$JOBS"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
"$BUILD_DIR/tests/test_net_workers_tsan"
# The sheet reader and the game's entry ask the graphics context for the
# largest texture side.
export TSAN_OPTIONS="$TSAN_OPTIONS suppressions=$PWD/tests/world/sheet_reader_tsan.supp"
if [ -n "${DISPLAY:-}" ]; then
  ALSOFT_DRIVERS=null "$BUILD_DIR/tests/test_world_sheet_reader_tsan"
else
  ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$BUILD_DIR/tests/test_world_sheet_reader_tsan"
fi
# A reconnect left behind: the reconnect's thread, the workers, their
# sessions (the map's textures want a display).
if [ -n "${DISPLAY:-}" ]; then
  ALSOFT_DRIVERS=null "$BUILD_DIR/tests/test_app_reconnect_tsan"
else
  ALSOFT_DRIVERS=null xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" "$BUILD_DIR/tests/test_app_reconnect_tsan"
fi
