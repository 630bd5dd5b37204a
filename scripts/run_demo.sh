#!/usr/bin/env bash
# Installs what is missing, builds the client and the demo generator (and
# nothing else: the tests, the peer and the benchmarks are left to
# scripts/test.sh, which reuses this build folder), fetches the interface fonts
# (when npm can), writes the demo data root and starts the client in it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh tavri_client tavri_demo_data
BUILD_DIR="${TAVRI_BUILD_DIR:-build}"
ROOT="$BUILD_DIR/demo_root"
export TAVRI_FONT_DIR="${TAVRI_FONT_DIR:-$BUILD_DIR/fonts}"
scripts/fonts.sh || echo "run_demo.sh: the interface fonts could not be fetched; the client shows them as missing" >&2
"$BUILD_DIR/tavri_demo_data" "$ROOT"
cd "$ROOT"
exec "../tavri_client"
