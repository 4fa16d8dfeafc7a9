#pragma once

#include <chrono>
#include <optional>

// When the steady strays of a firmware update go out (--stray-every): the
// first a period after they came on, each later one a period after the one
// before, none while the period is 0. Pure: the caller gives the time.
class SimStrayTimer {
public:
    using Clock = std::chrono::steady_clock;

    // Whether a stray is due at now; starts or stops the schedule as period
    // says, and moves it on past a stray that is due.
    bool Due(Clock::time_point now, std::chrono::milliseconds period) {
        if (period == std::chrono::milliseconds(0)) {
            m_next.reset();
            return false;
        }
        if (!m_next) {
            m_next = now + period;
            return false;
        }
        if (now < *m_next) {
            return false;
        }
        m_next = now + period;
        return true;
    }
    // When the next one is due, while strays are on.
    std::optional<Clock::time_point> Next() const { return m_next; }

private:
    std::optional<Clock::time_point> m_next;
};
