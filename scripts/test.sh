#!/usr/bin/env bash
# Installs what is needed, builds once with AddressSanitizer and UBSan and runs
# every test there, then the thread tests under ThreadSanitizer and a short
# run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
export QT_QPA_PLATFORM=offscreen
jobs=$(nproc)

echo "== layer check"
bash scripts/check-layers.sh
bash tests/scripts/check_layers_test.sh

# The suite runs in the sanitizer build, so a memory fault or undefined
# behaviour in any test fails the run; the program, the gallery and the
# benchmarks build there too. scripts/build.sh makes the plain build in
# ./build that scripts/run.sh starts.
echo "== build and tests under AddressSanitizer and UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRO_ASAN=ON >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ctest --output-on-failure -j"$jobs" --timeout 600)

echo "== thread tests under ThreadSanitizer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRO_TSAN=ON >/dev/null
cmake --build build-tsan -j"$jobs" --target thread_tests
(cd build-tsan && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
    ctest -L thread --output-on-failure --timeout 600)

echo "== fuzz targets, short run"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELTRO_FUZZ=ON -DVELTRO_GUI=OFF -DVELTRO_TESTS=OFF -DVELTRO_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"$jobs"
bash fuzz/run.sh build-fuzz "${VELTRO_FUZZ_SECONDS:-15}"
