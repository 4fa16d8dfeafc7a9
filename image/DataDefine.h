#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The device's image of one preset, its channel records and their 8-byte
// parameter groups, byte for byte as the device stores them. Multi-byte
// values are little-endian.

inline constexpr std::size_t kImageSize = 5000;
using DeviceImage = std::array<std::uint8_t, kImageSize>;

// A record's parameter group g is its bytes 8g .. 8g + 7; g travels in the
// write packets.
inline constexpr std::size_t kGroupSize = 8;
constexpr int GroupOf(std::size_t recordOffset) {
    return static_cast<int>(recordOffset / kGroupSize);
}

// Data types of the packets: the kind of record addressed.
inline constexpr int kDataTypeMic = 1;
inline constexpr int kDataTypeEffect = 2;
inline constexpr int kDataTypeMusic = 3;
inline constexpr int kDataTypeOutput = 4;

// Preset name: 15 characters and a 0; bytes 16..31 are carried along unread.
struct PresetName {
    static constexpr std::size_t kOffset = 0;
    static constexpr std::size_t kSize = 16;
};

// One EQ band.
struct BandRecord {
    static constexpr std::size_t kSize = 8;
    static constexpr std::size_t kFrequency = 0;       // word, Hz
    static constexpr std::size_t kGain = 2;            // word, gain code + 400
    static constexpr std::size_t kBandwidth = 4;       // word, code 0..295
    static constexpr std::size_t kSlope = 6;           // shelves: 0 6 dB/oct, 1 12 dB/oct
    static constexpr std::size_t kKind = 7;            // 0 peaking, 1 low shelf, 2 high shelf
    static constexpr int kGainOffset = 400;            // gain code 0..400 travels as 400..800
    static constexpr std::uint16_t kBypassGain = 600;  // 0 dB; also every bypassed band
};

// The crossover group of a channel.
struct XoverRecord {
    static constexpr std::size_t kSize = 8;
    static constexpr std::size_t kHighPassFreq = 0;    // word, Hz
    static constexpr std::size_t kHighPassFamily = 2;  // 0 Linkwitz-Riley, 1 Butterworth, 2 Bessel
    static constexpr std::size_t kHighPassSlope = 3;   // 0..7 = 6..48 dB/oct, 8 off
    static constexpr std::size_t kLowPassFreq = 4;
    static constexpr std::size_t kLowPassFamily = 6;
    static constexpr std::size_t kLowPassSlope = 7;
    static constexpr std::uint8_t kSlopeOff = 8;
};

struct EffectRecord {
    static constexpr std::size_t kOffset = 32;
    static constexpr std::size_t kSize = 152;
    static constexpr std::size_t kSentSize = 96;  // a whole-record write carries only these
    static constexpr int kBandSlots = 15;         // the block uses slots 0..2
    static constexpr std::size_t kXover = 120;
    static constexpr std::size_t kParams = 128;  // 16 parameter bytes
    static constexpr std::size_t kName = 144;
    static constexpr std::size_t kNameSize = 8;
};

struct MicRecord {
    static constexpr std::size_t kOffset = 184;
    static constexpr std::size_t kSize = 112;
    static constexpr int kBands = 9;
    static constexpr std::size_t kLevel = 72;
    static constexpr std::size_t kPolarity = 73;
    static constexpr std::size_t kMode = 74;
    static constexpr std::size_t kOn = 75;
    static constexpr std::size_t kDelay = 76;  // word
    static constexpr std::size_t kGain = 78;   // word
    static constexpr std::size_t kXover = 80;
    static constexpr std::size_t kThreshold = 88;
    static constexpr std::size_t kParamWord = 96;  // word
    static constexpr std::size_t kParamByte = 98;
    static constexpr std::size_t kName = 104;
    static constexpr std::size_t kNameSize = 8;
};

struct MusicRecord {
    static constexpr std::size_t kOffset = 296;
    static constexpr std::size_t kSize = 288;
    static constexpr int kCount = 4;
    static constexpr int kBands = 31;
    static constexpr std::size_t kPolarity = 249;
    static constexpr std::size_t kEqMode = 250;  // 1 GEQ, 0 PEQ
    static constexpr std::size_t kOn = 251;
    static constexpr std::size_t kDelay = 252;  // word
    static constexpr std::size_t kGain = 254;   // word, 0 while muted
    static constexpr std::size_t kXover = 256;
    static constexpr std::size_t kGateThreshold = 264;  // 0 = off
    static constexpr std::size_t kParamWord = 272;      // word
    static constexpr std::size_t kParamByte1 = 274;
    static constexpr std::size_t kParamByte2 = 275;
    static constexpr std::size_t kName = 280;
    static constexpr std::size_t kNameSize = 8;
};

