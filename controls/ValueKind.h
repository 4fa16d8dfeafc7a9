#pragma once

#include <iosfwd>

// What a raw value stands for, and so how a numeric edit shows it and reads
// it back (NumValue), how a spin steps it (CNumSpin) and how a fader places
// it (SliderCore). Each kind keeps its number: the pages and dialogs are
// written down by these numbers. A number past the last kind shows nothing
// and reads nothing.
enum class ValueKind : int {
    kDelayMs = 0,            // delay steps in ms ("MS"/"毫秒" when a suffix is set)
    kDelayCm = 1,            // delay steps as a distance in cm
    kDelayInch = 2,          // delay steps as a distance in inches
    kCentred = 3,            // signed, centred on the middle of the range, one decimal
    kBandFrequency = 4,      // a whole number of Hz without its unit (EQ band)
    kShortTime = 5,          // 0.3 .. 0.9 ms in tenths, then whole ms
    kNumberWithUnit = 6,     // the raw number, then the suffix
    kOctaves = 7,            // a bandwidth in octaves, two decimals
    kFrequency = 8,          // whole Hz with "Hz"
    kFrequencyTo20k = 9,     // whole Hz, "20000Hz" at the top of the range
    kEqGain = 10,            // gain code: raw x scale - offset, one decimal
    kBandQ = 11,             // a Q from the bandwidth table
    kTemperature = 12,       // degrees Celsius (and Fahrenheit) of raw - 50
    kPercent = 13,           // whole percent of raw x scale, then the suffix
    kHundredths = 14,        // raw / 100, two decimals, then the suffix
    kCappedNumber = 15,      // the raw number capped at the maximum, then the suffix
    kLongDelayMs = 16,       // long delay steps in ms (two step sizes)
    kLongDelayCm = 17,       // long delay steps as a distance in cm
    kLongDelayFeet = 18,     // long delay steps as a distance in feet
    kDelayMsTo60 = 19,       // as kDelayMs; read on demand up to 60 ms
    kScaledNumber = 20,      // whole number of raw x scale, then the suffix
    kTenths = 21,            // raw / 10, one decimal, then the suffix
    kDoubledNumber = 22,     // twice the raw number, capped, then the suffix
    kLevel = 23,             // a level in dB (or whole dBu), "OFF" at the bottom
    kLevelDbu = 24,          // a level in dBu, one decimal
    kGainDb = 25,            // a gain in whole dB, "OFF" at the bottom
    kWholeDb = 26,           // whole dB ("dB" when a suffix is set), kept in range
    kIntegerDb = 27,         // whole dB of raw x scale, then the suffix
    kLowFrequency = 28,      // Hz, 20 Hz .. 1000 Hz at the ends of the range
    kHighFrequency = 29,     // Hz, 5000 Hz .. 20000 Hz at the ends of the range
    kLevelDbuOffAtTop = 30,  // a level in dBu, "OFF" at the top
    kBalance = 31,           // "R_n%", "OFF" at the centre, "L_n%"
    kVoltsPp = 32,           // a level as volts peak-to-peak, "OFF" at the top
    kMixLevel = 33,          // the raw number, kept in range
    kPhase = 34,             // degrees, two per step above the minimum
    kReserved35 = 35,        // reserved kinds leave the text as it is
    kReserved36 = 36,
    kReserved37 = 37,
    kInvertedPercent = 38,  // whole percent of offset - raw x scale
    kReserved39 = 39,
    kCompressionRatio = 40,  // "1:1", then "n.n:1" in tenths

    // A fader reads numbers 1 and 2 as frequency-step kinds of its own.
    kFrequencySteps = 1,         // position = maximum - frequency step
    kFrequencyStepsFrom192 = 2,  // the same, 192 steps further up the table
};

inline constexpr int kValueKinds = 41;

// The kind's number, for messages and test output.
std::ostream& operator<<(std::ostream& out, ValueKind kind);
