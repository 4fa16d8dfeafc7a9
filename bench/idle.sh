#!/usr/bin/env bash
# Idle CPU of the program, offscreen, over a window of S seconds (60 by
# default): once linked over TCP to the simulated device on loopback, once
# with no device (the device's address is not one the probe pings, so
# nothing is looked for). CPU is the time the program's threads spent on a
# CPU over the window (the scheduler's count in nanoseconds, summed over its
# threads; the simulated device is a process of its own and not counted), as
# a share of one core. Usage: bench/idle.sh [build folder] [seconds]
set -euo pipefail
build=${1:-build}
seconds=${2:-60}
program="$build/app/veltro"
simdevice="$build/tools/simdevice/simdevice"
[ -x "$program" ] || { echo "no $program: build first" >&2; exit 1; }
[ -x "$simdevice" ] || { echo "no $simdevice: build first" >&2; exit 1; }
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=offscreen VELTRO_LOCK_DIR="$work"

# Each thread of a process and the time it has spent on a CPU, in
# nanoseconds: "thread ns" lines.
cpu_ns() {
    local task
    for task in /proc/"$1"/task/*; do
        printf '%s %s\n' "${task##*/}" "$(cut -d' ' -f1 "$task/schedstat" 2>/dev/null || echo 0)"
    done
}
# The time spent between two of those lists: what each thread spent since
# the first, all of it for a thread that came since (one that ended in
# between counts for nothing).
cpu_spent() {
    awk 'NR == FNR { was[$1] = $2; next } { ns += $2 - ($1 in was ? was[$1] : 0) }
         END { printf "%d", ns }' "$1" "$2"
}

# Starts the program with the given environment, lets it settle, then
# prints its CPU share over the window.
measure() {
    local settle=$1
    shift
    mkdir -p "$work/config-$#"
    env VELTRO_CONFIG_DIR="$work/config-$#" "$@" "$program" >/dev/null 2>&1 &
    local pid=$!
    pids+=("$pid")
    sleep "$settle"
    local start end
    cpu_ns "$pid" >"$work/before"
    start=$(date +%s%N)
    sleep "$seconds"
    cpu_ns "$pid" >"$work/after"
    end=$(date +%s%N)
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    awk -v cpu="$(cpu_spent "$work/before" "$work/after")" -v ns=$((end - start)) \
        'BEGIN { printf "%.3f %%", 100 * cpu / ns }'
}

# The simulated device on loopback, on a port of the system's choosing.
"$simdevice" --port 0 >"$work/sim.out" 2>&1 &
pids+=("$!")
for _ in $(seq 50); do
    port=$(awk '/^port/ { print $2 }' "$work/sim.out")
    [ -n "$port" ] && break
    sleep 0.1
done
[ -n "${port:-}" ] || { echo "the simulated device did not start" >&2; exit 1; }

printf 'window: %s s, load average before: %s\n' "$seconds" "$(cut -d' ' -f1-3 /proc/loadavg)"
# Ten seconds to find the device, link and read its state.
printf 'idle CPU, linked over TCP:  %s\n' \
    "$(measure 10 VELTRO_DEVICE_ADDRESS=127.0.0.1 VELTRO_DEVICE_PORT="$port")"
printf 'idle CPU, no device:        %s\n' "$(measure 5 VELTRO_DEVICE_ADDRESS=none)"
printf 'load average after: %s\n' "$(cut -d' ' -f1-3 /proc/loadavg)"
