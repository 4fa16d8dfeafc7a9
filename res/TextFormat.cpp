/*
 * Formats numbers for display. HexText builds digits by repeated division, putting each new digit
 * in front. FormatElapsedSeconds prints a duration as seconds.
 */
#include "res/TextFormat.h"

#include <cstdio>

std::string HexText(int value, int radix) {
    if (radix < 2 || radix > 36) {
        return {};
    }
    const bool negative = radix == 10 && value < 0;
    // In radix 10 a negative value takes its magnitude through long long, so the most negative int
    // does not overflow. In other radixes the bits are read as unsigned: -1 in radix 16 gives
    // "FFFFFFFF".
    unsigned long long rest =
        negative ? 0ULL - static_cast<long long>(value) : static_cast<unsigned>(value);
    std::string digits;
    do {
        digits.insert(digits.begin(), "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[rest % radix]);
        rest /= radix;
    } while (rest != 0);
    // Example: 10 in radix 16 gives "A", which is padded to "000A".
    if (radix == 16 && digits.size() < 4) {
        digits.insert(0, 4 - digits.size(), '0');
    }
    return negative ? "-" + digits : digits;
}

std::string FormatElapsedSeconds(std::chrono::steady_clock::duration elapsed) {
    const double seconds = std::chrono::duration<double>(elapsed).count();
    char text[64];
    std::snprintf(text, sizeof text, "延时(秒)=%f ", seconds);
    return text;
}
