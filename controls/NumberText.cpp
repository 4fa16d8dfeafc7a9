/*
 * Reads the leading decimal number of a text and prints fixed-point numbers using std::from_chars
 * and std::to_chars, which ignore the locale. LeadingNumber scans blanks, sign, digits, point and
 * exponent itself and passes only the unsigned span to from_chars. When that reports a range
 * error, Magnitude tells underflow, which reads as 0, from overflow, which reads as no number.
 * TextToDouble and TextToInt add the 0 default and int saturation on top.
 */
#include "controls/NumberText.h"

#include <array>
#include <charconv>
#include <climits>
#include <cmath>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::size_t SkipDigits(std::string_view s, std::size_t i) {
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
    }
    return i;
}

// The power of ten of the first significant digit of the number in s (digits,
// optional point, optional exponent); only its sign matters to the caller.
long long Magnitude(std::string_view s) {
    // The count comes from the digits before the first nonzero one, then the exponent is added:
    // "120" gives 2, "0.005" gives -3 (j - intEnd is 3), and "1e400" gives 400.
    long long magnitude = 0;
    std::size_t i = 0;
    while (i < s.size() && s[i] == '0') {
        ++i;
    }
    const std::size_t intEnd = SkipDigits(s, i);
    if (intEnd > i) {
        magnitude = static_cast<long long>(intEnd - i) - 1;
    } else if (intEnd < s.size() && s[intEnd] == '.') {
        std::size_t j = intEnd + 1;
        while (j < s.size() && s[j] == '0') {
            ++j;
        }
        magnitude = -static_cast<long long>(j - intEnd);
    }
    const std::size_t e = s.find_first_of("eE");
    if (e != std::string_view::npos) {
        long long exponent = 0;
        std::size_t k = e + 1;
        const bool negative = k < s.size() && s[k] == '-';
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) {
            ++k;
        }
        // Stops adding exponent digits once past 100000, so a long run of digits cannot overflow
        // the long long; only the sign is needed.
        for (; k < s.size() && exponent < 100000; ++k) {
            exponent = exponent * 10 + (s[k] - '0');
        }
        magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
}

}  // namespace

std::optional<double> LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // The sign is applied after parsing, since from_chars accepts a leading '-' but rejects a
    // leading '+'.
    const std::size_t start = i;
    std::size_t end = SkipDigits(text, start);
    bool digits = end > start;
    if (end < text.size() && text[end] == '.') {
        const std::size_t fractionEnd = SkipDigits(text, end + 1);
        digits = digits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!digits) {
        return std::nullopt;
    }
    // The exponent counts only when a digit follows it, so "2e" and "2e+" read as 2, the way atof
    // reads them.
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t e = end + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            ++e;
        }
        const std::size_t exponentEnd = SkipDigits(text, e);
        if (exponentEnd > e) {
            end = exponentEnd;
        }
    }
    const std::string_view number = text.substr(start, end - start);
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // from_chars gives result_out_of_range for both underflow and overflow: "1e-400" has magnitude
    // -400 and reads as 0.0, while "1e400" reads as nothing.
    if (result.ec == std::errc::result_out_of_range) {
        if (Magnitude(number) < 0) {
            return 0.0;  // too small: zero, as atof reads it
        }
        return std::nullopt;  // too large: no finite number
    }
    if (result.ec != std::errc() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

double TextToDouble(std::string_view text) {
    return LeadingNumber(text).value_or(0.0);
}

int TextToInt(std::string_view text) {
    return TruncToInt(TextToDouble(text));
}

// The range checks come before the cast because converting an out-of-range double to int is
// undefined behaviour: 3e9 gives INT_MAX, and -2.7 truncates to -2.
int TruncToInt(double x) {
    if (std::isnan(x)) {
        return 0;
    }
    if (x >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (x <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(x);
}

std::string FixedText(double x, int decimals) {
    // Room for the largest double printed in full with the decimals asked.
    std::array<char, 512> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                      std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    if (result.ec != std::errc()) {
        return {};
    }
    return std::string(buffer.data(), result.ptr);
}
