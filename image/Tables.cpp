/*
 * Supplies the numeric scales the rest of the program shares and the conversions between them.
 * Frequencies come from a fixed 241-step table, and bandwidth codes map to Q through a table built
 * once at start-up. The graph helpers turn dB and Hz into plot rows and columns and back, holding
 * bad input to a range first so no conversion to int overflows. The delay helpers move a delay
 * step until the distance shown in whole centimetres or inches changes, using one shared walk that
 * prints each candidate the way the edits do.
 */
#include "image/Tables.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <cstdlib>

const std::array<double, kFreqSteps> g_dFreqTable20k = {
    19.7,  20.3,  20.9,  21.5,  22.1,  22.7,  23.4,  24.1,  24.8,  25.5,  26.3,  27.0,
    27.8,  28.7,  29.5,  30.4,  31.3,  32.2,  33.1,  34.1,  35.1,  36.1,  37.2,  38.3,
    39.4,  40.5,  41.7,  42.9,  44.2,  45.5,  46.8,  48.2,  49.6,  51.1,  52.6,  54.1,
    55.7,  57.3,  59.0,  60.7,  62.5,  64.3,  66.2,  68.2,  70.2,  72.2,  74.3,  76.5,
    78.7,  81.1,  83.4,  85.9,  88.4,  91.0,  93.6,  96.4,  99.2,  102,   105,   108,
    111,   115,   118,   121,   125,   129,   132,   136,   140,   144,   149,   153,
    158,   162,   167,   172,   179,   182,   187,   193,   198,   204,   210,   216,
    223,   229,   236,   243,   250,   257,   265,   273,   281,   289,   297,   306,
    315,   324,   334,   344,   354,   364,   375,   386,   397,   409,   420,   433,
    445,   459,   472,   486,   500,   515,   530,   545,   561,   578,   595,   612,
    630,   648,   667,   687,   707,   728,   749,   771,   794,   817,   841,   866,
    891,   917,   944,   972,   1000,  1030,  1060,  1090,  1123,  1155,  1190,  1224,
    1260,  1297,  1335,  1374,  1414,  1456,  1498,  1542,  1587,  1634,  1682,  1731,
    1782,  1834,  1888,  1943,  2000,  2059,  2119,  2181,  2245,  2311,  2378,  2448,
    2520,  2594,  2670,  2748,  2828,  2911,  2997,  3084,  3175,  3268,  3364,  3462,
    3564,  3668,  3776,  3886,  4000,  4117,  4238,  4362,  4490,  4621,  4757,  4896,
    5000,  5187,  5339,  5496,  5657,  5823,  5993,  6169,  6350,  6536,  6727,  6924,
    7127,  7336,  7551,  7772,  8000,  8234,  8476,  8724,  8980,  9243,  9514,  9792,
    10079, 10374, 10679, 10992, 11314, 11645, 11987, 12338, 12699, 13071, 13454, 13849,
    14254, 14672, 15102, 15545, 16000, 16469, 16951, 17448, 17959, 18486, 19027, 19585,
    20000};

