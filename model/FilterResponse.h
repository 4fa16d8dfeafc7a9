#pragma once

#include <array>

#include "image/Tables.h"

// The magnitude response of one EQ band or crossover filter, as the response
// graph draws it: one level in dB per entry of g_dFreqTable20k. The device
// filters by itself; nothing here reaches it.

// Filter kinds, as the band records carry them.
inline constexpr int kKindPeak = 0;
inline constexpr int kKindLowShelf = 1;
inline constexpr int kKindHighShelf = 2;
inline constexpr int kKindHighPass = 3;
inline constexpr int kKindLowPass = 4;

// Crossover families.
inline constexpr int kFamilyLinkwitzRiley = 0;
inline constexpr int kFamilyButterworth = 1;
inline constexpr int kFamilyBessel = 2;

// Crossover slope index 0..7 is 6..48 dB/oct; this one switches the filter off.
inline constexpr int kSlopeOff = 8;
// A high-pass at the bottom of the range, or a low-pass at its top, is off too.
inline constexpr int kHighPassOffHz = kMinFreqHz;
inline constexpr int kLowPassOffHz = kMaxFreqHz;

// Gains and bandwidths the drawing accepts; a value outside is drawn at the
// nearest bound.
inline constexpr double kMaxGainDb = 20.0;
inline constexpr double kMinBandwidth = 0.05;
inline constexpr double kMaxBandwidth = 3.00;

using FilterResponse = std::array<double, kFreqSteps>;

// Everything the response of a filter depends on.
struct FilterShape {
    int kind = kKindPeak;
    int frequency = 1000;     // the drawn frequency, Hz
    double gain = 0.0;        // dB; EQ bands only
    double bandwidth = 0.65;  // octaves; peaking bands only
    int family = kFamilyLinkwitzRiley;
    int slope = 2;  // crossover slope index, or shelf slope 0 (6 dB/oct) / 1 (12 dB/oct)
    bool bandBypass = false;
    bool channelBypass = false;
    bool crossoverList = false;  // short slope list: 1 = 12, 2 = 24 dB/oct
};

double CalcLog10(double x);

// The response of shape. A bypassed band, a crossover that is off, and a kind,
// family or slope that no table knows are drawn flat. Every value is finite.
void CalcFilterResponse(const FilterShape& shape, FilterResponse& out);

// The crossover table row (0..7 for 6..48 dB/oct) that a slope index draws;
// -1 when none does.
int CrossoverRow(int slope, bool crossoverList);
