#pragma once

#include <chrono>
#include <functional>
#include <stop_token>
#include <thread>

// A thread that runs a tick every period until it is stopped: the thread
// timers of the network watch and the firmware probe. A tick that runs past
// the next period swallows the ticks it overlapped, so they never pile up
// behind it. Stop wakes the thread at once and asks a running tick to end
// through its stop token. Start and Stop belong to the owner's thread.
class PeriodicThread {
public:
    using Tick = std::function<void(std::stop_token)>;

    PeriodicThread() = default;
    ~PeriodicThread() { Stop(); }
    PeriodicThread(const PeriodicThread&) = delete;
    PeriodicThread& operator=(const PeriodicThread&) = delete;

    // Ticks every period from one period after now; a running thread is
    // stopped first.
    void Start(std::chrono::milliseconds period, Tick tick);
    // Returns once the thread has ended (after the tick under way, which is
    // asked to stop). Never from inside a tick.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }

    // Sleeps for duration unless a stop is requested first; false when it was.
    static bool SleepFor(const std::stop_token& stop, std::chrono::milliseconds duration);

private:
    std::jthread m_thread;
};
