/*
 * Turns a filter's shape into a level in dB at each point of g_dFreqTable20k. It builds biquad
 * sections for a 96 kHz sample rate and adds each section's level into out. CalcFilterResponse
 * clears out, bounds the gain and dispatches on kind. A peaking or shelf band adds one section. A
 * high- or low-pass crossover picks a table row through CrossoverRow and adds up to four sections
 * from the damping or Bessel tables. PointAngles computes the cosine and sine of every point's
 * angle once, and AddSection evaluates each section against that cache.
 */
#include "model/FilterResponse.h"

#include <algorithm>
#include <cmath>

namespace {

// The evaluation and corner angles use two separately written forms of
// 2 pi / 96000; the curves the users know come from exactly these.
constexpr double kTwoPi = 6.2831852;
constexpr double kSampleRate = 96000.0;
constexpr double kAnglePerHz = 6.544985e-05;
constexpr double kPeakBandwidth = 0.34657359;  // ln 2 / 2
constexpr double kZeroA0 = 1e-10;
// A section can cut or boost no further than the graph can place a pixel.
constexpr double kLevelLimitDb = 1000.0;

// H(z) = (b0 + b1 z^-1 + b2 z^-2) / (a0 + a1 z^-1 + a2 z^-2); the default is
// the unity section.
struct Section {
    double a0 = 1.0, a1 = 0.0, a2 = 0.0, b0 = 1.0, b1 = 0.0, b2 = 0.0;
};

struct Angles {
    std::array<double, kFreqSteps> cos{};
    std::array<double, kFreqSteps> sin{};
};

// The table is built on the first call, with C++ static initialisation guarding it across threads,
// and every later AddSection shares it.
const Angles& PointAngles() {
    static const Angles angles = [] {
        Angles a;
        for (int i = 0; i < kFreqSteps; ++i) {
            const double w = kTwoPi * g_dFreqTable20k[i] / kSampleRate;
            a.cos[i] = std::cos(w);
            a.sin[i] = std::sin(w);
        }
        return a;
    }();
    return angles;
}

// Adds the level of section s at every point to out.
void AddSection(Section s, FilterResponse& out) {
    // Dividing by a0 makes the denominator monic, so a0 must not be zero. The crossover builders
    // pass theirs through NonZero for this.
    const double a1 = s.a1 / s.a0, a2 = s.a2 / s.a0;
    const double b0 = s.b0 / s.a0, b1 = s.b1 / s.a0, b2 = s.b2 / s.a0;
    const Angles& w = PointAngles();
    for (int i = 0; i < kFreqSteps; ++i) {
        const double c = w.cos[i], sn = w.sin[i];
        // Multiplying numerator and denominator by z = e^{jw} turns the denominator into z + a1 +
        // a2 z^-1 without changing the magnitude, since |z| = 1. These lines are its real and
        // imaginary parts, so only cos w and sin w are needed.
        const double dr = c + a1 + a2 * c;
        const double di = sn - a2 * sn;
        const double nr = b0 * c + b1 + b2 * c;
        const double ni = b0 * sn - b2 * sn;
        // 20 log10 of |N| / |D|. A zero numerator gives -inf, which the clamp turns into -1000 dB.
        // 0/0 or inf/inf gives NaN, which adds nothing.
        const double level = 20.0 * CalcLog10(std::sqrt((nr * nr + ni * ni) / (dr * dr + di * di)));
        // A zero or pole on a point (a hostile corner frequency) stays drawable.
        out[i] += std::isnan(level) ? 0.0 : std::clamp(level, -kLevelLimitDb, kLevelLimitDb);
    }
}

// NaN takes the fallback because std::clamp cannot order it. Infinities clamp to lo or hi.
double Bounded(double v, double lo, double hi, double fallback) {
    return std::isnan(v) ? fallback : std::clamp(v, lo, hi);
}

// The centre snaps to the table frequency that FreqToIndex picks for hz. A = 10^(gain/40), and the
// section's gain at w0 is A^2. Example: 6 dB gives A of about 1.413 and a peak of 6 dB.
void CalcPeak(int hz, double gain, double bandwidth, FilterResponse& out) {
    const double f0 = g_dFreqTable20k[FreqToIndex(hz)];
    const double w0 = f0 * kAnglePerHz;
    const double a = std::pow(10.0, gain / 40.0);
    const double alpha = std::sin(w0) * std::sinh(kPeakBandwidth * bandwidth * w0 / std::sin(w0));
    const double c2 = -2.0 * std::cos(w0);
    // The fields are ordered a0, a1, a2, b0, b1, b2, so alpha / A sits in the denominator and
    // alpha * A in the numerator.
    AddSection({1.0 + alpha / a, c2, 1.0 - alpha / a, 1.0 + alpha * a, c2, 1.0 - alpha * a}, out);
}

void CalcShelf(int kind, int hz, double gain, int slope, FilterResponse& out) {
    struct Factors {
        double k, s;
    };
    // By kind (low, high shelf) and slope (6, 12 dB/oct).
    static constexpr Factors kShelf[2][2] = {{{2.0, 0.5}, {1.2727272727, 1.3}},
                                             {{0.4545454546, 0.5}, {0.76923076923, 1.3}}};
    // A slope index outside 0..1 adds nothing. So does a gain of exactly 0 dB, where A = 1 would
    // make numerator and denominator equal anyway.
    if (slope < 0 || slope > 1 || gain == 0.0) {
        return;
    }
    // Only the low and high shelf reach here, so kind == kKindHighShelf picks row 1 and the low
    // shelf row 0. The corner is hz scaled by f.k, and f.s is the shelf slope S.
    const Factors f = kShelf[kind == kKindHighShelf][slope];
    const double w0 = hz * kAnglePerHz * f.k;
    const double a = std::pow(10.0, gain / 40.0);
    const double c = std::cos(w0);
    // At the bounded ±20 dB, A + 1/A is at most about 3.48. With S = 1.3, (1/S - 1) is about
    // -0.23, so the radicand stays near 1.2 or above and the root stays real. With S = 0.5 the
    // radicand is at least 4.
    const double alpha = std::sin(w0) / 2.0 * std::sqrt((a + 1.0 / a) * (1.0 / f.s - 1.0) + 2.0);
    const double m = 2.0 * std::sqrt(a) * alpha;
    Section s;
    if (kind == kKindLowShelf) {
        s = {(a + 1) + (a - 1) * c + m,         -2.0 * ((a - 1) + (a + 1) * c),
             (a + 1) + (a - 1) * c - m,         a * ((a + 1) - (a - 1) * c + m),
             2.0 * a * ((a - 1) - (a + 1) * c), a * ((a + 1) - (a - 1) * c - m)};
    } else {
        s = {(a + 1) - (a - 1) * c + m,          2.0 * ((a - 1) - (a + 1) * c),
             (a + 1) - (a - 1) * c - m,          a * ((a + 1) + (a - 1) * c + m),
             -2.0 * a * ((a - 1) + (a + 1) * c), a * ((a + 1) + (a - 1) * c - m)};
    }
    AddSection(s, out);
}

// Damping 1/(2Q) of up to four sections per row (6..48 dB/oct); 0 is a unity
// section. Rows 0, 2, 4 and 6 have an odd order: their first section is
// first-order. A first-order filter has no family, so row 0 is the same for
// all three.
using Damping = std::array<double, 4>;
// Row r draws (r + 1) x 6 dB/oct. Each nonzero slot after the first-order one becomes a
// second-order section with alpha = sin(w0) times that damping.
constexpr Damping kLinkwitzRiley[8] = {{1.0},
                                       {1.0},
                                       {1.0, 0.70422535211},
                                       {0.70422535211, 0.70422535211},
                                       {1.0, 0.62, 0.62},
                                       {1.0, 0.5, 0.5},
                                       {1.0, 0.453134315, 0.92592592593, 0.453134315},
                                       {0.92592592593, 0.373134315, 0.92592592593, 0.373134315}};
constexpr Damping kButterworth[8] = {{1.0},
                                     {0.70422535},
                                     {1.0, 0.5},
                                     {0.92592593, 0.38167939},
                                     {1.0, 0.8064616129, 0.3086417953},
                                     {0.96153846, 0.70422535211, 0.2590673575},
                                     {1.0, 0.90909090909, 0.625, 0.2222222222},
                                     {0.98039216, 0.83333333, 0.55555556, 0.1953125}};
// The high-pass table has its own first Butterworth 48 dB/oct value.
constexpr double kButterworthHighPass48 = 0.98039126;
constexpr Damping kBesselHighPass[8] = {{1.0},
                                        {0.70422535},
                                        {0.756, 0.72463768},
                                        {0.96153846, 0.61728395},
                                        {0.6656, 0.8928571428, 0.54347826},
                                        {0.980392156, 0.819672131, 0.490196},
                                        {0.5937, 0.943396226415, 0.757575757576, 0.4424778761},
                                        {0.98039216, 0.89285714, 0.70422535, 0.40650406}};
// The Bessel corner is drawn at the frequency divided by this.
constexpr double kBesselHighPassDivisor[8] = {1.0,          1.2683112435, 1.2854981442,
                                              1.5006420029, 1.3854981442, 1.5554981442,
                                              1.5554981442, 1.679120141};

// Analog Bessel low-pass sections 1 / (1 + A s + B s^2) per row; A = 0 is a
// unity section, B = 0 a first-order one.
struct BesselLowPass {
    double divisor;
    std::array<double, 4> a;
    std::array<double, 4> b;
};
// Each row is the bilinear transform of 1 / (1 + A s + B s^2) with s = (1 - z^-1) / (k (1 +
// z^-1)), cleared by k^2 (1 + z^-1)^2. When B = 0 the common factor (1 + z^-1) cancels, so the
// section draws as first-order.
constexpr BesselLowPass kBesselLowPass[8] = {
    {1.0, {}, {}},  // row 0 is first-order: drawn from the damping table
    {1.3616541287, {1.0}, {0.3333333333}},
    {1.75567236868, {0.5693712514, 0.430628846}, {0.154812441, 0.0}},
    {2.1139176749, {0.369, 0.6278294896}, {0.087858766, 0.109408}},
    {1.0, {0.6656, 1.1402, 0.6216}, {0.0, 0.4128, 0.3245}},
    {1.0, {1.2217, 0.9686, 0.5131}, {0.3887, 0.3505, 0.2756}},
    {1.0, {0.5937, 1.0944, 0.8304, 0.4332}, {0.0, 0.3395, 0.3011, 0.2381}},
    {3.17961723751,
     {0.117235677, 0.226516664, 0.3067559, 0.3494916166},
     {0.02064747, 0.0259273886, 0.0294683265, 0.031272257}}};

// Swaps an a0 of exactly zero for kZeroA0 so that AddSection's division stays finite.
double NonZero(double a0) {
    return a0 == 0.0 ? kZeroA0 : a0;
}

// Row r has order r + 1. Example: row 2 is 18 dB/oct, third order, and even, so its first section
// is first-order.
bool OddOrder(int row) {
    return row % 2 == 0;
}

// row must already be 0..7, as CrossoverRow returns it. An unknown family draws nothing.
void CalcHighPass(int hz, int family, int row, FilterResponse& out) {
    Damping d;
    double fc = hz;
    switch (family) {
        case kFamilyLinkwitzRiley:
            d = kLinkwitzRiley[row];
            break;
        case kFamilyButterworth:
            d = kButterworth[row];
            // Row 7 of the Butterworth table is shared with the low-pass, so only this copy's
            // first damping is replaced.
            if (row == 7) {
                d[0] = kButterworthHighPass48;
            }
            break;
        case kFamilyBessel:
            d = kBesselHighPass[row];
            // Dividing lowers the drawn corner frequency.
            fc /= kBesselHighPassDivisor[row];
            break;
        default:
            return;
    }
    const double w0 = fc * kAnglePerHz;
    const double c = std::cos(w0), s = std::sin(w0), t = std::tan(w0 / 2.0);
    for (int j = 0; j < 4; ++j) {
        if (j == 0 && OddOrder(row)) {
            // First-order high-pass with t = tan(w0/2). The numerator is 1 - z^-1 and the
            // denominator is (d0 t + 1) + (d0 t - 1) z^-1, so the level at DC is zero, which
            // AddSection clamps to -1000 dB.
            AddSection({NonZero(d[0] * t + 1.0), d[0] * t - 1.0, 0.0, 1.0, -1.0, 0.0}, out);
        } else if (d[j] != 0.0) {
            const double alpha = s * d[j];
            // The numerator (1 + c)/2 (1 - z^-1)^2 gives unity at z = -1. There the numerator is
            // 2(1 + c) and the denominator 2 + 2c.
            AddSection({NonZero(1.0 + alpha), -2.0 * c, 1.0 - alpha, (1.0 + c) / 2.0, -(1.0 + c),
                        (1.0 + c) / 2.0},
                       out);
        }
    }
}

// Reached only for rows 1..7. Row 0 is left to CalcLowPass's first-order section.
void CalcBesselLowPass(int hz, int row, FilterResponse& out) {
    const BesselLowPass& r = kBesselLowPass[row];
    // The divisor lowers the corner, and k = tan(w0/2) prewarps it for the bilinear transform.
    const double w0 = hz / r.divisor * kAnglePerHz;
    const double k = std::tan(w0 / 2.0);
    const double k2 = k * k;
    for (int j = 0; j < 4; ++j) {
        const double a = r.a[j], b = r.b[j];
        if (a != 0.0) {
            AddSection({a * k + k2 + b, 2.0 * k2 - 2.0 * b, k2 - a * k + b, k2, 2.0 * k2, k2}, out);
        }
    }
}

void CalcLowPass(int hz, int family, int row, FilterResponse& out) {
    // Bessel row 0 falls through to the Butterworth table's row 0, which is the same first-order
    // section.
    if (family == kFamilyBessel && row != 0) {
        CalcBesselLowPass(hz, row, out);
        return;
    }
    if (family < kFamilyLinkwitzRiley || family > kFamilyBessel) {
        return;
    }
    // Row 0 is the same first-order section in every table.
    const Damping& d = family == kFamilyLinkwitzRiley ? kLinkwitzRiley[row] : kButterworth[row];
    const double w0 = hz * kAnglePerHz;
    const double c = std::cos(w0), s = std::sin(w0), t = std::tan(w0 / 2.0);
    for (int j = 0; j < 4; ++j) {
        if (j == 0 && OddOrder(row)) {
            // First-order low-pass. The numerator is t(1 + z^-1) and the denominator (t + d0) + (t
            // - d0) z^-1. At DC both equal 2t when d0 is 1.
            AddSection({NonZero(t + d[0]), t - d[0], 0.0, t, t, 0.0}, out);
        } else if (d[j] != 0.0) {
            const double alpha = s * d[j];
            // The numerator (1 - c)/2 (1 + z^-1)^2 gives unity at DC. There the numerator is 2(1 -
            // c) and the denominator 2 - 2c.
            AddSection({NonZero(1.0 + alpha), -2.0 * c, 1.0 - alpha, (1.0 - c) / 2.0, 1.0 - c,
                        (1.0 - c) / 2.0},
                       out);
        }
    }
}

}  // namespace

