#!/usr/bin/env bash
# cmake --install into a temporary prefix: exactly the program, the simulated
# device, the help files, the desktop entry, its icons and the udev rule; the
# installed program runs from there without a display and finds its help
# files in the prefix, whatever the current directory holds.
# install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$(cd "$1" && pwd -P)
source=$(cd "$2" && pwd -P)
# The program reports its folder with links resolved.
prefix=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

expected="bin/veltro
bin/veltro-simdevice
lib/udev/rules.d/70-veltro.rules
share/applications/veltro.desktop
share/icons/hicolor/256x256/apps/veltro.png
share/icons/hicolor/32x32/apps/veltro.png
share/veltro/CH_Help.html
share/veltro/EN_Help.html"
tree=$(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
[ "$tree" = "$expected" ] || fail "installed tree differs:
$(diff <(echo "$expected") <(echo "$tree") || true)"
[ -x "$prefix/bin/veltro" ] && [ -x "$prefix/bin/veltro-simdevice" ] || fail "programs not executable"

# A PNG's width and height, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for size in 32 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/veltro.png"
    [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is no PNG"
    [ "$(png_size "$icon")" = "${size}x${size}" ] || fail "$icon is $(png_size "$icon")"
done
desktop-file-validate "$prefix/share/applications/veltro.desktop" || fail "desktop entry invalid"
for key in 'Exec=veltro' 'Icon=veltro' 'Terminal=false' 'Categories=AudioVideo;Audio;Settings;' \
    'Name=' 'Name\[zh_CN\]=' 'GenericName=' 'GenericName\[zh_CN\]=' 'Comment=' 'Comment\[zh_CN\]='; do
    grep -q "^$key" "$prefix/share/applications/veltro.desktop" || fail "desktop entry lacks $key"
done
cmp -s "$prefix/lib/udev/rules.d/70-veltro.rules" "$source/res/linux/70-veltro.rules" || fail "udev rule"

# Run from the build's program folder, which holds help files of its own:
# neither the current directory nor the build may be where help is found.
run() { (cd "$build/app" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"); }
out=$(run "$prefix/bin/veltro" --version) || fail "--version: $out"
[[ "$out" == "veltro "[0-9]* ]] || fail "--version printed: $out"
out=$(run "$prefix/bin/veltro" --help) || fail "--help: $out"
grep -q -- '--help-path' <<< "$out" || fail "--help printed: $out"
out=$(run "$prefix/bin/veltro" --help-path) || fail "--help-path: $out"
[ "$out" = "$prefix/share/veltro/EN_Help.html
$prefix/share/veltro/CH_Help.html" ] || fail "installed help resolved to: $out"

# Moved elsewhere, the tree still finds its own help files.
moved=$(cd "$(mktemp -d)" && pwd -P)
trap 'rm -rf "$prefix" "$moved"' EXIT
cp -a "$prefix/." "$moved/"
out=$(run "$moved/bin/veltro" --help-path) || fail "moved --help-path: $out"
[ "$out" = "$moved/share/veltro/EN_Help.html
$moved/share/veltro/CH_Help.html" ] || fail "moved tree's help resolved to: $out"
# Without its help files it says so.
rm "$moved/share/veltro/CH_Help.html"
if out=$(run "$moved/bin/veltro" --help-path 2>&1); then fail "a missing help file passed: $out"; fi

# The build's program finds the copies beside it.
out=$(cd / && "$build/app/veltro" --help-path) || fail "build --help-path: $out"
[ "$out" = "$build/app/EN_Help.html
$build/app/CH_Help.html" ] || fail "build help resolved to: $out"

# The simulated device runs under its installed name (a bad option: usage, 2).
set +e
out=$("$prefix/bin/veltro-simdevice" --no-such-option 2>&1)
rc=$?
set -e
[ "$rc" = 2 ] && grep -q 'usage: simdevice' <<< "$out" || fail "veltro-simdevice: $rc $out"
echo "installed tree checked"
