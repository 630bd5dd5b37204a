#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite under Xvfb,
# then the thread, address and fuzz checks. Every stage runs even when an
# earlier one failed; the last lines list each stage's result, and the script
# fails when any stage did.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# An include of a higher layer fails the run before anything is built.
scripts/check_layers.sh
# Line tables only (the build script's default): stack traces keep their
# files and lines, and compiling and linking take less time.
scripts/build.sh
BUILD_DIR="${TAVRI_BUILD_DIR:-build}"
JOBS="${TAVRI_JOBS:-$(nproc)}"

results=()
failed=0
# stage <name> <command...>: runs the command and records how it ended.
stage() {
  local name="$1"
  shift
  if "$@"; then
    results+=("$name: passed")
  else
    results+=("$name: FAILED")
    failed=1
  fi
}

run_ctest() {
  (
    cd "$BUILD_DIR"
    export ALSOFT_DRIVERS=null
    # One virtual display per job: the GUI tests are dealt out over them
    # (tests/gui_displays.cmake), so as many run at once as ctest has jobs,
    # each alone on its display. -noreset: a server reset between two test
    # processes refuses the next one's connection ("Failed to open X11 display").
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
  )
}

stage "test suite" run_ctest
# Worker threads under ThreadSanitizer, the tests that need no display under
# AddressSanitizer and UndefinedBehaviorSanitizer, the fuzzers for a bounded
# time, the compilers' silence, and the code's formatting.
stage "thread sanitizer" scripts/tsan.sh
stage "address and undefined-behaviour sanitizers" scripts/sanitize.sh
stage "fuzzers" scripts/fuzz.sh
# No file of the repository compiled with a warning in the three build
# folders above (a build only shows warnings; this stage fails on them).
stage "compiler warnings" scripts/check_warnings.sh
stage "formatting" scripts/check_format.sh

echo
grep -E "tests passed|tests failed" "$BUILD_DIR/ctest-output.log" 2>/dev/null | tail -1 || true
# The failed tests' names and their failure lines again, so a log cut to its
# last lines still says what failed.
if grep -q "The following tests FAILED" "$BUILD_DIR/ctest-output.log" 2>/dev/null; then
  sed -n '/The following tests FAILED/,/^$/p' "$BUILD_DIR/ctest-output.log"
  grep -E "^\[  FAILED  \]|: Failure$|^Expected|^  Actual|^Which is|^Value of|^  Which is" \
    "$BUILD_DIR/ctest-output.log" | head -n 60 || true
fi
for line in "${results[@]}"; do echo "$line"; done
exit "$failed"