double CalcLog10(double x) {
    return std::log10(x);
}

// With crossoverList, slope 2 becomes row 3 (24 dB/oct) and slope 1 stays row 1 (12 dB/oct). Any
// other slope passes through unchanged. Example: a short-list slope of 2 gives 3, and a slope of
// kSlopeOff (8) gives -1.
int CrossoverRow(int slope, bool crossoverList) {
    // The short list offers 12 and 24 dB/oct as indexes 1 and 2.
    const int row = crossoverList && slope == 2 ? 3 : slope;
    return row >= 0 && row < kSlopeOff ? row : -1;
}

void CalcFilterResponse(const FilterShape& shape, FilterResponse& out) {
    // Clearing first means every early return leaves a flat response.
    out.fill(0.0);
    // A NaN gain draws as 0 dB. Crossovers ignore the gain.
    const double gain = Bounded(shape.gain, -kMaxGainDb, kMaxGainDb, 0.0);
    switch (shape.kind) {
        case kKindPeak:
        case kKindLowShelf:
        case kKindHighShelf:
            if (shape.bandBypass || shape.channelBypass) {
                return;
            }
            if (shape.kind == kKindPeak) {
                CalcPeak(shape.frequency, gain,
                         Bounded(shape.bandwidth, kMinBandwidth, kMaxBandwidth, kMinBandwidth),
                         out);
            } else {
                CalcShelf(shape.kind, shape.frequency, gain, shape.slope, out);
            }
            return;
        case kKindHighPass:
        case kKindLowPass: {
            const int row = CrossoverRow(shape.slope, shape.crossoverList);
            const int offHz = shape.kind == kKindHighPass ? kHighPassOffHz : kLowPassOffHz;
            // A crossover is also off when it sits exactly at its kind's end frequency.
            if (row < 0 || shape.frequency == offHz) {
                return;
            }
            if (shape.kind == kKindHighPass) {
                CalcHighPass(shape.frequency, shape.family, row, out);
            } else {
                CalcLowPass(shape.frequency, shape.family, row, out);
            }
            return;
        }
        default:
            return;
    }
}
