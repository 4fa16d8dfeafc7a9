#!/usr/bin/env bash
# Installs every package the build, the tests and the program need (Debian 12).
set -euo pipefail
sudo=""
if [ "$(id -u)" != 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends \
    build-essential cmake ninja-build pkg-config git \
    qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev \
    libhidapi-dev libudev-dev libcjson-dev libxlsxwriter-dev \
    libgtest-dev libgmock-dev googletest libbenchmark-dev \
    clang libclang-rt-14-dev \
    iputils-ping fonts-liberation2 fonts-wqy-microhei xvfb xauth poppler-utils unzip \
    desktop-file-utils >/dev/null
