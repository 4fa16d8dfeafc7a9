#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>

// A fixed set of manual-reset events: any thread sets or resets one, and a
// waiter wakes as soon as one of the events it waits for is set. An event
// stays set until it is reset, so a set that comes before the wait is never
// lost.
class EventSet {
public:
    static constexpr std::size_t kMaxEvents = 32;
    using Mask = std::uint32_t;

    // count events (at most kMaxEvents), all unsignalled.
    explicit EventSet(std::size_t count);

    void Set(std::size_t event);
    void Reset(std::size_t event);
    void ResetAll();
    bool IsSet(std::size_t event) const;

    // The lowest-numbered set event among those of mask; nullopt when none is
    // set within timeout.
    std::optional<std::size_t> WaitAny(Mask mask, std::chrono::milliseconds timeout) const;
    std::optional<std::size_t> WaitAny(std::chrono::milliseconds timeout) const {
        return WaitAny(m_all, timeout);
    }

    static constexpr Mask Bit(std::size_t event) { return Mask{1} << event; }

private:
    std::optional<std::size_t> Lowest(Mask mask) const;

    const Mask m_all;
    mutable std::mutex m_mutex;  // guards m_set
    mutable std::condition_variable m_changed;
    Mask m_set = 0;
};
