/*
 * Tests NumValue, the model behind the numeric edit, without any widget. TextOf and Text turn a
 * raw value into its shown text for a kind. Parse reads text back into a raw value under the
 * Commit::Leaving or the Commit::Demand rule, and CommitOnLeaving and CommitOnDemand store the
 * result. Config and Make build a value as a page would, while Language and the Mode struct set a
 * global flag for one scope and restore it. A round-trip walk covers every raw value of each
 * listed setup in both languages. Table tests pin exact texts, in-between typed numbers, unknown
 * kinds and the NumberText helpers.
 */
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
using enum ValueKind;

// Scale, offset and suffix default to 0, 0 and an empty string, so table rows spell out only what
// differs.
struct Config {
    ValueKind kind;
    int lo;
    int hi;
    double scale = 0.0;
    double offset = 0.0;
    const char* suffix = "";
};

// Make copies the fields as given and does no clamping; the out-of-range tests rely on a value
// such as 150 surviving until Text is called.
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
    // exchange both sets the new language and keeps the old one, so the destructor restores it
    // even when an assertion leaves the test early.
    explicit Language(int chinese) : m_old(g_bChinese.exchange(chinese)) {}
    ~Language() { g_bChinese = m_old; }

private:
    int m_old;
};

// Every kind, as the pages set them up where a page uses it.
const std::vector<Config> kConfigs = {
    {kDelayMs, 0, 960},
    {kDelayMs, 0, 960, 0, 0, "MS"},
    {kDelayCm, 0, 960, 0, 0, "CM"},
    {kDelayCm, 0, 960},
    {kDelayInch, 0, 960, 0, 0, "INCH"},
    {kDelayInch, 0, 960},
    {kCentred, 0, 200, 0.1},
    {kBandFrequency, 20, 20000},
    {kShortTime, 0, 100},
    {kNumberWithUnit, 0, 100, 0, 0, "x"},
    {kOctaves, 0, 295, 0.01},
    {kFrequency, 20, 20000},
    {kFrequencyTo20k, 20, 20000},
    {kEqGain, 80, 320, 0.1, 20.0},
    {kBandQ, 0, 295},
    {kTemperature, 0, 200},
    {kPercent, 0, 200, 0.5},
    {kPercent, 0, 100, 2.5, 0, "x"},
    {kHundredths, 0, 1000},
    {kCappedNumber, 0, 100},
    {kLongDelayMs, 0, 20000},
    {kLongDelayCm, 0, 10000},
    {kLongDelayFeet, 0, 10000},
    {kDelayMsTo60, 0, 960},
    {kScaledNumber, 2, 30, 1.0, 1.0, "s"},
    {kTenths, 0, 1000},
    {kDoubledNumber, 0, 100},
    {kLevel, 0, 600, 0.1, 60.0},
    {kLevel, 20, 80, 1.0, 120.0, "dBu"},
    {kLevelDbu, 0, 600, 0.1, 60.0},
    {kGainDb, 0, 66, 1.0, 60.0},
    {kWholeDb, 1, 3, 1.0, 0.0},
    {kIntegerDb, 0, 100, 0.5},
    {kLowFrequency, 20, 1000},
    {kHighFrequency, 5000, 20000},
    {kLevelDbuOffAtTop, 0, 200, 0.1, 20.0},
    {kBalance, 0, 200},
    {kVoltsPp, 0, 200, 0.5, 60.0},
    {kMixLevel, 0, 100, 1.0},
    {kPhase, 20, 200, 1.0, 20.0},
    {kReserved35, 0, 10},
    {kReserved36, 0, 10},
    {kReserved37, 0, 10},
    {kInvertedPercent, 0, 100, 1.0, 100.0, "%"},
    {kReserved39, 0, 10},
    {kCompressionRatio, 1, 191},
};

