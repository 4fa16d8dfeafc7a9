#!/usr/bin/env bash
# The layer check passes a small tree that keeps the table and fails one with
# a planted violation, naming the file, the include and the rule.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/image" "$tree/wire" "$tree/model" "$tree/pages/output"
printf '#include "platform/core/Ask.h"\n#include <vector>\n' > "$tree/image/Tables.h"
printf '#include "image/Tables.h"\n' > "$tree/wire/Frame.cpp"
printf '#include "wire/Frame.h"\n#include "image/Tables.h"\n' > "$tree/model/Channel.cpp"
printf '#include "device/SendHub.h"\n#include "controls/NumEdit.h"\n' > "$tree/pages/output/Page.cpp"

expect_fail() {  # <file> <line to plant> <words the report must hold>
    local file=$1 line=$2 words=$3 out
    cp "$tree/$file" "$tree/$file.keep"
    printf '%s\n' "$line" >> "$tree/$file"
    if out=$(bash "$check" "$tree"); then
        echo "FAIL: '$line' in $file passed the check"; exit 1
    fi
    for w in $words; do
        if ! grep -qF -- "$w" <<< "$out"; then
            echo "FAIL: report for '$line' lacks '$w': $out"; exit 1
        fi
    done
    mv "$tree/$file.keep" "$tree/$file"
}

bash "$check" "$tree" || { echo "FAIL: a clean tree fails"; exit 1; }
expect_fail image/Tables.h '#include "model/Channel.h"' "image/Tables.h model/Channel.h image"
expect_fail wire/Frame.cpp '#include <QString>' "wire/Frame.cpp QString Qt"
expect_fail pages/output/Page.cpp '#include "device/LinkWorker.h"' "pages/output/Page.cpp device/LinkWorker.h LinkView"
expect_fail pages/output/Page.cpp '#include "app/VeltroView.h"' "pages/output/Page.cpp app/VeltroView.h"
bash "$check" "$tree" || { echo "FAIL: the restored tree fails"; exit 1; }
echo "ok"
