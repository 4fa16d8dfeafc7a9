/*
 * Builds and holds one channel's filter list and its summed response curve. Each Init layout
 * appends bands by index from a frequency table and then a high-pass followed by a low-pass, so
 * GetHPF and GetLPF find the crossovers at the last two positions. LayoutCurve must run before the
 * Calc methods. It stores the plot size and fixes the x of every curve point. The Calc methods
 * then set only y, from the per-point sum of every filter's response in dB.
 */
#include "model/KTVEQ.h"

#include <algorithm>
#include <cassert>

// The returned reference stays valid after later appends, because the vector holds unique_ptrs and
// growth moves only the pointers.
CFilter& CKTVEQ::AddBand(int k, int hz) {
    auto& f = *m_filters.emplace_back(std::make_unique<CFilter>());
    f.SetBandNumber(k);
    f.SetFrequency(hz, 1);
    return f;
}

// A crossover's band number is the channel's crossover group, not its position in the list, so
// GetBand must be given the position and not GetBandNumber.
CFilter& CKTVEQ::AddCrossover(int kind, int group, int hz) {
    auto& f = *m_filters.emplace_back(std::make_unique<CFilter>());
    f.SetKind(kind);
    f.SetHasHandles(0);
    f.SetBandNumber(group);
    f.SetFrequency(hz, 0);
    return f;
}

void CKTVEQ::AddMusicCrossovers(int group) {
    // The high-pass is appended before the low-pass, which is the order GetHPF and GetLPF depend
    // on.
    for (int kind : {kKindHighPass, kKindLowPass}) {
        CFilter& f =
            AddCrossover(kind, group, kind == kKindHighPass ? kHighPassOffHz : kLowPassOffHz);
        f.SetCrossoverList(1);
        f.SetSlope(0, 0);
        f.SetFamily(kFamilyBessel, 0);
    }
}

void CKTVEQ::InitOutputBands(int count, int group, int hpDragMode, int hpFrequency) {
    // k runs from 0 to count inclusive, so count 9 gives ten bands, unless the ISO table ends
    // first.
    for (int k = 0; k <= count && k < static_cast<int>(g_nIsoBandFreq.size()); ++k) {
        AddBand(k, g_nIsoBandFreq[k]);
    }
    // The caller picks the high-pass drag mode; the low-pass always gets kDragPlain.
    AddCrossover(kKindHighPass, group, hpFrequency).SetDragMode(hpDragMode);
    AddCrossover(kKindLowPass, group, kLowPassOffHz).SetDragMode(kDragPlain);
}

void CKTVEQ::InitMusicBands(int count, int group) {
    constexpr int kLogBands = static_cast<int>(g_nLogGridFreq.size());
    for (int k = 0; k <= count && k < static_cast<int>(g_nIsoBandFreq.size()); ++k) {
        // Indices below the log grid's size take the grid frequency, and later indices keep their
        // ISO frequency, so band k past the grid sits where it would in the output layout.
        AddBand(k, k < kLogBands ? g_nLogGridFreq[k] : g_nIsoBandFreq[k]);
    }
    AddMusicCrossovers(group);
}

void CKTVEQ::InitMicBands(int count, int group) {
    // Clamping keeps the last index inside g_nLogGridFreq, which is why this loop needs no
    // table-size test.
    count = std::min(count, static_cast<int>(g_nLogGridFreq.size()) - 1);
    for (int k = 0; k <= count; ++k) {
        CFilter& band = AddBand(k, g_nLogGridFreq[k]);
        // With count 0, band 0 is both first and last and becomes a low shelf, because k == 0 is
        // tested first.
        if (k == 0 || k == count) {
            band.SetKind(k == 0 ? kKindLowShelf : kKindHighShelf);
            band.SetSlope(0, 1);
        }
    }
    AddMusicCrossovers(group);
}

void CKTVEQ::InitEffectBands(int count, int group) {
    for (int k = 0; k <= count && k < static_cast<int>(g_nEffectBandFreq.size()); ++k) {
        AddBand(k, g_nEffectBandFreq[k]);
    }
    // Unlike AddMusicCrossovers, the slope is not set here, and both crossovers get the effect
    // drag mode.
    for (int kind : {kKindHighPass, kKindLowPass}) {
        CFilter& f =
            AddCrossover(kind, group, kind == kKindHighPass ? kHighPassOffHz : kLowPassOffHz);
        f.SetCrossoverList(1);
        f.SetFamily(kFamilyBessel, 0);
        f.SetDragMode(kDragEffect);
    }
}

