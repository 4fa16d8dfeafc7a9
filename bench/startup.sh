#!/usr/bin/env bash
# Start-up to the first painted frame, offscreen: the median of N runs (10 by
# default) of `veltro --first-paint-exit`, both as the program measures it
# (from main) and as wall time from launch to exit, and the resident memory
# at the first paint. Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
build=${1:-build}
runs=${2:-10}
program="$build/app/veltro"
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
# The program looks for its device at start-up: only ever on loopback here.
export QT_QPA_PLATFORM=offscreen VELTRO_CONFIG_DIR="$config" VELTRO_DEVICE_ADDRESS=127.0.0.1

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

inside=() wall=() rss=()
for _ in $(seq "$runs"); do
    start=$(date +%s%N)
    line=$("$program" --first-paint-exit 2>/dev/null)
    end=$(date +%s%N)
    # "first paint 123.4 ms, resident 33292 kB"
    inside+=("$(echo "$line" | awk '{ print $3 }')")
    rss+=("$(echo "$line" | awk '{ print $6 }')")
    wall+=("$(( (end - start) / 1000000 ))")
done
printf 'runs: %s\n' "$runs"
printf 'first paint, from main (ms):       %s\n' "$(printf '%s\n' "${inside[@]}" | median)"
printf 'launch to exit after it (ms):      %s\n' "$(printf '%s\n' "${wall[@]}" | median)"
printf 'resident memory at first paint (kB): %s\n' "$(printf '%s\n' "${rss[@]}" | median)"
