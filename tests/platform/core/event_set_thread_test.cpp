#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/core/EventSet.h"
#include "platform/core/PeriodicThread.h"

namespace {

using namespace std::chrono_literals;

// Long enough never to pass on a loaded machine: reaching it means a wake-up
// was lost.
constexpr auto kNever = 10s;

TEST(EventSet, ASetEventStaysSetAndTheLowestOfTheMaskWins) {
    EventSet events(4);
    EXPECT_FALSE(events.WaitAny(0ms));
    events.Set(3);
    events.Set(1);
    EXPECT_EQ(events.WaitAny(0ms), 1u);
    EXPECT_EQ(events.WaitAny(0ms), 1u) << "manual reset: still set";
    EXPECT_EQ(events.WaitAny(EventSet::Bit(2) | EventSet::Bit(3), 0ms), 3u);
    EXPECT_FALSE(events.WaitAny(EventSet::Bit(0) | EventSet::Bit(2), 1ms));
    events.Reset(1);
    EXPECT_EQ(events.WaitAny(0ms), 3u);
    events.ResetAll();
    EXPECT_FALSE(events.IsSet(3));
}

TEST(EventSet, ASetFromAnotherThreadWakesTheWaiterAtOnce) {
    EventSet events(2);
    std::thread setter([&] {
        std::this_thread::sleep_for(5ms);
        events.Set(1);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(events.WaitAny(kNever), 1u);
    EXPECT_LT(std::chrono::steady_clock::now() - start, kNever / 2);
    setter.join();
}

// A tick that overlaps ten periods is followed by at most one tick per
// period boundary after it (no burst of the missed ones); a stop ends both
// the wait between ticks and a tick's own sleep at once.
TEST(PeriodicThread, SlowTicksDoNotPileUpAndAStopEndsATickAtOnce) {
    using SteadyClock = std::chrono::steady_clock;
    constexpr auto kPeriod = 5ms;
    PeriodicThread timer;
    std::atomic<int> ticks{0};
    std::atomic<int> later{0};
    std::atomic<SteadyClock::rep> slowEnd{0};
    timer.Start(kPeriod, [&](std::stop_token stop) {
        if (++ticks == 1) {
            PeriodicThread::SleepFor(stop, 10 * kPeriod);
            slowEnd = SteadyClock::now().time_since_epoch().count();
        } else {
            ++later;
        }
    });
    while (later < 3) {
        std::this_thread::sleep_for(1ms);
    }
    const int counted = later;
    const auto since = SteadyClock::now() - SteadyClock::time_point(SteadyClock::duration(slowEnd));
    timer.Stop();
    EXPECT_FALSE(timer.IsRunning());
    EXPECT_LE(counted, since / kPeriod + 1);

    std::atomic<bool> sleeping{false};
    std::atomic<bool> slept{true};
    timer.Start(1ms, [&](std::stop_token stop) {
        sleeping = true;
        slept = PeriodicThread::SleepFor(stop, kNever);
    });
    while (!sleeping) {
        std::this_thread::sleep_for(1ms);
    }
    const auto start = std::chrono::steady_clock::now();
    timer.Stop();
    EXPECT_LT(std::chrono::steady_clock::now() - start, kNever / 2);
    EXPECT_FALSE(slept);
}

}  // namespace
