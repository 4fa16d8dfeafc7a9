#!/usr/bin/env bash
# The icons step of the build (artsheet --icon) where no session named a
# runtime folder, as in a first `scripts/run.sh` as root: the icon is drawn
# and nothing is said on standard error; the folder Qt wants is made private
# to the user, as the program makes it.
# artsheet_icon_test.sh ARTSHEET
set -uo pipefail
artsheet=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rc=0
env -u XDG_RUNTIME_DIR TMPDIR="$tmp" QT_QPA_PLATFORM=offscreen \
    timeout -k 5 120 "$artsheet" --icon 32 "$tmp/icon.png" 2>"$tmp/err" || rc=$?
failed=0
[ "$rc" = 0 ] || { echo "FAIL: exit $rc: $(cat "$tmp/err")"; failed=1; }
[ -s "$tmp/icon.png" ] || { echo "FAIL: no icon written"; failed=1; }
[ ! -s "$tmp/err" ] || { echo "FAIL: said on stderr: $(cat "$tmp/err")"; failed=1; }
folder="$tmp/runtime-$(id -un)"
[ "$(stat -c %a "$folder" 2>/dev/null)" = 700 ] ||
    { echo "FAIL: $folder is not a private folder"; failed=1; }
[ "$failed" = 0 ] && echo "artsheet icon: quiet"
exit "$failed"
