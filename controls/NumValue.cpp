#include "controls/NumValue.h"

#include <algorithm>
#include <cmath>

#include "controls/NumberText.h"
#include "image/Flags.h"
#include "image/Tables.h"
#include "platform/core/TextTable.h"

namespace {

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

// The raw value of a long delay (kind 16), inverting its two-slope display.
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

bool Parses(int kind, NumValue::Commit how) {
    switch (kind) {
        case 12:
        case 31:
        case 35:
        case 36:
        case 37:
        case 39:
        case 40:
            return false;
        case 32:
            return how == NumValue::Commit::Leaving;
        default:
            return kind >= 0 && kind <= 40;
    }
}

// Integer arithmetic of the texts runs in 64 bits so no raw int overflows.
std::string Str(long long v) {
    return std::to_string(v);
}

}  // namespace

double NumValue::SoundSpeed() const {
    return 331.0 + 0.6 * (temperature - 50);
}

double NumValue::SoundSpeedPlus() const {
    return 331.4 + 0.6 * (temperature - 50);
}

double NumValue::StepMs() const {
    return g_dDelayStepMs[g_b96kMode ? 0 : 1];
}

int NumValue::Limit(int v) const {
    return std::max(std::min(v, maximum), minimum);
}

std::optional<std::string> NumValue::Text() {
    switch (kind) {
        case 26:
        case 32:
        case 33:
        case 34:
        case 38:
            value = Limit(value);
            break;
        default:
            break;
    }
    return TextOf(value);
}

std::optional<std::string> NumValue::TextOf(int v) const {
    const long long V = v;
    const double s = scale;
    const double o = offset;
    const bool chinese = g_bChinese != 0;
    // The delay kinds only care whether a suffix is set; their unit follows
    // the language.
    auto delayUnit = [&](const char* zh, const char* en) -> std::string {
        return suffix.empty() ? std::string() : std::string(chinese ? zh : en);
    };
    const std::string off(Tr(kOff));
    switch (kind) {
        case 0:
        case 19:
            return FixedText(RoundDecimal(v * StepMs(), 3), 3) + delayUnit("毫秒", "MS");
        case 1: {
            const double cm = SoundSpeed() / 1000 * v * StepMs() * 100;
            return FixedText(RoundDecimal(cm, 0), 0) + delayUnit("厘米", "CM");
        }
        case 2: {
            const double c = v == maximum ? SoundSpeedPlus() : SoundSpeed();
            const double inches = c / 1000 * v * StepMs() * kInchesPerMetre;
            return FixedText(RoundDecimal(inches, 0), 0) + delayUnit("英寸", "INCH");
        }
        case 3:
            return FixedText((V - maximum / 2) * s, 1);
        case 4:
            return Str(v);
        case 5:
            return v <= 6 ? FixedText((v + 3.0) * 0.1, 1) + "ms" : Str(V - 6) + "ms";
        case 6:
            return Str(v) + suffix;
        case 7:
            return FixedText(v * s + 0.05, 2);
        case 8:
            return Str(v) + "Hz";
        case 9:
            return v == maximum ? std::string("20000Hz") : Str(v) + "Hz";
        case 10:
            return FixedText(v * s - o, 1);
        case 11: {
            const double q = g_dQTable[std::clamp(v, 0, kBandwidthCodes - 1)];
            return FixedText(q, q > 10 ? 2 : 3);
        }
        case 12: {
            const long long a = static_cast<long long>(v) - 50;
            return Str(a) + "C(" + Str(TruncToInt(a * 1.8 + 32 + 0.5)) + "F)";
        }
        case 13:
            return Str(TruncToInt(v * s)) + "%" + suffix;
        case 14:
            return FixedText(v * 0.01, 2) + suffix;
        case 15:
            return Str(v > maximum ? maximum : v) + suffix;
        case 16:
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
        case 17:
            return FixedText(v * kLongStepMs * SoundSpeedPlus() / 1000 * 100, 3);
        case 18:
            return FixedText(v * kLongStepMs * SoundSpeedPlus() / 1000 * kFeetPerMetre, 3);
        case 20:
            return Str(TruncToInt(v * s)) + suffix;
        case 21:
            return FixedText(v * 0.1, 1) + suffix;
        case 22:
            return Str(2 * static_cast<long long>(v > maximum ? maximum : v)) + suffix;
        case 23:
            // Only the bottom of the range is off: on the output level raw 0
            // mutes while raw 20 is an audible -58 dB.
            if (v == minimum) {
                return off;
            }
            return suffix == "dBu" ? FixedText(v * s - o, 0) + "dBu"
                                   : FixedText(v * s - o, 1) + "dB";
        case 24:
            return FixedText(v * s - o, 1) + "dBu";
        case 25:
            return v == minimum ? off : FixedText(v * s - o, 0) + "dB";
        case 26: {
            const int w = Limit(v);
            return FixedText(w * s - o, 0) + (suffix.empty() ? "" : "dB");
        }
        case 27:
            return Str(TruncToInt(v * s)) + "dB" + suffix;
        case 28:
            return v == minimum ? std::string("20Hz")
                                : (v == maximum ? std::string("1000Hz") : Str(v) + "Hz");
        case 29:
            return v == minimum ? std::string("5000Hz")
                                : (v == maximum ? std::string("20000Hz") : Str(v) + "Hz");
        case 30:
            return v == maximum ? off : FixedText(v * s - o, 1) + "dBu";
        case 31:
            if (v <= 99) {
                return "R_" + Str(100 - V) + "%";
            }
            if (v == 100) {
                return std::string(kOff.en);
            }
            return v <= maximum ? "L_" + Str(V - 100) + "%" : std::string();
        case 32: {
            const int w = Limit(v);
            if (w == maximum) {
                return off;
            }
            return FixedText(2.2 * std::pow(10.0, (w * s - o) / 20), 3) + "Vpp";
        }
        case 33:
            return Str(Limit(v));
        case 34:
            return Str(2 * (static_cast<long long>(Limit(v)) - minimum)) + "°";
        case 38:
            return FixedText(o - Limit(v) * s, 0) + "%";
        case 40:
            if (v == 1) {
                return std::string("1:1");
            }
            return Str((V + 9) / 10) + "." + Str((V + 9) % 10) + ":1";
        default:
            return std::nullopt;
    }
}

