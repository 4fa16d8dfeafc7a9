#!/usr/bin/env bash
# scripts/run.sh and scripts/install-deps.sh against stand-ins for dpkg-query,
# apt-get, sudo, id, cmake, udevadm and the program: every package present
# asks nothing of apt and needs no root; a second start configures nothing;
# the udev step says what it did or why not; the program gets the arguments.
# Then, on a real build: the targets run.sh builds make every file the
# install rules take from the build, so the README's package line works
# right after run.sh.
# run_script_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd -P)
source=$(cd "$(dirname "$0")/../.." && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

tree="$work/tree"
mkdir -p "$tree/scripts" "$tree/res/linux" "$tree/build/app" "$work/bin"
cp "$source/scripts/run.sh" "$source/scripts/install-deps.sh" "$tree/scripts/"
cp "$source/res/linux/70-veltro.rules" "$tree/res/linux/"
log="$work/calls.log"
stub() {  # <name> <body>
    printf '#!/bin/sh\n%s\n' "$2" >"$work/bin/$1"
    chmod +x "$work/bin/$1"
}
# Installed: every package not named in $work/missing; as dpkg-query, it
# fails when it knows a package not at all.
stub dpkg-query 'shift 2
status=0
for p in "$@"; do
    if grep -qxF "$p" "'"$work"'/missing" 2>/dev/null; then status=1; else echo "installed $p"; fi
done
exit $status'
stub apt-get 'echo "apt-get $*" >> "'"$log"'"'
stub sudo 'echo "sudo $1" >> "'"$log"'"; "$@"'
stub id 'echo "${STUB_UID:-0}"'
stub udevadm 'echo "udevadm $*" >> "'"$log"'"; [ "$1" != control ] || exit "${STUB_UDEV:-0}"'
stub cmake 'echo "cmake $*" >> "'"$log"'"
case "$*" in *"-B build"*) touch build/build.ninja ;; esac'
printf '#!/bin/sh\necho "veltro got: $*"\n' >"$tree/build/app/veltro"
chmod +x "$tree/build/app/veltro"

# One start: its output in $work/out, the calls it made in $log.
start() {
    rm -f "$log"
    touch "$log"
    PATH="$work/bin:$PATH" bash "$tree/scripts/run.sh" --device-port 9 "a b" >"$work/out" 2>&1 ||
        fail "run.sh failed: $(cat "$work/out")"
}
said() { grep -qF -- "$1" "$work/out" || fail "run.sh did not say '$1': $(cat "$work/out")"; }
called() { grep -qF -- "$1" "$log" || fail "'$1' was not called: $(cat "$log")"; }
not_called() { if grep -qF -- "$1" "$log"; then fail "'$1' was called: $(cat "$log")"; fi; }

rules="$work/rules.d"
export VELTRO_UDEV_RULES_DIR="$rules"

# First start, every package present, no udev: nothing installed, the build
# configured, the program started with the arguments as given.
start
said "every package is installed"
not_called apt-get
not_called sudo
called "cmake -S . -B build"
said "there is no $rules"
said "veltro got: --device-port 9 a b"
[ "$(grep -c '^veltro got' "$work/out")" = 1 ] || fail "the program ran more than once"
targets=$(sed -n 's/^cmake --build build .*--target //p' "$log")
[ -n "$targets" ] || fail "no build: $(cat "$log")"

# Second start: configured already.
start
not_called "cmake -S"
called "cmake --build build"

# A package missing, not root: the list is installed through sudo, whole.
echo libcjson-dev >"$work/missing"
STUB_UID=1000 start
said "to install: libcjson-dev"
called "sudo apt-get"
called "apt-get -o DPkg::Lock::Timeout=600 update -qq"
called "install -y -qq --no-install-recommends build-essential"
grep -q "apt-get .*install .* libcjson-dev .*xdg-utils" "$log" || fail "not the whole list: $(cat "$log")"
rm "$work/missing"

# udev: as root the rule is installed and udev told; then found in place;
# without root it is not installed and the user is told how.
mkdir "$rules"
STUB_UID=1000 start
said "udev rule not installed (that needs root)"
[ ! -e "$rules/70-veltro.rules" ] || fail "installed without root"
start
cmp -s "$rules/70-veltro.rules" "$source/res/linux/70-veltro.rules" || fail "rule not installed"
said "udev rule installed: $rules/70-veltro.rules"
called "udevadm control --reload-rules"
called "udevadm trigger --subsystem-match=usb --subsystem-match=hidraw"
start
said "udev rule in place"
not_called udevadm
rm "$rules/70-veltro.rules"
STUB_UDEV=1 start
said "udev is not running here"
not_called "udevadm trigger"

# The real build: every file the install rules take from it is among what
# building run.sh's targets makes.
graph=$(cd "$build" && ninja -t graph $targets | sed -n 's/.*label="\([^"]*\)".*/\1/p' | sort -u)
# The files an install script installs, and those of the scripts it includes.
installed_files() {
    sed -n 's/.* FILES "\([^"]*\)".*/\1/p' "$1"
    sed -n 's/^ *include("\([^"]*\)").*/\1/p' "$1" | while read -r script; do
        installed_files "$script"
    done
}
needed=$(installed_files "$build/cmake_install.cmake" | sed -n "s|^$build/||p" | sort -u)
[ -n "$needed" ] || fail "no installed file comes from the build"
for file in $needed; do
    grep -qxF "$file" <<<"$graph" || fail "run.sh does not build $file, which the package installs"
done

# The README gives that package line, after the set-up.
grep -qF '`(cd build && cpack -G DEB) && apt-get install ./build/veltro_*.deb`' "$source/README.md" ||
    fail "README's package line changed"
echo "run.sh checked"
