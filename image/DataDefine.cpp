/*
 * Holds the device images and bounds-checked access to them. Each record accessor cuts a span out
 * of an image at layout offsets and gives an empty span for an index out of range, and the Get and
 * Set helpers touch little-endian words and bytes only inside a span, so a chain of accessors
 * cannot go past an image. The factory output records are built once, at static initialisation,
 * from a table of the fields in which outputs differ. ProtectTweeters applies the crossover guard
 * to the live image's tweeter outputs.
 */
#include "image/DataDefine.h"

#include <utility>

#include "image/Flags.h"
#include "image/SpeakerPos.h"
#include "image/Tables.h"

DeviceImage g_LiveImage{};
std::array<DeviceImage, kStoredPresets> g_StoredImage{};
std::array<std::array<std::uint8_t, XoverRecord::kSize>, OutRecord::kCount> g_XoverMap{};
std::string g_strLastPresetName;
std::string g_strSerialPort = "NULL";

namespace {

template <typename Image>
auto Slice(Image& image, std::size_t offset, std::size_t size) {
    return std::span(image).subspan(offset, size);
}

bool InRange(int channel, int count) {
    return channel >= 0 && channel < count;
}

// What the factory settings of one output do not share with the others.
struct FactoryOutput {
    std::uint8_t position;
    std::uint16_t highPass;
    std::uint8_t highSlope;
    std::uint16_t lowPass;
    std::uint8_t lowSlope;
    std::array<int, 4> mixSources;  // sources at 100 %, 1-based; 0 = none
};

// Row j is output j. Example: row 0 gives position 1, high-pass 70 with slope 1, low-pass 20000,
// and mix bytes of 100 for sources 1, 11, 13 and 15; rows without sources leave every mix byte 0.
constexpr std::array<FactoryOutput, OutRecord::kCount> kFactoryOutputs = {{
    {1, 70, 1, 20000, 1, {1, 11, 13, 15}},
    {5, 70, 1, 20000, 1, {2, 12, 14, 16}},
    {7, 70, 1, 20000, 1, {3, 11, 13, 15}},
    {11, 70, 1, 20000, 1, {4, 12, 14, 16}},
    {15, 20, 6, 20000, 6, {}},
    {18, 20, 6, 20000, 6, {}},
    {21, 20, 6, 20000, 6, {}},
    {24, 20, 6, 20000, 6, {}},
    {1, 20, 6, 20000, 6, {}},
    {5, 20, 6, 20000, 6, {}},
    {7, 30, 1, 50, 1, {1, 11, 13, 15}},
    {11, 30, 1, 50, 1, {2, 12, 14, 16}},
}};

// The band loop writes one band record per entry of g_nIsoBandFreq, so that table must hold
// exactly kBands entries.
static_assert(std::tuple_size_v<std::remove_cvref_t<decltype(g_nIsoBandFreq)>> ==
              OutRecord::kBands);

OutRecordBytes MakeFactoryRecord(const FactoryOutput& f) {
    // Zero-filled, so every field the code below does not set stays 0.
    OutRecordBytes r{};
    std::span<std::uint8_t> rec(r);
    for (std::size_t k = 0; k < g_nIsoBandFreq.size(); ++k) {
        // Band k starts k * BandRecord::kSize bytes from the record's start.
        const auto band = rec.subspan(k * BandRecord::kSize, BandRecord::kSize);
        SetWord(band, BandRecord::kFrequency, static_cast<std::uint16_t>(g_nIsoBandFreq[k]));
        SetWord(band, BandRecord::kGain, BandRecord::kBypassGain);
        SetWord(band, BandRecord::kBandwidth, 52);
    }
    SetByte(rec, OutRecord::kOn, 1);
    SetWord(rec, OutRecord::kGain, 600);
    SetByte(rec, OutRecord::kSpeakerPos, f.position);

    const auto xover = rec.subspan(OutRecord::kXover, XoverRecord::kSize);
    SetWord(xover, XoverRecord::kHighPassFreq, f.highPass);
    SetByte(xover, XoverRecord::kHighPassFamily, 1);
    SetByte(xover, XoverRecord::kHighPassSlope, f.highSlope);
    SetWord(xover, XoverRecord::kLowPassFreq, f.lowPass);
    SetByte(xover, XoverRecord::kLowPassFamily, 1);
    SetByte(xover, XoverRecord::kLowPassSlope, f.lowSlope);

    for (int source : f.mixSources) {
        if (source > 0) {
            // Source s sets the byte at kMix + s - 1; source 11 writes kMix + 10.
            SetByte(rec, OutRecord::kMix + static_cast<std::size_t>(source - 1), 100);
        }
    }
    SetWord(rec, OutRecord::kThreshold, 420);
    SetByte(rec, OutRecord::kAttack, 20);
    SetWord(rec, OutRecord::kRelease, 20);
    // Every name byte but the last is a space; the last stays 0 from the zero fill.
    for (std::size_t i = 0; i + 1 < OutRecord::kNameSize; ++i) {
        SetByte(rec, OutRecord::kName + i, ' ');
    }
    return r;
}

std::array<OutRecordBytes, OutRecord::kCount> MakeFactoryRecords() {
    std::array<OutRecordBytes, OutRecord::kCount> records{};
    for (std::size_t j = 0; j < records.size(); ++j) {
        records[j] = MakeFactoryRecord(kFactoryOutputs[j]);
    }
    return records;
}

}  // namespace

