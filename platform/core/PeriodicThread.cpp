/*
 * Runs the tick on a jthread whose stop token both cuts short the wait between ticks and is handed
 * to the tick itself. Deadlines advance in whole periods from the start, so the ticks do not drift
 * with the ticks' own run time.
 */
#include "platform/core/PeriodicThread.h"

#include <condition_variable>
#include <mutex>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Waits until deadline; false when a stop came first.
bool WaitUntil(const std::stop_token& stop, SteadyClock::time_point deadline) {
    std::mutex mutex;  // guards nothing: the wait only needs one
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    // The predicate never holds, so the wait ends only at the deadline or when a stop is
    // requested, which this stop-token overload of wait_until reacts to.
    wake.wait_until(lock, stop, deadline, [] { return false; });
    return !stop.stop_requested();
}

}  // namespace

void PeriodicThread::Start(std::chrono::milliseconds period, Tick tick) {
    // Stopping first means at most one thread ever runs ticks.
    Stop();
    m_thread = std::jthread([period, tick = std::move(tick)](std::stop_token stop) {
        auto next = SteadyClock::now() + period;
        while (WaitUntil(stop, next)) {
            tick(stop);
            const auto now = SteadyClock::now();
            // Skips deadlines already passed. With a period of 100 ms, a tick that ends at 350 ms
            // moves next from 100 through 200 and 300 to 400, so the next tick runs at 400 and the
            // missed ones are dropped.
            do {
                next += period;
            } while (next <= now);
        }
    });
}

void PeriodicThread::Stop() {
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
}

bool PeriodicThread::SleepFor(const std::stop_token& stop, std::chrono::milliseconds duration) {
    return WaitUntil(stop, SteadyClock::now() + duration);
}
