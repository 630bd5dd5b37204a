#!/usr/bin/env bash
# Runs the same benchmarks of two builds in turns, A B A B ..., each run a
# process of its own, and prints the minimum, median and maximum of every
# counter per build over all runs and repetitions, with the load average
# before and after each run.
#   scripts/bench_frames_compare.sh <old build folder or bench program> <new ...> [runs]
#   TAVRI_COMPARE_FILTER=<regex>    benchmarks to run (default: the item use
#                                   from the bag and the bag window's first opening)
#   TAVRI_COMPARE_PROGRAM=<name>    the program in <build>/bench (default app_screens_bench)
#   TAVRI_COMPARE_OUT=<folder>      where the raw results and every frame's
#                                   time are kept (default: a new temporary folder)
# The online benchmarks serve on 127.0.0.1 port 80 and need a display: the
# runs get a network of their own and a virtual display started here.
set -euo pipefail

if [ "$#" -lt 2 ]; then
  sed -n '2,12p' "$0" >&2
  exit 2
fi

if [ -z "${TAVRI_COMPARE_INSIDE:-}" ]; then
  # A private loopback, so port 80 is free whatever else runs on the machine.
  export TAVRI_COMPARE_INSIDE=1
  if [ "$(id -u)" = 0 ]; then
    exec unshare -n bash "$0" "$@"
  else
    exec unshare -rn bash "$0" "$@"
  fi
fi
ip link set lo up

program="${TAVRI_COMPARE_PROGRAM:-app_screens_bench}"
binary_of() {
  if [ -d "$1" ]; then echo "$1/bench/$program"; else echo "$1"; fi
}
old="$(binary_of "$1")"
new="$(binary_of "$2")"
runs="${3:-3}"
for b in "$old" "$new"; do
  [ -x "$b" ] || { echo "bench_frames_compare.sh: no program $b" >&2; exit 2; }
done
filter="${TAVRI_COMPARE_FILTER:-BM_GameScreenOnlineAction/item_use_in_bag|BM_GameScreenOnlineBagOpen}"
out="${TAVRI_COMPARE_OUT:-$(mktemp -d /tmp/bench_frames_compare.XXXXXX)}"
mkdir -p "$out"

export ALSOFT_DRIVERS=null
number_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1920x1080x24 -noreset -nolisten tcp 3>"$number_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do [ -s "$number_file" ] && break; sleep 0.1; done
[ -s "$number_file" ] || { echo "bench_frames_compare.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$number_file")"
rm -f "$number_file"

# One benchmark result a line: side, benchmark, counter, value; the
# aggregates the library adds and failed runs are left out.
counters_of() {
  awk -v side="$1" '
    function flush() {
      if (name != "" && !aggregate && !failed)
        for (k in v) print side, name, k, v[k]
      if (failed) print "bench_frames_compare.sh: " side " " name " failed: " message > "/dev/stderr"
      name = ""; aggregate = 0; failed = 0; message = ""; delete v
    }
    /^ *"benchmarks": \[/ { inside = 1; next }
    !inside { next }
    /^ *\{ *$/ { flush(); next }
    /^ *"name": / { line = $0; sub(/^ *"name": "/, "", line); sub(/",? *$/, "", line); sub(/\/iterations:.*$/, "", line); name = line; next }
    /^ *"aggregate_name": / || /^ *"run_type": "aggregate"/ { aggregate = 1; next }
    /^ *"error_occurred": true/ { failed = 1; next }
    /^ *"error_message": / { message = $0; next }
    /^ *"[a-z_0-9]+": -?[0-9.]+(e[-+][0-9]+)?,? *$/ {
      key = $1; gsub(/[":]/, "", key)
      if (key ~ /^(family_index|per_family_instance_index|repetitions|repetition_index|threads|iterations|real_time|cpu_time)$/) next
      value = $2; sub(/,$/, "", value); v[key] = value; next
    }
    END { flush() }
  ' "$2"
}

loads=()
rows="$out/rows.txt"
: >"$rows"
for i in $(seq "$runs"); do
  for side in old new; do
    if [ "$side" = old ]; then b="$old"; else b="$new"; fi
    json="$out/${side}_$i.json"
    before="$(cut -d' ' -f1 /proc/loadavg)"
    echo "bench_frames_compare.sh: run $i, $side ($b)" >&2
    if ! TAVRI_BENCH_FRAME_TIMES="$out/${side}_${i}_frames.txt" "$b" --benchmark_filter="$filter" \
      --benchmark_out="$json" --benchmark_out_format=json >"$out/${side}_$i.txt" 2>"$out/${side}_$i.err"; then
      echo "bench_frames_compare.sh: $side run $i failed (see $out/${side}_$i.err)" >&2
    fi
    loads+=("$before" "$(cut -d' ' -f1 /proc/loadavg)")
    [ -s "$json" ] && counters_of "$side" "$json" >>"$rows"
  done
done

echo "old: $old"
echo "new: $new"
echo "$runs runs each, in turns; load average (1 min) before and after the runs: $(printf '%s\n' "${loads[@]}" |
  sort -g | sed -n '1p;$p' | paste -sd- -) on $(nproc) cores"
echo "every frame's time: $out/<side>_<run>_frames.txt (benchmark, use, frame, ms, pacing ms, what it did)"
echo
sort -k2,2 -k3,3 -k1,1 -k4,4g "$rows" | awk '
  function show() {
    if (n == 0) return
    lo = x[1]; hi = x[n]
    med = (n % 2) ? x[(n + 1) / 2] : (x[n / 2] + x[n / 2 + 1]) / 2
    cell[group, side] = sprintf("%.4g / %.4g / %.4g (%d)", lo, med, hi, n)
    n = 0
  }
  {
    g = $2 " " $3
    if (g != group || $1 != side) {
      show()
      if (g != group) order[++groups] = g
      group = g; side = $1
    }
    x[++n] = $4
  }
  END {
    show()
    printf "%-72s %-34s %-34s\n", "benchmark counter", "old min / median / max (values)", "new min / median / max (values)"
    for (i = 1; i <= groups; ++i)
      printf "%-72s %-34s %-34s\n", order[i], cell[order[i], "old"], cell[order[i], "new"]
  }
'

# The timed frames by what they did: applied a reply, opened the window,
# read a window image back, drew one, or none of these (plain frames, which
# only the machine's load puts over the pacing). The action's own frame is
# left out.
echo
echo "frames after the action (or click) by what they did: count, over the pacing (x1.1), min / median / max ms"
for side in old new; do
  cat "$out/${side}"_*_frames.txt 2>/dev/null | awk '
    / action( |$)/ || NF < 5 { next }
    {
      kind = "plain"
      if ($0 ~ /_reply/) kind = "reply"
      else if ($0 ~ / first_open/) kind = "first_open"
      else if ($0 ~ / read_back=/) kind = "read_back"
      else if ($0 ~ / drew=/) kind = "drew"
      print $1, kind, ($4 > 1.1 * $5) ? 1 : 0, $4
    }' | sort -k1,2 -k4,4g | awk -v side="$side" '
    function show() {
      if (n) printf "%-4s %-48s %-10s %5d %5d   %.4g / %.4g / %.4g\n", side, name, kind, n, over, x[1], x[int((n + 1) / 2)], x[n]
      n = 0; over = 0
    }
    $1 != name || $2 != kind { show(); name = $1; kind = $2 }
    { x[++n] = $4; over += $3 }
    END { show() }'
done
