#!/usr/bin/env bash
# Installs what is needed, builds the program (and the simulated device) and
# starts the program; every argument goes on to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
step() { echo "== $*"; }

step "installing packages (waits up to 10 minutes for another package manager)"
bash scripts/install-deps.sh

step "configuring the build in ./build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

# Only the program and the simulated device: the tests, benchmarks and tools
# are built by scripts/build.sh and scripts/test.sh.
step "building the program"
cmake --build build -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" --target veltro simdevice

# Lets the logged-in user open the device without root.
if [ -d /etc/udev/rules.d ] && [ "$(id -u)" = 0 ]; then
    step "installing the udev rule for the device"
    install -m 644 res/linux/70-veltro.rules /etc/udev/rules.d/70-veltro.rules
    udevadm control --reload-rules 2>/dev/null || true
    udevadm trigger 2>/dev/null || true
fi

step "starting build/app/veltro $*"
exec build/app/veltro "$@"
