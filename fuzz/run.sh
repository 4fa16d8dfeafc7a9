#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time each.
#   fuzz/run.sh [build-folder] [seconds-per-target]
# Long local run of one target: build-fuzz/fuzz/fuzz_<name> -max_total_time=600 corpus/<name>
set -euo pipefail
here=$(dirname "$0")
build=${1:-build-fuzz}
seconds=${2:-20}
status=0
for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    # Optional per-target dictionary (fuzz/<name>.dict) and read-only seeds
    # (fuzz/seeds/<name>/); new inputs go to the first folder, the corpus.
    flags=()
    seeds=()
    [ -f "$here/${name#fuzz_}.dict" ] && flags+=(-dict="$here/${name#fuzz_}.dict")
    [ -d "$here/seeds/${name#fuzz_}" ] && seeds+=("$here/seeds/${name#fuzz_}")
    echo "== $name ($seconds s)"
    if ! "$target" -max_total_time="$seconds" -print_final_stats=1 "${flags[@]}" "$corpus" \
        "${seeds[@]}" 2>"$build/$name.log"; then
        tail -40 "$build/$name.log"
        status=1
    else
        grep -E '^(stat::number_of_executed_units|stat::average_exec_per_sec)' "$build/$name.log" || true
    fi
done
exit $status
