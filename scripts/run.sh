#!/usr/bin/env bash
# Installs what is missing, builds the program with what its package holds
# (the simulated device, the icons) and starts the program; every argument
# goes on to the program. A second start installs nothing and, with the build
# up to date, builds nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
step() { echo "== $*"; }

step "packages (what is missing is installed; a busy package manager is waited for, up to 10 minutes)"
bash scripts/install-deps.sh

if [ ! -f build/build.ninja ]; then
    step "configuring the build in ./build"
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi

# The program, the simulated device, and what the package takes from the
# build beside them (the simulated device under its installed name, the icons
# and artsheet, which draws them), so that the package can be made right
# after. scripts/build.sh builds the rest: tests, benchmarks, the gallery.
step "building the program, the simulated device and the icons"
cmake --build build -j"${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}" \
    --target veltro simdevice veltro-simdevice veltro_icons

# The rule lets the logged-in user open the device without root; said in
# every case, with what USB needs where it is not there. (Tests point
# VELTRO_UDEV_RULES_DIR elsewhere.)
rule=res/linux/70-veltro.rules
rules_dir=${VELTRO_UDEV_RULES_DIR:-/etc/udev/rules.d}
installed="$rules_dir/70-veltro.rules"
if [ ! -d "$rules_dir" ]; then
    step "udev rule not installed: there is no $rules_dir (no udev on this system);" \
        "USB then needs the program run as root, or read and write access for the user" \
        "to the device's /dev/hidraw node"
elif cmp -s "$rule" "$installed"; then
    step "udev rule in place: $installed"
elif [ "$(id -u)" != 0 ]; then
    step "udev rule not installed (that needs root): USB then needs the program run as root;" \
        "to install it: sudo install -m 644 $rule $installed, then plug the device in again"
else
    install -m 644 "$rule" "$installed"
    if udevadm control --reload-rules 2>/dev/null; then
        udevadm trigger --subsystem-match=usb --subsystem-match=hidraw 2>/dev/null || true
        step "udev rule installed: $installed (plug the device in again so that it applies)"
    else
        step "udev rule installed: $installed; udev is not running here, the rule applies" \
            "once it runs"
    fi
fi

step "starting build/app/veltro $*"
exec build/app/veltro "$@"
