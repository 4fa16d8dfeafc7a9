#!/usr/bin/env bash
# The layer check passes a small tree that keeps the table and fails one with
# a planted violation, naming the file, the include (or the name) and the
# rule.
set -euo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/image" "$tree/wire" "$tree/model" "$tree/pages/output" "$tree/pages/input" \
    "$tree/platform/core" "$tree/platform/qt" "$tree/tools/gallery" "$tree/tools/simdevice"
printf '#include "platform/core/Ask.h"\n#include <vector>\n' > "$tree/image/Tables.h"
# A wire source may name a global in a comment or a text, never in code.
printf '#include "image/Tables.h"\n// g_LiveImage is the caller'"'"'s\n/* g_nFlags\n   g_LinkLock */\nconst char* k = "g_x";\n' > "$tree/wire/Frame.cpp"
printf '#include "wire/Frame.h"\n#include "image/Tables.h"\n' > "$tree/model/Channel.cpp"
printf '#include "device/SendHub.h"\n#include "controls/NumEdit.h"\n' > "$tree/pages/output/Page.cpp"
printf '#include "pages/output/Page.h"\n' > "$tree/pages/input/Mix.cpp"
printf '#include <string>\n' > "$tree/platform/core/Clock.h"
printf '#include <QWidget>\n#include "platform/core/Clock.h"\n' > "$tree/platform/qt/Style.cpp"
printf '#include "app/VeltroView.h"\n#include "tools/gallery/Registry.h"\n' > "$tree/tools/gallery/Shot.cpp"
printf '#include "wire/Frame.h"\n' > "$tree/tools/simdevice/Sim.cpp"

# The check fails on the tree, and its report holds every word.
expect_report() {  # <what was planted> <words>
    local what=$1 words=$2 out
    if out=$(bash "$check" "$tree"); then
        echo "FAIL: $what passed the check"; exit 1
    fi
    for w in $words; do
        if ! grep -qF -- "$w" <<< "$out"; then
            echo "FAIL: report for $what lacks '$w': $out"; exit 1
        fi
    done
}
expect_fail() {  # <file> <line to plant> <words the report must hold>
    local file=$1 line=$2 words=$3
    cp "$tree/$file" "$tree/$file.keep"
    printf '%s\n' "$line" >> "$tree/$file"
    expect_report "'$line' in $file" "$words"
    mv "$tree/$file.keep" "$tree/$file"
}
# A new empty source: its folder must have a row.
expect_new() {  # <file> <words the report must hold>
    local file=$1 words=$2
    mkdir -p "$tree/$(dirname "$file")"
    : > "$tree/$file"
    expect_report "$file" "$words"
    rm "$tree/$file"
}

bash "$check" "$tree" || { echo "FAIL: a clean tree fails"; exit 1; }
expect_fail image/Tables.h '#include "model/Channel.h"' "image/Tables.h model/Channel.h image"
expect_fail wire/Frame.cpp '#include <QString>' "wire/Frame.cpp QString Qt"
expect_fail pages/output/Page.cpp '#include "device/LinkWorker.h"' "pages/output/Page.cpp device/LinkWorker.h LinkView"
expect_fail pages/output/Page.cpp '#include "app/VeltroView.h"' "pages/output/Page.cpp app/VeltroView.h"
# The sub-folders are rows of their own.
expect_fail platform/core/Clock.h '#include "platform/qt/Style.h"' "platform/core/Clock.h platform/qt/Style.h"
expect_fail pages/output/Page.cpp '#include "pages/input/Mix.h"' "pages/output/Page.cpp pages/input/Mix.h"
# The tools are read too.
expect_fail tools/gallery/Shot.cpp '#include "tests/support/Fixture.h"' "tools/gallery/Shot.cpp tests/support/Fixture.h"
expect_fail tools/simdevice/Sim.cpp '#include "device/UsbLink.h"' "tools/simdevice/Sim.cpp device/UsbLink.h"
expect_fail tools/simdevice/Sim.cpp '#include <QByteArray>' "tools/simdevice/Sim.cpp QByteArray Qt"
# The wire format names no global.
expect_fail wire/Frame.cpp 'int n = g_nFlags[15];' "wire/Frame.cpp g_nFlags global"
expect_fail wire/Frame.cpp 'void F() { Use(x, g_LiveImage); }  // not g_Other' "wire/Frame.cpp g_LiveImage"
# A source in a folder with no row fails, also one without an include.
expect_new pages/Shared.h "pages/Shared.h pages row"
expect_new pages/output/parts/Band.cpp "pages/output/parts/Band.cpp row"
expect_new tools/newtool/main.cpp "tools/newtool/main.cpp row"
rmdir "$tree/pages/output/parts" "$tree/tools/newtool"
bash "$check" "$tree" || { echo "FAIL: the restored tree fails"; exit 1; }
echo "ok"
