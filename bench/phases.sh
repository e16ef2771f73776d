#!/usr/bin/env bash
# Start-up phase by phase, medians of RUNS runs (default 5) with their ranges: the release game from the
# main menu in a window on a virtual X display (Xvfb, no sound device) until its first frame is shown,
# and offscreen (--screenshot --at 0) until its first frame is read back; then a headless run of one frame,
# exec to exit. bench/StartupMarks.c, loaded into the game, notes the main thread's calls that bound each
# phase; "scene and the rest" is what is left of the main thread's time to the first draw (the engine, the
# menu's build, painting its art). CPUS=12,13 runs it all (the X server too) on those processors alone.
# Usage: [CPUS=LIST] bench/phases.sh [BUILD_FOLDER]
set -euo pipefail
if [ -n "${CPUS:-}" ]; then
    exec env -u CPUS taskset -c "$CPUS" "$0" "$@"
fi
if [ -z "${DISPLAY:-}" ]; then
    "$(dirname "$0")/../bin/deps" bench
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
source "$(dirname "$0")/common.sh"
cc -O2 -shared -fPIC -o "$work/marks.so" "$root/bench/StartupMarks.c" -ldl

# One run's marks (name start end, ms since exec) into the file named first; the game's output is dropped.
marked() {
    local out="$1"
    shift
    STARTUP_MARKS="$out" LD_PRELOAD="$work/marks.so" \
        bash -c 'STARTUP_T0=${EPOCHREALTIME/./} exec "$@"' _ "$game" "$@" >/dev/null 2>&1 || true
}

# The phases of one marks file, one "name ms" a line.
phases() {
    awk '{ t[$1] += $3 - $2; if (!($1 in first)) first[$1] = $2; last[$1] = $3 }
         END {
             shown = ("swap" in last) ? last["swap"] : last["read"]
             ends = ("swap" in first) ? first["swap"] : last["read"]
             printf "exec+libraries %.1f\n", last["libraries"]
             printf "video %.1f\n", t["video"]
             printf "GL-context %.1f\n", t["context"]
             printf "audio %.1f\n", t["audio"]
             printf "font %.1f\n", t["font"] + t["glyph"]
             printf "scene+rest %.1f\n", first["draw"] - last["libraries"] - t["video"] - t["context"] \
                 - t["audio"] - t["font"] - t["glyph"]
             printf "first-frame %.1f\n", ends - first["draw"]
             printf "swap %.1f\n", ("swap" in t) ? t["swap"] : 0
             printf "total %.1f\n", shown
         }' "$1"
}

# Medians and ranges over the runs of one mode.
report() {
    local mode="$1"
    shift
    marked "$work/warm.txt" "$@"  # fills the shader cache and the page cache
    for i in $(seq "$runs"); do
        marked "$work/marks-$i.txt" "$@"
        phases "$work/marks-$i.txt"
    done >"$work/phases.txt"
    echo "$mode ($runs runs, load average $(cut -d' ' -f1 /proc/loadavg)): median (min-max) ms"
    for name in exec+libraries video GL-context audio font scene+rest first-frame swap total; do
        awk -v n="$name" '$1 == n { print $2 }' "$work/phases.txt" | sort -g |
            awk -v n="$name" '{ v[NR] = $1 } END { printf "  %-15s %7.1f (%.1f-%.1f)\n", n, v[int((NR + 1) / 2)], v[1], v[NR] }'
    done
}

# The window ends after --seconds; its marks are written at the first swap. Without a sound server or
# card SDL finds no device; its dummy driver stands for one that opens.
report "windowed, no sound device" --seconds 0.3
SDL_AUDIODRIVER=dummy report "windowed, a sound device" --seconds 0.3
SDL_VIDEODRIVER=offscreen report "offscreen --screenshot --at 0" --screenshot "$work/shot.png" --at 0

# Exec to exit, in milliseconds: a headless run has no frame to show.
headless() {
    local start=${EPOCHREALTIME/./}
    "$game" --headless --seconds 0.016 >/dev/null 2>&1 || true
    awk -v start="$start" -v end="${EPOCHREALTIME/./}" 'BEGIN { printf "%.1f\n", (end - start) / 1000 }'
}
headless >/dev/null
for i in $(seq "$runs"); do headless; done | sort -g >"$work/headless.txt"
echo "headless, one frame, exec to exit ($runs runs, load average $(cut -d' ' -f1 /proc/loadavg)): median (min-max) ms"
awk '{ v[NR] = $1 } END { printf "  %-15s %7.1f (%.1f-%.1f)\n", "total", v[int((NR + 1) / 2)], v[1], v[NR] }' "$work/headless.txt"
