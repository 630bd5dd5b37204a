#!/usr/bin/env bash
# Installs what is missing, builds, writes the demo data root and starts the
# client in it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
BUILD_DIR="${TAVRI_BUILD_DIR:-build}"
ROOT="$BUILD_DIR/demo_root"
"$BUILD_DIR/tavri_demo_data" "$ROOT"
cd "$ROOT"
exec "../tavri_client"
