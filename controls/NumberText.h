#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers to and from text the same way whatever the process locale is (Qt
// sets the locale from the environment, so printf and atof would follow a
// decimal comma).

// The leading decimal number of text, like atof: leading blanks, a sign,
// digits with an optional point and an optional exponent; the rest of the
// text is ignored. Text without a number, and a number too large for a
// double, read as 0; "nan", "inf" and hexadecimal are not numbers.
double TextToDouble(std::string_view text);
// The same number, or nothing when the text has none (or none finite).
std::optional<double> LeadingNumber(std::string_view text);
// The leading number truncated toward zero and saturated to the int range.
int TextToInt(std::string_view text);
// x truncated toward zero and saturated to the int range; NaN gives 0.
int TruncToInt(double x);
// printf's "%.<decimals>f" in the C locale.
std::string FixedText(double x, int decimals);
