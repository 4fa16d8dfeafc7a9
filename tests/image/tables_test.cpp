/*
 * Pins the tables and pixel conversions of image/Tables.h to exact values. It covers the frequency
 * and Q tables, dB and frequency to pixel and back, the nearest-step searches, the delay step
 * walks, ratio snapping and the legacy delay text. The expected numbers are the contract, so any
 * change to a table or formula must still reproduce them.
 */
#include "image/Tables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

TEST(Tables, FrequencyTableIsStrictlyIncreasingWithItsAnchors) {
    // Each step must lie strictly above the one before. The anchors then fix where round
    // frequencies fall, such as 1000 Hz at step 136 and 20 kHz at the last step, 240.
    for (int i = 1; i < kFreqSteps; ++i) {
        EXPECT_LT(g_dFreqTable20k[i - 1], g_dFreqTable20k[i]) << i;
    }
    EXPECT_EQ(g_dFreqTable20k[0], 19.7);
    EXPECT_EQ(g_dFreqTable20k[76], 179);
    EXPECT_EQ(g_dFreqTable20k[112], 500);
    EXPECT_EQ(g_dFreqTable20k[136], 1000);
    EXPECT_EQ(g_dFreqTable20k[160], 2000);
    EXPECT_EQ(g_dFreqTable20k[192], 5000);
    EXPECT_EQ(g_dFreqTable20k[240], 20000);
}

TEST(Tables, QTableFollowsTheBandwidthFormula) {
    EXPECT_DOUBLE_EQ(g_dQTable[0], 28.852);
    EXPECT_DOUBLE_EQ(g_dQTable[60], 2.201);
    EXPECT_DOUBLE_EQ(g_dQTable[295], 0.404);
    for (int c = 1; c < kBandwidthCodes; ++c) {
        EXPECT_LE(g_dQTable[c], g_dQTable[c - 1]) << c;
    }
}

TEST(Tables, PixelMapsBothWays) {
    // 0 dB sits at mid-height and ±12 dB at the edges. 6 dB on a 200-pixel plot lands a quarter of
    // the height above the middle, at 50. Values past 12 dB are not clamped: 13 dB gives -9, above
    // the top.
    struct {
        double db;
        int h;
        int y;
    } toY[] = {{0, 240, 120}, {12, 240, 0}, {-12, 240, 240}, {13, 240, -9}, {6, 200, 50}};
    for (auto c : toY) {
        EXPECT_EQ(DbToY(c.db, c.h), c.y) << c.db;
    }
    EXPECT_FLOAT_EQ(DbToYf(1.0, 240), 110.0f);

    // YToDb returns tenths of a dB. For y 100 on a 233-pixel plot, the point is 16.5 pixels above
    // the middle at 116.5, and 16.5 × 24 / 233 ≈ 1.6996 is expected as exactly 1.7.
    struct {
        int y;
        int h;
        double db;
    } toDb[] = {{120, 240, 0.0}, {119, 240, 0.1}, {0, 240, 12.0}, {240, 240, -12.0}, {121, 240, -0.1},
                {100, 233, 1.7}};
    for (auto c : toDb) {
        EXPECT_DOUBLE_EQ(YToDb(c.y, c.h), c.db) << c.y << "/" << c.h;
    }

    // 1000 Hz on 720 pixels is log10(50)/3 × 720 ≈ 407.8. The fraction is dropped, not rounded, so
    // the result is 407. Widths 721 and 722 must still give 407.
    struct {
        double hz;
        int w;
        int x;
    } toX[] = {{20, 720, 0}, {1000, 720, 407}, {1000, 721, 407}, {1000, 722, 407}, {20000, 720, 720}};
    for (auto c : toX) {
        EXPECT_EQ(FreqToX(c.hz, c.w), c.x) << c.hz << "/" << c.w;
    }

    // XToFreq clamps to 20..20000 Hz outside the plot. A third of the width is one decade up, 200
    // Hz. A sixth is 20 × 10^0.5 ≈ 63.2, kept as 63.
    struct {
        int x;
        int w;
        int hz;
    } toHz[] = {{0, 720, 20}, {720, 720, 20000}, {-5, 720, 20}, {240, 720, 200}, {120, 720, 63},
                {900, 720, 20000}};
    for (auto c : toHz) {
        EXPECT_EQ(XToFreq(c.x, c.w), c.hz) << c.x;
    }
}

TEST(Tables, HostileValuesStayFiniteAndInRange) {
    // A zero frequency from a record or file must not reach log10.
    EXPECT_EQ(FreqToX(0, 720), FreqToX(1, 720));
    EXPECT_TRUE(std::isfinite(FreqToXf(0, 720)));
    // A NaN frequency is treated like 1 Hz, and NaN dB lands at mid-height. Huge or infinite dB
    // give the same pixel as ±1000 dB.
    EXPECT_EQ(FreqToX(NAN, 720), FreqToX(1, 720));
    EXPECT_EQ(DbToY(NAN, 240), 120);
    EXPECT_EQ(DbToY(1e300, 240), DbToY(1000, 240));
    EXPECT_EQ(DbToY(-INFINITY, 240), DbToY(-1000, 240));
    EXPECT_EQ(XToFreq(100, 0), 20000);  // a degenerate width divides by one
}

