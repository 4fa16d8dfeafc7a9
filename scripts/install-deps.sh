#!/usr/bin/env bash
# Installs every package the build, the tests and the program need (Debian 12).
# When every one is already installed it says so and asks nothing of apt:
# no root, no network.
set -euo pipefail
packages=(
    build-essential cmake ninja-build pkg-config git
    qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
    libhidapi-dev libudev-dev libcjson-dev libxlsxwriter-dev
    libgtest-dev libgmock-dev googletest libbenchmark-dev
    clang libclang-rt-14-dev
    iputils-ping fonts-liberation2 fonts-wqy-microhei xvfb xauth poppler-utils unzip
    desktop-file-utils xdg-utils
)

# The packages of the list that dpkg does not know as installed, one a line
# (dpkg-query fails when it has never heard of one).
missing_packages() {
    { dpkg-query -W -f='${db:Status-Status} ${Package}\n' "${packages[@]}" 2>/dev/null || true; } |
        awk -v wanted="${packages[*]}" '$1 == "installed" { have[$2] = 1 }
            END { n = split(wanted, w, " "); for (i = 1; i <= n; ++i) if (!(w[i] in have)) print w[i] }'
}

missing=$(missing_packages)
if [ -z "$missing" ]; then
    echo "every package is installed"
    exit 0
fi
echo "to install: ${missing//$'\n'/ }"

sudo=""
if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
# Another package manager (an unattended upgrade, a software centre) may hold
# the lock: wait for it, bounded, rather than fail at once.
wait_seconds="${VELTRO_APT_LOCK_SECONDS:-600}"
lock_wait=(-o DPkg::Lock::Timeout="$wait_seconds")
# The package lists' lock is not covered by the timeout: try again while
# another program holds it, until the same bound.
deadline=$((SECONDS + wait_seconds))
until output=$($sudo apt-get "${lock_wait[@]}" update -qq 2>&1); do
    if ! grep -q "Could not get lock" <<<"$output" || [ "$SECONDS" -ge "$deadline" ]; then
        echo "$output" >&2
        exit 1
    fi
    echo "waiting for another package manager to finish..."
    sleep 5
done
$sudo apt-get "${lock_wait[@]}" install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
