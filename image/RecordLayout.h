#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

// The size of the record a packet's data type (1..4) and channel address; 0
// when either is out of range. The mic and the effect block are channel 0.
constexpr std::size_t RecordSize(int dataType, int channel) {
    switch (dataType) {
        case kDataTypeMic:
            return channel == 0 ? MicRecord::kSize : 0;
        case kDataTypeEffect:
            return channel == 0 ? EffectRecord::kSize : 0;
        case kDataTypeMusic:
            return channel >= 0 && channel < MusicRecord::kCount ? MusicRecord::kSize : 0;
        case kDataTypeOutput:
            return channel >= 0 && channel < OutRecord::kCount ? OutRecord::kSize : 0;
        default:
            return 0;
    }
}

// Presets the device stores besides the live one (slots 1..6).
inline constexpr int kStoredPresets = 6;