TEST(Tables, FreqToIndexFindsTheNearestStep) {
    // The search takes the nearest step, not the next lower one. 20 Hz is step 1 rather than 19.7
    // at step 0, and the cut between steps 136 and 137 lies between 1014 and 1015 Hz. Frequencies
    // beyond the table clamp to 0 or 240.
    struct {
        double hz;
        int index;
    } cases[] = {{20, 1}, {1000, 136}, {1015, 137}, {1014, 136}, {10000, 216}, {25000, 240},
                 {5, 0},  {0, 0},      {19.7, 0},   {20000, 240}};
    for (auto c : cases) {
        EXPECT_EQ(FreqToIndex(c.hz), c.index) << c.hz;
    }
}

TEST(Tables, QToIndexFindsTheFirstCodeAtOrBelow) {
    EXPECT_EQ(QToIndex(100), 0);
    EXPECT_EQ(QToIndex(0.1), 295);
    const int c = QToIndex(1.41);
    EXPECT_LE(g_dQTable[c], 1.41);
    EXPECT_GT(g_dQTable[c - 1], 1.41);
    for (int code : {0, 60, 137, 295}) {
        EXPECT_EQ(QToIndex(g_dQTable[code]), code);
    }
}

// The distance shown for a step, as the delay edits print it ("%0.0f").
static double ShownCm(int s) {
    // Printing and parsing back rounds to the whole centimetres the text shows. Step 48 gives
    // 34.6, shown as 35; step 1 gives about 0.72, shown as 1.
    char text[32];
    std::snprintf(text, sizeof text, "%0.0f", 346.0 / 1000.0 * (s == 960 ? 20.0 : s / 48.0) * 100.0);
    return std::atof(text);
}

TEST(Tables, DelayStepsMoveTheShownCentimetresByAWholeUnit) {
    EXPECT_EQ(StepDelayCm(960, +1), 960);
    EXPECT_EQ(StepDelayCm(0, -1), 0);
    EXPECT_EQ(StepDelayCm(0, +1), 1);
    EXPECT_EQ(StepDelayCm(959, +1), 960);
    // Every step up changes the shown distance by a whole unit, except where
    // the walk runs into the maximum: it then stops on the step before it.
    EXPECT_EQ(StepDelayCm(958, +1), 959);
    // Each step up must move forward and show at least 1 cm more unless it lands on 959 or 960.
    // Stepping back down from there must land strictly lower.
    for (int s = 0; s < 960; ++s) {
        const int next = StepDelayCm(s, +1);
        ASSERT_GT(next, s) << s;
        EXPECT_TRUE(ShownCm(next) - ShownCm(s) >= 1 || next >= 959) << s;
        const int prev = StepDelayCm(next, -1);
        EXPECT_LT(prev, next) << s;
    }
}

TEST(Tables, DelayStepsInInches) {
    EXPECT_EQ(StepDelayInch(960, +1), 960);
    EXPECT_EQ(StepDelayInch(0, -1), 0);
    for (int s = 0; s < 960; s += 7) {
        const int next = StepDelayInch(s, +1);
        EXPECT_GT(next, s) << s;
        EXPECT_LE(next, 960);
        const int prev = StepDelayInch(next, -1);
        EXPECT_LT(prev, next) << s;
        EXPECT_GE(prev, 0);
    }
}

TEST(Tables, RatioSnapKeepsValuesEndingInOneOrSix) {
    // Values ending in 1 or 6 stay as they are. Any other value from 12 up moves to the value
    // ending in 6 within its ten (12 and 19 go to 16, 20 goes to 26), and 5 passes through.
    // Anything above 191 becomes 191. Both functions must agree on every case.
    struct {
        int in;
        int out;
    } cases[] = {{5, 5}, {11, 11}, {12, 16}, {19, 16}, {20, 26}, {21, 21}, {26, 26}, {30, 36},
                 {191, 191}, {195, 191}, {250, 191}};
    for (auto c : cases) {
        EXPECT_EQ(SnapRatioIndex(c.in), c.out) << c.in;
        EXPECT_EQ(SnapRatioPosition(c.in), c.out) << c.in;
    }
}

TEST(Tables, QGetterAndTheOlderDelayText) {
    EXPECT_EQ(QTableAt(1), g_dQTable[1]);
    EXPECT_EQ(QTableAt(294), g_dQTable[294]);
    struct Case {
        int step;
        const char* text;
    };
    // Steps up to 476 are 0.021 ms each and print with three decimals: 100 gives 2.100ms and 476
    // gives 9.996ms. From 477 the text has one decimal and jumps to 11.0ms.
    const Case cases[] = {
        {0, "0.000ms"}, {100, "2.100ms"}, {476, "9.996ms"}, {477, "11.0ms"}, {966, "500.0ms"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatLegacyDelay(c.step), c.text) << c.step;
    }
}
