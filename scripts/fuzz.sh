#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build/fuzz) and runs them side by side for SECONDS
# each (default 60), starting from the seed inputs in tests/fuzz/corpus. Prints executions, CPU
# time and crashes per target and exits 1 when any target crashed; a crashing input is kept in
# build/fuzz/crashes/ and can be replayed with build/fuzz/tests/fuzz/fuzz_TARGET FILE.
# Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
seconds=${1:-60}
cd "$(dirname "$0")/.."

targets=(save_decode csv_tables prefs_file)
scripts/setup.sh fuzz "${targets[@]/#/fuzz_}"

# The preference target writes a file per input: on a memory file system its syncs cost nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
out=build/fuzz/runs
rm -rf "$out"
mkdir -p "$out" build/fuzz/crashes
for t in "${targets[@]}"; do
    mkdir -p "build/fuzz/corpus/$t"
    (
        TIMEFORMAT='%U %S'
        # New inputs go to the build folder's corpus; the seeds in the tree stay as they are.
        { time "build/fuzz/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -print_final_stats=1 \
            -timeout=10 -rss_limit_mb=2048 -artifact_prefix="build/fuzz/crashes/$t-" \
            "build/fuzz/corpus/$t" "tests/fuzz/corpus/$t" >"$out/$t.log" 2>&1; } 2>"$out/$t.time"
    ) || echo "$t" >>"$out/failed" &
done
wait

status=0
printf '%-12s %12s %12s %8s\n' target executions "CPU minutes" crashes
for t in "${targets[@]}"; do
    runs=$(awk '/stat::number_of_executed_units/ { print $NF }' "$out/$t.log")
    cpu=$(awk '{ printf "%.1f", ($1 + $2) / 60 }' "$out/$t.time")
    crashes=$(find build/fuzz/crashes -name "$t-*" -newer "$out/$t.time" 2>/dev/null | wc -l)
    grep -qx "$t" "$out/failed" 2>/dev/null && [ "$crashes" -eq 0 ] && crashes=1
    printf '%-12s %12s %12s %8s\n' "$t" "${runs:-?}" "$cpu" "$crashes"
    if [ "$crashes" -gt 0 ]; then
        status=1
        echo "$t crashed; its log: $out/$t.log" >&2
        grep -m 4 -E "what\(\)|runtime error|ERROR|Test unit written" "$out/$t.log" >&2 || true
    fi
done
exit $status
