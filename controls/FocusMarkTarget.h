#pragma once

// A control whose focus mark follows a numeric edit's focus (the fader
// linked to the edit).
class FocusMarkTarget {
public:
    virtual ~FocusMarkTarget() = default;
    virtual void SetFocusMark(int on) = 0;
};
