#!/usr/bin/env bash
# Start-up of the release game through /usr/bin/time -v: wall time and peak memory of a headless run of one
# frame and of a screenshot at time 0, both from the main menu, with the GPU's shader cache cold (an
# empty cache folder every run) and warm (a folder the first run filled). Medians of RUNS runs (default 5).
# A headless run without shot lines never touches OpenGL, so the cache cannot matter there.
# Usage: bench/startup.sh [BUILD_FOLDER]
set -euo pipefail
: "${RUNS:=5}"
source "$(dirname "$0")/common.sh"
export SDL_VIDEODRIVER=offscreen

# Prints "WALL_MS RSS_KB" of one run; $1 is the cache mode, the rest the game's arguments.
timed() {
    local cache="$work/cache-$1"
    shift
    [ "$cache" = "$work/cache-cold" ] && rm -rf "$cache"
    mkdir -p "$cache"
    MESA_SHADER_CACHE_DIR="$cache" /usr/bin/time -v "$game" "$@" >/dev/null 2>"$work/time.txt"
    awk -F': ' '/Elapsed \(wall clock\)/ { n = split($2, t, ":"); ms = 0
                                           for (i = 1; i <= n; i++) ms = ms * 60 + t[i]; wall = ms * 1000 }
                /Maximum resident set size/ { rss = $2 }
                END { printf "%.0f %d\n", wall, rss }' "$work/time.txt"
}

measure() {
    local name="$1" mode="$2"
    shift 2
    [ "$mode" = warm ] && timed warm "$@" >/dev/null  # fills the cache
    for _ in $(seq "$runs"); do timed "$mode" "$@"; done >"$work/runs.txt"
    printf '  %-28s %-5s %5s ms %7s KiB\n' "$name" "$mode" "$(cut -d' ' -f1 "$work/runs.txt" | median)" \
        "$(cut -d' ' -f2 "$work/runs.txt" | median)"
}

echo "start-up ($runs runs, medians of wall time and peak resident memory):"
for mode in cold warm; do
    measure "--headless, one frame" "$mode" --headless --seconds 0.016
    measure "--screenshot --at 0" "$mode" --screenshot "$work/shot.png" --at 0 --size 1080x1920
done
