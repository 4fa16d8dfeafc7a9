#include "controls/NumValue.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "controls/NumberText.h"
#include "image/Flags.h"
#include "image/Tables.h"
#include "platform/core/TextTable.h"

namespace {

using enum ValueKind;

constexpr TextPair kOff{"OFF", "关闭"};
constexpr double kFeetPerMetre = 3.2808;
constexpr double kInchesPerMetre = kFeetPerMetre * 12;
constexpr double kLongStepMs = 0.021;
constexpr double kShortLongStepMs = 0.0104;
constexpr int kLongDelayKnee = 9616;  // raw value shown as 100 ms
constexpr double kMaxLongDelayMs = 8400.0;
constexpr double kMaxDelayMs = 20.0;
// How far from the estimate a raw value showing the typed number is sought.
constexpr int kShownSearch = 4;

// x rounded half up to n decimals, judged on decimal n + 1 alone (anything
// beyond it is cut first); negative values are cut toward zero. Scaled one
// power of ten at a time: the delay texts depend on that exact arithmetic.
double RoundDecimal(double x, int n) {
    n = std::max(n, 0);
    for (int i = 0; i <= n; ++i) {
        x *= 10;
    }
    double r = std::trunc(x);
    const double d = std::fmod(r, 10.0);
    r -= d;
    if (d >= 5) {
        r += 10;
    }
    for (int i = 0; i <= n; ++i) {
        r /= 10;
    }
    return r;
}

// The raw value of a long delay, inverting its two-slope display.
double LongDelayIdeal(double ms) {
    return ms < 100 ? ms / kShortLongStepMs : kLongDelayKnee + (ms - 100) / kLongStepMs;
}

// x kept between lo and hi, the maximum first (no assumption that lo <= hi).
double LimitD(double x, double lo, double hi) {
    if (x > hi) {
        x = hi;
    }
    if (x < lo) {
        x = lo;
    }
    return x;
}

bool IsOffWord(std::string_view text) {
    return text == kOff.en || text == kOff.zh;
}

std::string OffText() {
    return std::string(Tr(kOff));
}

// Integer arithmetic of the texts runs in 64 bits so no raw int overflows.
std::string Str(long long v) {
    return std::to_string(v);
}

double SoundSpeed(const NumValue& n) {
    return 331.0 + 0.6 * (n.temperature - 50);
}

// The speed of sound the long delays, and the inch delay at its top, use.
double SoundSpeedPlus(const NumValue& n) {
    return 331.4 + 0.6 * (n.temperature - 50);
}

double StepMs() {
    return g_dDelayStepMs[g_b96kMode ? 0 : 1];
}

int Limit(const NumValue& n, int v) {
    return std::max(std::min(v, n.maximum), n.minimum);
}

// The delay kinds only care whether a suffix is set; their unit follows the
// language.
std::string DelayUnit(const NumValue& n, const char* zh, const char* en) {
    return n.suffix.empty() ? std::string() : std::string(g_bChinese != 0 ? zh : en);
}

// Limits v to a..b on leaving; on demand refuses v outside a..b.
bool Accept(double& v, double a, double b, bool leaving) {
    if (leaving) {
        v = LimitD(v, a, b);
        return true;
    }
    return v >= a && v <= b;
}

// --- Texts: what raw value v shows. ---

// The distances start from the time the millisecond kind shows before its
// rounding: multiplied in another order, a distance that lies exactly on a
// half (raw 120 is 86.5 cm) can fall just below it and round down.
double DelayTimeMs(int v) {
    return v * StepMs();
}

std::optional<std::string> DelayMsText(const NumValue& n, int v) {
    return FixedText(RoundDecimal(DelayTimeMs(v), 3), 3) + DelayUnit(n, "毫秒", "MS");
}

std::optional<std::string> DelayCmText(const NumValue& n, int v) {
    const double t = DelayTimeMs(v);
    const double cm = SoundSpeed(n) / 1000 * t * 100;
    return FixedText(RoundDecimal(cm, 0), 0) + DelayUnit(n, "厘米", "CM");
}

std::optional<std::string> DelayInchText(const NumValue& n, int v) {
    const double t = DelayTimeMs(v);
    const double c = v == n.maximum ? SoundSpeedPlus(n) : SoundSpeed(n);
    const double inches = c / 1000 * t * kInchesPerMetre;
    return FixedText(RoundDecimal(inches, 0), 0) + DelayUnit(n, "英寸", "INCH");
}

std::optional<std::string> CentredText(const NumValue& n, int v) {
    return FixedText((static_cast<long long>(v) - n.maximum / 2) * n.scale, 1);
}

std::optional<std::string> PlainNumberText(const NumValue&, int v) {
    return Str(v);
}

std::optional<std::string> ShortTimeText(const NumValue&, int v) {
    return v <= 6 ? FixedText((v + 3.0) * 0.1, 1) + "ms"
                  : Str(static_cast<long long>(v) - 6) + "ms";
}

std::optional<std::string> NumberWithUnitText(const NumValue& n, int v) {
    return Str(v) + n.suffix;
}

std::optional<std::string> OctavesText(const NumValue& n, int v) {
    return FixedText(v * n.scale + 0.05, 2);
}

std::optional<std::string> HzText(const NumValue&, int v) {
    return Str(v) + "Hz";
}

std::optional<std::string> HzTo20kText(const NumValue& n, int v) {
    return v == n.maximum ? std::string("20000Hz") : Str(v) + "Hz";
}

std::optional<std::string> EqGainText(const NumValue& n, int v) {
    return FixedText(v * n.scale - n.offset, 1);
}

std::optional<std::string> QText(const NumValue&, int v) {
    const double q = g_dQTable[std::clamp(v, 0, kBandwidthCodes - 1)];
    return FixedText(q, q > 10 ? 2 : 3);
}

std::optional<std::string> TemperatureText(const NumValue&, int v) {
    const long long a = static_cast<long long>(v) - 50;
    return Str(a) + "C(" + Str(TruncToInt(a * 1.8 + 32 + 0.5)) + "F)";
}

std::optional<std::string> PercentText(const NumValue& n, int v) {
    return Str(TruncToInt(v * n.scale)) + "%" + n.suffix;
}

std::optional<std::string> HundredthsText(const NumValue& n, int v) {
    return FixedText(v * 0.01, 2) + n.suffix;
}

std::optional<std::string> CappedText(const NumValue& n, int v) {
    return Str(v > n.maximum ? n.maximum : v) + n.suffix;
}

std::optional<std::string> LongDelayMsText(const NumValue&, int v) {
    if (v == 0) {
        return FixedText(0.0, 4);
    }
    if (v < kLongDelayKnee) {
        return FixedText(v * kShortLongStepMs, 4);
    }
    if (v == kLongDelayKnee) {
        return FixedText(100.0, 3);
    }
    return FixedText((v - kLongDelayKnee) * kLongStepMs + 100, 3);
}

std::optional<std::string> LongDelayCmText(const NumValue& n, int v) {
    return FixedText(v * kLongStepMs * SoundSpeedPlus(n) / 1000 * 100, 3);
}

std::optional<std::string> LongDelayFeetText(const NumValue& n, int v) {
    return FixedText(v * kLongStepMs * SoundSpeedPlus(n) / 1000 * kFeetPerMetre, 3);
}

std::optional<std::string> ScaledNumberText(const NumValue& n, int v) {
    return Str(TruncToInt(v * n.scale)) + n.suffix;
}

std::optional<std::string> TenthsText(const NumValue& n, int v) {
    return FixedText(v * 0.1, 1) + n.suffix;
}

std::optional<std::string> DoubledText(const NumValue& n, int v) {
    return Str(2 * static_cast<long long>(v > n.maximum ? n.maximum : v)) + n.suffix;
}

std::optional<std::string> LevelText(const NumValue& n, int v) {
    // Only the bottom of the range is off: on the output level raw 0 mutes
    // while raw 20 is an audible -58 dB.
    if (v == n.minimum) {
        return OffText();
    }
    return n.suffix == "dBu" ? FixedText(v * n.scale - n.offset, 0) + "dBu"
                             : FixedText(v * n.scale - n.offset, 1) + "dB";
}

std::optional<std::string> LevelDbuText(const NumValue& n, int v) {
    return FixedText(v * n.scale - n.offset, 1) + "dBu";
}

std::optional<std::string> GainDbText(const NumValue& n, int v) {
    return v == n.minimum ? OffText() : FixedText(v * n.scale - n.offset, 0) + "dB";
}

std::optional<std::string> WholeDbText(const NumValue& n, int v) {
    const int w = Limit(n, v);
    return FixedText(w * n.scale - n.offset, 0) + (n.suffix.empty() ? "" : "dB");
}

std::optional<std::string> IntegerDbText(const NumValue& n, int v) {
    return Str(TruncToInt(v * n.scale)) + "dB" + n.suffix;
}

std::optional<std::string> LowFrequencyText(const NumValue& n, int v) {
    return v == n.minimum ? std::string("20Hz")
                          : (v == n.maximum ? std::string("1000Hz") : Str(v) + "Hz");
}

std::optional<std::string> HighFrequencyText(const NumValue& n, int v) {
    return v == n.minimum ? std::string("5000Hz")
                          : (v == n.maximum ? std::string("20000Hz") : Str(v) + "Hz");
}

std::optional<std::string> LevelDbuOffAtTopText(const NumValue& n, int v) {
    return v == n.maximum ? OffText() : FixedText(v * n.scale - n.offset, 1) + "dBu";
}

std::optional<std::string> BalanceText(const NumValue& n, int v) {
    const long long V = v;
    if (v <= 99) {
        return "R_" + Str(100 - V) + "%";
    }
    if (v == 100) {
        return std::string(kOff.en);
    }
    return v <= n.maximum ? "L_" + Str(V - 100) + "%" : std::string();
}

std::optional<std::string> VoltsText(const NumValue& n, int v) {
    const int w = Limit(n, v);
    if (w == n.maximum) {
        return OffText();
    }
    return FixedText(2.2 * std::pow(10.0, (w * n.scale - n.offset) / 20), 3) + "Vpp";
}

std::optional<std::string> MixLevelText(const NumValue& n, int v) {
    return Str(Limit(n, v));
}

std::optional<std::string> PhaseText(const NumValue& n, int v) {
    return Str(2 * (static_cast<long long>(Limit(n, v)) - n.minimum)) + "°";
}

std::optional<std::string> InvertedPercentText(const NumValue& n, int v) {
    return FixedText(n.offset - Limit(n, v) * n.scale, 0) + "%";
}

std::optional<std::string> RatioText(const NumValue&, int v) {
    const long long V = v;
    if (v == 1) {
        return std::string("1:1");
    }
    return Str((V + 9) / 10) + "." + Str((V + 9) % 10) + ":1";
}

// --- Inverses: the raw value, as a real number, whose text would be exactly x. ---

std::optional<double> DelayMsIdeal(const NumValue&, double x) {
    return x / StepMs();
}

std::optional<double> DelayCmIdeal(const NumValue& n, double x) {
    return 1000 * (x / 100) / SoundSpeed(n) / StepMs();
}

std::optional<double> DelayInchIdeal(const NumValue& n, double x) {
    return (x / kInchesPerMetre) * 1000 / SoundSpeed(n) / StepMs();
}

std::optional<double> CentredIdeal(const NumValue& n, double x) {
    return n.maximum / 2 + x / n.scale;
}

std::optional<double> SameIdeal(const NumValue&, double x) {
    return x;
}

std::optional<double> ShortTimeIdeal(const NumValue&, double x) {
    return x < 0.95 ? (x - 0.3) / 0.1 : x + 6;
}

std::optional<double> OctavesIdeal(const NumValue& n, double x) {
    return (x - 0.05) / n.scale;
}

// The levels and gains: x = raw x scale - offset.
std::optional<double> ScaledIdeal(const NumValue& n, double x) {
    return (x + n.offset) / n.scale;
}

std::optional<double> QIdeal(const NumValue&, double x) {
    const auto nearest =
        std::min_element(g_dQTable.begin(), g_dQTable.end(),
                         [x](double a, double b) { return std::fabs(a - x) < std::fabs(b - x); });
    return static_cast<double>(nearest - g_dQTable.begin());
}

// x = raw x scale, whole.
std::optional<double> OverScaleIdeal(const NumValue& n, double x) {
    return x / n.scale;
}

std::optional<double> HundredthsIdeal(const NumValue&, double x) {
    return x * 100;
}

std::optional<double> LongDelayMsIdeal(const NumValue&, double x) {
    return LongDelayIdeal(x);
}

std::optional<double> LongDelayCmIdeal(const NumValue& n, double x) {
    return 1000 * (x / 100) / SoundSpeedPlus(n) / kLongStepMs;
}

std::optional<double> LongDelayFeetIdeal(const NumValue& n, double x) {
    return (x / kFeetPerMetre) * 1000 / SoundSpeedPlus(n) / kLongStepMs;
}

std::optional<double> TenthsIdeal(const NumValue&, double x) {
    return x * 10;
}

std::optional<double> HalfIdeal(const NumValue&, double x) {
    return x / 2;
}

std::optional<double> VoltsIdeal(const NumValue& n, double x) {
    if (x <= 0) {
        return std::nullopt;
    }
    return (20 * std::log10(x / 2.2) + n.offset) / n.scale;
}

std::optional<double> PhaseIdeal(const NumValue& n, double x) {
    return x / 2 + n.minimum;
}

std::optional<double> InvertedIdeal(const NumValue& n, double x) {
    return (n.offset - x) / n.scale;
}

// --- Read rules: the kind's own parse of a typed number, limited (on
// leaving) or refused (on demand) outside what the kind accepts. ---

// A typed number as atof and as atoi read it.
struct Typed {
    double x;
    long long n;
};

std::optional<int> ReadDelayMsUpTo(const NumValue& n, double x, bool leaving, double demandMs) {
    if (leaving) {
        if (x < 0) {
            return n.minimum;
        }
        // Cut, not rounded: a typed time between two steps takes the lower.
        return x >= kMaxDelayMs ? n.maximum : TruncToInt(x / StepMs());
    }
    if (x < 0 || x > demandMs) {
        return std::nullopt;
    }
    return x == kMaxDelayMs ? n.maximum : TruncToInt(x / StepMs() + 0.5);
}

std::optional<int> ReadDelayMs(const NumValue& n, Typed t, bool leaving) {
    return ReadDelayMsUpTo(n, t.x, leaving, kMaxDelayMs);
}

std::optional<int> ReadDelayMsTo60(const NumValue& n, Typed t, bool leaving) {
    return ReadDelayMsUpTo(n, t.x, leaving, 3 * kMaxDelayMs);
}

// A distance in 1/perMetre metres at sound speed c, as delay steps.
std::optional<int> ReadDelayDistance(const NumValue& n, double x, bool leaving, double c,
                                     double perMetre) {
    double metres = x / perMetre;
    if (!Accept(metres, 0, c / 1000 * kMaxDelayMs, leaving)) {
        return std::nullopt;
    }
    const double ms = 1000 * metres / c;
    return ms >= kMaxDelayMs ? n.maximum : TruncToInt(ms / StepMs() + 0.5);
}

std::optional<int> ReadDelayCm(const NumValue& n, Typed t, bool leaving) {
    return ReadDelayDistance(n, t.x, leaving, SoundSpeed(n), 100);
}

std::optional<int> ReadDelayInch(const NumValue& n, Typed t, bool leaving) {
    return ReadDelayDistance(n, t.x, leaving, SoundSpeedPlus(n), kInchesPerMetre);
}

std::optional<int> ReadCentred(const NumValue& n, Typed t, bool leaving) {
    const long long half = n.maximum / 2;
    const double top = half * n.scale;
    const double bottom = (-static_cast<long long>(n.maximum)) / 2 * n.scale;
    double v = t.x;
    if (leaving) {
        v = v > top ? top : (v < bottom ? (n.minimum - half) * n.scale : v);
    } else if (v < bottom || v > top) {
        return std::nullopt;
    }
    return TruncToInt(half + v / n.scale);
}

// A whole number, refused on demand outside the range.
std::optional<int> ReadWholeInRange(const NumValue& n, Typed t, bool leaving) {
    if (!leaving && (t.n < n.minimum || t.n > n.maximum)) {
        return std::nullopt;
    }
    return static_cast<int>(t.n);
}

std::optional<int> ReadShortTime(const NumValue& n, Typed t, bool leaving) {
    const double hi = n.maximum;
    double v = t.x;
    if (leaving) {
        v = v < 0.3 ? 0.3 : v;
        v = v + 6 > hi ? hi - 6 : v;
    }
    if (v >= 0.3 && v <= 0.9) {
        return TruncToInt((v - 0.3) / 0.1);
    }
    if (v >= 1.0 && v <= hi) {
        return TruncToInt(std::trunc(v) + 6);
    }
    return std::nullopt;
}

std::optional<int> ReadWhole(const NumValue&, Typed t, bool) {
    return static_cast<int>(t.n);
}

std::optional<int> ReadOctaves(const NumValue& n, Typed t, bool leaving) {
    double v = t.x;
    if (!Accept(v, 0.05, 3.0, leaving)) {
        return std::nullopt;
    }
    const double nudge = leaving ? 0.0000011 : 0.0;
    return TruncToInt((v - 0.05 + nudge) * (1 / n.scale * 10) / 10);
}

std::optional<int> ReadScaled(const NumValue& n, Typed t, bool) {
    const double s = n.scale;
    const double o = n.offset;
    const double v = LimitD(t.x, n.minimum * s - o, n.maximum * s - o);
    return TruncToInt((v + o) * 10 / (s * 10));
}

std::optional<int> ReadInverted(const NumValue& n, Typed t, bool) {
    const double s = n.scale;
    const double o = n.offset;
    const double v = LimitD(t.x, o - n.maximum * s, o - n.minimum * s);
    return TruncToInt((o - v) * 10 / (s * 10));
}

std::optional<int> ReadQ(const NumValue&, Typed t, bool leaving) {
    double q = t.x;
    if (!Accept(q, g_dQTable.back(), g_dQTable.front(), leaving)) {
        return std::nullopt;
    }
    return QToIndex(q);
}

std::optional<int> ReadOverScale(const NumValue& n, Typed t, bool leaving) {
    double v = t.x;
    if (!Accept(v, n.minimum * n.scale, n.maximum * n.scale, leaving)) {
        return std::nullopt;
    }
    return TruncToInt(v / n.scale);
}

// A decimal number of 1/f units, shown as raw x p.
std::optional<int> ReadFixedPoint(const NumValue& n, double x, bool leaving, double p, double f) {
    double v = x;
    if (!Accept(v, n.minimum * p, n.maximum * p, leaving)) {
        return std::nullopt;
    }
    return TruncToInt(v * f);
}

std::optional<int> ReadHundredths(const NumValue& n, Typed t, bool leaving) {
    return ReadFixedPoint(n, t.x, leaving, 0.01, 100);
}

std::optional<int> ReadTenths(const NumValue& n, Typed t, bool leaving) {
    return ReadFixedPoint(n, t.x, leaving, 0.1, 10);
}

std::optional<int> ReadCappedAt(const NumValue& n, double x, bool leaving) {
    double v = x;
    if (!Accept(v, n.minimum, n.maximum, leaving)) {
        return std::nullopt;
    }
    return TruncToInt(v);
}

std::optional<int> ReadCapped(const NumValue& n, Typed t, bool leaving) {
    return ReadCappedAt(n, t.x, leaving);
}

std::optional<int> ReadDoubled(const NumValue& n, Typed t, bool leaving) {
    return ReadCappedAt(n, t.x / 2, leaving);
}

std::optional<int> ReadLongDelayMs(const NumValue& n, Typed t, bool leaving) {
    const double x = t.x;
    if (leaving && (x < 0 || x > kMaxLongDelayMs)) {
        return x < 0 ? n.minimum : n.maximum;
    }
    if (x < 0 || x > kMaxLongDelayMs) {
        return std::nullopt;
    }
    return TruncToInt(LongDelayIdeal(x) + 0.5);
}

std::optional<int> ReadLongDelayDistance(const NumValue& n, double x, bool leaving,
                                         double perMetre) {
    const double c = SoundSpeedPlus(n);
    double metres = x / perMetre;
    if (!Accept(metres, 0, c / 1000 * kMaxLongDelayMs, leaving)) {
        return std::nullopt;
    }
    return TruncToInt(1000 * metres / c / kLongStepMs + 0.5);
}

std::optional<int> ReadLongDelayCm(const NumValue& n, Typed t, bool leaving) {
    return ReadLongDelayDistance(n, t.x, leaving, 100);
}

std::optional<int> ReadLongDelayFeet(const NumValue& n, Typed t, bool leaving) {
    return ReadLongDelayDistance(n, t.x, leaving, kFeetPerMetre);
}

std::optional<int> ReadVolts(const NumValue& n, Typed t, bool) {
    const double s = n.scale;
    const double o = n.offset;
    // No level has a non-positive voltage: it reads as the bottom.
    const double bottom = n.minimum * s - o;
    const double db =
        t.x > 0 ? LimitD(20 * std::log10(t.x / 2.2), bottom, n.maximum * s - o) : bottom;
    return TruncToInt((db + o) * 10 / (s * 10));
}

std::optional<int> ReadPhase(const NumValue& n, Typed t, bool leaving) {
    const long long degrees = leaving ? std::clamp(t.n, 0LL, 360LL) : t.n;
    return TruncToInt(static_cast<double>(degrees / 2 + n.minimum));
}

// --- The kinds. ---

using TextRule = std::optional<std::string> (*)(const NumValue&, int v);
using InverseRule = std::optional<double> (*)(const NumValue&, double x);
using ReadRule = std::optional<int> (*)(const NumValue&, Typed typed, bool leaving);

// When typed text is read at all.
enum class Reads { Never, OnLeaving, Always };
// Whether showing the value first pulls it into the range (and stores it).
enum class Shown { AsIs, KeptInRange };
// What "OFF" (or its Chinese) typed into the edit reads as: a text without
// a number, the bottom or the top of the range, or the kind's off number
// read by its rule.
enum class Off { NoNumber, Bottom, Top, OffNumber };
// Whether leaving the edit stores what the text reads when nobody typed:
// never, always, or always but for the English "OFF".
enum class Untyped { Ignored, Stored, StoredUnlessOff };

struct KindRow {
    ValueKind kind;
    TextRule text;      // nullptr: the text is left as it is
    InverseRule ideal;  // nullptr: only the read rule turns a number into a value
    ReadRule read;      // nullptr exactly when the kind reads Never
    Reads reads = Reads::Never;
    Shown shown = Shown::AsIs;
    Untyped untyped = Untyped::Ignored;
    KindRules rules;
    Off off = Off::NoNumber;
    double offNumber = 0.0;  // for Off::OffNumber
};

// --- What the other controls do with a kind. ---

// A delay spin over raw steps keeps its own step; over a distance it steps
// until the shown whole centimetres or inches change.
int StepRaw(int stepped, int, int) {
    return stepped;
}

int StepCm(int, int from, int delta) {
    return StepDelayCm(from, delta);
}

int StepInch(int, int from, int delta) {
    return StepDelayInch(from, delta);
}

// A delay edit: committed by CommitDelayEdit; with step, also shown again
// in the new language and stepped by a delay spin.
constexpr KindRules DelayRules(DelayStepRule step) {
    KindRules r;
    r.delayCommit = true;
    r.unitInLanguage = step != nullptr;
    r.delayStep = step;
    return r;
}

constexpr KindRules SpinRules(SpinStep spin) {
    KindRules r;
    r.spin = spin;
    return r;
}

constexpr KindRules FaderRules(bool inverted, int offset) {
    KindRules r;
    r.fader.inverted = inverted;
    r.fader.offset = offset;
    return r;
}

constexpr KindRules kPlain{};
constexpr KindRules kDelayMsRules = DelayRules(StepRaw);
// A fader reads numbers 1 and 2 as its frequency-step kinds; spin kind 2 is
// the delay spin.
constexpr KindRules kDelayCmRules = [] {
    KindRules r = DelayRules(StepCm);
    r.fader.frequencySteps = true;
    return r;
}();
constexpr KindRules kDelayInchRules = [] {
    KindRules r = DelayRules(StepInch);
    r.spin = SpinStep::DelayUnit;
    r.fader.frequencySteps = true;
    r.fader.stepBase = 192;
    return r;
}();
constexpr KindRules kDelayTo60Rules = DelayRules(nullptr);
constexpr KindRules kTableSpin = SpinRules(SpinStep::FrequencyTable);
constexpr KindRules kRatioSpin = SpinRules(SpinStep::Ratio);
constexpr KindRules kGainFader = FaderRules(true, 80);
constexpr KindRules kMixFader = FaderRules(false, 0);
constexpr KindRules kPhaseFader = FaderRules(false, 20);

constexpr Reads kNever = Reads::Never;
constexpr Reads kAlways = Reads::Always;
constexpr Reads kLeaving = Reads::OnLeaving;
constexpr Shown kAsIs = Shown::AsIs;
constexpr Shown kKept = Shown::KeptInRange;
constexpr Untyped kWaits = Untyped::Ignored;
constexpr Untyped kStores = Untyped::Stored;
constexpr Untyped kStoresNotOff = Untyped::StoredUnlessOff;

// One row per kind, in the order of the kinds' numbers.
// clang-format off
constexpr std::array<KindRow, kValueKinds> kKinds{{
//   kind                text                   inverse              read rule           reads      shown   untyped         controls          "OFF"
    {kDelayMs,           DelayMsText,           DelayMsIdeal,        ReadDelayMs,        kAlways,   kAsIs,  kWaits,         kDelayMsRules},
    {kDelayCm,           DelayCmText,           DelayCmIdeal,        ReadDelayCm,        kAlways,   kAsIs,  kWaits,         kDelayCmRules},
    {kDelayInch,         DelayInchText,         DelayInchIdeal,      ReadDelayInch,      kAlways,   kAsIs,  kWaits,         kDelayInchRules},
    {kCentred,           CentredText,           CentredIdeal,        ReadCentred,        kAlways,   kAsIs,  kWaits,         kPlain},
    {kBandFrequency,     PlainNumberText,       SameIdeal,           ReadWholeInRange,   kAlways,   kAsIs,  kStoresNotOff,  kTableSpin},
    {kShortTime,         ShortTimeText,         ShortTimeIdeal,      ReadShortTime,      kAlways,   kAsIs,  kWaits,         kPlain},
    {kNumberWithUnit,    NumberWithUnitText,    SameIdeal,           ReadWhole,          kAlways,   kAsIs,  kWaits,         kPlain},
    {kOctaves,           OctavesText,           OctavesIdeal,        ReadOctaves,        kAlways,   kAsIs,  kWaits,         kPlain},
    {kFrequency,         HzText,                SameIdeal,           ReadWholeInRange,   kAlways,   kAsIs,  kStoresNotOff,  kTableSpin},
    {kFrequencyTo20k,    HzTo20kText,           SameIdeal,           ReadWholeInRange,   kAlways,   kAsIs,  kStoresNotOff,  kTableSpin},
    {kEqGain,            EqGainText,            ScaledIdeal,         ReadScaled,         kAlways,   kAsIs,  kWaits,         kGainFader,       Off::Bottom},
    {kBandQ,             QText,                 QIdeal,              ReadQ,              kAlways,   kAsIs,  kWaits,         kPlain},
    {kTemperature,       TemperatureText,       nullptr,             nullptr,            kNever,    kAsIs,  kWaits,         kPlain},
    {kPercent,           PercentText,           OverScaleIdeal,      ReadOverScale,      kAlways,   kAsIs,  kWaits,         kPlain},
    {kHundredths,        HundredthsText,        HundredthsIdeal,     ReadHundredths,     kAlways,   kAsIs,  kWaits,         kPlain},
    {kCappedNumber,      CappedText,            SameIdeal,           ReadCapped,         kAlways,   kAsIs,  kWaits,         kPlain},
    {kLongDelayMs,       LongDelayMsText,       LongDelayMsIdeal,    ReadLongDelayMs,    kAlways,   kAsIs,  kWaits,         kPlain},
    {kLongDelayCm,       LongDelayCmText,       LongDelayCmIdeal,    ReadLongDelayCm,    kAlways,   kAsIs,  kWaits,         kPlain},
    {kLongDelayFeet,     LongDelayFeetText,     LongDelayFeetIdeal,  ReadLongDelayFeet,  kAlways,   kAsIs,  kWaits,         kPlain},
    {kDelayMsTo60,       DelayMsText,           DelayMsIdeal,        ReadDelayMsTo60,    kAlways,   kAsIs,  kWaits,         kDelayTo60Rules},
    {kScaledNumber,      ScaledNumberText,      OverScaleIdeal,      ReadOverScale,      kAlways,   kAsIs,  kWaits,         kPlain},
    {kTenths,            TenthsText,            TenthsIdeal,         ReadTenths,         kAlways,   kAsIs,  kWaits,         kPlain},
    {kDoubledNumber,     DoubledText,           HalfIdeal,           ReadDoubled,        kAlways,   kAsIs,  kWaits,         kPlain},
    {kLevel,             LevelText,             ScaledIdeal,         ReadScaled,         kAlways,   kAsIs,  kWaits,         kPlain,           Off::Bottom},
    {kLevelDbu,          LevelDbuText,          ScaledIdeal,         ReadScaled,         kAlways,   kAsIs,  kWaits,         kPlain,           Off::OffNumber, 20.0},
    {kGainDb,            GainDbText,            ScaledIdeal,         ReadScaled,         kAlways,   kAsIs,  kWaits,         kPlain,           Off::Bottom},
    {kWholeDb,           WholeDbText,           ScaledIdeal,         ReadScaled,         kAlways,   kKept,  kWaits,         kPlain,           Off::Bottom},
    {kIntegerDb,         IntegerDbText,         OverScaleIdeal,      ReadOverScale,      kAlways,   kAsIs,  kWaits,         kPlain},
    {kLowFrequency,      LowFrequencyText,      SameIdeal,           ReadWholeInRange,   kAlways,   kAsIs,  kStores,        kPlain},
    {kHighFrequency,     HighFrequencyText,     SameIdeal,           ReadWholeInRange,   kAlways,   kAsIs,  kStores,        kPlain},
    {kLevelDbuOffAtTop,  LevelDbuOffAtTopText,  ScaledIdeal,         ReadScaled,         kAlways,   kAsIs,  kWaits,         kPlain,           Off::Top},
    {kBalance,           BalanceText,           nullptr,             nullptr,            kNever,    kAsIs,  kWaits,         kPlain},
    {kVoltsPp,           VoltsText,             VoltsIdeal,          ReadVolts,          kLeaving,  kKept,  kWaits,         kPlain,           Off::Top},
    {kMixLevel,          MixLevelText,          SameIdeal,           ReadWhole,          kAlways,   kKept,  kWaits,         kMixFader},
    {kPhase,             PhaseText,             PhaseIdeal,          ReadPhase,          kAlways,   kKept,  kWaits,         kPhaseFader},
    {kReserved35,        nullptr,               nullptr,             nullptr,            kNever,    kAsIs,  kWaits,         kPlain},
    {kReserved36,        nullptr,               nullptr,             nullptr,            kNever,    kAsIs,  kWaits,         kPlain},
    {kReserved37,        nullptr,               nullptr,             nullptr,            kNever,    kAsIs,  kWaits,         kPlain},
    {kInvertedPercent,   InvertedPercentText,   InvertedIdeal,       ReadInverted,       kAlways,   kKept,  kWaits,         kPlain,           Off::Bottom},
    {kReserved39,        nullptr,               nullptr,             nullptr,            kNever,    kAsIs,  kWaits,         kPlain},
    {kCompressionRatio,  RatioText,             nullptr,             nullptr,            kNever,    kAsIs,  kWaits,         kRatioSpin},
}};
// clang-format on

constexpr bool RowsAreWellFormed() {
    for (std::size_t i = 0; i < kKinds.size(); ++i) {
        const KindRow& row = kKinds[i];
        if (static_cast<std::size_t>(row.kind) != i) {
            return false;
        }
        if ((row.read == nullptr) != (row.reads == Reads::Never)) {
            return false;
        }
    }
    return true;
}
static_assert(RowsAreWellFormed(), "one row per kind, in order; a kind reads iff it has a rule");

// A number past the last kind shows nothing and reads nothing.
constexpr KindRow kNoKind{kDelayMs, nullptr, nullptr, nullptr, kNever, kAsIs, kWaits, kPlain};

const KindRow& RowOf(ValueKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    return i < kKinds.size() ? kKinds[i] : kNoKind;
}

bool ReadsOn(const KindRow& row, NumValue::Commit how) {
    return row.reads == Reads::Always ||
           (row.reads == Reads::OnLeaving && how == NumValue::Commit::Leaving);
}

}  // namespace