namespace {

// Q of a bandwidth of N octaves, sqrt(2^N) / (2^N - 1), to three decimals.
std::array<double, kBandwidthCodes> MakeQTable() {
    std::array<double, kBandwidthCodes> q{};
    for (int c = 0; c < kBandwidthCodes; ++c) {
        // Code c stands for 0.05 + 0.01 c octaves: code 95 gives p = 2 and Q = 1.414, and code 195
        // gives p = 4 and Q = 2 / 3 = 0.667, so Q falls as the code rises.
        const double p = std::pow(2.0, 0.05 + 0.01 * c);
        q[c] = std::round(std::sqrt(p) / (p - 1.0) * 1000.0) / 1000.0;
    }
    return q;
}

// Keeps values finite and within what an int conversion can take.
double Finite(double v, double lo, double hi, double fallback) {
    // NaN becomes fallback, +infinity becomes hi and -infinity becomes lo; finite values are
    // clamped to lo..hi.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : (std::isnan(v) ? fallback : (v < 0 ? lo : hi));
}

// The graph level range that can reach a pixel row safely.
constexpr double kDbLimit = 1000.0;

double SafeHz(double hz) { return Finite(hz, 1.0, 1.0e6, 1.0); }

// Holds a plot width below 3 at 1, so the column maps never divide by zero.
int Third(int w) { return std::max(1, w / 3); }

// A number printed with "%0.0f" and read back, as the delay edits show it.
double Printed(double value) {
    char text[64];
    // Rounding through the same %0.0f text the edits show makes each distance compare exactly with
    // the number the user sees.
    std::snprintf(text, sizeof text, "%0.0f", value);
    return std::strtod(text, nullptr);
}

// Steps at or beyond 960 read as exactly 20 ms.
double DelayMs(int step) { return step >= kMaxDelayStep ? 20.0 : step * (1.0 / 48); }

int MsToStep(double ms) {
    if (ms >= 20.0) {
        return kMaxDelayStep;
    }
    // Rounds to the nearest step: 0.0625 ms is 3.0 steps, plus 0.5, truncated to 3.
    return std::clamp(static_cast<int>(ms / (1.0 / 48) + 0.5), 0, kMaxDelayStep);
}

// Walks from step in direction until distance(s) differs from distance(step)
// by a whole unit, or a bound is hit. Returns the last step examined before
// any bound, its ms and its printed distance.
struct Walk {
    int step;
    double ms;
    double distance;
    bool atBound;
};

template <typename Distance>
Walk WalkDelay(int step, int direction, Distance distance) {
    const double current = distance(step);
    int s = step + direction;
    Walk w{};
    for (;;) {
        // The record comes before the bound check, so when a bound stops the walk, w still holds
        // the step examined last, not the one past it.
        w = {s, DelayMs(s), distance(s), false};
        const double change = w.distance - current;
        // Only a change of a whole printed unit in the walk's own direction ends it.
        if (direction > 0 ? change >= 1 : change <= -1) {
            return w;
        }
        s += direction;
        if (s >= kMaxDelayStep || s < 0) {
            w.atBound = true;
            return w;
        }
    }
}

int SnapRatio(int i) {
    if (i > 11 && (i - 1) % 10 != 0 && (i - 1) % 10 != 5) {
        // 23 becomes 26 and 30 becomes 36, while 21 and 26 stay as they are.
        i = (i / 10) * 10 + 6;
    }
    // Indexes of 192 and up, snapped or not, end at 191: 195 snaps to 196 and then becomes 191.
    return i >= 192 ? 191 : i;
}

}  // namespace

const std::array<double, kBandwidthCodes> g_dQTable = MakeQTable();

const std::array<int, 31> g_nIsoBandFreq = {20,   25,   32,   40,    50,    63,    80,   100,
                                            125,  160,  200,  250,   315,   400,   500,  630,
                                            800,  1000, 1250, 1600,  2000,  2500,  3150, 4000,
                                            5000, 6300, 8000, 10000, 12500, 16000, 20000};

const std::array<int, 15> g_nLogGridFreq = {20,   32,   53,   87,   143,   235,   386,  632,
                                            1035, 1696, 2778, 4551, 7455, 12210, 20000};

const std::array<double, 2> g_dDelayStepMs = {1.0 / 96, 1.0 / 48};

int DbToY(double db, int h) {
    const double d = Finite(db, -kDbLimit, kDbLimit, 0.0);
    // With h = 240, +12 dB gives row 0, 0 dB gives row 120 and -12 dB gives row 240.
    return static_cast<int>(h / 24.0 * (12.0 - d) + 0.5);
}

float DbToYf(double db, int h) {
    const double d = Finite(db, -kDbLimit, kDbLimit, 0.0);
    return static_cast<float>(h / 24.0 * (12.0 - d));
}

double YToDb(int y, int h) {
    const double v = 12.0 - y * 24.0 / std::max(1, h);
    // For y = 120 and h = 240 the level comes out exactly 0.
    return std::round(v * 10.0) / 10.0 + 0.0;  // + 0.0 turns -0 into 0
}

int FreqToX(double hz, int w) {
    // With w = 300 each decade spans 100 columns: 200 Hz lands at column 100 and 20 kHz at column
    // 300.
    return static_cast<int>(std::log10(SafeHz(hz) / 20.0) * Third(w));
}

