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
#include "wire/FrameEncoders.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr std::size_t kMaxNameBytes = MicRecord::kNameSize;

}  // namespace

CMIC_InData::CMIC_InData() {
    m_eq.InitMicBands(kBands - 1, kXoverGroup);
}

void CMIC_InData::MarkLevel() {
    m_bLevelChanged = g_bDeviceSynced.load();
}

void CMIC_InData::MarkDynamics() {
    m_bDynamicsChanged = g_bDeviceSynced.load();
}

void CMIC_InData::SetName(const std::string& name) {
    Lock lock(g_ModelMutex);
    m_strName = name.substr(0, kMaxNameBytes);
    m_bNameChanged = g_bDeviceSynced.load();
}

void CMIC_InData::SetLevel(int level) {
    Lock lock(g_ModelMutex);
    m_nLevel = level;
    MarkLevel();
}

void CMIC_InData::StoreGain(int code) {
    m_nGain = code;
    m_bMute = code == 0;
}

void CMIC_InData::SetGain(int code) {
    Lock lock(g_ModelMutex);
    StoreGain(code);
    MarkLevel();
}

void CMIC_InData::SetMute(int mute) {
    Lock lock(g_ModelMutex);
    m_bMute = mute;
    MarkLevel();
}

void CMIC_InData::SetDelay(int code) {
    Lock lock(g_ModelMutex);
    m_nDelay = code;
    MarkLevel();
}

void CMIC_InData::SetOn(int on) {
    Lock lock(g_ModelMutex);
    m_nOn = on;
    MarkLevel();
}

void CMIC_InData::SetPhase(int phase) {
    Lock lock(g_ModelMutex);
    m_nPhase = phase;
    MarkLevel();
}

void CMIC_InData::SetMode(int mode) {
    Lock lock(g_ModelMutex);
    m_nMode = mode;
    MarkLevel();
}

void CMIC_InData::SetThreshold(int code) {
    Lock lock(g_ModelMutex);
    m_nThreshold = code;
    m_bThresholdChanged = g_bDeviceSynced.load();
}

void CMIC_InData::SetDynamicsLevel(int value) {
    Lock lock(g_ModelMutex);
    m_nDynamicsLevel = value;
    MarkDynamics();
}

void CMIC_InData::SetDynamicsByte1(int value) {
    Lock lock(g_ModelMutex);
    m_nDynamicsByte1 = value;
    MarkDynamics();
}

void CMIC_InData::SetDynamicsByte2(int value) {
    Lock lock(g_ModelMutex);
    m_nDynamicsByte2 = value;
    MarkDynamics();
}

void CMIC_InData::SetAllChanged(int flag) {
    Lock lock(g_ModelMutex);
    m_bLevelChanged = flag;
    m_bNameChanged = flag;
    m_bThresholdChanged = flag;
    m_bDynamicsChanged = flag;
    CChannel::SetAllChanged(flag);
}

void CMIC_InData::SetAllBandsBypass(int on) {
    Lock lock(g_ModelMutex);
    SetBypassOver(m_eq.GetCount(), on);
}

int CMIC_InData::UpdateAllBypassed() {
    Lock lock(g_ModelMutex);
    m_bAllBypassed = AllBypassedOver(m_eq.GetCount());
    return m_bAllBypassed;
}

std::span<std::uint8_t> CMIC_InData::Record() const {
    return MicRecordOf(g_LiveImage);
}

// The write of group with the bytes a writer has just put into the live
// record. Under g_ModelMutex.
std::unique_ptr<CSendData> CMIC_InData::Packet(bool send, int group) const {
    if (!send) {
        return nullptr;
    }
    return EncodeGroupWrite(kDataTypeMic, m_nIndex, group, GroupOfRecord(Record(), group), false);
}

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

std::unique_ptr<CSendData> CMIC_InData::WriteCrossoverGroup(bool send) {
    Lock lock(g_ModelMutex);
    const auto xover = Field<XoverRecord::kSize>(Record(), MicRecord::kXover);
    GetHPF()->StoreCrossover(xover);
    GetLPF()->StoreCrossover(xover);
    return Packet(send, kXoverGroup);
}

std::unique_ptr<CSendData> CMIC_InData::WriteThresholdGroup(bool send) {
    Lock lock(g_ModelMutex);
    SetByte(Record(), MicRecord::kThreshold, static_cast<std::uint8_t>(m_nThreshold));
    return Packet(send, m_nThresholdGroup);
}

