/*
 * Compares CalcFilterResponse, reached through Response, with sections rebuilt in the test. Peak,
 * Shelf, HighPass and LowPass return the coefficient sets for a setting, Level turns them into dB
 * at one table point, and ExpectMatches requires agreement at every point to within 0.01 dB. Band
 * and Crossover fill a FilterShape for the two groups of kinds and leave the other fields at their
 * defaults. Other tests pin single dB values, steepness rising with slope, the short slope list,
 * flat output for off or unknown settings, finite output on extreme inputs, and bit-identical
 * output through CFilter.
 */
#include "model/FilterResponse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include "model/Filter.h"

// The responses are checked against a second evaluation written here from the
// filter definitions alone: the biquad sections built from their own copy of
// the constants and tables, each evaluated as |H(e^jw)| with std::complex.

namespace {

// Table indices of the 1000, 500 and 2000 Hz points. They lie 24 points, one octave, apart, as do
// 88 and 184 in a later test.
constexpr int kAt1000 = 136;
constexpr int kAt500 = 112;
constexpr int kAt2000 = 160;

// a0..a2 are the denominator and b0..b2 the numerator, in powers of z^-1; Level divides one by the
// other, so neither needs normalising to a0 = 1.
struct Sec {
    double a0, a1, a2, b0, b1, b2;
};

// Multiplies a frequency in Hz into the angle w0 that every section formula below takes.
constexpr double kCorner = 6.544985e-05;

// Only the peak snaps its centre to the nearest table frequency through FreqToIndex, so 1000 and
// 1010 Hz build the same section. With a = 10^(gain/40), the section's magnitude at w0 works out
// to a^2, the full gain, and bw widens alpha through the sinh term.
std::vector<Sec> Peak(double hz, double gain, double bw) {
    const double f0 = g_dFreqTable20k[FreqToIndex(hz)];
    const double w0 = f0 * kCorner, a = std::pow(10.0, gain / 40.0);
    const double alpha = std::sin(w0) * std::sinh(0.34657359 * bw * w0 / std::sin(w0));
    const double c = std::cos(w0);
    return {{1 + alpha / a, -2 * c, 1 - alpha / a, 1 + alpha * a, -2 * c, 1 - alpha * a}};
}

// The shelf uses the raw frequency, so 1000 and 1010 Hz differ. k scales w0 per kind and slope,
// and s enters alpha as 0.5 for slope 0 and 1.3 for slope 1.
std::vector<Sec> Shelf(int kind, double hz, double gain, int slope) {
    const double k =
        kind == 1 ? (slope ? 1.2727272727 : 2.0) : (slope ? 0.76923076923 : 0.4545454546);
    const double s = slope ? 1.3 : 0.5;
    const double w0 = hz * kCorner * k, a = std::pow(10.0, gain / 40.0), c = std::cos(w0);
    const double alpha = std::sin(w0) / 2 * std::sqrt((a + 1 / a) * (1 / s - 1) + 2);
    const double m = 2 * std::sqrt(a) * alpha;
    // At z^-1 = 1 this branch gives 4a^2(1 - c) over 4(1 - c), a gain of a^2 at the low end: the
    // low-shelf form. The other branch reaches a^2 at z^-1 = -1, the top end.
    if (kind == 1) {
        return {{(a + 1) + (a - 1) * c + m, -2 * ((a - 1) + (a + 1) * c), (a + 1) + (a - 1) * c - m,
                 a * ((a + 1) - (a - 1) * c + m), 2 * a * ((a - 1) - (a + 1) * c),
                 a * ((a + 1) - (a - 1) * c - m)}};
    }
    return {{(a + 1) - (a - 1) * c + m, 2 * ((a - 1) - (a + 1) * c), (a + 1) - (a - 1) * c - m,
             a * ((a + 1) + (a - 1) * c + m), -2 * a * ((a - 1) + (a + 1) * c),
             a * ((a + 1) + (a - 1) * c - m)}};
}

// Damping per family and row, row 0 first-order with d1 = 1 for every family.
const double kHp[3][8][4] = {{{1.0},
                              {1.0},
                              {1.0, 0.70422535211},
                              {0.70422535211, 0.70422535211},
                              {1.0, 0.62, 0.62},
                              {1.0, 0.5, 0.5},
                              {1.0, 0.453134315, 0.92592592593, 0.453134315},
                              {0.92592592593, 0.373134315, 0.92592592593, 0.373134315}},
                             {{1.0},
                              {0.70422535},
                              {1.0, 0.5},
                              {0.92592593, 0.38167939},
                              {1.0, 0.8064616129, 0.3086417953},
                              {0.96153846, 0.70422535211, 0.2590673575},
                              {1.0, 0.90909090909, 0.625, 0.2222222222},
                              {0.98039126, 0.83333333, 0.55555556, 0.1953125}},
                             {{1.0},
                              {0.70422535},
                              {0.756, 0.72463768},
                              {0.96153846, 0.61728395},
                              {0.6656, 0.8928571428, 0.54347826},
                              {0.980392156, 0.819672131, 0.490196},
                              {0.5937, 0.943396226415, 0.757575757576, 0.4424778761},
                              {0.98039216, 0.89285714, 0.70422535, 0.40650406}}};
// Family 2 divides its high-pass corner by the row's entry before building sections; row 0 divides
// by 1.
const double kHpBesselDivisor[8] = {1.0,          1.2683112435, 1.2854981442, 1.5006420029,
                                    1.3854981442, 1.5554981442, 1.5554981442, 1.679120141};
// Used only for family 2 low-passes above row 0; rows 4 to 6 hold 1.0 and keep the plain corner.
const double kLpBesselDivisor[8] = {1.0, 1.3616541287, 1.75567236868, 2.1139176749,
                                    1.0, 1.0,          1.0,           3.17961723751};
// Each nonzero a adds one bilinear section; the zeros that pad a row add none, and row 0 is never
// read.
const double kLpBesselA[8][4] = {{},
                                 {1.0},
                                 {0.5693712514, 0.430628846},
                                 {0.369, 0.6278294896},
                                 {0.6656, 1.1402, 0.6216},
                                 {1.2217, 0.9686, 0.5131},
                                 {0.5937, 1.0944, 0.8304, 0.4332},
                                 {0.117235677, 0.226516664, 0.3067559, 0.3494916166}};
// Where b is 0, the section's denominator factors as (1 + z^-1) times a first-order term and
// cancels against the numerator's (1 + z^-1)^2, so that section acts first-order.
const double kLpBesselB[8][4] = {{},
                                 {0.3333333333},
                                 {0.154812441, 0.0},
                                 {0.087858766, 0.109408},
                                 {0.0, 0.4128, 0.3245},
                                 {0.3887, 0.3505, 0.2756},
                                 {0.0, 0.3395, 0.3011, 0.2381},
                                 {0.02064747, 0.0259273886, 0.0294683265, 0.031272257}};

// Row r is order r + 1. An even row opens with a first-order section from entry 0, and each other
// nonzero entry adds a second-order section damped by that entry. For example, row 3 gives two
// second-order sections (24 dB/oct), and row 2 gives a first-order section plus one second-order
// section.
std::vector<Sec> HighPass(double fc, int family, int row) {
    if (family == 2) {
        fc /= kHpBesselDivisor[row];
    }
    const double w0 = fc * kCorner, c = std::cos(w0), s = std::sin(w0), t = std::tan(w0 / 2);
    std::vector<Sec> out;
    for (int j = 0; j < 4; ++j) {
        const double d = kHp[family][row][j];
        if (j == 0 && row % 2 == 0) {
            // At z^-1 = 1 the numerator 1 - 1 is 0, so the first-order high-pass blocks DC
            // whatever d is.
            out.push_back({d * t + 1, d * t - 1, 0, 1, -1, 0});
        } else if (d != 0) {
            out.push_back({1 + s * d, -2 * c, 1 - s * d, (1 + c) / 2, -(1 + c), (1 + c) / 2});
        }
    }
    return out;
}

// Family 2 above row 0 builds separate bilinear sections from kLpBesselA and kLpBesselB. Every
// other case reuses the high-pass damping table with low-pass numerators: family 0 reads its own
// rows, and families 1 and 2 read family 1's rows.
std::vector<Sec> LowPass(double fc, int family, int row) {
    std::vector<Sec> out;
    if (family == 2 && row != 0) {
        const double k = std::tan(fc / kLpBesselDivisor[row] * kCorner / 2);
        for (int j = 0; j < 4; ++j) {
            const double a = kLpBesselA[row][j], b = kLpBesselB[row][j];
            if (a != 0) {
                out.push_back({a * k + k * k + b, 2 * k * k - 2 * b, k * k - a * k + b, k * k,
                               2 * k * k, k * k});
            }
        }
        return out;
    }
    const double w0 = fc * kCorner, c = std::cos(w0), s = std::sin(w0), t = std::tan(w0 / 2);
    for (int j = 0; j < 4; ++j) {
        double d = kHp[family == 0 ? 0 : 1][row][j];
        if (family == 1 && row == 7 && j == 0) {
            d = 0.98039216;  // the low-pass table's own value
        }
        if (j == 0 && row % 2 == 0) {
            // At z^-1 = 1 the numerator and denominator are both 2t, so the first-order low-pass
            // is 0 dB at the low end.
            out.push_back({t + d, t - d, 0, t, t, 0});
        } else if (d != 0) {
            out.push_back({1 + s * d, -2 * c, 1 - s * d, (1 - c) / 2, 1 - c, (1 - c) / 2});
        }
    }
    return out;
}

// Evaluates each section at z^-1 = e^(-jw), with w = 6.2831852 * f / 96000 for table point i, and
// sums 20 log10 of the magnitudes, since a cascade multiplies them.
double Level(const std::vector<Sec>& sections, int i) {
    const double w = 6.2831852 * g_dFreqTable20k[i] / 96000;
    const std::complex<double> z1 = std::polar(1.0, -w), z2 = z1 * z1;
    double db = 0;
    for (const Sec& s : sections) {
        db += 20 *
              std::log10(std::abs((s.b0 + s.b1 * z1 + s.b2 * z2) / (s.a0 + s.a1 * z1 + s.a2 * z2)));
    }
    return db;
}

FilterResponse Response(const FilterShape& shape) {
    FilterResponse r;
    CalcFilterResponse(shape, r);
    return r;
}

// Gain, bandwidth and the bypass flags keep FilterShape's defaults; list selects the short slope
// list, where slopes 1 and 2 mean rows 1 and 3.
FilterShape Crossover(int kind, int hz, int family, int slope, bool list = false) {
    FilterShape s;
    s.kind = kind;
    s.frequency = hz;
    s.family = family;
    s.slope = slope;
    s.crossoverList = list;
    return s;
}

// Family keeps its default; the Peak helper ignores slope, and only Shelf reads it.
FilterShape Band(int kind, int hz, double gain, double bw = 0.65, int slope = 0) {
    FilterShape s;
    s.kind = kind;
    s.frequency = hz;
    s.gain = gain;
    s.bandwidth = bw;
    s.slope = slope;
    return s;
}

// ASSERT_NEAR returns from this helper at the first point off by more than 0.01 dB, so each shape
// reports at most one failure and the caller moves on to the next shape.
void ExpectMatches(const FilterShape& shape, const std::vector<Sec>& sections) {
    const FilterResponse r = Response(shape);
    for (int i = 0; i < kFreqSteps; ++i) {
        ASSERT_NEAR(r[i], Level(sections, i), 0.01)
            << "kind " << shape.kind << " hz " << shape.frequency << " family " << shape.family
            << " slope " << shape.slope << " list " << shape.crossoverList << " point " << i;
    }
}

// Exact comparison: every point must be exactly 0.0.
bool IsFlat(const FilterResponse& r) {
    for (double v : r) {
        if (v != 0.0) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST(FilterResponse, EveryKindFamilyAndSlopeMatchesTheComplexEvaluation) {
    // 1000 and 1010 Hz share a peak centre but not a shelf frequency, and gains of 0.1 and 20 dB
    // go beyond the whole-step and ±12 dB values the drags produce.
    for (int hz : {21, 90, 1000, 1010, 7000, 19999}) {
        for (double gain : {-12.0, -3.5, 0.1, 6.0, 20.0}) {
            for (double bw : {0.05, 0.65, 3.0}) {
                ExpectMatches(Band(kKindPeak, hz, gain, bw), Peak(hz, gain, bw));
            }
            for (int kind : {kKindLowShelf, kKindHighShelf}) {
                for (int slope : {0, 1}) {
                    ExpectMatches(Band(kind, hz, gain, 0.65, slope), Shelf(kind, hz, gain, slope));
                }
            }
        }
        // Every family with rows 0..7 for both crossover kinds, so every row of the damping and
        // Bessel tables is compared.
        for (int family = 0; family < 3; ++family) {
            for (int slope = 0; slope < 8; ++slope) {
                ExpectMatches(Crossover(kKindHighPass, hz, family, slope),
                              HighPass(hz, family, slope));
                ExpectMatches(Crossover(kKindLowPass, hz, family, slope),
                              LowPass(hz, family, slope));
            }
            // The short list: 12 dB/oct is row 1, 24 dB/oct row 3.
            ExpectMatches(Crossover(kKindHighPass, hz, family, 1, true), HighPass(hz, family, 1));
            ExpectMatches(Crossover(kKindHighPass, hz, family, 2, true), HighPass(hz, family, 3));
            ExpectMatches(Crossover(kKindLowPass, hz, family, 2, true), LowPass(hz, family, 3));
        }
    }
}

// At the corner, the Linkwitz-Riley slope 3 case sits near -6 dB, while the first-order, Bessel
// slope 1 and Butterworth cases sit near -3 dB. The 500 and 2000 Hz points, one octave out, check
// how fast the level falls, e.g. -48.2 dB for Butterworth slope 7.
TEST(FilterResponse, NumericExamples) {
    struct Case {
        FilterShape shape;
        int point;
        double db;
        double tolerance;
    } cases[] = {
        {Band(kKindLowShelf, 100, 6.0), 0, 5.94, 0.01},
        {Band(kKindLowShelf, 100, 6.0), 240, 0.0, 0.01},
        {Crossover(kKindHighPass, 1000, kFamilyLinkwitzRiley, 3), kAt1000, -5.95, 0.01},
        {Crossover(kKindHighPass, 1000, kFamilyLinkwitzRiley, 3), kAt500, -24.6, 0.05},
        {Crossover(kKindLowPass, 1000, kFamilyLinkwitzRiley, 0), kAt1000, -3.01, 0.005},
        {Crossover(kKindLowPass, 1000, kFamilyLinkwitzRiley, 0), kAt2000, -7.0, 0.05},
        {Crossover(kKindLowPass, 1000, kFamilyBessel, 1), kAt1000, -3.01, 0.01},
        {Crossover(kKindHighPass, 1000, kFamilyButterworth, 1), kAt1000, -2.98, 0.01},
        {Crossover(kKindHighPass, 1000, kFamilyButterworth, 1), kAt500, -12.3, 0.05},
        {Crossover(kKindLowPass, 1000, kFamilyButterworth, 7), kAt1000, -3.04, 0.01},
        {Crossover(kKindLowPass, 1000, kFamilyButterworth, 7), kAt2000, -48.2, 0.05},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Response(c.shape)[c.point], c.db, c.tolerance)
            << "kind " << c.shape.kind << " family " << c.shape.family << " slope "
            << c.shape.slope;
    }
}

TEST(FilterResponse, PeakIsCentredOnTheNearestTableFrequencyAndPeaksAtItsGain) {
    const FilterResponse r = Response(Band(kKindPeak, 1000, 6.0));
    // No point exceeds the value at kAt1000, so the peak neither overshoots its gain nor peaks
    // off-centre.
    EXPECT_NEAR(r[kAt1000], 6.0, 0.005);
    for (double v : r) {
        EXPECT_LE(v, r[kAt1000]);
    }
    // 1010 Hz snaps to the same table point as 1000 Hz, so the whole response is identical; a
    // shelf keeps the raw frequency and differs.
    EXPECT_EQ(Response(Band(kKindPeak, 1010, 6.0)), r);
    EXPECT_NE(Response(Band(kKindLowShelf, 1010, 6.0)), Response(Band(kKindLowShelf, 1000, 6.0)));
    // 100 Hz snaps to 99.2 Hz, index 56.
    EXPECT_NEAR(Response(Band(kKindPeak, 100, -4.5))[56], -4.5, 1e-9);
}

// A first-order filter has no family: both ends are -3.01 dB at the corner.
TEST(FilterResponse, FirstOrderCrossoversAreThreeDecibelsDownAtTheCornerForEveryFamily) {
    for (int family = 0; family < 3; ++family) {
        // Row 0 takes the first-order path in all three families, family 2 included, since its own
        // low-pass tables are used only above row 0.
        EXPECT_NEAR(Response(Crossover(kKindHighPass, 1000, family, 0))[kAt1000], -3.01, 0.005);
        EXPECT_NEAR(Response(Crossover(kKindLowPass, 1000, family, 0))[kAt1000], -3.01, 0.005);
    }
}

// Each 6 dB/oct more of slope cuts deeper two octaves out, Bessel included.
TEST(FilterResponse, SteepnessRisesWithTheSlopeInEveryFamily) {
    // 88 and 184 lie 48 points, two octaves, below and above kAt1000; each added row must give a
    // strictly lower level there.
    constexpr int kAt250 = 88, kAt4000 = 184;
    for (int family = 0; family < 3; ++family) {
        for (int slope = 1; slope < 8; ++slope) {
            EXPECT_LT(Response(Crossover(kKindHighPass, 1000, family, slope))[kAt250],
                      Response(Crossover(kKindHighPass, 1000, family, slope - 1))[kAt250])
                << family << "/" << slope;
            EXPECT_LT(Response(Crossover(kKindLowPass, 1000, family, slope))[kAt4000],
                      Response(Crossover(kKindLowPass, 1000, family, slope - 1))[kAt4000])
                << family << "/" << slope;
        }
    }
}

TEST(FilterResponse, ShortSlopeListDrawsTwelveAndTwentyFourDecibelsPerOctave) {
    for (int kind : {kKindHighPass, kKindLowPass}) {
        EXPECT_EQ(Response(Crossover(kind, 1000, kFamilyBessel, 1, true)),
                  Response(Crossover(kind, 1000, kFamilyBessel, 1)));
        EXPECT_EQ(Response(Crossover(kind, 1000, kFamilyBessel, 2, true)),
                  Response(Crossover(kind, 1000, kFamilyBessel, 3)));
    }
    // Slope 0 on the short list is row 0, while slope 8 on the full list lies past row 7 and gets
    // -1.
    EXPECT_EQ(CrossoverRow(0, true), 0);
    EXPECT_EQ(CrossoverRow(8, false), -1);
}

TEST(FilterResponse, FlatWhenBypassedOffOrUnknown) {
    FilterShape bypassed = Band(kKindPeak, 1000, 6.0);
    bypassed.bandBypass = true;
    FilterShape channelBypassed = Band(kKindHighShelf, 1000, 6.0);
    channelBypassed.channelBypass = true;
    FilterShape unknownKind = Band(7, 1000, 6.0);
    // A high-pass at 20 Hz and a low-pass at 20 kHz count as off, just like kSlopeOff.
    const FilterShape flat[] = {
        bypassed,
        channelBypassed,
        Band(kKindLowShelf, 1000, 0.0),
        Band(kKindLowShelf, 1000, 6.0, 0.65, 2),  // no such shelf slope
        unknownKind,
        Crossover(kKindHighPass, 20, kFamilyButterworth, 3),
        Crossover(kKindHighPass, 1000, kFamilyButterworth, kSlopeOff),
        Crossover(kKindLowPass, 20000, kFamilyButterworth, 3),
        Crossover(kKindLowPass, 1000, kFamilyButterworth, kSlopeOff),
        Crossover(kKindHighPass, 1000, 3, 3),  // no such family
        Crossover(kKindLowPass, 1000, 255, 0),
        Crossover(kKindLowPass, 1000, kFamilyBessel, 9),  // no such slope
        Crossover(kKindHighPass, 1000, kFamilyBessel, -1),
    };
    for (const FilterShape& s : flat) {
        EXPECT_TRUE(IsFlat(Response(s)))
            << "kind " << s.kind << " family " << s.family << " slope " << s.slope;
    }
    // Bypass flags do not switch a crossover off; 21 Hz is drawn.
    FilterShape hp = Crossover(kKindHighPass, 21, kFamilyButterworth, 3);
    hp.bandBypass = hp.channelBypass = true;
    EXPECT_FALSE(IsFlat(Response(hp)));
}

TEST(FilterResponse, HostileSettingsStayFinite) {
    std::vector<FilterShape> shapes;
    // 0, negative, 48000 Hz and above, and 2^30 push w0 far outside the table, and NaN or huge
    // gains and widths reach peaks and shelves. Only finiteness is checked, and the first
    // non-finite point stops the test.
    for (int hz : {0, -5, 48000, 65535, 96000, 1 << 30}) {
        for (int family = 0; family < 3; ++family) {
            for (int slope = 0; slope < 8; ++slope) {
                shapes.push_back(Crossover(kKindHighPass, hz, family, slope));
                shapes.push_back(Crossover(kKindLowPass, hz, family, slope));
            }
        }
        for (int kind : {kKindPeak, kKindLowShelf, kKindHighShelf}) {
            for (double gain : {double(NAN), 1e300, -60.0, 45.0}) {
                shapes.push_back(Band(kind, hz, gain, NAN, 1));
                shapes.push_back(Band(kind, hz, gain, 1e9, 1));
            }
        }
    }
    for (const FilterShape& s : shapes) {
        for (double v : Response(s)) {
            ASSERT_TRUE(std::isfinite(v)) << "kind " << s.kind << " hz " << s.frequency;
        }
    }
}

TEST(FilterResponse, SameSettingsGiveBitIdenticalResponses) {
    CFilter a, b;
    // Two filters set up alike must give exactly equal responses, and both must equal
    // CalcFilterResponse for the matching shape. This shows CFilter hands its kind, family, slope
    // and frequency to the calculation without altering them.
    for (CFilter* f : {&a, &b}) {
        f->SetKind(kKindLowPass);
        f->SetHasHandles(0);
        f->SetFamily(kFamilyBessel, 0);
        f->SetSlope(7, 0);
        f->SetFrequency(333, 0);
    }
    EXPECT_EQ(a.GetResponse(), b.GetResponse());
    EXPECT_EQ(a.GetResponse(), Response(Crossover(kKindLowPass, 333, kFamilyBessel, 7)));
}