struct OutRecord {
    static constexpr std::size_t kOffset = 1448;
    static constexpr std::size_t kSize = 296;
    static constexpr int kCount = 12;
    static constexpr int kBands = 31;
    static constexpr std::size_t kOn = 248;
    static constexpr std::size_t kPolarity = 249;    // 0 normal, 1 inverted
    static constexpr std::size_t kGain = 250;        // word 0..600, 600 = 0 dB, 0 while muted
    static constexpr std::size_t kDelay = 252;       // word, delay steps
    static constexpr std::size_t kEqMode = 254;      // 1 GEQ, 0 PEQ
    static constexpr std::size_t kSpeakerPos = 255;  // code 0..30
    static constexpr std::size_t kXover = 256;
    static constexpr std::size_t kMix = 264;  // 16 levels 0..100, one per input source
    static constexpr int kMixSources = 16;
    static constexpr std::size_t kThreshold = 280;  // word, dBu = raw x 0.1 - 30
    static constexpr std::size_t kAttack = 282;     // the strip keeps the phase angle here
    static constexpr std::size_t kRelease = 284;    // word
    static constexpr std::size_t kLinkGroup = 287;
    static constexpr std::size_t kName = 288;
    static constexpr std::size_t kNameSize = 8;
    static constexpr std::size_t kLockMark = 289;  // 0x21 locked, 0x20 unlocked
    static constexpr std::uint8_t kLocked = 0x21;
    static constexpr std::uint8_t kUnlocked = 0x20;

    static constexpr int kLevelGroup = GroupOf(kOn);           // 31
    static constexpr int kXoverGroup = GroupOf(kXover);        // 32
    static constexpr int kMixLowGroup = GroupOf(kMix);         // 33: sources 1..8
    static constexpr int kMixHighGroup = GroupOf(kMix + 8);    // 34: sources 9..16
    static constexpr int kLimiterGroup = GroupOf(kThreshold);  // 35
    static constexpr int kNameGroup = GroupOf(kName);          // 36
};

// The records of an image. A channel outside the record's range gives an
// empty span, so an index from a device or a file can never reach past the
// image.
std::span<std::uint8_t> PresetNameOf(DeviceImage& image);
std::span<std::uint8_t> EffectRecordOf(DeviceImage& image);
std::span<std::uint8_t> MicRecordOf(DeviceImage& image);
std::span<std::uint8_t> MusicRecordOf(DeviceImage& image, int channel);
std::span<std::uint8_t> OutRecordOf(DeviceImage& image, int channel);
std::span<const std::uint8_t> OutRecordOf(const DeviceImage& image, int channel);
// The record of a packet's data type (1..4) and channel; empty when either is
// out of range.
std::span<std::uint8_t> RecordOf(DeviceImage& image, int dataType, int channel);
// Group g of a record; empty when it does not lie wholly inside.
std::span<std::uint8_t> GroupOfRecord(std::span<std::uint8_t> record, int group);

// Bounds-checked field access: a read outside gives 0, a write outside does
// nothing.
std::uint8_t GetByte(std::span<const std::uint8_t> bytes, std::size_t offset);
void SetByte(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value);
std::uint16_t GetWord(std::span<const std::uint8_t> bytes, std::size_t offset);
void SetWord(std::span<std::uint8_t> bytes, std::size_t offset, std::uint16_t value);

// The live preset (slot 0) and the six stored presets (slot k at index k - 1).
// Shared with the link worker: touched under g_ModelMutex.
extern DeviceImage g_LiveImage;
inline constexpr int kStoredPresets = 6;
extern std::array<DeviceImage, kStoredPresets> g_StoredImage;
// Slot 0 is the live image, 1..6 the stored ones; nullptr for another slot.
DeviceImage* ImageOfSlot(int slot);

// Each output's crossover group, gathered for the output-map file.
extern std::array<std::array<std::uint8_t, XoverRecord::kSize>, OutRecord::kCount> g_XoverMap;

// The factory settings of the twelve outputs.
using OutRecordBytes = std::array<std::uint8_t, OutRecord::kSize>;
extern const std::array<OutRecordBytes, OutRecord::kCount> g_DefaultOutRecord;

// Position code of a tweeter (front, rear and centre).
bool IsTweeterPosition(int code);
// A tweeter's crossover made safe: a high-pass below 20 Hz goes to 20 Hz (and
// a low-pass then below it to the top of the range), a high-pass switched off
// gets 12 dB/oct.
void GuardTweeterCrossover(std::span<std::uint8_t, XoverRecord::kSize> xover);
// Repairs the crossovers of the live image's tweeter outputs, so a file or a
// factory record can never leave a tweeter without its high-pass.
void ProtectTweeters();

// The live preset's name while it differs from every stored preset.
inline constexpr std::string_view g_strCustomName = "Custom";
// The last preset name the file commands put into the live image. The change
// poller reads and writes it on the link worker: touched under g_ModelMutex.
extern std::string g_strLastPresetName;
// The serial link's port name.
extern std::string g_strSerialPort;
