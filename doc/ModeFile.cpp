/*
 * Copies the current mode row between g_ModeRows and this struct (Take, Store), and between the
 * struct and a byte archive (Write, Read). Each direction checks the row number before it touches
 * any bytes.
 */
#include "doc/ModeFile.h"

#include <algorithm>
#include <tuple>

#include "image/SystemBlocks.h"
#include "platform/core/ByteArchive.h"

// The current row's number is read at index kCurrentRow, so that index must lie inside g_ModeRows.
static_assert(ModeFile::kCurrentRow < std::tuple_size_v<decltype(g_ModeRows)>);

bool ModeFile::Take() {
    row = g_ModeRows[kCurrentRow];
    if (row >= kRows) {
        return false;
    }
    // Row 2, for example, starts at byte 2 * 24 = 48 of g_ModeRows.
    std::copy_n(g_ModeRows.begin() + row * kRowSize, kRowSize, bytes.begin());
    return true;
}

void ModeFile::Store() const {
    if (row >= kRows) {
        return;
    }
    g_ModeRows[kCurrentRow] = row;
    std::copy(bytes.begin(), bytes.end(), g_ModeRows.begin() + row * kRowSize);
}

void ModeFile::Write(ByteArchive& ar) const {
    ar.WriteString(g_strModeMagic);
    ar.WriteByte(row);
    ar.WriteBytes(bytes);
}

bool ModeFile::Read(ByteArchive& ar) {
    return ReadFileStart(ar, kFileSize, g_strModeMagic) && ar.ReadByte(row) && row < kRows &&
           ar.ReadBytes(bytes) && ar.AtEnd();
}