std::optional<int> NumValue::Parse(std::string_view text, Commit how) const {
    if (!Parses(kind, how)) {
        return std::nullopt;
    }
    if (IsOffWord(text)) {
        switch (kind) {
            case 10:
            case 23:
            case 25:
            case 26:
            case 38:
                return minimum;  // where a kind shows no "OFF", its bottom stands for it
            case 30:
            case 32:
                return Limit(maximum);
            case 24:
                return Limit(ByRule(text, how).value_or(minimum));  // its rule reads it as 20 dBu
            default:
                break;  // text with no number
        }
    }
    if (const auto shown = ShownAs(text)) {
        return shown;
    }
    const auto v = ByRule(text, how);
    return v ? std::optional<int>(Limit(*v)) : std::nullopt;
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
    const auto ideal = Ideal(x);
    if (!ideal || !std::isfinite(*ideal)) {
        return std::nullopt;
    }
    const long long centre = Limit(TruncToInt(std::round(*ideal)));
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

// The raw value, as a real number, whose display would be exactly x.
std::optional<double> NumValue::Ideal(double x) const {
    const double s = scale;
    const double o = offset;
    switch (kind) {
        case 0:
        case 19:
            return x / StepMs();
        case 1:
            return 1000 * (x / 100) / SoundSpeed() / StepMs();
        case 2:
            return (x / kInchesPerMetre) * 1000 / SoundSpeed() / StepMs();
        case 3:
            return maximum / 2 + x / s;
        case 4:
        case 6:
        case 8:
        case 9:
        case 15:
        case 28:
        case 29:
        case 33:
            return x;
        case 5:
            return x < 0.95 ? (x - 0.3) / 0.1 : x + 6;
        case 7:
            return (x - 0.05) / s;
        case 10:
        case 23:
        case 24:
        case 25:
        case 26:
        case 30:
            return (x + o) / s;
        case 11: {
            const auto nearest = std::min_element(
                g_dQTable.begin(), g_dQTable.end(),
                [x](double a, double b) { return std::fabs(a - x) < std::fabs(b - x); });
            return static_cast<double>(nearest - g_dQTable.begin());
        }
        case 13:
        case 20:
        case 27:
            return x / s;
        case 14:
            return x * 100;
        case 16:
            return LongDelayIdeal(x);
        case 17:
            return 1000 * (x / 100) / SoundSpeedPlus() / kLongStepMs;
        case 18:
            return (x / kFeetPerMetre) * 1000 / SoundSpeedPlus() / kLongStepMs;
        case 21:
            return x * 10;
        case 22:
            return x / 2;
        case 32:
            if (x <= 0) {
                return std::nullopt;
            }
            return (20 * std::log10(x / 2.2) + o) / s;
        case 34:
            return x / 2 + minimum;
        case 38:
            return (o - x) / s;
        default:
            return std::nullopt;
    }
}

// The kind's own parse: the number limited (on leaving) or refused (on
// demand) outside what the kind accepts, then converted.
std::optional<int> NumValue::ByRule(std::string_view text, Commit how) const {
    const double x = TextToDouble(text);
    const long long n = TextToInt(text);
    const bool leaving = how == Commit::Leaving;
    const double lo = minimum;
    const double hi = maximum;
    const double s = scale;
    const double o = offset;
    // Limits x to a..b on leaving; on demand refuses x outside a..b.
    auto accept = [leaving](double& v, double a, double b) {
        if (leaving) {
            v = LimitD(v, a, b);
            return true;
        }
        return v >= a && v <= b;
    };
    switch (kind) {
        case 0:
        case 19:
            if (leaving) {
                if (x < 0) {
                    return minimum;
                }
                // Cut, not rounded: a typed time between two steps takes the lower.
                return x >= kMaxDelayMs ? maximum : TruncToInt(x / StepMs());
            }
            if (x < 0 || x > (kind == 0 ? kMaxDelayMs : 3 * kMaxDelayMs)) {
                return std::nullopt;
            }
            return x == kMaxDelayMs ? maximum : TruncToInt(x / StepMs() + 0.5);
        case 1:
        case 2: {
            const double c = kind == 1 ? SoundSpeed() : SoundSpeedPlus();
            const double perMetre = kind == 1 ? 100 : kInchesPerMetre;
            double metres = x / perMetre;
            if (!accept(metres, 0, c / 1000 * kMaxDelayMs)) {
                return std::nullopt;
            }
            const double ms = 1000 * metres / c;
            return ms >= kMaxDelayMs ? maximum : TruncToInt(ms / StepMs() + 0.5);
        }
        case 3: {
            const long long half = maximum / 2;
            const double top = half * s;
            const double bottom = (-static_cast<long long>(maximum)) / 2 * s;
            double v = x;
            if (leaving) {
                v = v > top ? top : (v < bottom ? (minimum - half) * s : v);
            } else if (v < bottom || v > top) {
                return std::nullopt;
            }
            return TruncToInt(half + v / s);
        }
        case 4:
        case 8:
        case 9:
        case 28:
        case 29:
            if (!leaving && (n < minimum || n > maximum)) {
                return std::nullopt;
            }
            return static_cast<int>(n);
        case 5: {
            double v = x;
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
        case 6:
        case 33:
            return static_cast<int>(n);
        case 7: {
            double v = x;
            if (!accept(v, 0.05, 3.0)) {
                return std::nullopt;
            }
            const double nudge = leaving ? 0.0000011 : 0.0;
            return TruncToInt((v - 0.05 + nudge) * (1 / s * 10) / 10);
        }
        case 10:
        case 23:
        case 24:
        case 25:
        case 26:
        case 30: {
            const double v =
                LimitD(kind == 24 && IsOffWord(text) ? 20.0 : x, lo * s - o, hi * s - o);
            return TruncToInt((v + o) * 10 / (s * 10));
        }
        case 38: {
            const double v = LimitD(x, o - hi * s, o - lo * s);
            return TruncToInt((o - v) * 10 / (s * 10));
        }
        case 11: {
            double q = x;
            if (!accept(q, g_dQTable.back(), g_dQTable.front())) {
                return std::nullopt;
            }
            return QToIndex(q);
        }
        case 13:
        case 20:
        case 27: {
            double v = x;
            if (!accept(v, lo * s, hi * s)) {
                return std::nullopt;
            }
            return TruncToInt(v / s);
        }
        case 14:
        case 21: {
            const double p = kind == 14 ? 0.01 : 0.1;
            const double f = kind == 14 ? 100 : 10;
            double v = x;
            if (!accept(v, lo * p, hi * p)) {
                return std::nullopt;
            }
            return TruncToInt(v * f);
        }
        case 15:
        case 22: {
            double v = kind == 22 ? x / 2 : x;
            if (!accept(v, lo, hi)) {
                return std::nullopt;
            }
            return TruncToInt(v);
        }
        case 16:
            if (leaving && (x < 0 || x > kMaxLongDelayMs)) {
                return x < 0 ? minimum : maximum;
            }
            if (x < 0 || x > kMaxLongDelayMs) {
                return std::nullopt;
            }
            return TruncToInt(LongDelayIdeal(x) + 0.5);
        case 17:
        case 18: {
            const double perMetre = kind == 17 ? 100 : kFeetPerMetre;
            double metres = x / perMetre;
            if (!accept(metres, 0, SoundSpeedPlus() / 1000 * kMaxLongDelayMs)) {
                return std::nullopt;
            }
            return TruncToInt(1000 * metres / SoundSpeedPlus() / kLongStepMs + 0.5);
        }
        case 32: {
            // No level has a non-positive voltage: it reads as the bottom.
            const double bottom = lo * s - o;
            const double db = x > 0 ? LimitD(20 * std::log10(x / 2.2), bottom, hi * s - o) : bottom;
            return TruncToInt((db + o) * 10 / (s * 10));
        }
        case 34: {
            const long long degrees = leaving ? std::clamp(n, 0LL, 360LL) : n;
            return TruncToInt(static_cast<double>(degrees / 2 + minimum));
        }
        default:
            return std::nullopt;
    }
}

bool NumValue::CommitOnLeaving(std::string_view text, bool pending) {
    switch (kind) {
        case 4:
        case 8:
        case 9:
            if (text == kOff.en) {
                return false;
            }
            [[fallthrough]];
        case 28:
        case 29:
            // These store what the text reads even when nobody typed.
            if (const auto v = Parse(text, Commit::Leaving)) {
                value = *v;
            }
            return pending;
        default:
            if (!pending || !Parses(kind, Commit::Leaving)) {
                return false;
            }
            if (const auto v = Parse(text, Commit::Leaving)) {
                value = *v;
            }
            return true;
    }
}

void NumValue::CommitOnDemand(std::string_view text) {
    if (const auto v = Parse(text, Commit::Demand)) {
        value = *v;
    }
}
