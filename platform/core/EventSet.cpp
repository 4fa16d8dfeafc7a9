/*
 * Keeps the events as bits of one mask under a mutex. Set wakes every waiter, and WaitAny rechecks
 * the mask on each wake, so an event set before the wait is seen at once.
 */
#include "platform/core/EventSet.h"

#include <bit>
#include <stdexcept>

// One bit per event: 3 events give 0b111. A count of 32 takes all ones, because shifting by 32
// would overflow.
EventSet::EventSet(std::size_t count) : m_all(count >= kMaxEvents ? ~Mask{0} : Bit(count) - 1) {
    if (count == 0 || count > kMaxEvents) {
        throw std::invalid_argument("EventSet: 1..32 events");
    }
}

void EventSet::Set(std::size_t event) {
    {
        std::lock_guard lock(m_mutex);
        // Bits outside m_all are masked off, so an event number beyond the count is ignored.
        m_set |= Bit(event) & m_all;
    }
    // Waiters are notified after the lock is released, so a woken waiter does not block on it.
    m_changed.notify_all();
}

void EventSet::Reset(std::size_t event) {
    std::lock_guard lock(m_mutex);
    m_set &= ~Bit(event);
}

void EventSet::ResetAll() {
    std::lock_guard lock(m_mutex);
    m_set = 0;
}

bool EventSet::IsSet(std::size_t event) const {
    std::lock_guard lock(m_mutex);
    return (m_set & Bit(event)) != 0;
}

std::optional<std::size_t> EventSet::Lowest(Mask mask) const {
    // Runs with m_mutex already held by WaitAny.
    const Mask hit = m_set & mask;
    if (hit == 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(std::countr_zero(hit));
}

std::optional<std::size_t> EventSet::WaitAny(Mask mask, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    std::optional<std::size_t> hit;
    m_changed.wait_for(lock, timeout, [&] { return (hit = Lowest(mask)).has_value(); });
    return hit;
}
