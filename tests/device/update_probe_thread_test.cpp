// The update dialog's link probe: its ticks come from its own thread, its
// tries run where the ticks are handled, and it ends with one result.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "device/UpData_Thread.h"
#include "platform/core/MessageQueue.h"

namespace {

using namespace std::chrono_literals;

class ProbeTest : public ::testing::Test {
protected:
    // Hands ticks to the probe, as the dialog does, until a result comes.
    std::optional<Message> RunUntilResult() {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            while (const auto m = queue.Take()) {
                if (m->msg == WM_UPDATE_PROBE_TICK) {
                    probe.OnTimer(m->wParam);
                } else if (m->msg == WM_UPDATE_PROBE_RESULT) {
                    return m;
                }
            }
            std::this_thread::sleep_for(1ms);
        }
        return std::nullopt;
    }

    MessageQueue queue;
    std::vector<int> tries;  // the quiet flag of each try
    int opensOnTry = -1;
    CUpData_Thread probe{queue,
                         [this](int quiet) {
                             tries.push_back(quiet);
                             return static_cast<int>(tries.size()) == opensOnTry ? 1 : 0;
                         },
                         2ms};
};

TEST_F(ProbeTest, TwentyQuietTriesThenOneThatSaysWhy) {
    probe.StartTimer();
    const auto result = RunUntilResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->lParam, 0);
    ASSERT_EQ(tries.size(), 21u);
    EXPECT_EQ(std::count(tries.begin(), tries.end(), 1), 20);
    EXPECT_EQ(tries.back(), 0);
    EXPECT_FALSE(probe.IsRunning());
}

TEST_F(ProbeTest, AnOpenedLinkEndsTheRun) {
    opensOnTry = 7;  // the device was plugged in three seconds late
    probe.StartTimer();
    const auto result = RunUntilResult();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->lParam, 1);
    EXPECT_EQ(tries.size(), 7u);
    EXPECT_FALSE(probe.IsRunning());
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(queue.Count(WM_UPDATE_PROBE_TICK), 0u) << "no tick after the run ended";
}

// Ticks of a stopped or earlier run do nothing, and a slow handler never
// finds more than one tick waiting.
TEST_F(ProbeTest, StaleTicksAreIgnoredAndTicksDoNotPileUp) {
    probe.StartTimer();
    // The first tick, however late a busy machine lets the thread run; then
    // many periods without a handler leave it the only one.
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (queue.Count(WM_UPDATE_PROBE_TICK) == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(queue.Count(WM_UPDATE_PROBE_TICK), 1u);
    const auto tick = queue.Take();
    ASSERT_TRUE(tick);
    probe.StopTimer();
    probe.OnTimer(tick->wParam);
    EXPECT_TRUE(tries.empty());

    probe.StartTimer();
    probe.OnTimer(tick->wParam);  // from the run before
    EXPECT_TRUE(tries.empty());
    probe.StopTimer();
}

}  // namespace
