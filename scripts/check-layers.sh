#!/usr/bin/env bash
# The layer check: every project include of a source folder must point to a
# folder that the layer table allows, and the layers below the Qt platform
# include no Qt. Prints each violation (file, include, rule) and exits 1 if
# there is one.
#   scripts/check-layers.sh [tree-root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# folder|folders it may include besides its own|may it use Qt
table='platform/core||no
res|platform/core|no
image|platform/core|no
wire|image platform/core|no
model|wire image res platform/core|no
doc|model wire image res platform/core|no
device|doc model wire image res platform/core|no
platform/qt|device doc model wire image res platform/core|yes
controls|platform/qt doc model wire image res platform/core|yes
grid|controls platform/qt doc model wire image res platform/core|yes
pages/output|grid controls platform/qt device doc model wire image res platform/core|yes
pages/input|pages/output grid controls platform/qt device doc model wire image res platform/core|yes
app|pages/input pages/output grid controls platform/qt device doc model wire image res platform/core|yes
tools/simdevice|wire image platform/core|no'
# The pages reach the links only through these headers.
page_device_headers='device/LinkView.h device/SendHub.h'

folders=$(echo "$table" | cut -d"|" -f1 | while read -r f; do if [ -d "$f" ]; then echo "$f"; fi; done)
# One grep over the sources of every folder in the table (not below it).
# shellcheck disable=SC2086
files=$(for f in $folders; do find "$f" -maxdepth 1 -type f \( -name '*.h' -o -name '*.cpp' \); done)
[ -n "$files" ] || exit 0
# shellcheck disable=SC2086
grep -HE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' $files |
awk -v table="$table" -v pagedev="$page_device_headers" '
BEGIN {
    n = split(table, rows, "\n")
    for (i = 1; i <= n; i++) {
        split(rows[i], col, "|")
        allowed[col[1]] = col[1] " " col[2]
        qt[col[1]] = col[3]
        known[col[1]] = 1
    }
    # Every folder an include may name.
    split("platform/core platform/qt res image wire model doc device controls grid pages/output pages/input app tools/simdevice tools/gallery tools/artsheet tests bench fuzz", all, " ")
    split(pagedev, pd, " ")
    for (i in pd) pageok[pd[i]] = 1
    bad = 0
}
function folder_of(path,    i, best) {
    best = ""
    for (i in all) if (index(path, all[i] "/") == 1 && length(all[i]) > length(best)) best = all[i]
    return best
}
{
    file = $0; sub(/:.*/, "", file)
    inc = $0; sub(/^[^:]*:[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/, "", inc); sub(/[">].*/, "", inc)
    dir = file; sub(/\/[^\/]*$/, "", dir)
    if (qt[dir] == "no" && inc ~ /^Q[A-Za-z]*(\/|$)/) {
        printf "layer check: %s: includes \"%s\": %s uses no Qt\n", file, inc, dir; bad = 1; next
    }
    target = folder_of(inc)
    if (target == "") next
    if (index(" " allowed[dir] " ", " " target " ") == 0) {
        printf "layer check: %s: includes \"%s\": %s may include only: %s\n", file, inc, dir, allowed[dir]; bad = 1; next
    }
    if (dir ~ /^pages\// && target == "device" && !(inc in pageok)) {
        printf "layer check: %s: includes \"%s\": pages reach the links only through %s\n", file, inc, pagedev; bad = 1
    }
}
END { exit bad }'
