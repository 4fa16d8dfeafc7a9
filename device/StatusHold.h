#pragma once

#include <chrono>

#include "platform/core/Clock.h"

// While the link is open the device's status comes back without pause, and
// applying it would snap a level the user is just changing back to the
// device's older value. So status replies are not applied for a second
// after each level edit; the first one after that brings the current
// values. The view owns one and asks it in its status handler. GUI thread.
class CStatusHold {
public:
    static constexpr std::chrono::milliseconds kHold{1000};

    explicit CStatusHold(const Clock& clock = Clock::Steady()) : m_clock(clock) {}

    // A level edit: the hold starts, or starts again, for kHold.
    void StartBusyTimer() { m_until = m_clock.Now() + kHold; }
    // m_bStatusHold: status replies are not applied now.
    bool IsHeld() const { return m_clock.Now() < m_until; }
    // Whether a status reply is to be applied: only while linked and not held.
    bool ShouldApplyStatus(bool linked) const { return linked && !IsHeld(); }

private:
    const Clock& m_clock;
    Clock::time_point m_until{};
};
