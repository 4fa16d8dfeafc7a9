#!/usr/bin/env bash
# The layer check: every project include of a source folder must point to a
# folder that the layer table allows, the layers below the Qt platform include
# no Qt, and the wire format names no global. Every source below the program's
# folders is read, sub-folders and tools included; a source in a folder with
# no row of its own fails. Prints each violation (file, include or name, rule)
# and exits 1 if there is one.
#   scripts/check-layers.sh [tree-root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# folder|folders it may include besides its own|may it use Qt
ui='app pages/input pages/output grid controls platform/qt device doc model wire image res platform/core'
table="platform/core||no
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
tools/simdevice|wire image platform/core|no
tools/gallery|$ui|yes
tools/artsheet|$ui|yes"
# The pages reach the links only through these headers.
page_device_headers='device/LinkView.h device/SendHub.h'
# The folders whose sources the table rules, with everything below them.
source_roots='platform res image wire model doc device controls grid pages app tools'

roots=$(for r in $source_roots; do if [ -d "$r" ]; then echo "$r"; fi; done)
[ -n "$roots" ] || exit 0
# shellcheck disable=SC2086
files=$(find $roots -type f \( -name '*.h' -o -name '*.cpp' \) | sort)
[ -n "$files" ] || exit 0

# Every source once as "file<TAB>" (also one without a line), then each of
# its lines as "file<TAB>line", so that one awk sees them all.
# shellcheck disable=SC2086
{ printf '%s\t\n' $files; awk -v OFS='\t' '{ print FILENAME, $0 }' $files; } |
awk -F'\t' -v table="$table" -v pagedev="$page_device_headers" '
BEGIN {
    n = split(table, rows, "\n")
    for (i = 1; i <= n; i++) {
        split(rows[i], col, "|")
        allowed[col[1]] = col[1] " " col[2]
        qt[col[1]] = col[3]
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
function report(text) { print "layer check: " text; bad = 1 }
{
    file = $1; line = substr($0, length(file) + 2)
    if (file != last) { last = file; in_comment = 0 }
    dir = file; sub(/\/[^\/]*$/, "", dir)
    if (!(dir in allowed)) {
        if (!(dir in unruled)) report(file ": " dir " has no row in the layer table")
        unruled[dir] = 1
        next
    }
    if (dir == "wire") {
        # Comments and string literals may name a global; code may not.
        code = line
        if (code ~ /^[[:space:]]*#[[:space:]]*include/) code = ""
        gsub(/"([^"\\]|\\.)*"/, "", code)
        if (in_comment) {
            if (sub(/^.*\*\//, "", code)) in_comment = 0; else code = ""
        }
        gsub(/\/\*.*\*\//, "", code)
        if (sub(/\/\*.*$/, "", code)) in_comment = 1
        sub(/\/\/.*$/, "", code)
        if (match(code, /(^|[^A-Za-z0-9_])g_[A-Za-z0-9_]+/)) {
            name = substr(code, RSTART, RLENGTH); sub(/^[^g]*/, "", name)
            report(file ": names " name ": wire names no global; its callers pass what it needs")
        }
    }
    if (line !~ /^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/) next
    inc = line; sub(/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]/, "", inc); sub(/[">].*/, "", inc)
    if (qt[dir] == "no" && inc ~ /^Q[A-Za-z]*(\/|$)/) {
        report(file ": includes \"" inc "\": " dir " uses no Qt"); next
    }
    target = folder_of(inc)
    if (target == "") next
    if (index(" " allowed[dir] " ", " " target " ") == 0) {
        report(file ": includes \"" inc "\": " dir " may include only: " allowed[dir]); next
    }
    if (dir ~ /^pages\// && target == "device" && !(inc in pageok)) {
        report(file ": includes \"" inc "\": pages reach the links only through " pagedev)
    }
}
END { exit bad }'
