/*
 * Holds the operations every channel shares: keeping the response curve and its 0 dB offset in
 * step with the graph's plot, stepping marked crossover filters, moving band records between the
 * band set and a record buffer, and turning parameter codes into display texts. Methods that touch
 * filters or change flags take g_ModelMutex themselves. StoreBand, LoadBands, SetBypassOver and
 * AllBypassedOver take no lock, so their callers hold it.
 */
#include "model/Channel.h"

#include <algorithm>
#include <mutex>

#include "image/ModelMutex.h"
#include "image/TextFields.h"
#include "model/RecordField.h"
#include "model/TextFormat.h"
#include "platform/core/TextTable.h"

void CChannel::LayoutCurve(const GraphRect& plot) {
    std::lock_guard lock(g_ModelMutex);
    m_nPlotHeight = plot.Height();
    m_eq.LayoutCurve(plot);
    // The offset is computed after the height is stored, because DbToY is given that height;
    // kPlotTop moves it into the graph's coordinates.
    m_nCurveOffset = DbToY(0.0, m_nPlotHeight) + kPlotTop;
}

void CChannel::UpdateCurve() {
    std::lock_guard lock(g_ModelMutex);
    m_nCurveOffset = DbToY(0.0, m_nPlotHeight) + kPlotTop;
    m_eq.CalcCurve();
}

void CChannel::UpdateBandCurve(int k) {
    std::lock_guard lock(g_ModelMutex);
    m_nCurveOffset = DbToY(0.0, m_nPlotHeight) + kPlotTop;
    m_eq.CalcBandCurve(k);
}

int CChannel::TakeCrossoverChanged() {
    std::lock_guard lock(g_ModelMutex);
    int taken = 0;
    for (CFilter* f : {GetHPF(), GetLPF()}) {
        // Both crossovers are checked, and each marked one is stepped with 0; a mark on either
        // makes the result 1.
        if (f->IsChanged()) {
            f->StepDeviceFrequency(0);
            taken = 1;
        }
    }
    return taken;
}

void CChannel::StoreBand(std::span<std::uint8_t> record, int k) const {
    // Band k's slot starts at k × 8 bytes (band 2 at byte 16). A negative k, a band past the set,
    // or a slot running past the record's end writes nothing.
    const std::size_t at = static_cast<std::size_t>(k) * BandRecord::kSize;
    if (k < 0 || k >= m_eq.GetCount() || at + BandRecord::kSize > record.size()) {
        return;
    }
    const BandBytes r = m_eq.GetBandRecord(k);
    std::copy(r.begin(), r.end(), record.begin() + static_cast<std::ptrdiff_t>(at));
}

void CChannel::LoadBands(std::span<const std::uint8_t> record, int count) {
    for (int k = 0; k < count; ++k) {
        const std::size_t at = static_cast<std::size_t>(k) * BandRecord::kSize;
        // A record too short for slot k leaves that band as it was.
        if (at + BandRecord::kSize <= record.size()) {
            m_eq.SetBandRecord(Field<BandRecord::kSize>(record, at), k);
        }
    }
}

void CChannel::SetAllChanged(int flag) {
    std::lock_guard lock(g_ModelMutex);
    for (int i = 0; i < m_eq.GetCount(); ++i) {
        m_eq.GetBand(i)->StepDeviceFrequency(flag);
    }
}

void CChannel::SetBypassOver(int count, int on) {
    for (int i = 0; i < count; ++i) {
        if (CFilter* f = m_eq.GetBand(i)) {
            f->SetChannelBypass(on);
        }
    }
}

int CChannel::ReadFlag(const ChangeFlag& flag) {
    std::lock_guard lock(g_ModelMutex);
    return flag;
}

void CChannel::WriteFlag(ChangeFlag& flag, int value) {
    std::lock_guard lock(g_ModelMutex);
    flag = value;
}

int CChannel::AllBypassedOver(int count) const {
    for (int i = 0; i < count; ++i) {
        const CFilter* f = m_eq.GetBand(i);
        if (f && !f->IsBypassed()) {
            return 0;
        }
    }
    return 1;
}

std::optional<CChannel::NameField> CChannel::EncodeName(const std::string& name) {
    NameField field{};
    if (!StringToChars(field, name)) {
        return std::nullopt;
    }
    return field;
}

std::string CChannel::FormatOnText(int on) {
    return on ? "On" : "OFF";
}

std::string CChannel::FormatGateThreshold(int code) {
    // Code 0 means the gate is off; otherwise, for example, code 100 shows as -20.0dBu.
    return code == 0 ? "OFF" : FormatText("%0.1fdBu", code - 120.0);
}

std::string CChannel::FormatGainCode(int code) {
    return FormatText("%0.1fdB", code * 0.1 - 60.0);
}

std::string CChannel::FormatPhaseText(int phase) {
    return std::string(Tr(phase == 0 ? TextPair{"Pol+", "正相"} : TextPair{"Pol-", "反相"}));
}

std::string CChannel::FormatInputDelay(int code) {
    // Below 100 the code counts tenths (55 → 5.5ms); from 100 on it counts whole milliseconds past
    // 10 (105 → 15.0ms).
    return FormatText("%0.1fms", code < 100 ? code * 0.1 : (code - 100) + 10.0);
}

std::string CChannel::FormatDynamicsText(int code) {
    return FormatText("%0.1f", code * 0.1 - 30.0);
}
