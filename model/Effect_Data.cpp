#include "model/Effect_Data.h"

#include <algorithm>
#include <mutex>

#include "image/ModelMutex.h"
#include "image/TextFields.h"
#include "model/RecordField.h"
#include "model/TextFormat.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

std::string Percent(int level) {
    return FormatText("%d%%", level);
}

}  // namespace

CEffect_Data::CEffect_Data() {
    m_eq.InitEffectBands(kBands - 1, kXoverGroup);
}

std::array<CEffect_Data::Param*, 11> CEffect_Data::Params() {
    return {&m_balance, &m_delay,  &m_levelC, &m_levelA, &m_valueA,  &m_time,
            &m_levelD,  &m_valueB, &m_levelB, &m_levelE, &m_preDelay};
}

void CEffect_Data::WriteDeviceImage() {
    const std::optional<NameField> name = EncodeName(m_strName);
    Lock lock(g_ModelMutex);
    const auto rec = EffectRecordOf(g_LiveImage);
    if (name) {
        std::copy(name->begin(), name->end(), rec.begin() + EffectRecord::kName);
    }
    for (const Param* p : Params()) {
        SetByte(rec, p->byte, static_cast<std::uint8_t>(p->value));
    }
    for (int k = 0; k < kBands; ++k) {
        StoreBand(rec, k);
    }
    const auto xover = Field<XoverRecord::kSize>(rec, EffectRecord::kXover);
    GetHPF()->StoreCrossover(xover);
    GetLPF()->StoreCrossover(xover);
}

void CEffect_Data::LoadRecord(std::span<const std::uint8_t> record) {
    if (record.size() != EffectRecord::kSize) {
        return;
    }
    Lock lock(g_ModelMutex);
    m_strName = CharsToString(record.subspan(EffectRecord::kName, EffectRecord::kNameSize));
    for (Param* p : Params()) {
        p->value = record[p->byte];
    }
    const auto xover = Field<XoverRecord::kSize>(record, EffectRecord::kXover);
    GetHPF()->LoadCrossover(xover);
    GetLPF()->LoadCrossover(xover);
    LoadBands(record, kBands);
}

std::string CEffect_Data::FormatBalance() const {
    const int v = m_balance.value;
    if (v <= 99) {
        return FormatText("R_%d%%", 100 - v);
    }
    if (v == 100) {
        return "OFF";
    }
    return v <= 195 ? FormatText("L_%d%%", v - 100) : std::string();
}

std::string CEffect_Data::FormatDelay() const {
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

std::string CEffect_Data::FormatValueA() const {
    return FormatText("%d", m_valueA.value);
}

std::string CEffect_Data::FormatValueB() const {
    return FormatText("%d", m_valueB.value);
}

std::string CEffect_Data::FormatTime() const {
    return FormatText("%0.1fs", m_time.value * 0.1);
}

std::string CEffect_Data::FormatPreDelay() const {
    return FormatText("%dms", m_preDelay.value);
}