// The range covers the crossovers too, so k can reach GetCount() - 1.
CFilter* CKTVEQ::GetBand(int k) {
    return k >= 0 && k < GetCount() ? m_filters[k].get() : nullptr;
}

const CFilter* CKTVEQ::GetBand(int k) const {
    return k >= 0 && k < GetCount() ? m_filters[k].get() : nullptr;
}

CFilter* CKTVEQ::GetHPF() {
    // Relies on an Init layout having run, so that the second-last filter is the high-pass.
    CFilter* f = GetBand(GetCount() - 2);
    assert(f && f->GetKind() == kKindHighPass);
    return f;
}

CFilter* CKTVEQ::GetLPF() {
    CFilter* f = GetBand(GetCount() - 1);
    assert(f && f->GetKind() == kKindLowPass);
    return f;
}

BandBytes CKTVEQ::GetBandRecord(int k) const {
    const CFilter* f = GetBand(k);
    return f ? f->GetBandRecord() : BandBytes{};
}

void CKTVEQ::SetBandRecord(std::span<const std::uint8_t, BandRecord::kSize> record, int k) {
    if (CFilter* f = GetBand(k)) {
        f->SetBandRecord(record);
    }
}

void CKTVEQ::CopyFrom(const CKTVEQ& other) {
    // Filters are paired by position over the shorter set. The crossovers line up only when both
    // sets have the same length.
    const int n = std::min(GetCount(), other.GetCount());
    for (int i = 0; i < n; ++i) {
        m_filters[i]->CopySettings(*other.m_filters[i]);
    }
}

void CKTVEQ::LayoutCurve(const GraphRect& plot) {
    // The stored size is what the Calc methods later scale the dB values by.
    m_nPlotHeight = plot.Height();
    m_nPlotWidth = plot.Width();
    const PointXs x = ResponsePointXs(m_nPlotWidth);
    for (int i = 0; i < kFreqSteps; ++i) {
        // Until a Calc method runs, both curves lie flat at half the plot height, without the
        // kPlotTop offset that the Calc methods add.
        m_ptCurve[i] = {x[i], m_nPlotHeight / 2};
        m_ptCurveF[i] = {FreqToXf(g_dFreqTable20k[i], m_nPlotWidth) + kPlotLeft,
                         static_cast<float>(m_nPlotHeight / 2)};
    }
    // Every filter gets the same rectangle, so their own curves line up with the sum.
    for (auto& f : m_filters) {
        f->SetPlotRect(plot);
    }
}

void CKTVEQ::SumResponses() {
    // Filter by filter, so each point adds its levels in array order.
    m_dSum.fill(0.0);
    for (const auto& f : m_filters) {
        const FilterResponse& r = f->GetResponse();
        for (int i = 0; i < kFreqSteps; ++i) {
            m_dSum[i] += r[i];
        }
    }
}

// Fills both point arrays from one summation, so Curve and CurveF always show the same sum.
void CKTVEQ::CalcCurve() {
    SumResponses();
    for (int i = 0; i < kFreqSteps; ++i) {
        m_ptCurve[i].y = DbToY(m_dSum[i], m_nPlotHeight) + kPlotTop;
        m_ptCurveF[i].y = DbToYf(m_dSum[i], m_nPlotHeight) + kPlotTop;
    }
}

void CKTVEQ::CalcCurveF() {
    SumResponses();
    for (int i = 0; i < kFreqSteps; ++i) {
        m_ptCurveF[i].y = DbToYf(m_dSum[i], m_nPlotHeight) + kPlotTop;
    }
}

void CKTVEQ::CalcCurveI() {
    SumResponses();
    for (int i = 0; i < kFreqSteps; ++i) {
        m_ptCurve[i].y = DbToY(m_dSum[i], m_nPlotHeight) + kPlotTop;
    }
}

bool CKTVEQ::Serialize(ByteArchive& ar) {
    // A failure leaves the later filters unread or unwritten.
    for (auto& f : m_filters) {
        if (!f->Serialize(ar)) {
            return false;
        }
    }
    return true;
}

// Only the integer points change, so Curve shows this one filter while CurveF and Sum still hold
// the last summed curve.
void CKTVEQ::CalcBandCurve(int k) {
    const CFilter* f = GetBand(k);
    if (!f) {
        return;
    }
    for (int i = 0; i < kFreqSteps; ++i) {
        m_ptCurve[i].y = DbToY(f->GetResponse()[i], m_nPlotHeight) + kPlotTop;
    }
}
