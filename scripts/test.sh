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
# One virtual display per job: the GUI tests are dealt out over them
# (tests/gui_displays.cmake), so as many run at once as ctest has jobs, each
# alone on its display. -noreset: a server reset between two test processes
# refuses the next one's connection ("Failed to open X11 display").
displays=()
servers=()
stop_displays() { [ ${#servers[@]} -eq 0 ] || kill "${servers[@]}" 2>/dev/null || true; }
trap stop_displays EXIT
for ((i = 0; i < JOBS; i++)); do
  number_file="$(mktemp)"
  # -displayfd: the server takes a free display number and writes it out.
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp 3>"$number_file" 2>/dev/null &
  servers+=($!)
  for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
  [ -s "$number_file" ] || { echo "test.sh: Xvfb did not start" >&2; exit 1; }
  displays+=(":$(head -n 1 "$number_file")")
  rm -f "$number_file"
done
DISPLAY="${displays[0]}" TAVRI_TEST_DISPLAYS="${displays[*]}" \
  ctest -j "$JOBS" --output-on-failure --timeout 300 | tee ctest-output.log
stop_displays
servers=()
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
