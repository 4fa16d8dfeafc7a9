#pragma once

#include <atomic>

#include "platform/core/Clock.h"

// A clock that moves only when told to; safe to read from any thread.
class ManualClock final : public Clock {
public:
    time_point Now() const override { return time_point(duration(m_ticks.load())); }
    void Advance(duration by) { m_ticks += by.count(); }

private:
    std::atomic<duration::rep> m_ticks{0};
};