// Depends on enum order: every kind from kDelayMs to kCompressionRatio parses on demand, except
// temperature, balance, volts peak-to-peak and the reserved kinds. kInvertedPercent comes after
// kReserved35 but is let back in.
bool ParsesOnDemand(ValueKind kind) {
    return kind >= kDelayMs && kind <= kCompressionRatio && kind != kTemperature &&
           kind != kBalance && kind != kVoltsPp && (kind < kReserved35 || kind == kInvertedPercent);
}

bool ParsesOnLeaving(ValueKind kind) {
    // On leaving, kVoltsPp also parses, in addition to every kind that parses on demand.
    return ParsesOnDemand(kind) || kind == kVoltsPp;
}

// Walks the whole range: each text, typed back, keeps the value that shows
// it, and from any other value gives one that shows the same text.
void ExpectEveryTextReadsBack(const Config& s) {
    const NumValue v = Make(s);
    for (int raw = s.lo; raw <= s.hi; ++raw) {
        const auto text = v.TextOf(raw);
        // A missing text is allowed only for kinds from kReserved35 on; such a raw value is
        // skipped.
        if (!text) {
            EXPECT_GE(s.kind, kReserved35) << s.kind;
            continue;
        }
        for (const Commit how : {Commit::Leaving, Commit::Demand}) {
            // With its current value set to raw, a value must read its own text back as raw.
            // Starting from value 0, it must read back some raw value that shows the same text.
            NumValue current = v;
            current.value = raw;
            const auto same = current.Parse(*text, how);
            const auto back = v.Parse(*text, how);
            const bool parses =
                how == Commit::Leaving ? ParsesOnLeaving(s.kind) : ParsesOnDemand(s.kind);
            // ASSERT stops this setup's walk at its first failure, instead of reporting every raw
            // value in the range.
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
        // Each language is applied for the whole list of setups and restored before the next.
        const Language language(chinese);
        for (const Config& s : kConfigs) {
            ExpectEveryTextReadsBack(s);
        }
    }
}

// At 96 kHz a delay step is 1/96 ms, up to the top of the range.
TEST(NumValue, DelaysAt96kHz) {
    struct Mode {
        // With the 96 kHz flag set, raw 48 is 0.500 ms and raw 960 is 10.000 ms, half of the 1.000
        // and 20.000 shown without it. The destructor clears the flag again.
        Mode() { g_b96kMode = 1; }
        ~Mode() { g_b96kMode = 0; }
    } mode;
    const Config ms{kDelayMs, 0, 960, 0, 0, "MS"};
    const Config cm{kDelayCm, 0, 960, 0, 0, "CM"};
    const Config inch{kDelayInch, 0, 960, 0, 0, "INCH"};
    EXPECT_EQ(Make(ms).TextOf(960), "10.000MS");
    EXPECT_EQ(Make(ms).TextOf(48), "0.500MS");
    EXPECT_EQ(Make(cm).TextOf(960), "346CM");
    EXPECT_EQ(Make(inch).TextOf(960), "136INCH");
    EXPECT_EQ(Make(ms).Parse("10", Commit::Leaving), 960);
    // Fifteen ms lies past the 10 ms top, so on leaving it is clamped to raw 960.
    EXPECT_EQ(Make(ms).Parse("15", Commit::Leaving), 960);
    for (const Config& s : {ms, cm, inch, Config{kDelayMsTo60, 0, 960}}) {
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
        {{kDelayMs, 0, 960, 0, 0, "MS"}, 1, 0, "0.021MS"},
        {{kDelayMs, 0, 960, 0, 0, "MS"}, 48, 0, "1.000MS"},
        {{kDelayMs, 0, 960, 0, 0, "MS"}, 960, 0, "20.000MS"},
        {{kDelayCm, 0, 960, 0, 0, "CM"}, 1, 0, "1CM"},
        {{kDelayCm, 0, 960, 0, 0, "CM"}, 48, 0, "35CM"},
        {{kDelayCm, 0, 960, 0, 0, "CM"}, 960, 0, "692CM"},
        // 2.5 ms is 86.5 cm: the time first, so the half is not lost below it.
        {{kDelayCm, 0, 960, 0, 0, "CM"}, 120, 0, "87CM"},
        {{kDelayInch, 0, 960, 0, 0, "INCH"}, 1, 0, "0INCH"},
        {{kDelayInch, 0, 960, 0, 0, "INCH"}, 48, 0, "14INCH"},
        {{kDelayInch, 0, 960, 0, 0, "INCH"}, 959, 0, "272INCH"},
        {{kDelayInch, 0, 960, 0, 0, "INCH"}, 960, 0, "273INCH"},
        {{kDelayMs, 0, 960, 0, 0, "MS"}, 1, 1, "0.021毫秒"},
        {{kDelayMs, 0, 960, 0, 0, "MS"}, 48, 1, "1.000毫秒"},
        {{kDelayMs, 0, 960, 0, 0, "MS"}, 960, 1, "20.000毫秒"},
        {{kDelayCm, 0, 960, 0, 0, "CM"}, 1, 1, "1厘米"},
        {{kDelayCm, 0, 960, 0, 0, "CM"}, 48, 1, "35厘米"},
        {{kDelayCm, 0, 960, 0, 0, "CM"}, 960, 1, "692厘米"},
        {{kDelayInch, 0, 960, 0, 0, "INCH"}, 1, 1, "0英寸"},
        {{kDelayInch, 0, 960, 0, 0, "INCH"}, 48, 1, "14英寸"},
        {{kDelayInch, 0, 960, 0, 0, "INCH"}, 960, 1, "273英寸"},
        {{kDelayCm, 0, 960}, 48, 1, "35"},
        // A fresh edit (range 0..0) shows no 20 ms at its top: time is raw x step.
        {{kDelayMs, 0, 0}, 0, 0, "0.000"},
        // The output level is off only at its bottom; raw 20 is an audible level.
        {{kLevel, 0, 600, 0.1, 60.0}, 0, 0, "OFF"},
        {{kLevel, 0, 600, 0.1, 60.0}, 0, 1, "关闭"},
        {{kLevel, 0, 600, 0.1, 60.0}, 20, 0, "-58.0dB"},
        {{kLevel, 20, 80, 1.0, 120.0, "dBu"}, 20, 0, "OFF"},
        {{kLevel, 20, 80, 1.0, 120.0, "dBu"}, 21, 0, "-99dBu"},
        {{kGainDb, 0, 66, 1.0, 60.0}, 0, 1, "关闭"},
        {{kGainDb, 0, 66, 1.0, 60.0}, 1, 0, "-59dB"},
        {{kBalance, 0, 200}, 100, 1, "OFF"},
        {{kBalance, 0, 200}, 80, 0, "R_20%"},
        {{kBalance, 0, 200}, 130, 0, "L_30%"},
        {{kTemperature, 0, 200}, 75, 0, "25C(77F)"},
        {{kPhase, 20, 200, 1.0, 20.0}, 200, 0, "360°"},
        {{kCompressionRatio, 1, 191}, 1, 0, "1:1"},
        {{kCompressionRatio, 1, 191}, 2, 0, "1.1:1"},
        {{kCompressionRatio, 1, 191}, 11, 0, "2.0:1"},
        {{kCompressionRatio, 1, 191}, 191, 0, "20.0:1"},
        {{kBandQ, 0, 295}, 0, 0, "28.85"},
        {{kBandQ, 0, 295}, 295, 0, "0.404"},
        {{kBandQ, 0, 400}, 400, 0, "0.404"},  // past the Q table: its last code
        {{kLongDelayMs, 0, 20000}, 9616, 0, "100.000"},
        {{kLongDelayMs, 0, 20000}, 9615, 0, "99.9960"},
    };
    // Each row sets its own language, and it is restored before the next row.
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
        {{kDelayMs, 0, 960}, "0.03", Commit::Leaving, 1},
        {{kDelayMs, 0, 960}, "0.02", Commit::Leaving, 0},  // cut on leaving
        {{kDelayMs, 0, 960}, "0.02", Commit::Demand, 1},   // rounded on demand
        {{kDelayMs, 0, 960}, "25", Commit::Leaving, 960},
        {{kDelayMs, 0, 960}, "25", Commit::Demand, std::nullopt},
        {{kDelayMs, 0, 960}, "-1", Commit::Leaving, 0},
        {{kDelayMsTo60, 0, 960}, "30", Commit::Demand, 960},  // accepted, but kept in range
        {{kDelayCm, 0, 960, 0, 0, "CM"}, "3.6", Commit::Leaving, 5},
        {{kDelayCm, 0, 960, 0, 0, "CM"}, "4", Commit::Demand, 6},  // 5 and 6 show 4; 6 is nearer
        {{kDelayInch, 0, 960}, "273", Commit::Demand, 960},
        {{kDelayInch, 0, 960}, "300", Commit::Leaving, 960},
        {{kDelayInch, 0, 960}, "300", Commit::Demand, std::nullopt},
        {{kEqGain, 80, 320, 0.1, 20.0}, "3", Commit::Demand, 230},
        {{kLevel, 0, 600, 0.1, 60.0}, "-59.7", Commit::Demand, 3},  // the rule alone cuts 2.99 to 2
        {{kEqGain, 80, 320, 0.1, 20.0}, "99", Commit::Demand, 320},
        {{kLevel, 0, 600, 0.1, 60.0}, "OFF", Commit::Leaving, 0},
        {{kLevel, 0, 600, 0.1, 60.0}, "关闭", Commit::Demand, 0},
        {{kLevel, 0, 600, 0.1, 60.0}, "-58", Commit::Demand, 20},
        {{kGainDb, 0, 66, 1.0, 60.0}, "OFF", Commit::Demand, 0},
        {{kLevelDbu, 0, 900, 0.1, 60.0}, "OFF", Commit::Demand, 800},
        {{kLevelDbuOffAtTop, 0, 200, 0.1, 20.0}, "OFF", Commit::Demand, 200},
        {{kVoltsPp, 0, 200, 0.5, 60.0}, "OFF", Commit::Leaving, 200},
        {{kVoltsPp, 0, 200, 0.5, 60.0}, "-1Vpp", Commit::Leaving, 0},
        {{kInvertedPercent, 0, 100, 1.0, 100.0, "%"}, "OFF", Commit::Leaving, 0},
        {{kBandQ, 0, 295}, "50", Commit::Leaving, 0},
        {{kBandQ, 0, 295}, "50", Commit::Demand, std::nullopt},
        {{kLongDelayMs, 0, 20000}, "50", Commit::Demand, 4808},
        {{kLongDelayMs, 0, 20000}, "100.021", Commit::Demand, 9617},
        {{kLongDelayMs, 0, 20000}, "9000", Commit::Leaving, 20000},
        {{kPhase, 20, 200, 1.0, 20.0}, "90°", Commit::Demand, 65},
        {{kBandFrequency, 20, 20000}, "20000000", Commit::Leaving, 20000},
        {{kBandFrequency, 20, 20000}, "19", Commit::Demand, std::nullopt},
        {{kShortTime, 0, 100}, "0.95", Commit::Demand, std::nullopt},
        {{kCompressionRatio, 1, 191}, "2", Commit::Demand, std::nullopt},
    };
    // The expected value is an optional; nullopt means the text is rejected under that commit
    // rule.
    for (const Row& row : rows) {
        EXPECT_EQ(Make(row.setup).Parse(row.text, row.how), row.raw)
            << "kind " << row.setup.kind << " text " << row.text;
    }
}

