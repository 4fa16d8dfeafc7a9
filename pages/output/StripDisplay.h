#pragma once

// What the strips' logic and the output page need of one output strip: its
// marks and displays, each set from a raw value. COutRoute_Dlg implements
// it; no setter posts anything. GUI thread.
class StripDisplay {
public:
    // Raw ranges: level 0..600 (0.1 dB steps from -60 dB), phase angle 20..200
    // (2 degree steps from 0), delay 0..960 steps.
    static constexpr int kMaxLevel = 600;
    static constexpr int kMinAngle = 20;
    static constexpr int kMaxAngle = 200;
    static constexpr int kMaxDelay = 960;

    virtual ~StripDisplay() = default;

    // 0..11; the strip of another index opens no menu and marks nothing.
    virtual void SetIndex(int output) = 0;
    virtual void SetSelected(int selected) = 0;
    virtual int IsSelected() const = 0;
    // A value outside the range is shown limited (and reported by the
    // control: once per load inside a LoadScope).
    virtual void SetLevel(int raw) = 0;
    virtual void SetDelay(int raw) = 0;
    virtual void SetOn(int on) = 0;
    virtual int IsOn() const = 0;
    // The position button's caption: the name of the output's position.
    virtual void ShowPositionName() = 0;
    // Mix input 1..16 on (any nonzero state) or off; other inputs nothing.
    virtual void SetMixInput(int input, int state) = 0;
    // The map lock: a disabled position button opens no menu.
    virtual void EnablePositionButton(int enable) = 0;
    // The link button's check: the output is in a link group.
    virtual int IsLinkChecked() const = 0;
    // Every display read again from the output, as one load.
    virtual void Reload() = 0;
};
