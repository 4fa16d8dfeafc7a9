#pragma once

#include <chrono>

// The time source of every time-out and hold-off, so tests can step time.
class Clock {
public:
    using duration = std::chrono::steady_clock::duration;
    using time_point = std::chrono::steady_clock::time_point;

    virtual ~Clock() = default;
    virtual time_point Now() const = 0;

    // The process's steady clock.
    static Clock& Steady();
};
