/*
 * Models the microphone input channel on top of CInputChannel, using a Layout that says where each
 * group sits in a MicRecord. Setters change fields under g_ModelMutex and mark the level group.
 * Writers copy fields into this channel's live-image record and can also build the write packet.
 * Loaders read a record back into fields, and Serialize moves the same fields through a
 * ByteArchive. WriteDeviceImage writes the bands, then the name, then the level group, then the
 * remaining groups.
 */
#include "model/MIC_InData.h"

#include <algorithm>
#include <mutex>

#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/ArchiveValues.h"
#include "model/PacketBuilders.h"
#include "model/RecordField.h"
#include "model/TextFormat.h"
#include "platform/core/ByteArchive.h"
#include "platform/core/Cp936Codec.h"
#include "platform/core/TextTable.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Name limit, equal to the record's name field size; SetName and an archive load both cut to it.
constexpr std::size_t kMaxNameBytes = MicRecord::kNameSize;

// Tells the base class where each group lies in a MicRecord. Unlike the music layout, the
// crossovers are bands here. The threshold, dynamics and name codes (11, 12, 13) are fixed, while
// the level group's code lives in m_nLevelGroup and can be changed.
constexpr CInputChannel::Layout kMicLayout{
    .dataType = kDataTypeMic,
    .xover = MicRecord::kXover,
    .threshold = MicRecord::kThreshold,
    .paramWord = MicRecord::kParamWord,
    .paramByte1 = MicRecord::kParamByte,
    .paramByte2 = MicRecord::kParamByte + 1,
    .name = MicRecord::kName,
    .bands = MicRecord::kBands,
    .crossoversAreBands = true,
    .xoverGroup = CMIC_InData::kXoverGroup,
    .thresholdGroup = 11,
    .dynamicsGroup = 12,
    .nameGroup = 13,
};

}  // namespace

CMIC_InData::CMIC_InData() : CInputChannel(kMicLayout, 400) {
    m_eq.InitMicBands(kBands - 1, kXoverGroup);
}

void CMIC_InData::SetName(const std::string& name) {
    Lock lock(g_ModelMutex);
    // Cuts by bytes, so a 12-byte name keeps its first 8. The change is marked only when
    // g_bDeviceSynced is set.
    m_strName = name.substr(0, kMaxNameBytes);
    m_bNameChanged = g_bDeviceSynced.load();
}

void CMIC_InData::SetLevel(int level) {
    Lock lock(g_ModelMutex);
    m_nLevel = level;
    MarkLevel();
}

// Takes no lock, because its callers already hold g_ModelMutex. Gain 0 mutes and any other code
// unmutes: 0 gives mute 1, 250 gives mute 0.
void CMIC_InData::StoreGain(int code) {
    m_nGain = code;
    m_bMute = code == 0;
}

void CMIC_InData::SetGain(int code) {
    Lock lock(g_ModelMutex);
    StoreGain(code);
    MarkLevel();
}

// Sets the mute without touching the gain, so a muted channel can keep a nonzero gain.
void CMIC_InData::SetMute(int mute) {
    Lock lock(g_ModelMutex);
    m_bMute = mute;
    MarkLevel();
}

void CMIC_InData::SetMode(int mode) {
    Lock lock(g_ModelMutex);
    m_nMode = mode;
    MarkLevel();
}

// Each value goes through a uint8 or uint16 cast, which keeps only its low bits (level 300 is
// stored as 44). The gain byte comes from GetEffectiveGain, not straight from m_nGain.
std::unique_ptr<CSendData> CMIC_InData::WriteLevelGroup(bool send) {
    Lock lock(g_ModelMutex);
    const auto rec = Record();
    SetByte(rec, MicRecord::kLevel, static_cast<std::uint8_t>(m_nLevel));
    SetByte(rec, MicRecord::kPolarity, static_cast<std::uint8_t>(m_nPhase));
    SetByte(rec, MicRecord::kMode, static_cast<std::uint8_t>(m_nMode));
    SetByte(rec, MicRecord::kOn, static_cast<std::uint8_t>(m_nOn));
    SetWord(rec, MicRecord::kDelay, static_cast<std::uint16_t>(m_nDelay));
    SetWord(rec, MicRecord::kGain, static_cast<std::uint16_t>(GetEffectiveGain()));
    return Packet(send, m_nLevelGroup);
}

// The name is encoded before the lock is taken. The level group's packet is thrown away, since
// only the image is wanted here.
void CMIC_InData::WriteDeviceImage() {
    const std::optional<NameField> name = EncodeName(m_strName);
    Lock lock(g_ModelMutex);
    const auto rec = Record();
    for (int k = 0; k < kBands; ++k) {
        StoreBand(rec, k);
    }
    StoreName(rec, name);
    WriteLevelGroup(false);
    WriteGroupsAfterLevel();
}

// Make_Block_Packet is called with fromLive 1, so it copies the live record that WriteDeviceImage
// has just refreshed.
std::unique_ptr<CSendData> CMIC_InData::BuildRecordPacket(int slot) {
    WriteDeviceImage();
    return Make_Block_Packet(slot, kDataTypeMic, m_nIndex, 1, 1);
}