// Text with no number, or with a number no double holds, reads like a typed 0.
TEST(NumValue, TextWithoutANumberReadsAsZero) {
    // The list includes an overflow ("1e999"), NaN and infinity spellings, and bare signs or
    // prefixes; each must act exactly like a typed "0" for every setup and both commit rules.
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

// A number past the last kind, or below the first, shows and reads nothing.
TEST(NumValue, NumbersOutsideTheKindsShowAndReadNothing) {
    // The values tested are -1, kValueKinds (one past the last kind) and 1000; with any of them,
    // nothing is shown, parsed or committed, and the stored 150 is left untouched.
    for (const int number : {-1, kValueKinds, 1000}) {
        NumValue v = Make({static_cast<ValueKind>(number), 0, 100}, 150);
        EXPECT_EQ(v.Text(), std::nullopt) << number;
        EXPECT_EQ(v.value, 150);
        EXPECT_EQ(v.Parse("5", Commit::Leaving), std::nullopt);
        EXPECT_FALSE(v.CommitOnLeaving("5", true));
        v.CommitOnDemand("5");
        EXPECT_EQ(v.value, 150);
    }
}

TEST(NumValue, CommitOnLeavingAppliesOnlyWhenTyped) {
    NumValue gain = Make({kEqGain, 80, 320, 0.1, 20.0}, 200);
    // The second argument says whether the user typed. Untyped text changes nothing; typed "3"
    // commits 230 and returns true.
    EXPECT_FALSE(gain.CommitOnLeaving("3", false));
    EXPECT_EQ(gain.value, 200);
    EXPECT_TRUE(gain.CommitOnLeaving("3", true));
    EXPECT_EQ(gain.value, 230);

    // Frequencies store what the text reads even untyped, and skip "OFF".
    NumValue freq = Make({kBandFrequency, 20, 20000}, 1000);
    // A frequency stores 500 even when untyped, yet returns false. "OFF" leaves the frequency
    // value alone, and a typed "5" leaves the ratio at 11.
    EXPECT_FALSE(freq.CommitOnLeaving("500", false));
    EXPECT_EQ(freq.value, 500);
    EXPECT_FALSE(freq.CommitOnLeaving("OFF", true));
    EXPECT_EQ(freq.value, 500);

    NumValue ratio = Make({kCompressionRatio, 1, 191}, 11);
    EXPECT_FALSE(ratio.CommitOnLeaving("5", true));
    EXPECT_EQ(ratio.value, 11);
}

TEST(NumValue, OutOfRangeValuesArePulledInWhereTheKindShowsThem) {
    // Text clamps a mix level's stored value to 100. An EQ gain instead shows its top text, 320 →
    // "20.0", and keeps 400.
    NumValue mix = Make({kMixLevel, 0, 100, 1.0}, 150);
    EXPECT_EQ(mix.Text(), "100");
    EXPECT_EQ(mix.value, 100);
    NumValue gain = Make({kEqGain, 80, 320, 0.1, 20.0}, 400);
    EXPECT_EQ(gain.Text(), "20.0");
    EXPECT_EQ(gain.value, 400);
}

TEST(NumberText, ReadsLikeAtofInTheCLocale) {
    struct Row {
        const char* text;
        std::optional<double> number;
    };
    // Parsing stops at the first character that cannot continue a number: "1,5" gives 1, "3e"
    // gives 3, and "0x10" gives 0. An underflow gives 0, while an overflow, NaN, infinity or text
    // with no digits gives nullopt.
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
    // TextToInt saturates at INT_MAX and INT_MIN and truncates toward zero, so -3.7 gives -3.
    EXPECT_EQ(TextToInt("99999999999"), INT_MAX);
    EXPECT_EQ(TextToInt("-99999999999"), INT_MIN);
    EXPECT_EQ(TextToInt("-3.7"), -3);
    // FixedText keeps a negative zero's sign, and exact halves go to the even digit: 0.0625 gives
    // 0.062 and 2.5 gives 2.
    EXPECT_EQ(FixedText(-0.04, 1), "-0.0");
    EXPECT_EQ(FixedText(0.0625, 3), "0.062");
    EXPECT_EQ(FixedText(2.5, 0), "2");
}

}  // namespace
