#!/usr/bin/env bash
# Builds every benchmark program in bench/ and runs each alone (a process of
# its own, on a virtual display started here when none is set), then prints
# one table: program, benchmark, wall time, process CPU time and counters
# (medians where a benchmark repeats), and where a benchmark compares two ways
# the ratio of each way to the reference it is measured against.
#   TAVRI_BENCH_PROGRAMS="app_screens_bench table_content_bench"  only these
#   TAVRI_BENCH_FILTER=<regex>     only benchmarks whose name matches
# The raw results stay in <build>/bench-results/<program>.json.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR="${TAVRI_BUILD_DIR:-build}"
programs=()
if [ -n "${TAVRI_BENCH_PROGRAMS:-}" ]; then
  read -r -a programs <<<"$TAVRI_BENCH_PROGRAMS"
else
  for f in bench/*_bench.cpp; do programs+=("$(basename "$f" .cpp)"); done
fi
scripts/build.sh "${programs[@]}"

OUT="$BUILD_DIR/bench-results"
mkdir -p "$OUT"
export ALSOFT_DRIVERS=null
server=""
if [ -z "${DISPLAY:-}" ]; then
  number_file="$(mktemp)"
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp 3>"$number_file" 2>/dev/null &
  server=$!
  for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
  [ -s "$number_file" ] || { echo "bench.sh: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n 1 "$number_file")"
  rm -f "$number_file"
fi
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true' EXIT

failed=()
for p in "${programs[@]}"; do
  echo "bench.sh: $p" >&2
  args=(--benchmark_format=json --benchmark_out="$OUT/$p.json" --benchmark_out_format=json
        --benchmark_report_aggregates_only=true)
  [ -z "${TAVRI_BENCH_FILTER:-}" ] || args+=(--benchmark_filter="$TAVRI_BENCH_FILTER")
  if ! "$BUILD_DIR/bench/$p" "${args[@]}" >/dev/null 2>"$OUT/$p.err"; then
    failed+=("$p")
    echo "bench.sh: $p failed (see $OUT/$p.err)" >&2
  fi
done

echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores"
python3 scripts/bench_table.py "$OUT" "${programs[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