float FreqToXf(double hz, int w) {
    return static_cast<float>(std::log10(SafeHz(hz) / 20.0) * Third(w));
}

int XToFreq(int x, int w) {
    const double f = 20.0 * std::pow(10.0, static_cast<double>(x) / Third(w));
    // The result stays within 20..20000 Hz for any column, including columns left of the plot.
    return static_cast<int>(std::clamp(f, 20.0, 20000.0));
}

int FreqToIndex(double hz) {
    for (int i = 0; i < kFreqSteps; ++i) {
        if (g_dFreqTable20k[i] >= hz) {
            if (i == 0) {
                return 0;
            }
            const double below = hz - g_dFreqTable20k[i - 1];
            const double above = g_dFreqTable20k[i] - hz;
            // 21.0 Hz first meets 21.5 at index 3; it is 0.1 from 20.9 and 0.5 from 21.5, so index
            // 2 is returned.
            return below < above ? i - 1 : i;
        }
    }
    // Anything above 20 kHz takes the last step.
    return kFreqSteps - 1;
}

int QToIndex(double q) {
    for (int c = 0; c < kBandwidthCodes; ++c) {
        // The table falls as the code rises, so this is the first code at or under q: q = 1.0
        // gives 134 (0.999), since code 133 holds 1.007.
        if (g_dQTable[c] <= q) {
            return c;
        }
    }
    return kBandwidthCodes - 1;
}

int StepDelayCm(int step, int direction) {
    step = std::clamp(step, 0, kMaxDelayStep);
    // A click against a bound, or no direction at all, leaves the step unchanged.
    if ((direction > 0 && step == kMaxDelayStep) || (direction < 0 && step == 0) || direction == 0) {
        return step;
    }
    // 346 m/s gives 34.6 cm per ms, about 0.72 cm per step. From step 1 the walk passes step 2
    // (1.44, shown as 1 cm) and stops at step 3 (2.16, shown as 2 cm).
    auto cm = [](int s) { return Printed(346.0 / 1000.0 * DelayMs(s) * 100.0); };
    return MsToStep(WalkDelay(step, direction, cm).ms);
}

int StepDelayInch(int step, int direction) {
    step = std::clamp(step, 0, kMaxDelayStep);
    if ((direction > 0 && step == kMaxDelayStep) || (direction < 0 && step == 0) || direction == 0) {
        return step;
    }
    auto inch = [](int s) {
        // At the 20 ms step the distance uses 346.4 m/s, the speed that the conversion back below
        // also uses.
        const double speed = s >= kMaxDelayStep ? 346.4 : 346.0;
        return Printed(speed / 1000.0 * DelayMs(s) * 3.2808 * 12.0);
    };
    const Walk w = WalkDelay(step, direction, inch);
    if (!w.atBound && w.step > 0 && w.step < kMaxDelayStep) {
        const double metres = w.distance / 39.3696;
        // The printed inch count is turned back into a step at 346.4 m/s, so the result can differ
        // from w.step. From step 0 the walk stops at step 2, shown as 1 inch, and 1 / 39.3696 m
        // gives 0.0733 ms, which rounds to step 4.
        return MsToStep(metres * 1000.0 / 346.4);
    }
    // At a bound, or when the walk ends on the first or last step, the walked step's own time is
    // used.
    return MsToStep(w.ms);
}

int SnapRatioIndex(int index) { return SnapRatio(index); }

int SnapRatioPosition(int index) { return SnapRatio(index); }

double QTableAt(int i) {
    assert(i >= 1 && i <= kBandwidthCodes - 2);
    return g_dQTable[static_cast<std::size_t>(std::clamp(i, 0, kBandwidthCodes - 1))];
}

std::string FormatLegacyDelay(int step) {
    constexpr int kLastFineStep = 476;
    // Step 100 gives 2.100ms and step 476 gives 9.996ms; step 477 jumps to 11 ms, printed as
    // 11.0ms.
    const double ms = step <= kLastFineStep ? step * 0.021 : step - 466.0;
    char text[32];
    std::snprintf(text, sizeof text, ms >= 10.0 ? "%0.1fms" : "%0.3fms", ms);
    return text;
}
