#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "controls/ValueKind.h"

// What a value kind asks of the controls besides its text: the numeric
// edit's delay commit and language switch, how a spin of that spin kind
// steps, how a delay spin moves an edit of that kind, and how a fader maps
// its position to the page's value. One column each of the kinds table.
enum class SpinStep {
    Plain,           // the position plus the step
    Ratio,           // ones up to 11, then fives
    FrequencyTable,  // to the neighbouring step of the frequency table
    DelayUnit,       // by the buddy's delay unit, also posting WM_DELAY_SPIN_STEP
};

// The position a delay spin gives an edit: from the spin's own stepped
// position, or from the raw value before the step and the step.
using DelayStepRule = int (*)(int stepped, int from, int delta);

struct FaderMap {
    bool inverted = true;  // value = maximum - position (+ offset), else position + offset
    int offset = 0;
    bool frequencySteps = false;  // SetFrequency places the position by the frequency step
    int stepBase = 0;             // added to the frequency step
};

struct KindRules {
    bool delayCommit = false;     // CNumEdit::CommitDelayEdit commits it
    bool unitInLanguage = false;  // CNumEdit::UpdateLanguage shows it again
    SpinStep spin = SpinStep::Plain;
    DelayStepRule delayStep = nullptr;  // nullptr: a delay spin leaves the edit alone
    FaderMap fader;
};

// The rules of a kind; a number past the last kind has the plain ones.
const KindRules& RulesOf(ValueKind kind);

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
