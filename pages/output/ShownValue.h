#pragma once

#include <algorithm>
#include <optional>

// What a dialog last showed in one of its controls. A control also tells
// its owner when the user changed nothing (a click in an edit, a commit of
// the text as shown, a fader taking the focus), and a value the model holds
// outside the control's range is shown limited: neither may be written back
// as an edit. A value read from the control is the user's only when it
// differs from what the dialog last showed there and from the model's value
// as the control shows it (where the model keeps the value at all).
class ShownValue {
public:
    ShownValue() = default;
    ShownValue(int minimum, int maximum) : m_minimum(minimum), m_maximum(maximum) {}

    void SetRange(int minimum, int maximum) {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    // v as the control shows it: limited to its range.
    int Limited(int v) const { return std::clamp(v, m_minimum, m_maximum); }
    // The dialog put v into the control.
    void Show(int v) { m_shown = Limited(v); }
    int Shown() const { return m_shown; }
    bool IsUserChange(int v, std::optional<int> modelValue) const {
        return v != m_shown && (!modelValue || v != Limited(*modelValue));
    }

private:
    int m_minimum = 0;
    int m_maximum = 0;
    int m_shown = 0;
};
