#!/usr/bin/env bash
# Fails when a file of the repository compiled with a warning in any of the
# build folders the test command builds (build/, build-asan/, build-fuzz/, or
# the folders named as arguments), and shows each warning. It reads the
# records scripts/record_warnings.sh keeps beside the objects, so a file
# compiled by an earlier build, or taken from the compiler cache, counts as
# much as one compiled by this run.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -gt 0 ]; then
  folders=("$@")
else
  folders=("${TAVRI_BUILD_DIR:-build}" "${TAVRI_ASAN_BUILD_DIR:-build-asan}" "${TAVRI_FUZZ_BUILD_DIR:-build-fuzz}")
fi
checked=()
noisy=0
for folder in "${folders[@]}"; do
  folder="${folder%/}"
  [ -f "$folder/build.ninja" ] || continue
  checked+=("$folder")
  while IFS= read -r -d '' record; do
    object="${record%.warnings}"
    # A record whose object the build no longer makes (its source is gone).
    [ -f "$object" ] || continue
    ninja -C "$folder" -t query "${object#"$folder"/}" >/dev/null 2>&1 || continue
    echo "== $object"
    cat "$record"
    noisy=$((noisy + 1))
  done < <(find "$folder" -name '*.o.warnings' -size +0 -print0 | sort -z)
done
if [ "$noisy" -gt 0 ]; then
  echo "check_warnings: $noisy object(s) compiled with warnings in ${checked[*]}" >&2
  exit 1
fi
echo "check_warnings: no compiler warnings in ${checked[*]:-no build folder}"
