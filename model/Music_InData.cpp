#include "model/Music_InData.h"

#include <algorithm>
#include <mutex>

#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/ArchiveValues.h"
#include "model/PacketBuilders.h"
#include "model/RecordField.h"
#include "platform/core/ByteArchive.h"
#include "wire/FrameEncoders.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

}  // namespace

CMusic_InData::CMusic_InData() {
    m_eq.InitMusicBands(kBands - 1, kXoverGroup);
}

void CMusic_InData::SetIndex(int i) {
    if (i >= 0 && i < MusicRecord::kCount) {
        m_nIndex = i;
    }
}

void CMusic_InData::MarkLevel() {
    m_bLevelChanged = g_bDeviceSynced.load();
}

void CMusic_InData::MarkDynamics() {
    m_bDynamicsChanged = g_bDeviceSynced.load();
}

void CMusic_InData::SetName(const std::string& name) {
    Lock lock(g_ModelMutex);
    m_strName = name;
    m_bNameChanged = g_bDeviceSynced.load();
}

void CMusic_InData::SetOn(int on) {
    Lock lock(g_ModelMutex);
    m_nOn = on;
    MarkLevel();
}

void CMusic_InData::SetPhase(int phase) {
    Lock lock(g_ModelMutex);
    m_nPhase = phase;
    MarkLevel();
}

void CMusic_InData::SetDelay(int code) {
    Lock lock(g_ModelMutex);
    m_nDelay = code;
    MarkLevel();
}

void CMusic_InData::SetDynamicsLevel(int value) {
    Lock lock(g_ModelMutex);
    m_nDynamicsLevel = value;
    MarkDynamics();
}

void CMusic_InData::SetDynamicsByte1(int value) {
    Lock lock(g_ModelMutex);
    m_nDynamicsByte1 = value;
    MarkDynamics();
}

void CMusic_InData::SetDynamicsByte2(int value) {
    Lock lock(g_ModelMutex);
    m_nDynamicsByte2 = value;
    MarkDynamics();
}

void CMusic_InData::SetGain(int code) {
    Lock lock(g_ModelMutex);
    m_nGain = code;
    MarkLevel();
}

void CMusic_InData::SetEqMode(int mode) {
    Lock lock(g_ModelMutex);
    m_nEqMode = mode;
    for (int k = 0; k < kBands; ++k) {
        m_eq.GetBand(k)->SetGeqMode(mode);
    }
    MarkLevel();
}

void CMusic_InData::SetThreshold(int code) {
    Lock lock(g_ModelMutex);
    m_nThreshold = code;
    m_bThresholdChanged = g_bDeviceSynced.load();
}

void CMusic_InData::SetAllChanged(int flag) {
    Lock lock(g_ModelMutex);
    m_bLevelChanged = flag;
    m_bNameChanged = flag;
    m_bThresholdChanged = flag;
    m_bDynamicsChanged = flag;
    CChannel::SetAllChanged(flag);
}

void CMusic_InData::SetAllBandsBypass(int on) {
    Lock lock(g_ModelMutex);
    SetBypassOver(kBands, on);
}

int CMusic_InData::UpdateAllBypassed() {
    Lock lock(g_ModelMutex);
    m_bAllBypassed = AllBypassedOver(kBands);
    return m_bAllBypassed;
}

std::span<std::uint8_t> CMusic_InData::Record() const {
    return MusicRecordOf(g_LiveImage, m_nIndex);
}

// The write of group with the bytes a writer has just put into the live
// record. Under g_ModelMutex.
std::unique_ptr<CSendData> CMusic_InData::Packet(bool send, int group) const {
    if (!send) {
        return nullptr;
    }
    return EncodeGroupWrite(kDataTypeMusic, m_nIndex, group, GroupOfRecord(Record(), group), false);
}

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

std::unique_ptr<CSendData> CMusic_InData::WriteCrossoverGroup(bool send) {
    Lock lock(g_ModelMutex);
    const auto xover = Field<XoverRecord::kSize>(Record(), MusicRecord::kXover);
    GetHPF()->StoreCrossover(xover);
    GetLPF()->StoreCrossover(xover);
    return Packet(send, kXoverGroup);
}

std::unique_ptr<CSendData> CMusic_InData::WriteThresholdGroup(bool send) {
    Lock lock(g_ModelMutex);
    SetByte(Record(), MusicRecord::kGateThreshold, static_cast<std::uint8_t>(m_nThreshold));
    return Packet(send, kThresholdGroup);
}

std::unique_ptr<CSendData> CMusic_InData::WriteDynamicsGroup(bool send) {
    Lock lock(g_ModelMutex);
    const auto rec = Record();
    SetWord(rec, MusicRecord::kParamWord, static_cast<std::uint16_t>(m_nDynamicsLevel));
    SetByte(rec, MusicRecord::kParamByte1, static_cast<std::uint8_t>(m_nDynamicsByte1));
    SetByte(rec, MusicRecord::kParamByte2, static_cast<std::uint8_t>(m_nDynamicsByte2));
    return Packet(send, kDynamicsGroup);
}

std::unique_ptr<CSendData> CMusic_InData::WriteNameGroup(bool send) {
    const std::optional<NameField> name = EncodeName(GetName());
    Lock lock(g_ModelMutex);
    if (name) {
        std::copy(name->begin(), name->end(), Record().begin() + MusicRecord::kName);
    }
    return Packet(send, m_nNameGroup);
}

std::unique_ptr<CSendData> CMusic_InData::WriteBand(int band, int group) {
    Lock lock(g_ModelMutex);
    if (band < kBands) {
        StoreBand(Record(), band);
    }
    return Packet(true, group);
}

void CMusic_InData::WriteDeviceImage() {
    const std::optional<NameField> name = EncodeName(m_strName);
    Lock lock(g_ModelMutex);
    for (int k = 0; k < kBands; ++k) {
        StoreBand(Record(), k);
    }
    if (name) {
        std::copy(name->begin(), name->end(), Record().begin() + MusicRecord::kName);
    }
    WriteLevelGroup(false);
    WriteCrossoverGroup(false);
    WriteDynamicsGroup(false);
    WriteThresholdGroup(false);
}

std::unique_ptr<CSendData> CMusic_InData::BuildRecordPacket(int slot) {
    WriteDeviceImage();
    return Make_Block_Packet(slot, kDataTypeMusic, m_nIndex, 1, 1);
}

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

void CMusic_InData::CopyFrom(const CMusic_InData& other) {
    if (&other == this) {
        return;
    }
    Lock lock(g_ModelMutex);
    m_strName = other.m_strName;
    m_nGain = other.m_nGain;
    m_nDynamicsLevel = other.m_nDynamicsLevel;
    m_nDynamicsByte1 = other.m_nDynamicsByte1;
    m_nDynamicsByte2 = other.m_nDynamicsByte2;
    m_nOn = other.m_nOn;
    m_nPhase = other.m_nPhase;
    m_nDelay = other.m_nDelay;
    m_eq.CopyFrom(other.m_eq);
}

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