const KindRules& RulesOf(ValueKind kind) {
    return RowOf(kind).rules;
}

std::optional<std::string> NumValue::Text() {
    if (RowOf(kind).shown == Shown::KeptInRange) {
        value = Limit(*this, value);
    }
    return TextOf(value);
}

std::optional<std::string> NumValue::TextOf(int v) const {
    const KindRow& row = RowOf(kind);
    return row.text ? row.text(*this, v) : std::nullopt;
}

std::optional<int> NumValue::Parse(std::string_view text, Commit how) const {
    const KindRow& row = RowOf(kind);
    if (!ReadsOn(row, how)) {
        return std::nullopt;
    }
    const bool leaving = how == Commit::Leaving;
    if (IsOffWord(text)) {
        switch (row.off) {
            case Off::Bottom:
                return minimum;  // where a kind shows no "OFF", its bottom stands for it
            case Off::Top:
                return Limit(*this, maximum);
            case Off::OffNumber:
                return Limit(
                    *this,
                    row.read(*this, {row.offNumber, TextToInt(text)}, leaving).value_or(minimum));
            case Off::NoNumber:
                break;  // text with no number
        }
    }
    if (const auto shown = ShownAs(text)) {
        return shown;
    }
    const auto v = row.read(*this, {TextToDouble(text), TextToInt(text)}, leaving);
    return v ? std::optional<int>(Limit(*this, *v)) : std::nullopt;
}

