#pragma once

#include <chrono>

// The end of a wait on the steady clock, for waits that go in several steps
// (poll, timed reads): each step takes what is left.
class Deadline {
public:
    using SteadyClock = std::chrono::steady_clock;

    explicit Deadline(std::chrono::milliseconds fromNow) : m_at(SteadyClock::now() + fromNow) {}

    // What is left, rounded up to whole milliseconds; 0 once passed.
    std::chrono::milliseconds Left() const {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_at - SteadyClock::now());
        return left.count() > 0 ? left : std::chrono::milliseconds(0);
    }
    // The same as poll() takes it.
    int LeftMs() const { return static_cast<int>(Left().count()); }
    bool Passed() const { return Left().count() == 0; }

private:
    SteadyClock::time_point m_at;
};
