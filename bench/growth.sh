#!/usr/bin/env bash
# How the frame grows: boards written by bench/stress/MakeStressBoard.py, played headless with nothing
# pressed for 5 s (--frame-stats cpu: update and draw list by the main thread's CPU clock), medians of RUNS
# runs (default 5) of each run's p50 and p99, with their ranges. Two series: the snakes on a 64 x 64 board
# with 400 blocks, and the board's size with its cells a quarter blocks and 10 snakes (none on "still").
# Usage: bench/growth.sh [BUILD_FOLDER]
set -euo pipefail
source "$(dirname "$0")/common.sh"

# One board's line: size, snakes, blocks, then p50 and p99 medians (min-max) in ms.
measure() {
    local size="$1" snakes="$2" blocks="$3"
    python3 "$root/bench/stress/MakeStressBoard.py" "$work" "$size" "$snakes" "$blocks"
    for _ in $(seq "$runs"); do
        "$game" --headless --trace --frame-stats cpu --level "$work/GrowthBoard.json" --seconds 5 2>/dev/null |
            jq -r 'select(.event == "FrameStats") | "\(.p50) \(.p99)"'
    done >"$work/runs"
    local placed
    placed="$(jq '"\(.snakes | length) \(.blocks | length)"' -r "$work/GrowthBoard.json")"
    summary() { cut -d' ' -f"$1" "$work/runs" | sort -g | awk '{ v[NR] = $1 } END {
        printf "%s (%s-%s)", v[int((NR + 1) / 2)], v[1], v[NR] }'; }
    echo "${size}x${size} $placed p50 $(summary 1) p99 $(summary 2)"
}

echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
for snakes in 10 30 100 300 1200; do measure 64 "$snakes" 400; done
for size in 8 16 32 48 64; do measure "$size" 10 $((size * size / 4)); done
for size in 8 32 64; do measure "$size" 0 $((size * size / 4)); done
echo "load $(cut -d' ' -f1-3 /proc/loadavg)"
