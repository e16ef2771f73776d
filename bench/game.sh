#!/usr/bin/env bash
# Whole-game figures by --frame-stats, medians of RUNS runs (default 3): the stress record with its drags
# (10 s), and every shipped level without input: the slowest frame of its first second, the most draw
# calls (the HUD slides in within it) and the build, and the frame p99 over 10 s. For the pack, each run
# gives the worst level's figure.
# Usage: bench/game.sh [BUILD_FOLDER]
set -euo pipefail
: "${RUNS:=3}"
source "$(dirname "$0")/common.sh"

# The FrameStats line of one measured run; arguments go to the game.
stats() { "$game" --headless --trace --frame-stats "$@" 2>/dev/null | jq -c 'select(.event == "FrameStats")'; }
# The worst of the pack's lines of one run, field by field.
worst() { jq -s -c '{max: map(.max) | max, p99: map(.p99) | max, drawCalls: map(.drawCalls) | max,
                      buildMs: map(.buildMs) | max}'; }
field() { jq ".$2" "$work/$1" | median; }

for _ in $(seq "$runs"); do
    stats --level "$root/bench/stress/StressBoard.json" --input "$root/bench/stress/StressDrags.txt" \
        --seconds 10 >>"$work/stress"
    for level in "$root"/content/Levels/*.json; do stats --level "$level" --seconds 1; done | worst >>"$work/first"
    for level in "$root"/content/Levels/*.json; do stats --level "$level" --seconds 10; done | worst >>"$work/ten"
done
echo "stress record, 10 s with drags ($runs runs, medians):"
echo "  frame p50 $(field stress p50) ms, p99 $(field stress p99) ms, max $(field stress max) ms"
echo "  build $(field stress buildMs) ms, draw calls $(field stress drawCalls)"
echo "shipped levels ($runs runs, medians of the pack's worst level):"
echo "  first second: slowest frame $(field first max) ms, most draw calls $(field first drawCalls)," \
    "slowest build $(field first buildMs) ms"
echo "  10 s: frame p99 $(field ten p99) ms"