std::unique_ptr<CSendData> CMIC_InData::WriteDynamicsGroup(bool send) {
    Lock lock(g_ModelMutex);
    const auto rec = Record();
    SetWord(rec, MicRecord::kParamWord, static_cast<std::uint16_t>(m_nDynamicsLevel));
    SetByte(rec, MicRecord::kParamByte, static_cast<std::uint8_t>(m_nDynamicsByte1));
    SetByte(rec, MicRecord::kParamByte + 1, static_cast<std::uint8_t>(m_nDynamicsByte2));
    return Packet(send, m_nDynamicsGroup);
}

std::unique_ptr<CSendData> CMIC_InData::WriteNameGroup(bool send) {
    const std::optional<NameField> name = EncodeName(m_strName);
    Lock lock(g_ModelMutex);
    if (name) {
        std::copy(name->begin(), name->end(), Record().begin() + MicRecord::kName);
    }
    return Packet(send, m_nNameGroup);
}

std::unique_ptr<CSendData> CMIC_InData::WriteBand(int band, int group) {
    Lock lock(g_ModelMutex);
    if (band < kBands) {
        StoreBand(Record(), band);
    }
    return Packet(true, group);
}

void CMIC_InData::WriteDeviceImage() {
    const std::optional<NameField> name = EncodeName(m_strName);
    Lock lock(g_ModelMutex);
    const auto rec = Record();
    for (int k = 0; k < kBands; ++k) {
        StoreBand(rec, k);
    }
    if (name) {
        std::copy(name->begin(), name->end(), rec.begin() + MicRecord::kName);
    }
    WriteLevelGroup(false);
    WriteCrossoverGroup(false);
    WriteDynamicsGroup(false);
    WriteThresholdGroup(false);
}

std::unique_ptr<CSendData> CMIC_InData::BuildRecordPacket(int slot) {
    WriteDeviceImage();
    return Make_Block_Packet(slot, kDataTypeMic, m_nIndex, 1, 1);
}

void CMIC_InData::LoadRecord(std::span<const std::uint8_t> record) {
    if (record.size() != MicRecord::kSize) {
        return;
    }
    Lock lock(g_ModelMutex);
    LoadBands(record, kBands);
    // The name field may be full: all 8 bytes count, up to the first zero.
    const auto field = record.subspan(MicRecord::kName, MicRecord::kNameSize);
    const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
    m_strName =
        Cp936Codec::ToUtf8Lossy(std::string_view(reinterpret_cast<const char*>(field.data()),
                                                 static_cast<std::size_t>(end - field.begin())));
    LoadLevelGroup(Field<kGroupSize>(record, MicRecord::kLevel));
    LoadThresholdGroup(Field<kGroupSize>(record, MicRecord::kThreshold));
    LoadDynamicsGroup(Field<kGroupSize>(record, MicRecord::kParamWord));
    LoadCrossoverGroup(Field<XoverRecord::kSize>(record, MicRecord::kXover));
}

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

void CMIC_InData::LoadCrossoverGroup(std::span<const std::uint8_t, XoverRecord::kSize> xover) {
    Lock lock(g_ModelMutex);
    GetHPF()->LoadCrossover(xover);
    GetLPF()->LoadCrossover(xover);
}

void CMIC_InData::LoadThresholdGroup(std::span<const std::uint8_t, kGroupSize> group) {
    Lock lock(g_ModelMutex);
    m_nThreshold = group[0];
}

void CMIC_InData::LoadDynamicsGroup(std::span<const std::uint8_t, kGroupSize> group) {
    Lock lock(g_ModelMutex);
    const std::size_t base = MicRecord::kParamWord;
    m_nDynamicsLevel = GetWord(group, 0);
    m_nDynamicsByte1 = group[MicRecord::kParamByte - base];
    m_nDynamicsByte2 = group[MicRecord::kParamByte + 1 - base];
}

void CMIC_InData::CopyFrom(const CMIC_InData& other) {
    if (&other == this) {
        return;
    }
    Lock lock(g_ModelMutex);
    m_strName = other.m_strName;
    m_nGain = other.m_nGain;
    m_nDelay = other.m_nDelay;
    m_eq.CopyFrom(other.m_eq);
}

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
    ArchiveWord(ar, dynamics);
    for (int* value : {&byte1, &byte2, &allBypassed}) {
        ArchiveInt(ar, *value);
    }
    if (ar.Failed()) {
        return false;
    }
    if (ar.IsLoading()) {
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

std::string CMIC_InData::FormatLevel() const {
    if (g_bChinese) {
        return m_nLevel ? FormatText(" %d级", m_nLevel) : " 关 ";
    }
    return m_nLevel ? FormatText(" %dLevel", m_nLevel) : " OFF ";
}
