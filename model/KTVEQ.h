#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "model/Filter.h"

class ByteArchive;

// Centre frequencies of the effect block's three bands.
inline constexpr std::array<int, 3> g_nEffectBandFreq = {100, 1000, 10000};

// Drag variants that the layouts give their crossovers.
inline constexpr int kDragEffect = 8;
inline constexpr int kDragPlain = 12;

// One channel's filters: its EQ bands (element k is band k), then its
// high-pass, then its low-pass; and the channel's response curve, the sum in
// dB of all their responses. Every access is made under g_ModelMutex.
class CKTVEQ {
public:
    CKTVEQ() = default;
    CKTVEQ(const CKTVEQ&) = delete;
    CKTVEQ& operator=(const CKTVEQ&) = delete;

    // Layouts; each appends count + 1 bands to an empty set, then the two
    // crossovers, whose band number is the channel's crossover group.
    // Outputs: bands at the ISO frequencies, the high-pass at hpFrequency.
    void InitOutputBands(int count, int group, int hpDragMode, int hpFrequency);
    // Music inputs: bands 0..14 on the logarithmic grid, the rest at the ISO
    // frequencies; Bessel 6 dB/oct crossovers with the short slope list.
    void InitMusicBands(int count, int group);
    // Microphone: bands on the logarithmic grid, the first a low shelf and the
    // last a high shelf; crossovers as the music inputs'.
    void InitMicBands(int count, int group);
    // Effect block: bands at g_nEffectBandFreq; Bessel crossovers, short list.
    void InitEffectBands(int count, int group);
    void DeleteAll() { m_filters.clear(); }

    int GetCount() const { return static_cast<int>(m_filters.size()); }
    // Filter k, or nullptr when k is outside the set.
    CFilter* GetBand(int k);
    const CFilter* GetBand(int k) const;
    // The high-pass and the low-pass (the second last and the last filter).
    CFilter* GetHPF();
    CFilter* GetLPF();

    // The band record of filter k; all zero when k is outside the set. Each
    // call returns a record of its own.
    BandBytes GetBandRecord(int k) const;
    // Loads filter k from a record (nothing stays marked); ignored when k is
    // outside the set.
    void SetBandRecord(std::span<const std::uint8_t, BandRecord::kSize> record, int k);

    // Filter i takes the settings of other's filter i, for the filters both have.
    void CopyFrom(const CKTVEQ& other);

    // Curves, in graph client pixels for the plot rectangle.
    void LayoutCurve(const GraphRect& plot);
    // The summed curve into both the integer and the real points.
    void CalcCurve();
    // The summed curve into the real points only.
    void CalcCurveF();
    // The summed curve into the integer points only.
    void CalcCurveI();
    // Filter k's own response into the integer points.
    void CalcBandCurve(int k);
    const std::array<GraphPoint, kFreqSteps>& Curve() const { return m_ptCurve; }
    const std::array<GraphPointF, kFreqSteps>& CurveF() const { return m_ptCurveF; }
    // The summed response in dB, as the last CalcCurve or CalcCurveF left it.
    const FilterResponse& Sum() const { return m_dSum; }
    int GetPlotHeight() const { return m_nPlotHeight; }

    // Every filter's archive form in order, no count. A load stops at the
    // first filter that does not load; the ones before it keep what they read.
    bool Serialize(ByteArchive& ar);

private:
    CFilter& AddBand(int k, int hz);
    CFilter& AddCrossover(int kind, int group, int hz);
    void AddMusicCrossovers(int group);
    void SumResponses();

    std::vector<std::unique_ptr<CFilter>> m_filters;
    std::array<GraphPoint, kFreqSteps> m_ptCurve{};
    std::array<GraphPointF, kFreqSteps> m_ptCurveF{};
    FilterResponse m_dSum{};
    int m_nPlotHeight = 0;
    int m_nPlotWidth = 0;
};
