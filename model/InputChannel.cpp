/*
 * Implements the setters, changed flags and group writers that every input shares. Each setter
 * takes g_ModelMutex, stores its value and sets its group's flag to g_bDeviceSynced. An edit made
 * before the device is synced therefore clears the flag rather than setting it. Each writer copies
 * the model's values into the channel's record in the live image and, when send is set, returns a
 * group write packet built from the bytes just stored.
 */
#include "model/InputChannel.h"

#include <algorithm>
#include <mutex>

#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/RecordField.h"
#include "wire/FrameEncoders.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

}  // namespace

// The threshold, dynamics and name writes carry these copied group codes, each truncated to 8
// bits. The crossover write uses the layout's group directly.
CInputChannel::CInputChannel(const Layout& layout, int gain)
    : m_layout(layout),
      m_nGain(gain),
      m_nThresholdGroup(static_cast<std::uint8_t>(layout.thresholdGroup)),
      m_nDynamicsGroup(static_cast<std::uint8_t>(layout.dynamicsGroup)),
      m_nNameGroup(static_cast<std::uint8_t>(layout.nameGroup)) {}

void CInputChannel::MarkLevel() {
    // This assigns rather than ORs, so marking while unsynced drops any earlier pending change.
    m_bLevelChanged = g_bDeviceSynced.load();
}

void CInputChannel::MarkDynamics() {
    m_bDynamicsChanged = g_bDeviceSynced.load();
}

void CInputChannel::SetOn(int on) {
    Lock lock(g_ModelMutex);
    m_nOn = on;
    MarkLevel();
}

void CInputChannel::SetPhase(int phase) {
    Lock lock(g_ModelMutex);
    m_nPhase = phase;
    MarkLevel();
}

void CInputChannel::SetDelay(int code) {
    Lock lock(g_ModelMutex);
    m_nDelay = code;
    MarkLevel();
}

void CInputChannel::SetThreshold(int code) {
    Lock lock(g_ModelMutex);
    m_nThreshold = code;
    // Marks only the threshold group, not the level group.
    m_bThresholdChanged = g_bDeviceSynced.load();
}

void CInputChannel::SetDynamicsLevel(int value) {
    Lock lock(g_ModelMutex);
    m_nDynamicsLevel = value;
    MarkDynamics();
}

void CInputChannel::SetDynamicsByte1(int value) {
    Lock lock(g_ModelMutex);
    m_nDynamicsByte1 = value;
    MarkDynamics();
}

void CInputChannel::SetDynamicsByte2(int value) {
    Lock lock(g_ModelMutex);
    m_nDynamicsByte2 = value;
    MarkDynamics();
}

void CInputChannel::SetAllChanged(int flag) {
    Lock lock(g_ModelMutex);
    m_bLevelChanged = flag;
    m_bNameChanged = flag;
    m_bThresholdChanged = flag;
    m_bDynamicsChanged = flag;
    // The four input flags are set first, then the base class handles the rest.
    CChannel::SetAllChanged(flag);
}

void CInputChannel::SetAllBandsBypass(int on) {
    Lock lock(g_ModelMutex);
    // Covers GetBandCount() filters, so the crossovers join in only where the layout counts them
    // as bands.
    SetBypassOver(GetBandCount(), on);
}

int CInputChannel::UpdateAllBypassed() {
    Lock lock(g_ModelMutex);
    m_bAllBypassed = AllBypassedOver(GetBandCount());
    return m_bAllBypassed;
}

std::span<std::uint8_t> CInputChannel::Record() const {
    return RecordOf(g_LiveImage, m_layout.dataType, m_nIndex);
}

std::unique_ptr<CSendData> CInputChannel::Packet(bool send, int group) const {
    // Without send no packet is built. The caller's record write has already happened.
    if (!send) {
        return nullptr;
    }
    return EncodeGroupWrite(m_layout.dataType, m_nIndex, group, GroupOfRecord(Record(), group),
                            false);
}

std::unique_ptr<CSendData> CInputChannel::WriteCrossoverGroup(bool send) {
    Lock lock(g_ModelMutex);
    // Both filters store into the same crossover field of the record, the high-pass first.
    const auto xover = Field<XoverRecord::kSize>(Record(), m_layout.xover);
    GetHPF()->StoreCrossover(xover);
    GetLPF()->StoreCrossover(xover);
    return Packet(send, m_layout.xoverGroup);
}

std::unique_ptr<CSendData> CInputChannel::WriteThresholdGroup(bool send) {
    Lock lock(g_ModelMutex);
    // Only the low 8 bits are stored, and the word and bytes below are truncated the same way.
    SetByte(Record(), m_layout.threshold, static_cast<std::uint8_t>(m_nThreshold));
    return Packet(send, m_nThresholdGroup);
}

std::unique_ptr<CSendData> CInputChannel::WriteDynamicsGroup(bool send) {
    Lock lock(g_ModelMutex);
    const auto rec = Record();
    SetWord(rec, m_layout.paramWord, static_cast<std::uint16_t>(m_nDynamicsLevel));
    SetByte(rec, m_layout.paramByte1, static_cast<std::uint8_t>(m_nDynamicsByte1));
    SetByte(rec, m_layout.paramByte2, static_cast<std::uint8_t>(m_nDynamicsByte2));
    return Packet(send, m_nDynamicsGroup);
}

void CInputChannel::StoreName(std::span<std::uint8_t> record,
                              const std::optional<NameField>& name) const {
    if (name) {
        std::copy(name->begin(), name->end(), record.begin() + m_layout.name);
    }
}

std::unique_ptr<CSendData> CInputChannel::WriteNameGroup(bool send) {
    // The name is encoded before the lock is taken. A nullopt leaves the record's name bytes
    // unchanged, but the packet is still built from them.
    const std::optional<NameField> name = EncodeName(m_strName);
    Lock lock(g_ModelMutex);
    StoreName(Record(), name);
    return Packet(send, m_nNameGroup);
}

std::unique_ptr<CSendData> CInputChannel::WriteBand(int band, int group) {
    Lock lock(g_ModelMutex);
    // A band index at or past the layout's band count stores nothing, yet the packet for group is
    // always built and returned.
    if (band < m_layout.bands) {
        StoreBand(Record(), band);
    }
    return Packet(true, group);
}

void CInputChannel::WriteGroupsAfterLevel() {
    // With send false only the live record changes. Crossover, dynamics and threshold are written
    // in that order.
    WriteCrossoverGroup(false);
    WriteDynamicsGroup(false);
    WriteThresholdGroup(false);
}

// On, phase, mute, threshold, dynamics, the group codes and all changed flags stay as they were.
void CInputChannel::CopyNameGainDelayAndBands(const CInputChannel& other) {
    m_strName = other.m_strName;
    m_nGain = other.m_nGain;
    m_nDelay = other.m_nDelay;
    m_eq.CopyFrom(other.m_eq);
}
