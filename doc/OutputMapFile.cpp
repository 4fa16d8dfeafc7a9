/*
 * Moves the twelve outputs' position codes and crossover entries between the system blocks and a
 * byte archive. Take and Store copy both arrays whole. Write and Read put each entry in the file
 * as two halves, high-pass then low-pass. Each half is a frequency word followed by slope and
 * family bytes, taken at the offsets kHalves lists.
 */
#include "doc/OutputMapFile.h"

#include <algorithm>

#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "platform/core/ByteArchive.h"

namespace {

// One half of an entry: frequency word, slope byte, family byte.
struct EntryHalf {
    std::size_t frequency;
    std::size_t slope;
    std::size_t family;
};
// Write and Read both walk this table, so the order of fields in the file follows it, not the
// order of the fields in XoverRecord.
constexpr std::array<EntryHalf, 2> kHalves = {{
    {XoverRecord::kHighPassFreq, XoverRecord::kHighPassSlope, XoverRecord::kHighPassFamily},
    {XoverRecord::kLowPassFreq, XoverRecord::kLowPassSlope, XoverRecord::kLowPassFamily},
}};

}  // namespace

void OutputMapFile::Take() {
    // Only assign.size() bytes (twelve) are taken from g_OutputAssign, and Store writes back only
    // those.
    std::copy_n(g_OutputAssign.begin(), assign.size(), assign.begin());
    xover = g_XoverMap;
}

void OutputMapFile::Store() const {
    std::copy(assign.begin(), assign.end(), g_OutputAssign.begin());
    g_XoverMap = xover;
}

void OutputMapFile::Write(ByteArchive& ar) const {
    ar.WriteString(g_strMapMagic);
    ar.WriteBytes(assign);
    for (const auto& entry : xover) {
        for (const EntryHalf& half : kHalves) {
            ar.WriteWord(GetWord(entry, half.frequency));
            ar.WriteByte(entry[half.slope]);
            ar.WriteByte(entry[half.family]);
        }
    }
}

bool OutputMapFile::Read(ByteArchive& ar) {
    if (!ReadFileStart(ar, kFileSize, g_strMapMagic)) {
        return false;
    }
    // The reads below are not checked one by one; ar.Failed() at the end catches any short read
    // before the result is trusted.
    ar.ReadBytes(assign);
    for (auto& entry : xover) {
        for (const EntryHalf& half : kHalves) {
            std::uint16_t frequency = 0;
            ar.ReadWord(frequency);
            SetWord(entry, half.frequency, frequency);
            ar.ReadByte(entry[half.slope]);
            ar.ReadByte(entry[half.family]);
        }
    }
    // A position code names a speaker position only up to 30; a map holding
    // another is no map of ours.
    const bool codesKnown = std::all_of(assign.begin(), assign.end(),
                                        [](std::uint8_t c) { return c < kSpkCodeCount; });
    return !ar.Failed() && ar.AtEnd() && codesKnown;
}