// The raw value in the range whose text shows the typed number: the current
// value when it does, else the one nearest the exact inverse of the display;
// nothing when no value shows it.
std::optional<int> NumValue::ShownAs(std::string_view text) const {
    const double x = TextToDouble(text);
    auto shows = [this, x](long long r) {
        if (r < minimum || r > maximum) {
            return false;
        }
        const auto shown = TextOf(static_cast<int>(r));
        const auto number = shown ? LeadingNumber(*shown) : std::nullopt;
        return number && *number == x;
    };
    if (shows(value)) {
        return value;
    }
    const KindRow& row = RowOf(kind);
    const auto ideal = row.ideal ? row.ideal(*this, x) : std::nullopt;
    if (!ideal || !std::isfinite(*ideal)) {
        return std::nullopt;
    }
    const long long centre = Limit(*this, TruncToInt(std::round(*ideal)));
    std::optional<int> best;
    double bestDistance = 0;
    for (long long r = centre - kShownSearch; r <= centre + kShownSearch; ++r) {
        if (!shows(r)) {
            continue;
        }
        const double distance = std::fabs(static_cast<double>(r) - *ideal);
        if (!best || distance < bestDistance) {
            best = static_cast<int>(r);
            bestDistance = distance;
        }
    }
    return best;
}

bool NumValue::CommitOnLeaving(std::string_view text, bool pending) {
    const KindRow& row = RowOf(kind);
    switch (row.untyped) {
        case Untyped::StoredUnlessOff:
            if (text == kOff.en) {
                return false;
            }
            [[fallthrough]];
        case Untyped::Stored:
            // These store what the text reads even when nobody typed.
            if (const auto v = Parse(text, Commit::Leaving)) {
                value = *v;
            }
            return pending;
        case Untyped::Ignored:
            break;
    }
    if (!pending || !ReadsOn(row, Commit::Leaving)) {
        return false;
    }
    if (const auto v = Parse(text, Commit::Leaving)) {
        value = *v;
    }
    return true;
}

void NumValue::CommitOnDemand(std::string_view text) {
    if (const auto v = Parse(text, Commit::Demand)) {
        value = *v;
    }
}
