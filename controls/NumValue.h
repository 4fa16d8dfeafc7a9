#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "controls/ValueKind.h"

// The value of a numeric edit: one raw integer as the model stores it, and
// how it is shown in its unit and read back from typed text. The value kind
// picks the unit; scale, offset, suffix and the range tune it. No window
// here: CNumEdit puts the texts on screen.
class NumValue {
public:
    // Which parse: on leaving the edit, or when the page reads a typed value.
    enum class Commit { Leaving, Demand };

    int value = 0;
    ValueKind kind = ValueKind::kDelayMs;
    int maximum = 0;
    int minimum = 0;
    double scale = 0.0;
    double offset = 0.0;
    int temperature = 75;  // air temperature in degrees Celsius plus 50
    std::string suffix;

    // The text of the value, or nothing where the kind leaves the text as it
    // is. Kinds that pull an out-of-range value into the range store it.
    std::optional<std::string> Text();
    // The text raw value v would show; const, nothing stored.
    std::optional<std::string> TextOf(int v) const;

    // Commit on leaving the edit: parses text and, where the kind applies it,
    // stores the result. Returns whether the edit must re-show and notify.
    bool CommitOnLeaving(std::string_view text, bool pending);
    // Commit on demand (reading a typed value): parses text, stores the
    // result when the kind accepts it.
    void CommitOnDemand(std::string_view text);

    // The raw value text gives, or nothing when the kind refuses it or does
    // not parse. A text that some raw value shows gives that value; other
    // numbers follow the kind's rule; the result always lies in the range.
    std::optional<int> Parse(std::string_view text, Commit how) const;

private:
    std::optional<int> ShownAs(std::string_view text) const;
};
