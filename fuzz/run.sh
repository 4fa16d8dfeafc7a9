#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time each, up to
# <parallel> of them at once (one core each).
#   fuzz/run.sh [build-folder] [seconds-per-target] [parallel]
# Long local run of one target: build-fuzz/fuzz/fuzz_<name> -max_total_time=600 corpus/<name>
set -euo pipefail
here=$(dirname "$0")
build=${1:-build-fuzz}
seconds=${2:-20}
parallel=${3:-1}

# One target's run: its output in $build/<name>.log, its exit status in
# $build/<name>.status.
run_target() {
    local target=$1 name corpus
    name=$(basename "$target")
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    # Optional per-target dictionary (fuzz/<name>.dict) and read-only seeds
    # (fuzz/seeds/<name>/); new inputs go to the first folder, the corpus.
    local flags=() seeds=()
    [ -f "$here/${name#fuzz_}.dict" ] && flags+=(-dict="$here/${name#fuzz_}.dict")
    [ -d "$here/seeds/${name#fuzz_}" ] && seeds+=("$here/seeds/${name#fuzz_}")
    local status=0
    "$target" -max_total_time="$seconds" -print_final_stats=1 "${flags[@]}" "$corpus" \
        "${seeds[@]}" >"$build/$name.log" 2>&1 || status=$?
    echo "$status" >"$build/$name.status"
}

targets=()
for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] && targets+=("$target")
done
running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$parallel" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    run_target "$target" &
    running=$((running + 1))
done
wait

status=0
for target in "${targets[@]}"; do
    name=$(basename "$target")
    echo "== $name ($seconds s)"
    if [ "$(cat "$build/$name.status")" != 0 ]; then
        tail -40 "$build/$name.log"
        status=1
    else
        grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec)' "$build/$name.log" || true
    fi
done
exit $status
