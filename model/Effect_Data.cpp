/*
 * Holds the effect block's values and moves them between the model, the live image and archives.
 * Setters store a value and, under g_ModelMutex, set their group's change flag from
 * g_bDeviceSynced. The Write* group writers copy values into the effect record of g_LiveImage and,
 * when asked, build the packet for that group. WriteDeviceImage writes the whole block, LoadRecord
 * reads it back without marking anything, and Serialize exchanges a fixed field order with an
 * archive.
 */
#include "model/Effect_Data.h"

#include <algorithm>
#include <mutex>

#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/TextFields.h"
#include "model/ArchiveValues.h"
#include "model/PacketBuilders.h"
#include "model/RecordField.h"
#include "model/TextFormat.h"
#include "platform/core/ByteArchive.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

std::string Percent(int level) {
    return FormatText("%d%%", level);
}

}  // namespace

CEffect_Data::CEffect_Data() {
    m_eq.InitEffectBands(kBands - 1, kXoverGroup);
}

// Each parameter carries its own record byte, so the order of this list changes nothing that is
// stored or loaded.
std::array<CEffect_Data::Param*, 11> CEffect_Data::Params() {
    return {&m_balance, &m_delay,  &m_levelC, &m_levelA, &m_valueA,  &m_time,
            &m_levelD,  &m_valueB, &m_levelB, &m_levelE, &m_preDelay};
}

void CEffect_Data::SetName(const std::string& name) {
    Lock lock(g_ModelMutex);
    m_strName = name;
    m_bNameChanged = g_bDeviceSynced.load();
}

void CEffect_Data::SetParam(Param& param, ChangeFlag& group, int value) {
    Lock lock(g_ModelMutex);
    param.value = value;
    // The mark takes the current sync state, so an edit made while the device is not synced leaves
    // nothing pending. A non-zero mark also advances ChangeFlag's epoch.
    group = g_bDeviceSynced.load();
}

void CEffect_Data::SetBalance(int value) {
    SetParam(m_balance, m_bChangedA, value);
}

void CEffect_Data::SetDelay(int value) {
    SetParam(m_delay, m_bChangedA, value);
}

void CEffect_Data::SetLevelC(int value) {
    SetParam(m_levelC, m_bChangedA, value);
}

void CEffect_Data::SetLevelA(int value) {
    SetParam(m_levelA, m_bChangedA, value);
}

void CEffect_Data::SetValueA(int value) {
    SetParam(m_valueA, m_bChangedA, value);
}

void CEffect_Data::SetTime(int value) {
    SetParam(m_time, m_bChangedB, value);
}

void CEffect_Data::SetLevelD(int value) {
    SetParam(m_levelD, m_bChangedB, value);
}

void CEffect_Data::SetValueB(int value) {
    SetParam(m_valueB, m_bChangedB, value);
}

void CEffect_Data::SetLevelB(int value) {
    SetParam(m_levelB, m_bChangedB, value);
}

void CEffect_Data::SetLevelE(int value) {
    SetParam(m_levelE, m_bChangedB, value);
}

void CEffect_Data::SetPreDelay(int value) {
    SetParam(m_preDelay, m_bChangedB, value);
}

void CEffect_Data::SetAllChanged(int flag) {
    Lock lock(g_ModelMutex);
    m_bNameChanged = flag;
    m_bChangedA = flag;
    m_bChangedB = flag;
    CChannel::SetAllChanged(flag);
}

void CEffect_Data::SetAllBandsBypass(int on) {
    Lock lock(g_ModelMutex);
    SetBypassOver(m_eq.GetCount(), on);
}

int CEffect_Data::UpdateAllBypassed() {
    Lock lock(g_ModelMutex);
    m_bAllBypassed = AllBypassedOver(m_eq.GetCount());
    return m_bAllBypassed;
}

void CEffect_Data::StoreParams(std::span<Param* const> params) {
    const auto rec = EffectRecordOf(g_LiveImage);
    for (const Param* p : params) {
        // Only the low 8 bits are stored; a value of 300 lands as 44.
        SetByte(rec, p->byte, static_cast<std::uint8_t>(p->value));
    }
}

std::unique_ptr<CSendData> CEffect_Data::WriteNameGroup(bool send) {
    // The name is encoded before the lock is taken. If it does not fit, its bytes in the record
    // stay as they were, but the packet is still built when send is set.
    const std::optional<NameField> name = EncodeName(m_strName);
    Lock lock(g_ModelMutex);
    if (name) {
        std::copy(name->begin(), name->end(),
                  EffectRecordOf(g_LiveImage).begin() + EffectRecord::kName);
    }
    return send ? Make_Param_Packet(kDataTypeEffect, m_nIndex, m_nNameGroup) : nullptr;
}

std::unique_ptr<CSendData> CEffect_Data::WriteParamsA(bool send) {
    Lock lock(g_ModelMutex);
    const std::array<Param*, 5> group = {&m_balance, &m_delay, &m_levelC, &m_levelA, &m_valueA};
    StoreParams(group);
    return send ? Make_Param_Packet(kDataTypeEffect, m_nIndex, m_nGroupA) : nullptr;
}

std::unique_ptr<CSendData> CEffect_Data::WriteParamsB(bool send) {
    Lock lock(g_ModelMutex);
    const std::array<Param*, 6> group = {&m_time,   &m_levelD, &m_valueB,
                                         &m_levelB, &m_levelE, &m_preDelay};
    StoreParams(group);
    return send ? Make_Param_Packet(kDataTypeEffect, m_nIndex, m_nGroupB) : nullptr;
}

