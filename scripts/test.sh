#!/usr/bin/env bash
# Installs what is needed, builds once with AddressSanitizer and UBSan and runs
# every test there in an order shuffled by a seed it prints, with every
# benchmark once for a moment, then the thread tests under ThreadSanitizer in
# the same order and a short run of every fuzz target. Each phase says how
# long it took. VELTRO_TEST_SEED=N runs the tests in the order of seed N.
set -euo pipefail
cd "$(dirname "$0")/.."
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

started=$SECONDS
phase_started=$SECONDS
phase() {
    [ "$phase_started" = "$started" ] || echo "   (took $((SECONDS - phase_started)) s)"
    phase_started=$SECONDS
    echo "== $* (at $((SECONDS - started)) s)"
}

phase "packages"
bash scripts/install-deps.sh

phase "layer check"
bash scripts/check-layers.sh
bash tests/scripts/check_layers_test.sh

# The sanitizer builds are for checking, not for speed: the code under test
# is optimised a little and the tests' own sources not at all, with line
# tables only, which is all a sanitizer's report and a failed check need
# (a third of the compile time of the usual -O2 -g).
checking=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
    -DVELTRO_TEST_COMPILE_OPTIONS=-O0)

# The suite runs in the sanitizer build, so a memory fault or undefined
# behaviour in any test fails the run; the program, the simulated device, the
# gallery and the benchmarks build there too (the tests start them, and each
# benchmark runs once as a test). Their figures come from the plain ./build
# of scripts/build.sh, which scripts/run.sh starts.
phase "build under AddressSanitizer and UBSan"
cmake -S . -B build-asan -G Ninja "${checking[@]}" -DVELTRO_ASAN=ON -DVELTRO_BENCH=ON >/dev/null
cmake --build build-asan -j"$jobs"

# Every test program runs its tests in an order shuffled by one seed (each
# shard its own share, in that order), so that a test which needs what
# another left behind fails; the seed is printed to replay the order.
seed=${VELTRO_TEST_SEED:-$((RANDOM % 99999 + 1))}
export GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$seed

phase "tests under AddressSanitizer and UBSan, shuffled with seed $seed"
echo "   this order again: VELTRO_TEST_SEED=$seed bash scripts/test.sh; one test program or" \
    "shard of it: cd build-asan && GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$seed ctest -R '^<name>\$'"
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 600)

phase "build of the thread tests under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja "${checking[@]}" -DVELTRO_TSAN=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target thread_tests

phase "thread tests under ThreadSanitizer, shuffled with seed $seed"
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest -L thread --output-on-failure -j"$jobs" --timeout 600)

phase "build of the fuzz targets"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja "${checking[@]}" \
    -DVELTRO_FUZZ=ON -DVELTRO_GUI=OFF -DVELTRO_TESTS=OFF -DVELTRO_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs"

phase "fuzz targets, short run"
bash fuzz/run.sh build-fuzz "${VELTRO_FUZZ_SECONDS:-15}" "$jobs"

phase "done"
