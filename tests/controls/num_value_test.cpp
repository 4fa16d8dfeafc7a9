#include "controls/NumValue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "controls/NumberText.h"
#include "image/Flags.h"
#include "platform/core/TextTable.h"

namespace {

using Commit = NumValue::Commit;

struct Config {
    int kind;
    int lo;
    int hi;
    double scale = 0.0;
    double offset = 0.0;
    const char* suffix = "";
};

NumValue Make(const Config& s, int value = 0) {
    NumValue v;
    v.kind = s.kind;
    v.minimum = s.lo;
    v.maximum = s.hi;
    v.scale = s.scale;
    v.offset = s.offset;
    v.suffix = s.suffix;
    v.value = value;
    return v;
}

class Language {
public:
    explicit Language(int chinese) : m_old(g_bChinese.exchange(chinese)) {}
    ~Language() { g_bChinese = m_old; }

private:
    int m_old;
};

// Every kind, as the pages set them up where a page uses it.
const std::vector<Config> kConfigs = {
    {0, 0, 960},
    {0, 0, 960, 0, 0, "MS"},
    {1, 0, 960, 0, 0, "CM"},
    {1, 0, 960},
    {2, 0, 960, 0, 0, "INCH"},
    {2, 0, 960},
    {3, 0, 200, 0.1},
    {4, 20, 20000},
    {5, 0, 100},
    {6, 0, 100, 0, 0, "x"},
    {7, 0, 295, 0.01},
    {8, 20, 20000},
    {9, 20, 20000},
    {10, 80, 320, 0.1, 20.0},
    {11, 0, 295},
    {12, 0, 200},
    {13, 0, 200, 0.5},
    {13, 0, 100, 2.5, 0, "x"},
    {14, 0, 1000},
    {15, 0, 100},
    {16, 0, 20000},
    {17, 0, 10000},
    {18, 0, 10000},
    {19, 0, 960},
    {20, 2, 30, 1.0, 1.0, "s"},
    {21, 0, 1000},
    {22, 0, 100},
    {23, 0, 600, 0.1, 60.0},
    {23, 20, 80, 1.0, 120.0, "dBu"},
    {24, 0, 600, 0.1, 60.0},
    {25, 0, 66, 1.0, 60.0},
    {26, 1, 3, 1.0, 0.0},
    {27, 0, 100, 0.5},
    {28, 20, 1000},
    {29, 5000, 20000},
    {30, 0, 200, 0.1, 20.0},
    {31, 0, 200},
    {32, 0, 200, 0.5, 60.0},
    {33, 0, 100, 1.0},
    {34, 20, 200, 1.0, 20.0},
    {35, 0, 10},
    {36, 0, 10},
    {37, 0, 10},
    {38, 0, 100, 1.0, 100.0, "%"},
    {39, 0, 10},
    {40, 1, 191},
};

bool ParsesOnDemand(int kind) {
    return kind >= 0 && kind <= 40 && kind != 12 && kind != 31 && kind != 32 &&
           (kind < 35 || kind == 38);
}

bool ParsesOnLeaving(int kind) {
    return ParsesOnDemand(kind) || kind == 32;
}

// Walks the whole range: each text, typed back, keeps the value that shows
// it, and from any other value gives one that shows the same text.
void ExpectEveryTextReadsBack(const Config& s) {
    const NumValue v = Make(s);
    for (int raw = s.lo; raw <= s.hi; ++raw) {
        const auto text = v.TextOf(raw);
        if (!text) {
            EXPECT_GE(s.kind, 35) << s.kind;
            continue;
        }
        for (const Commit how : {Commit::Leaving, Commit::Demand}) {
            NumValue current = v;
            current.value = raw;
            const auto same = current.Parse(*text, how);
            const auto back = v.Parse(*text, how);
            const bool parses =
                how == Commit::Leaving ? ParsesOnLeaving(s.kind) : ParsesOnDemand(s.kind);
            ASSERT_EQ(back.has_value(), parses) << s.kind << " " << *text;
            if (back) {
                ASSERT_EQ(same, raw) << "kind " << s.kind << " " << *text;
                ASSERT_EQ(v.TextOf(*back), *text)
                    << "kind " << s.kind << " raw " << raw << " read back as " << *back;
            }
        }
    }
}

TEST(NumValue, EveryShownTextReadsBackToTheSameText) {
    for (const int chinese : {0, 1}) {
        const Language language(chinese);
        for (const Config& s : kConfigs) {
            ExpectEveryTextReadsBack(s);
        }
    }
}

// At 96 kHz a delay step is 1/96 ms, up to the top of the range.
TEST(NumValue, DelaysAt96kHz) {
    struct Mode {
        Mode() { g_b96kMode = 1; }
        ~Mode() { g_b96kMode = 0; }
    } mode;
    const Config ms{0, 0, 960, 0, 0, "MS"};
    const Config cm{1, 0, 960, 0, 0, "CM"};
    const Config inch{2, 0, 960, 0, 0, "INCH"};
    EXPECT_EQ(Make(ms).TextOf(960), "10.000MS");
    EXPECT_EQ(Make(ms).TextOf(48), "0.500MS");
    EXPECT_EQ(Make(cm).TextOf(960), "346CM");
    EXPECT_EQ(Make(inch).TextOf(960), "136INCH");
    EXPECT_EQ(Make(ms).Parse("10", Commit::Leaving), 960);
    EXPECT_EQ(Make(ms).Parse("15", Commit::Leaving), 960);
    for (const Config& s : {ms, cm, inch, Config{19, 0, 960}}) {
        ExpectEveryTextReadsBack(s);
    }
}

TEST(NumValue, ShownTexts) {
    struct Row {
        Config setup;
        int raw;
        int chinese;
        std::string text;
    };
    const Row rows[] = {
        {{0, 0, 960, 0, 0, "MS"}, 1, 0, "0.021MS"},
        {{0, 0, 960, 0, 0, "MS"}, 48, 0, "1.000MS"},
        {{0, 0, 960, 0, 0, "MS"}, 960, 0, "20.000MS"},
        {{1, 0, 960, 0, 0, "CM"}, 1, 0, "1CM"},
        {{1, 0, 960, 0, 0, "CM"}, 48, 0, "35CM"},
        {{1, 0, 960, 0, 0, "CM"}, 960, 0, "692CM"},
        {{2, 0, 960, 0, 0, "INCH"}, 1, 0, "0INCH"},
        {{2, 0, 960, 0, 0, "INCH"}, 48, 0, "14INCH"},
        {{2, 0, 960, 0, 0, "INCH"}, 959, 0, "272INCH"},
        {{2, 0, 960, 0, 0, "INCH"}, 960, 0, "273INCH"},
        {{0, 0, 960, 0, 0, "MS"}, 1, 1, "0.021毫秒"},
        {{0, 0, 960, 0, 0, "MS"}, 48, 1, "1.000毫秒"},
        {{0, 0, 960, 0, 0, "MS"}, 960, 1, "20.000毫秒"},
        {{1, 0, 960, 0, 0, "CM"}, 1, 1, "1厘米"},
        {{1, 0, 960, 0, 0, "CM"}, 48, 1, "35厘米"},
        {{1, 0, 960, 0, 0, "CM"}, 960, 1, "692厘米"},
        {{2, 0, 960, 0, 0, "INCH"}, 1, 1, "0英寸"},
        {{2, 0, 960, 0, 0, "INCH"}, 48, 1, "14英寸"},
        {{2, 0, 960, 0, 0, "INCH"}, 960, 1, "273英寸"},
        {{1, 0, 960}, 48, 1, "35"},
        // A fresh edit (range 0..0) shows no 20 ms at its top: time is raw x step.
        {{0, 0, 0}, 0, 0, "0.000"},
        // The output level is off only at its bottom; raw 20 is an audible level.
        {{23, 0, 600, 0.1, 60.0}, 0, 0, "OFF"},
        {{23, 0, 600, 0.1, 60.0}, 0, 1, "关闭"},
        {{23, 0, 600, 0.1, 60.0}, 20, 0, "-58.0dB"},
        {{23, 20, 80, 1.0, 120.0, "dBu"}, 20, 0, "OFF"},
        {{23, 20, 80, 1.0, 120.0, "dBu"}, 21, 0, "-99dBu"},
        {{25, 0, 66, 1.0, 60.0}, 0, 1, "关闭"},
        {{25, 0, 66, 1.0, 60.0}, 1, 0, "-59dB"},
        {{31, 0, 200}, 100, 1, "OFF"},
        {{31, 0, 200}, 80, 0, "R_20%"},
        {{31, 0, 200}, 130, 0, "L_30%"},
        {{12, 0, 200}, 75, 0, "25C(77F)"},
        {{34, 20, 200, 1.0, 20.0}, 200, 0, "360°"},
        {{40, 1, 191}, 1, 0, "1:1"},
        {{40, 1, 191}, 2, 0, "1.1:1"},
        {{40, 1, 191}, 11, 0, "2.0:1"},
        {{40, 1, 191}, 191, 0, "20.0:1"},
        {{11, 0, 295}, 0, 0, "28.85"},
        {{11, 0, 295}, 295, 0, "0.404"},
        {{11, 0, 400}, 400, 0, "0.404"},  // past the Q table: its last code
        {{16, 0, 20000}, 9616, 0, "100.000"},
        {{16, 0, 20000}, 9615, 0, "99.9960"},
    };
    for (const Row& row : rows) {
        const Language language(row.chinese);
        EXPECT_EQ(Make(row.setup).TextOf(row.raw), row.text) << row.setup.kind << " " << row.raw;
    }
}

TEST(NumValue, TypedNumbersBetweenStepsFollowTheKindsRule) {
    struct Row {
        Config setup;
        const char* text;
        Commit how;
        std::optional<int> raw;
    };
    const Row rows[] = {
        {{0, 0, 960}, "0.03", Commit::Leaving, 1},
        {{0, 0, 960}, "0.02", Commit::Leaving, 0},  // cut on leaving
        {{0, 0, 960}, "0.02", Commit::Demand, 1},   // rounded on demand
        {{0, 0, 960}, "25", Commit::Leaving, 960},
        {{0, 0, 960}, "25", Commit::Demand, std::nullopt},
        {{0, 0, 960}, "-1", Commit::Leaving, 0},
        {{19, 0, 960}, "30", Commit::Demand, 960},  // accepted, but kept in range
        {{1, 0, 960, 0, 0, "CM"}, "3.6", Commit::Leaving, 5},
        {{1, 0, 960, 0, 0, "CM"}, "4", Commit::Demand, 6},  // 5 and 6 show 4; 6 is nearer
        {{2, 0, 960}, "273", Commit::Demand, 960},
        {{2, 0, 960}, "300", Commit::Leaving, 960},
        {{2, 0, 960}, "300", Commit::Demand, std::nullopt},
        {{10, 80, 320, 0.1, 20.0}, "3", Commit::Demand, 230},
        {{23, 0, 600, 0.1, 60.0}, "-59.7", Commit::Demand, 3},  // the rule alone cuts 2.99 to 2
        {{10, 80, 320, 0.1, 20.0}, "99", Commit::Demand, 320},
        {{23, 0, 600, 0.1, 60.0}, "OFF", Commit::Leaving, 0},
        {{23, 0, 600, 0.1, 60.0}, "关闭", Commit::Demand, 0},
        {{23, 0, 600, 0.1, 60.0}, "-58", Commit::Demand, 20},
        {{25, 0, 66, 1.0, 60.0}, "OFF", Commit::Demand, 0},
        {{24, 0, 900, 0.1, 60.0}, "OFF", Commit::Demand, 800},
        {{30, 0, 200, 0.1, 20.0}, "OFF", Commit::Demand, 200},
        {{32, 0, 200, 0.5, 60.0}, "OFF", Commit::Leaving, 200},
        {{32, 0, 200, 0.5, 60.0}, "-1Vpp", Commit::Leaving, 0},
        {{38, 0, 100, 1.0, 100.0, "%"}, "OFF", Commit::Leaving, 0},
        {{11, 0, 295}, "50", Commit::Leaving, 0},
        {{11, 0, 295}, "50", Commit::Demand, std::nullopt},
        {{16, 0, 20000}, "50", Commit::Demand, 4808},
        {{16, 0, 20000}, "100.021", Commit::Demand, 9617},
        {{16, 0, 20000}, "9000", Commit::Leaving, 20000},
        {{34, 20, 200, 1.0, 20.0}, "90°", Commit::Demand, 65},
        {{4, 20, 20000}, "20000000", Commit::Leaving, 20000},
        {{4, 20, 20000}, "19", Commit::Demand, std::nullopt},
        {{5, 0, 100}, "0.95", Commit::Demand, std::nullopt},
        {{40, 1, 191}, "2", Commit::Demand, std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Make(row.setup).Parse(row.text, row.how), row.raw)
            << "kind " << row.setup.kind << " text " << row.text;
    }
}

// Text with no number, or with a number no double holds, reads like a typed 0.
TEST(NumValue, TextWithoutANumberReadsAsZero) {
    const char* noNumbers[] = {"",         "abc",   "nan",    "NAN", "inf", "-inf",
                               "infinity", "1e999", "-1e999", ".",   "-",   "0x"};
    for (const Config& s : kConfigs) {
        const NumValue v = Make(s);
        for (const Commit how : {Commit::Leaving, Commit::Demand}) {
            for (const char* text : noNumbers) {
                EXPECT_EQ(v.Parse(text, how), v.Parse("0", how))
                    << "kind " << s.kind << " text " << text;
            }
        }
    }
}

TEST(NumValue, CommitOnLeavingAppliesOnlyWhenTyped) {
    NumValue gain = Make({10, 80, 320, 0.1, 20.0}, 200);
    EXPECT_FALSE(gain.CommitOnLeaving("3", false));
    EXPECT_EQ(gain.value, 200);
    EXPECT_TRUE(gain.CommitOnLeaving("3", true));
    EXPECT_EQ(gain.value, 230);

    // Frequencies store what the text reads even untyped, and skip "OFF".
    NumValue freq = Make({4, 20, 20000}, 1000);
    EXPECT_FALSE(freq.CommitOnLeaving("500", false));
    EXPECT_EQ(freq.value, 500);
    EXPECT_FALSE(freq.CommitOnLeaving("OFF", true));
    EXPECT_EQ(freq.value, 500);

    NumValue ratio = Make({40, 1, 191}, 11);
    EXPECT_FALSE(ratio.CommitOnLeaving("5", true));
    EXPECT_EQ(ratio.value, 11);
}

TEST(NumValue, OutOfRangeValuesArePulledInWhereTheKindShowsThem) {
    NumValue mix = Make({33, 0, 100, 1.0}, 150);
    EXPECT_EQ(mix.Text(), "100");
    EXPECT_EQ(mix.value, 100);
    NumValue gain = Make({10, 80, 320, 0.1, 20.0}, 400);
    EXPECT_EQ(gain.Text(), "20.0");
    EXPECT_EQ(gain.value, 400);
}

TEST(NumberText, ReadsLikeAtofInTheCLocale) {
    struct Row {
        const char* text;
        std::optional<double> number;
    };
    const Row rows[] = {
        {"1.5", 1.5},
        {" -2.25dB", -2.25},
        {"+3", 3.0},
        {"1,5", 1.0},
        {".5", 0.5},
        {"7.", 7.0},
        {"2.5e1x", 25.0},
        {"3e", 3.0},
        {"1e-999", 0.0},
        {"0x10", 0.0},
        {"1e999", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"", std::nullopt},
        {"OFF", std::nullopt},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(LeadingNumber(row.text), row.number) << row.text;
    }
    EXPECT_EQ(TextToInt("99999999999"), INT_MAX);
    EXPECT_EQ(TextToInt("-99999999999"), INT_MIN);
    EXPECT_EQ(TextToInt("-3.7"), -3);
    EXPECT_EQ(FixedText(-0.04, 1), "-0.0");
    EXPECT_EQ(FixedText(0.0625, 3), "0.062");
    EXPECT_EQ(FixedText(2.5, 0), "2");
}

}  // namespace