std::unique_ptr<CSendData> CEffect_Data::WriteCrossoverGroup(bool send) {
    Lock lock(g_ModelMutex);
    const auto xover = Field<XoverRecord::kSize>(EffectRecordOf(g_LiveImage), EffectRecord::kXover);
    GetHPF()->StoreCrossover(xover);
    GetLPF()->StoreCrossover(xover);
    return send ? Make_Param_Packet(kDataTypeEffect, m_nIndex, kXoverGroup) : nullptr;
}

std::unique_ptr<CSendData> CEffect_Data::WriteBand(int band, int group) {
    Lock lock(g_ModelMutex);
    // A band index from kBands on writes no record bytes, but the packet for group is still
    // returned.
    if (band < kBands) {
        StoreBand(EffectRecordOf(g_LiveImage), band);
    }
    return Make_Param_Packet(kDataTypeEffect, m_nIndex, group);
}

std::unique_ptr<CSendData> CEffect_Data::BuildRecordPacket(int slot) {
    // The record is refreshed before the block packet for slot is made.
    WriteDeviceImage();
    return Make_Block_Packet(slot, kDataTypeEffect, m_nIndex, 1, 1);
}

void CEffect_Data::WriteDeviceImage() {
    const std::optional<NameField> name = EncodeName(m_strName);
    Lock lock(g_ModelMutex);
    const auto rec = EffectRecordOf(g_LiveImage);
    if (name) {
        std::copy(name->begin(), name->end(), rec.begin() + EffectRecord::kName);
    }
    // Params() covers all eleven parameters, those of both groups.
    StoreParams(Params());
    for (int k = 0; k < kBands; ++k) {
        StoreBand(rec, k);
    }
    // With send false, this call only writes the crossover bytes and returns nullptr.
    WriteCrossoverGroup(false);
}

void CEffect_Data::LoadRecord(std::span<const std::uint8_t> record) {
    // A record of any other size is ignored whole, and the block keeps its values.
    if (record.size() != EffectRecord::kSize) {
        return;
    }
    Lock lock(g_ModelMutex);
    m_strName = CharsToString(record.subspan(EffectRecord::kName, EffectRecord::kNameSize));
    for (Param* p : Params()) {
        // Each parameter loads from its own byte; balance, for example, comes from byte 128.
        p->value = record[p->byte];
    }
    const auto xover = Field<XoverRecord::kSize>(record, EffectRecord::kXover);
    GetHPF()->LoadCrossover(xover);
    GetLPF()->LoadCrossover(xover);
    LoadBands(record, kBands);
}

std::string CEffect_Data::FormatBalance() const {
    const int v = m_balance.value;
    // Values 0..99 show the right share 100 - v (20 → R_80%). 100 shows OFF, 101..195 show the
    // left share v - 100 (150 → L_50%), and anything above 195 gives an empty text.
    if (v <= 99) {
        return FormatText("R_%d%%", 100 - v);
    }
    if (v == 100) {
        return "OFF";
    }
    return v <= 195 ? FormatText("L_%d%%", v - 100) : std::string();
}

std::string CEffect_Data::FormatDelay() const {
    // Each step is 2 ms, so the default of 84 shows as 168ms.
    return FormatText("%dms", 2 * m_delay.value);
}

std::string CEffect_Data::FormatLevelA() const {
    return Percent(m_levelA.value);
}

std::string CEffect_Data::FormatLevelB() const {
    return Percent(m_levelB.value);
}

std::string CEffect_Data::FormatLevelC() const {
    return Percent(m_levelC.value);
}

std::string CEffect_Data::FormatLevelD() const {
    return Percent(m_levelD.value);
}

std::string CEffect_Data::FormatLevelE() const {
    return Percent(m_levelE.value);
}

std::string CEffect_Data::FormatValueA() const {
    return FormatText("%d", m_valueA.value);
}

std::string CEffect_Data::FormatValueB() const {
    return FormatText("%d", m_valueB.value);
}

std::string CEffect_Data::FormatTime() const {
    // The value counts tenths of a second: the default 18 shows as 1.8s.
    return FormatText("%0.1fs", m_time.value * 0.1);
}

std::string CEffect_Data::FormatPreDelay() const {
    return FormatText("%dms", m_preDelay.value);
}

bool CEffect_Data::Serialize(ByteArchive& ar) {
    Lock lock(g_ModelMutex);
    // Values go through copies, so a load that fails leaves the block unchanged. They are copied
    // back only after the archive reports no failure.
    std::string name = m_strName;
    // Level E is not in this list, so it is neither stored nor loaded.
    const std::array<Param*, 10> archived = {&m_balance, &m_delay,   &m_levelC, &m_levelA,
                                             &m_valueA,  &m_time,    &m_levelD, &m_valueB,
                                             &m_levelB,  &m_preDelay};
    std::array<int, 10> values{};
    for (std::size_t i = 0; i < archived.size(); ++i) {
        values[i] = archived[i]->value;
    }
    int allBypassed = m_bAllBypassed;
    ArchiveString(ar, name, kMaxArchivedName);
    for (int& value : values) {
        ArchiveInt(ar, value);
    }
    ArchiveInt(ar, allBypassed);
    if (ar.Failed()) {
        return false;
    }
    if (ar.IsLoading()) {
        m_strName = std::move(name);
        for (std::size_t i = 0; i < archived.size(); ++i) {
            archived[i]->value = values[i];
        }
        m_bAllBypassed = allBypassed;
    }
    // The band set follows the block's own fields in the same archive, and its result is the
    // method's result.
    return m_eq.Serialize(ar);
}
