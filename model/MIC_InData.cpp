#include "model/MIC_InData.h"

#include <algorithm>
#include <mutex>

#include "image/ModelMutex.h"
#include "model/RecordField.h"
#include "model/TextFormat.h"
#include "platform/core/Cp936Codec.h"
#include "platform/core/TextTable.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

constexpr std::size_t kMaxNameBytes = MicRecord::kNameSize;

}  // namespace

CMIC_InData::CMIC_InData() {
    m_eq.InitMicBands(kBands - 1, kXoverGroup);
}

void CMIC_InData::SetName(const std::string& name) {
    Lock lock(g_ModelMutex);
    m_strName = name.substr(0, kMaxNameBytes);
}

void CMIC_InData::WriteDeviceImage() {
    const std::optional<NameField> name = EncodeName(m_strName);
    Lock lock(g_ModelMutex);
    const auto rec = MicRecordOf(g_LiveImage);
    for (int k = 0; k < kBands; ++k) {
        StoreBand(rec, k);
    }
    if (name) {
        std::copy(name->begin(), name->end(), rec.begin() + MicRecord::kName);
    }
    SetByte(rec, MicRecord::kLevel, static_cast<std::uint8_t>(m_nLevel));
    SetByte(rec, MicRecord::kPolarity, static_cast<std::uint8_t>(m_nPhase));
    SetByte(rec, MicRecord::kMode, static_cast<std::uint8_t>(m_nMode));
    SetByte(rec, MicRecord::kOn, static_cast<std::uint8_t>(m_nOn));
    SetWord(rec, MicRecord::kDelay, static_cast<std::uint16_t>(m_nDelay));
    SetWord(rec, MicRecord::kGain, static_cast<std::uint16_t>(GetEffectiveGain()));
    const auto xover = Field<XoverRecord::kSize>(rec, MicRecord::kXover);
    GetHPF()->StoreCrossover(xover);
    GetLPF()->StoreCrossover(xover);
    SetWord(rec, MicRecord::kParamWord, static_cast<std::uint16_t>(m_nDynamicsLevel));
    SetByte(rec, MicRecord::kParamByte, static_cast<std::uint8_t>(m_nDynamicsByte1));
    SetByte(rec, MicRecord::kParamByte + 1, static_cast<std::uint8_t>(m_nDynamicsByte2));
    SetByte(rec, MicRecord::kThreshold, static_cast<std::uint8_t>(m_nThreshold));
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
    m_nLevel = record[MicRecord::kLevel];
    m_nPhase = record[MicRecord::kPolarity];
    m_nOn = record[MicRecord::kOn];
    m_nMode = record[MicRecord::kMode];
    m_nDelay = GetWord(record, MicRecord::kDelay);
    m_nGain = GetWord(record, MicRecord::kGain);
    m_nThreshold = record[MicRecord::kThreshold];
    m_nDynamicsLevel = GetWord(record, MicRecord::kParamWord);
    m_nDynamicsByte1 = record[MicRecord::kParamByte];
    m_nDynamicsByte2 = record[MicRecord::kParamByte + 1];
    const auto xover = Field<XoverRecord::kSize>(record, MicRecord::kXover);
    GetHPF()->LoadCrossover(xover);
    GetLPF()->LoadCrossover(xover);
}

std::string CMIC_InData::FormatLevel() const {
    if (g_bChinese) {
        return m_nLevel ? FormatText(" %d级", m_nLevel) : " 关 ";
    }
    return m_nLevel ? FormatText(" %dLevel", m_nLevel) : " OFF ";
}
