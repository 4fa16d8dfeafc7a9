#!/usr/bin/env bash
# Start-up to the first painted frame, offscreen: the median of N runs (10 by
# default) of `veltro --first-paint-exit`, both as the program measures it
# (from main) and as wall time from launch to exit, and the resident memory
# at the first paint. Beside it, in the same runs, a bare Qt window of the
# same size (bench_bare_window) timed the same way, and the ratio of the two
# first paints. Last, Qt's own floor for a window like the program's: the bare
# window drawing one text and holding as many plain widgets as the program
# made (as many of them shown), each drawing a fill and a short text.
# Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-10}
program="$build/app/veltro"
bare="$build/bench/bench_bare_window"
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
[ -x "$bare" ] || { echo "no $bare: build first" >&2; exit 1; }
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
# The program looks for its device at start-up: only ever on loopback here.
export QT_QPA_PLATFORM=offscreen VELTRO_CONFIG_DIR="$config" VELTRO_DEVICE_ADDRESS=127.0.0.1

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

inside=() wall=() rss=() bareInside=() floorInside=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    line=$("$program" --first-paint-exit 2>/dev/null)
    end=$(date +%s%N)
    # "first paint 123.4 ms, resident 33292 kB, widgets 150 shown of 621"
    inside+=("$(echo "$line" | awk '{ print $3 }')")
    rss+=("$(echo "$line" | awk '{ print $6 }')")
    shown=$(echo "$line" | awk '{ print $9 }')
    made=$(echo "$line" | awk '{ print $12 }')
    wall+=("$(( (end - start) / 1000000 ))")
    bareInside+=("$("$bare" 2>/dev/null | awk '{ print $3 }')")
    floorInside+=("$("$bare" --text --widgets "$shown" "$made" 2>/dev/null | awk '{ print $3 }')")
done
first=$(printf '%s\n' "${inside[@]}" | median)
bareFirst=$(printf '%s\n' "${bareInside[@]}" | median)
printf 'runs: %s, load average: %s\n' "$runs" "$(cut -d' ' -f1-3 /proc/loadavg)"
printf 'first paint, from main (ms):       %s\n' "$first"
printf 'launch to exit after it (ms):      %s\n' "$(printf '%s\n' "${wall[@]}" | median)"
printf 'resident memory at first paint (kB): %s\n' "$(printf '%s\n' "${rss[@]}" | median)"
printf 'bare Qt window, first paint (ms):  %s\n' "$bareFirst"
printf 'ratio to the bare window:          %s\n' "$(awk -v a="$first" -v b="$bareFirst" 'BEGIN { printf "%.2f", a / b }')"
floorFirst=$(printf '%s\n' "${floorInside[@]}" | median)
printf 'widgets made, shown:                %s, %s\n' "$made" "$shown"
printf 'bare window with one text and as many plain widgets (ms): %s\n' "$floorFirst"
printf 'its ratio to the bare window:       %s\n' "$(awk -v a="$floorFirst" -v b="$bareFirst" 'BEGIN { printf "%.2f", a / b }')"
