#pragma once

#include <array>
#include <string>

// The shared scales of the program: frequency steps, Q per bandwidth code,
// default band frequencies, the response graph's pixel maps and the delay
// steps. Pure data and functions.

inline constexpr int kFreqSteps = 241;      // 1/24 octave from 19.7 Hz to 20 kHz
inline constexpr int kBandwidthCodes = 296;  // 0.05 .. 3.00 octaves
inline constexpr int kMaxDelayStep = 960;    // 20 ms of 1/48 ms steps
inline constexpr int kMinFreqHz = 20;
inline constexpr int kMaxFreqHz = 20000;

// Graph geometry: the plot starts this far into the graph's client area.
inline constexpr int kPlotLeft = 40;
inline constexpr int kPlotTop = 10;

extern const std::array<double, kFreqSteps> g_dFreqTable20k;
extern const std::array<double, kBandwidthCodes> g_dQTable;
extern const std::array<int, 31> g_nIsoBandFreq;
extern const std::array<int, 15> g_nLogGridFreq;
// Duration of one delay step in ms: index 0 for the 96 kHz mode, 1 (in use)
// for 48 kHz.
extern const std::array<double, 2> g_dDelayStepMs;

// Level axis: +12 dB at row 0, -12 dB at row h. Rows and columns are relative
// to the plot area.
int DbToY(double db, int h);
float DbToYf(double db, int h);
// The level of row y, on the 0.1 dB grid, so the 0 dB line gives 0 dB.
double YToDb(int y, int h);
// Frequency axis: three decades from 20 Hz across the plot width w.
int FreqToX(double hz, int w);
float FreqToXf(double hz, int w);
int XToFreq(int x, int w);

// Index 0..240 of the nearest frequency step (a tie goes up).
int FreqToIndex(double hz);
// The first bandwidth code whose Q is q or less; 295 when none is.
int QToIndex(double q);
// The Q of bandwidth code i, for codes 1..294 (asserted; held to the table
// without the check).
double QTableAt(int i);

// The delay step one spin click away (direction +1 or -1), far enough that
// the delay shown in whole centimetres, or inches, changes.
int StepDelayCm(int step, int direction);
int StepDelayInch(int step, int direction);

// A delay of the older 0.021 ms steps (whole milliseconds above step 476):
// "%0.1fms" from 10 ms on, "%0.3fms" below.
std::string FormatLegacyDelay(int step);

// Compressor ratio indexes keep only values ending in 1 or 6 above 11.
int SnapRatioIndex(int index);
int SnapRatioPosition(int index);
