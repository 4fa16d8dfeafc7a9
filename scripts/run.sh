#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
# Lets the logged-in user open the device without root.
if [ -d /etc/udev/rules.d ] && [ "$(id -u)" = 0 ]; then
    install -m 644 res/linux/70-veltro.rules /etc/udev/rules.d/70-veltro.rules
    udevadm control --reload-rules 2>/dev/null || true
    udevadm trigger 2>/dev/null || true
fi
exec build/app/veltro "$@"
