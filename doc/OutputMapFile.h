#pragma once

#include <array>
#include <cstdint>

#include "doc/FileFormat.h"
#include "image/DataDefine.h"

class ByteArchive;

// The output-map file: the magic, the twelve outputs' speaker positions and
// one crossover entry per output. An entry holds the fields of the output's
// crossover group with slope before family in each half.
struct OutputMapFile {
    static constexpr std::size_t kEntrySize = 8;
    static constexpr std::size_t kFileSize =
        FileSizeOf(g_strMapMagic, OutRecord::kCount + OutRecord::kCount * kEntrySize);  // 120

    std::array<std::uint8_t, OutRecord::kCount> assign{};  // g_OutputAssign bytes 0..11
    // In the layout of the crossover group, as g_XoverMap keeps them.
    std::array<std::array<std::uint8_t, XoverRecord::kSize>, OutRecord::kCount> xover{};

    // From and into g_OutputAssign and g_XoverMap; the caller holds
    // g_ModelMutex.
    void Take();
    void Store() const;

    void Write(ByteArchive& ar) const;
    // The whole archive; false when its length or magic is wrong or a
    // position code lies above 30.
    bool Read(ByteArchive& ar);
};
