#pragma once

#include <array>
#include <cstdint>

#include "doc/FileFormat.h"

class ByteArchive;

// The mode file: the magic, the number of the current mode row and that
// row's bytes. g_ModeRows holds four rows of 24 bytes, then the current row's
// number.
struct ModeFile {
    static constexpr std::size_t kRows = 4;
    static constexpr std::size_t kRowSize = 24;
    static constexpr std::size_t kCurrentRow = kRows * kRowSize;  // byte 96 of g_ModeRows
    static constexpr std::size_t kFileSize = FileSizeOf(g_strModeMagic, 1 + kRowSize);  // 35

    std::uint8_t row = 0;
    std::array<std::uint8_t, kRowSize> bytes{};

    // From and into g_ModeRows; the caller holds g_ModelMutex. Take fails
    // when the current row's number names no row.
    bool Take();
    void Store() const;

    void Write(ByteArchive& ar) const;
    // The whole archive; false when its length or magic is wrong or the row
    // number names no row.
    bool Read(ByteArchive& ar);
};