// A record of the wrong size is ignored and leaves every field as it was. The per-group loaders
// lock the mutex again, which works because it is recursive.
void CMIC_InData::LoadRecord(std::span<const std::uint8_t> record) {
    if (record.size() != MicRecord::kSize) {
        return;
    }
    Lock lock(g_ModelMutex);
    LoadBands(record, kBands);
    // The name field may be full: all 8 bytes count, up to the first zero.
    const auto field = record.subspan(MicRecord::kName, MicRecord::kNameSize);
    // With no zero byte, all 8 bytes form the name. With bytes 'M','I','C','\0', the name is
    // "MIC".
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    m_strName =
        Cp936Codec::ToUtf8Lossy(std::string_view(reinterpret_cast<const char*>(field.data()),
                                                 static_cast<std::size_t>(end - field.begin())));
    LoadLevelGroup(Field<kGroupSize>(record, MicRecord::kLevel));
    LoadThresholdGroup(Field<kGroupSize>(record, MicRecord::kThreshold));
    LoadDynamicsGroup(Field<kGroupSize>(record, MicRecord::kParamWord));
    LoadCrossoverGroup(Field<XoverRecord::kSize>(record, MicRecord::kXover));
}

// The span starts at kLevel, so each offset is taken relative to it. The gain passes through
// StoreGain, so loading a gain of 0 mutes the channel.
void CMIC_InData::LoadLevelGroup(std::span<const std::uint8_t, kGroupSize> group) {
    Lock lock(g_ModelMutex);
    const std::size_t base = MicRecord::kLevel;
    m_nLevel = group[MicRecord::kLevel - base];
    m_nPhase = group[MicRecord::kPolarity - base];
    m_nOn = group[MicRecord::kOn - base];
    m_nMode = group[MicRecord::kMode - base];
    m_nDelay = GetWord(group, MicRecord::kDelay - base);
    StoreGain(GetWord(group, MicRecord::kGain - base));
}

// Both filters are given the same crossover group bytes.
void CMIC_InData::LoadCrossoverGroup(std::span<const std::uint8_t, XoverRecord::kSize> xover) {
    Lock lock(g_ModelMutex);
    GetHPF()->LoadCrossover(xover);
    GetLPF()->LoadCrossover(xover);
}

void CMIC_InData::LoadThresholdGroup(std::span<const std::uint8_t, kGroupSize> group) {
    Lock lock(g_ModelMutex);
    // Only the group's first byte carries the threshold.
    m_nThreshold = group[0];
}

void CMIC_InData::LoadDynamicsGroup(std::span<const std::uint8_t, kGroupSize> group) {
    Lock lock(g_ModelMutex);
    const std::size_t base = MicRecord::kParamWord;
    m_nDynamicsLevel = GetWord(group, 0);
    m_nDynamicsByte1 = group[MicRecord::kParamByte - base];
    m_nDynamicsByte2 = group[MicRecord::kParamByte + 1 - base];
}

// Copying onto itself does nothing. Level, mode, phase and on are left as they were.
void CMIC_InData::CopyFrom(const CMIC_InData& other) {
    if (&other == this) {
        return;
    }
    Lock lock(g_ModelMutex);
    CopyNameGainDelayAndBands(other);
}

// Fields are copied into locals so the same Archive calls can both store and load, in one fixed
// order. Members change only after the archive succeeds, so a failed load leaves them untouched.
// The band set goes last, and its result is what this returns.
bool CMIC_InData::Serialize(ByteArchive& ar) {
    Lock lock(g_ModelMutex);
    std::string name = m_strName;
    int level = m_nLevel, on = m_nOn, phase = m_nPhase, mode = m_nMode, gain = m_nGain;
    int delay = m_nDelay, threshold = m_nThreshold, dynamics = m_nDynamicsLevel;
    int byte1 = m_nDynamicsByte1, byte2 = m_nDynamicsByte2, allBypassed = m_bAllBypassed;
    ArchiveString(ar, name, kMaxArchivedName);
    for (int* value : {&level, &on, &phase, &mode, &gain, &delay, &threshold}) {
        ArchiveInt(ar, *value);
    }
    // The dynamics value is archived as 16 bits; every other value here is 32 bits.
    ArchiveWord(ar, dynamics);
    for (int* value : {&byte1, &byte2, &allBypassed}) {
        ArchiveInt(ar, *value);
    }
    if (ar.Failed()) {
        return false;
    }
    if (ar.IsLoading()) {
        // The archive allows kMaxArchivedName characters, but the name is cut to 8 bytes here.
        m_strName = name.substr(0, kMaxNameBytes);
        m_nLevel = level;
        m_nOn = on;
        m_nPhase = phase;
        m_nMode = mode;
        StoreGain(gain);
        m_nDelay = delay;
        m_nThreshold = threshold;
        m_nDynamicsLevel = dynamics;
        m_nDynamicsByte1 = byte1;
        m_nDynamicsByte2 = byte2;
        m_bAllBypassed = allBypassed;
    }
    return m_eq.Serialize(ar);
}

// g_bChinese picks the language. Level 0 shows the off text, and level 3 in English gives "
// 3Level".
std::string CMIC_InData::FormatLevel() const {
    if (g_bChinese) {
        return m_nLevel ? FormatText(" %d级", m_nLevel) : " 关 ";
    }
    return m_nLevel ? FormatText(" %dLevel", m_nLevel) : " OFF ";
}
