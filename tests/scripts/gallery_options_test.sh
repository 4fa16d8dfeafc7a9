#!/usr/bin/env bash
# The gallery's command line: --help prints the options and ends at once,
# with no display; an option it does not know is named on standard error and
# ends it with 2, before any window opens.
# gallery_options_test.sh GALLERY
set -uo pipefail
gallery=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

# run NAME ARGS...: the gallery with ARGS, stopped after 60 s; its exit code
# in $out/NAME.rc, its output in $out/NAME.out and $out/NAME.err.
run() {
    local name=$1
    shift
    local rc=0
    timeout -k 5 60 "$gallery" "$@" >"$out/$name.out" 2>"$out/$name.err" || rc=$?
    echo "$rc" >"$out/$name.rc"
}

for help in --help -h; do
    # No display at all: the help must not need one.
    (unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; run "help$help" "$help")
    [ "$(cat "$out/help$help.rc")" = 0 ] || fail "$help: exit $(cat "$out/help$help.rc")"
    for word in --page --dialog --chinese --shot --list --help; do
        grep -q -- "$word" "$out/help$help.out" || fail "$help does not name $word"
    done
    [ ! -s "$out/help$help.err" ] || fail "$help wrote to stderr: $(cat "$out/help$help.err")"
done

export QT_QPA_PLATFORM=offscreen
# Each case: an id, the expected message, then the arguments.
check_refused() {
    local id=$1 message=$2
    shift 2
    run "$id" "$@"
    [ "$(cat "$out/$id.rc")" = 2 ] || fail "$*: exit $(cat "$out/$id.rc"), not 2"
    grep -q -- "$message" "$out/$id.err" || fail "$*: stderr lacks '$message': $(cat "$out/$id.err")"
}
check_refused bogus "unknown option --bogus" --bogus
check_refused bogus-dialog "unknown option --bogus" --dialog transfer --bogus
check_refused no-name "--page needs a name" --page
check_refused no-view "no dialog named nothing-such" --dialog nothing-such

run list --list
[ "$(cat "$out/list.rc")" = 0 ] && grep -q '^dialog transfer$' "$out/list.out" ||
    fail "--list: exit $(cat "$out/list.rc"): $(head -n 3 "$out/list.out")"

[ "$failed" = 0 ] && echo "gallery options: all passed"
exit "$failed"
