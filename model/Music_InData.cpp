/*
 * Models one music input on top of CInputChannel, with fixed group codes 31 to 35 given to the
 * base through its Layout. Setters update fields under g_ModelMutex and mark groups. The writers
 * copy fields into the live record and can build a packet. LoadRecord reads each field straight
 * from its record offset, and Serialize carries fields through a ByteArchive. The EQ mode is
 * copied into every band whenever it is set or loaded.
 */
#include "model/Music_InData.h"

#include <mutex>

#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/ArchiveValues.h"
#include "model/PacketBuilders.h"
#include "model/RecordField.h"
#include "platform/core/ByteArchive.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Crossovers are not counted as bands here, and every group code comes from the class constants.
constexpr CInputChannel::Layout kMusicLayout{
    .dataType = kDataTypeMusic,
    .xover = MusicRecord::kXover,
    .threshold = MusicRecord::kGateThreshold,
    .paramWord = MusicRecord::kParamWord,
    .paramByte1 = MusicRecord::kParamByte1,
    .paramByte2 = MusicRecord::kParamByte2,
    .name = MusicRecord::kName,
    .bands = MusicRecord::kBands,
    .crossoversAreBands = false,
    .xoverGroup = CMusic_InData::kXoverGroup,
    .thresholdGroup = CMusic_InData::kThresholdGroup,
    .dynamicsGroup = CMusic_InData::kDynamicsGroup,
    .nameGroup = CMusic_InData::kNameGroup,
};

}  // namespace

CMusic_InData::CMusic_InData() : CInputChannel(kMusicLayout, 600) {
    m_eq.InitMusicBands(kBands - 1, kXoverGroup);
}

// Only 0 to MusicRecord::kCount−1 is taken; any other index keeps the current one.
void CMusic_InData::SetIndex(int i) {
    if (i >= 0 && i < MusicRecord::kCount) {
        m_nIndex = i;
    }
}

// Unlike the mic, the name is stored here without being shortened.
void CMusic_InData::SetName(const std::string& name) {
    Lock lock(g_ModelMutex);
    m_strName = name;
    m_bNameChanged = g_bDeviceSynced.load();
}

void CMusic_InData::SetGain(int code) {
    Lock lock(g_ModelMutex);
    // Unlike the mic, setting the gain leaves the mute as it is.
    m_nGain = code;
    MarkLevel();
}

// Every band receives the new mode, so each band's GEQ flag matches the channel.
void CMusic_InData::SetEqMode(int mode) {
    Lock lock(g_ModelMutex);
    m_nEqMode = mode;
    for (int k = 0; k < kBands; ++k) {
        m_eq.GetBand(k)->SetGeqMode(mode);
    }
    MarkLevel();
}

// The music record has no level byte. The packet always carries group code kLevelGroup.
std::unique_ptr<CSendData> CMusic_InData::WriteLevelGroup(bool send) {
    Lock lock(g_ModelMutex);
    const auto rec = Record();
    SetByte(rec, MusicRecord::kPolarity, static_cast<std::uint8_t>(m_nPhase));
    SetByte(rec, MusicRecord::kEqMode, static_cast<std::uint8_t>(m_nEqMode));
    SetByte(rec, MusicRecord::kOn, static_cast<std::uint8_t>(m_nOn));
    SetWord(rec, MusicRecord::kDelay, static_cast<std::uint16_t>(m_nDelay));
    SetWord(rec, MusicRecord::kGain, static_cast<std::uint16_t>(GetEffectiveGain()));
    return Packet(send, kLevelGroup);
}

void CMusic_InData::WriteDeviceImage() {
    const std::optional<NameField> name = EncodeName(m_strName);
    Lock lock(g_ModelMutex);
    for (int k = 0; k < kBands; ++k) {
        // Record() is fetched again on each pass.
        StoreBand(Record(), k);
    }
    StoreName(Record(), name);
    WriteLevelGroup(false);
    WriteGroupsAfterLevel();
}

std::unique_ptr<CSendData> CMusic_InData::BuildRecordPacket(int slot) {
    WriteDeviceImage();
    return Make_Block_Packet(slot, kDataTypeMusic, m_nIndex, 1, 1);
}

// Reads fields directly instead of through group loaders. The name is not read, and the mute is
// not updated from the loaded gain.
void CMusic_InData::LoadRecord(std::span<const std::uint8_t> record) {
    if (record.size() != MusicRecord::kSize) {
        return;
    }
    Lock lock(g_ModelMutex);
    LoadBands(record, kBands);
    m_nOn = record[MusicRecord::kOn];
    m_nPhase = record[MusicRecord::kPolarity];
    m_nGain = GetWord(record, MusicRecord::kGain);
    m_nDelay = GetWord(record, MusicRecord::kDelay);
    m_nEqMode = record[MusicRecord::kEqMode];
    // The bands take the loaded EQ mode so their GEQ flags match it.
    for (int k = 0; k < kBands; ++k) {
        m_eq.GetBand(k)->SetGeqMode(m_nEqMode);
    }
    const auto xover = Field<XoverRecord::kSize>(record, MusicRecord::kXover);
    GetHPF()->LoadCrossover(xover);
    GetLPF()->LoadCrossover(xover);
    m_nThreshold = record[MusicRecord::kGateThreshold];
    m_nDynamicsLevel = GetWord(record, MusicRecord::kParamWord);
    m_nDynamicsByte1 = record[MusicRecord::kParamByte1];
    m_nDynamicsByte2 = record[MusicRecord::kParamByte2];
}

// Copying onto itself does nothing. The dynamics, on and phase fields are copied in addition to
// the base helper's fields.
void CMusic_InData::CopyFrom(const CMusic_InData& other) {
    if (&other == this) {
        return;
    }
    Lock lock(g_ModelMutex);
    CopyNameGainDelayAndBands(other);
    m_nDynamicsLevel = other.m_nDynamicsLevel;
    m_nDynamicsByte1 = other.m_nDynamicsByte1;
    m_nDynamicsByte2 = other.m_nDynamicsByte2;
    m_nOn = other.m_nOn;
    m_nPhase = other.m_nPhase;
}

// Values are copied to locals so one fixed order works for both storing and loading. Members
// change only after the archive succeeds, and a loaded gain of 0 sets the mute.
bool CMusic_InData::Serialize(ByteArchive& ar) {
    Lock lock(g_ModelMutex);
    std::string name = m_strName;
    int on = m_nOn, phase = m_nPhase, gain = m_nGain, delay = m_nDelay;
    int threshold = m_nThreshold, level = m_nDynamicsLevel;
    int byte1 = m_nDynamicsByte1, byte2 = m_nDynamicsByte2;
    ArchiveString(ar, name, kMaxArchivedName);
    for (int* value : {&on, &phase, &gain, &delay, &threshold, &level, &byte1, &byte2}) {
        ArchiveInt(ar, *value);
    }
    if (ar.Failed()) {
        return false;
    }
    if (ar.IsLoading()) {
        m_strName = std::move(name);
        m_nOn = on;
        m_nPhase = phase;
        m_nGain = gain;
        m_nDelay = delay;
        m_nThreshold = threshold;
        m_nDynamicsLevel = level;
        m_nDynamicsByte1 = byte1;
        m_nDynamicsByte2 = byte2;
        m_bMute = gain == 0;
    }
    return m_eq.Serialize(ar);
}
