#pragma once

#include <functional>

#include "platform/qt/WindowTimers.h"

// The main view's timer 1, a meter animation over the device status: each
// tick gives status entries 6..13 a random value below 20 each and, while
// byte 4 of the master block is set, entry 14 one below 6. No control of the
// program starts it; the close of a link stops it. GUI thread; the entries
// are written under g_ModelMutex.
class MeterAnimation {
public:
    static constexpr int kTimerId = 1;
    static constexpr int kPeriodMs = 100;

    // Draws from a generator seeded by the system.
    MeterAnimation();
    // random(bound): a value in 0..bound - 1.
    explicit MeterAnimation(std::function<int(int bound)> random);
    MeterAnimation(const MeterAnimation&) = delete;
    MeterAnimation& operator=(const MeterAnimation&) = delete;

    void Start() { m_timers.SetTimer(kTimerId, kPeriodMs); }
    void Stop() { m_timers.KillTimer(kTimerId); }
    bool IsRunning() const { return m_timers.IsRunning(kTimerId); }
    // One tick.
    void Step();

private:
    std::function<int(int)> m_random;
    WindowTimers m_timers;
};
