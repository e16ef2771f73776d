#!/usr/bin/env bash
# Whole-game figures by --frame-stats, each the median of RUNS runs (default 5): the stress record with
# its drags (10 s), and the first second of every shipped level (the slowest frame, the most draw calls
# and the slowest build of the pack).
# Usage: bench/game.sh [BUILD_FOLDER]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
runs="${RUNS:-5}"
game="$build/wriggle"

median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The FrameStats line of one measured run; arguments go to the game.
stats() { "$game" --headless --trace --frame-stats "$@" 2>/dev/null | jq -c 'select(.event == "FrameStats")'; }

stress="$(mktemp)" pack="$(mktemp)"
trap 'rm -f "$stress" "$pack"' EXIT
for _ in $(seq "$runs"); do
    stats --level "$root/bench/stress/StressBoard.json" --input "$root/bench/stress/StressDrags.txt" \
        --seconds 10 >>"$stress"
    for level in "$root"/content/Levels/*.json; do stats --level "$level" --seconds 1; done |
        jq -s -c '{max: (map(.max) | max), drawCalls: (map(.drawCalls) | max), buildMs: (map(.buildMs) | max)}' \
            >>"$pack"
done
field() { jq ".$2" "$1" | median; }
echo "stress record, 10 s with drags ($runs runs, medians):"
echo "  frame p50 $(field "$stress" p50) ms, p99 $(field "$stress" p99) ms, max $(field "$stress" max) ms"
echo "  build $(field "$stress" buildMs) ms, draw calls $(field "$stress" drawCalls)"
echo "shipped levels, first second of each ($runs runs, medians of the pack's worst):"
echo "  slowest frame $(field "$pack" max) ms, most draw calls $(field "$pack" drawCalls)," \
    "slowest build $(field "$pack" buildMs) ms"
