#!/usr/bin/env bash
# Every screen of the gallery, offscreen: the skinned-controls window and each
# page and dialog that `gallery --list` names, in English and in Chinese, shot
# to a PNG. A view fails when the gallery exits non-zero (a crash or a
# sanitizer report included), writes no shot, writes one of another size than
# its window or of size 0, or paints one colour over the whole window.
# screens_test.sh GALLERY
set -uo pipefail
gallery=$1
export QT_QPA_PLATFORM=offscreen
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

# A PNG's width and height, from its header.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }

# shoot ID ARGS...: runs the gallery with ARGS and --shot, and leaves in
# $out/ID.fail what went wrong, if anything.
shoot() {
    local id=$1
    shift
    local png="$out/$id.png" log="$out/$id.log" rc=0
    # A view that hangs is stopped, so that the report names it.
    timeout -k 10 300 "$gallery" "$@" --shot "$png" >"$log" 2>&1 || rc=$?
    local report
    report=$(grep '^shot ' "$log" | tail -n 1)
    if [ "$rc" = 124 ]; then
        echo "still running after 300 s" >"$out/$id.fail"
    elif [ "$rc" != 0 ]; then
        echo "exit code $rc" >"$out/$id.fail"
    elif [ ! -s "$png" ]; then
        echo "no shot written" >"$out/$id.fail"
    elif [ -z "$report" ]; then
        echo "no report of the shot" >"$out/$id.fail"
    else
        # "shot WxH window WxH uniform yes|no"
        local shot window uniform
        read -r _ shot _ window _ uniform <<<"$report"
        if [ "$(png_size "$png")" != "$window" ] || [ "$shot" != "$window" ]; then
            echo "shot of $(png_size "$png") for a window of $window" >"$out/$id.fail"
        elif [[ "$window" == 0x* || "$window" == *x0 ]]; then
            echo "window of size $window" >"$out/$id.fail"
        elif [ "$uniform" != no ]; then
            echo "one colour over the whole window" >"$out/$id.fail"
        fi
    fi
    if [ -e "$out/$id.fail" ]; then
        # A sanitizer's report from its start, else the end of the output.
        local first
        first=$(grep -n -m 1 -E 'Sanitizer|runtime error:' "$log" | cut -d: -f1)
        if [ -n "$first" ]; then
            sed -n "$first,$((first + 30))p" "$log" >>"$out/$id.fail"
        else
            tail -n 20 "$log" >>"$out/$id.fail"
        fi
    fi
}

views=$("$gallery" --list 2>"$out/list.log") || {
    echo "FAIL: gallery --list exited $?: $(cat "$out/list.log")"
    exit 1
}
count=$(grep -c . <<<"$views")
[ "$count" -gt 0 ] || { echo "FAIL: gallery --list named no view"; exit 1; }

# Each run: an id, then the gallery's arguments.
runs=("controls")
while read -r kind name; do
    [[ "$kind" == page || "$kind" == dialog ]] || { echo "FAIL: listed: $kind $name"; exit 1; }
    runs+=("$kind-$name-en --$kind $name" "$kind-$name-zh --$kind $name --chinese")
done <<<"$views"

for run in "${runs[@]}"; do
    # shellcheck disable=SC2086 # the names hold no blanks
    shoot $run
done

failed=0
for run in "${runs[@]}"; do
    id=${run%% *}
    if [ -e "$out/$id.fail" ]; then
        failed=$((failed + 1))
        echo "FAIL: ${run#* }: $(cat "$out/$id.fail")"
    fi
done
echo "$(( ${#runs[@]} - failed )) passed, $failed failed"
[ "$failed" = 0 ]
