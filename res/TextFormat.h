#pragma once

#include <chrono>
#include <string>

// The digits of value in radix (2..36, upper case); in radix 16 padded with
// zeros to four digits, longer values keep every digit. Outside radix 10 the
// value's bits are read as unsigned. An unsupported radix gives "".
std::string HexText(int value, int radix);

// "延时(秒)=<seconds> " with six decimals: the elapsed-time line of the log
// window.
std::string FormatElapsedSeconds(std::chrono::steady_clock::duration elapsed);
