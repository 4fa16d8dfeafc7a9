#!/bin/sh
# The package's postinst and postrm: its udev rule has just come or gone, so
# udev reads its rules again and applies them to the devices already plugged
# in (USB and hidraw ones, the rule's only kinds). A system without udev, or
# with udev not running (a container, a chroot), installs and removes the
# package all the same.
set -e
if command -v udevadm >/dev/null 2>&1; then
    udevadm control --reload-rules &&
        udevadm trigger --subsystem-match=usb --subsystem-match=hidraw || true
fi
exit 0