// g_nIsoBandFreq is constant-initialised, so it is ready before this runs.
const std::array<OutRecordBytes, OutRecord::kCount> g_DefaultOutRecord = MakeFactoryRecords();

std::span<std::uint8_t> PresetNameOf(DeviceImage& image) {
    return Slice(image, PresetName::kOffset, PresetName::kSize);
}

std::span<std::uint8_t> EffectRecordOf(DeviceImage& image) {
    return Slice(image, EffectRecord::kOffset, EffectRecord::kSize);
}

std::span<std::uint8_t> MicRecordOf(DeviceImage& image) {
    return Slice(image, MicRecord::kOffset, MicRecord::kSize);
}

std::span<std::uint8_t> MusicRecordOf(DeviceImage& image, int channel) {
    // Checked before the multiply, so a negative channel never turns into a huge offset.
    if (!InRange(channel, MusicRecord::kCount)) {
        return {};
    }
    return Slice(image,
                 MusicRecord::kOffset + MusicRecord::kSize * static_cast<std::size_t>(channel),
                 MusicRecord::kSize);
}

std::span<std::uint8_t> OutRecordOf(DeviceImage& image, int channel) {
    if (!InRange(channel, OutRecord::kCount)) {
        return {};
    }
    return Slice(image, OutRecord::kOffset + OutRecord::kSize * static_cast<std::size_t>(channel),
                 OutRecord::kSize);
}

std::span<const std::uint8_t> OutRecordOf(const DeviceImage& image, int channel) {
    // Reuses the mutable overload; the result converts to a span of const bytes, so nothing is
    // written through it.
    return OutRecordOf(const_cast<DeviceImage&>(image), channel);
}

std::span<std::uint8_t> RecordOf(DeviceImage& image, int dataType, int channel) {
    switch (dataType) {
        case kDataTypeMic:
            // Mic and effect have a single record each, so only channel 0 gives one.
            return channel == 0 ? MicRecordOf(image) : std::span<std::uint8_t>();
        case kDataTypeEffect:
            return channel == 0 ? EffectRecordOf(image) : std::span<std::uint8_t>();
        case kDataTypeMusic:
            return MusicRecordOf(image, channel);
        case kDataTypeOutput:
            return OutRecordOf(image, channel);
        default:
            return {};
    }
}

std::span<std::uint8_t> GroupOfRecord(std::span<std::uint8_t> record, int group) {
    // Example: a record of 2 * kGroupSize + 5 bytes gives groups 0 and 1; group 2 is empty since 3
    // * kGroupSize exceeds the size.
    if (group < 0 || (static_cast<std::size_t>(group) + 1) * kGroupSize > record.size()) {
        return {};
    }
    return record.subspan(static_cast<std::size_t>(group) * kGroupSize, kGroupSize);
}

std::uint8_t GetByte(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return offset < bytes.size() ? bytes[offset] : 0;
}

void SetByte(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value) {
    if (offset < bytes.size()) {
        bytes[offset] = value;
    }
}

std::uint16_t GetWord(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Written as size - offset so the test cannot overflow. Low byte first: bytes 0x58, 0x02 read
    // as 600.
    if (offset >= bytes.size() || bytes.size() - offset < 2) {
        return 0;
    }
    return static_cast<std::uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void SetWord(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value) {
    if (offset >= bytes.size() || bytes.size() - offset < 2) {
        return;
    }
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

DeviceImage* ImageOfSlot(int slot) {
    if (slot == 0) {
        return &g_LiveImage;
    }
    if (slot >= 1 && slot <= kStoredPresets) {
        // Slot k lives at index k - 1, so slot 1 is g_StoredImage[0].
        return &g_StoredImage[static_cast<std::size_t>(slot - 1)];
    }
    return nullptr;
}

bool IsTweeterPosition(int code) {
    return code == 1 || code == 7 || code == 13 || code == 16 || code == 19;
}

void GuardTweeterCrossover(std::span<std::uint8_t, XoverRecord::kSize> xover) {
    if (GetWord(xover, XoverRecord::kHighPassFreq) < kMinFreqHz) {
        SetWord(xover, XoverRecord::kHighPassFreq, kMinFreqHz);
        // The low-pass is checked only when the high-pass was raised; it becomes 40000 while
        // g_b96kMode is set, else kMaxFreqHz.
        if (GetWord(xover, XoverRecord::kHighPassFreq) >
            GetWord(xover, XoverRecord::kLowPassFreq)) {
            SetWord(xover, XoverRecord::kLowPassFreq, g_b96kMode ? 40000 : kMaxFreqHz);
        }
    }
    if (GetByte(xover, XoverRecord::kHighPassSlope) == XoverRecord::kSlopeOff) {
        SetByte(xover, XoverRecord::kHighPassSlope, 1);
    }
}

void ProtectTweeters() {
    for (int j = 0; j < OutRecord::kCount; ++j) {
        // The position comes from g_OutSpkPos, not from the record's speaker-position byte, and
        // only the live image is repaired.
        if (IsTweeterPosition(g_OutSpkPos[static_cast<std::size_t>(j)])) {
            GuardTweeterCrossover(
                OutRecordOf(g_LiveImage, j).subspan(OutRecord::kXover).first<XoverRecord::kSize>());
        }
    }
}

void SetSerialPortName(std::string name) {
    g_strSerialPort = std::move(name);
}
