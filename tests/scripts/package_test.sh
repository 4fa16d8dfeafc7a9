#!/usr/bin/env bash
# cpack -G DEB: the package holds the installed tree under /usr, stripped; its
# dependencies come from the libraries the programs link; its postinst and
# postrm reload udev's rules, and succeed without udev or with udev down.
# package_test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd -P)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
debs=("$work"/out/*.deb)
[ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "no single package: ${debs[*]}"
deb=${debs[0]}

files=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ {print $6}' | LC_ALL=C sort)
expected="./usr/bin/veltro
./usr/bin/veltro-simdevice
./usr/lib/udev/rules.d/70-veltro.rules
./usr/share/applications/veltro.desktop
./usr/share/icons/hicolor/256x256/apps/veltro.png
./usr/share/icons/hicolor/32x32/apps/veltro.png
./usr/share/veltro/CH_Help.html
./usr/share/veltro/EN_Help.html"
[ "$files" = "$expected" ] || fail "package files differ:
$(diff <(echo "$expected") <(echo "$files") || true)"
[ "$(dpkg-deb -f "$deb" Package)" = veltro ] || fail "package name"

depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<< "$depends")
for need in libc6 libstdc++6 libqt6widgets6 libqt6printsupport6 libhidapi-hidraw0 libxlsxwriter4 \
    qt6-qpa-plugins iputils-ping; do
    grep -qxF "$need" <<< "$names" || fail "Depends lacks $need: $depends"
done
if grep -q udev <<< "$names"; then fail "Depends needs udev: $depends"; fi

dpkg-deb -x "$deb" "$work/root"
for program in veltro veltro-simdevice; do
    if readelf -S "$work/root/usr/bin/$program" | grep -q '\.debug_info'; then
        fail "$program is not stripped"
    fi
done

# The maintainer scripts as shipped, against a stand-in udevadm that logs
# its arguments and ends with the given status of each command.
dpkg-deb -e "$deb" "$work/control"
stubs="$work/stubs"
mkdir -p "$stubs"
stub() {  # <status of "control"> <status of "trigger">
    printf '#!/bin/sh\necho "$*" >> "%s"\n[ "$1" = control ] && exit %s\nexit %s\n' \
        "$work/udevadm.log" "$1" "$2" > "$stubs/udevadm"
    chmod +x "$stubs/udevadm"
}
for script in "postinst configure" "postrm remove"; do
    set -- $script
    file="$work/control/$1"
    [ -x "$file" ] || fail "$1 missing or not executable"
    both="control --reload-rules
trigger --subsystem-match=usb --subsystem-match=hidraw"
    for case in running down refusing absent; do
        rm -f "$work/udevadm.log" "$stubs/udevadm"
        case $case in
            running) stub 0 0; want=$both ;;
            down) stub 1 0; want="control --reload-rules" ;;
            refusing) stub 0 1; want=$both ;;
            absent) want="" ;;
        esac
        PATH="$stubs" /bin/sh "$file" "$2" || fail "$1 with udev $case failed"
        got=$(cat "$work/udevadm.log" 2>/dev/null || true)
        [ "$got" = "$want" ] || fail "$1 with udev $case ran: $got"
    done
done
echo "package $(basename "$deb") checked"
