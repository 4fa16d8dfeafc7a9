/*
 * Checks that posts wait for the event loop and then reach the handler registered for their
 * message number, in order for each sending thread. A send runs at once and returns its handler's
 * result. Posts still queued when the receiver is closed or destroyed are dropped. A drain handles
 * the queued posts at once, except for one excluded number. WindowTimers calls one callback with
 * each timer's id until that timer is killed, even when the kill comes from inside the callback.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <thread>
#include <vector>

#include "platform/qt/MessageReceiver.h"
#include "platform/qt/WindowTimers.h"

namespace {

constexpr std::uint32_t kStep = 0x400;
constexpr std::uint32_t kOther = 0x401;

}  // namespace

TEST(MessageReceiver, PostsFromSeveralThreadsArriveInOrderPerSender) {
    MessageReceiver receiver;
    // Keyed by the first parameter, which is each thread's index, so order is checked within one
    // sender while threads interleave freely.
    std::map<std::intptr_t, std::vector<std::intptr_t>> seen;  // sender -> steps
    receiver.OnMessage(
        kStep, [&](std::intptr_t sender, std::intptr_t step) { seen[sender].push_back(step); });
    constexpr int kThreads = 4;
    constexpr int kSteps = 500;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&receiver, t] {
            for (int i = 0; i < kSteps; ++i) {
                receiver.PostMessage(kStep, t, i);
            }
        });
    }
    // Every thread is joined before processEvents, so all 2000 posts are queued first; the empty
    // check then shows that none was handled on its posting thread.
    for (auto& s : senders) {
        s.join();
    }
    EXPECT_TRUE(seen.empty()) << "handled before the event loop ran";
    QCoreApplication::processEvents();
    ASSERT_EQ(seen.size(), std::size_t{kThreads});
    for (const auto& [sender, steps] : seen) {
        ASSERT_EQ(steps.size(), std::size_t{kSteps}) << "sender " << sender;
        for (int i = 0; i < kSteps; ++i) {
            ASSERT_EQ(steps[static_cast<std::size_t>(i)], i) << "sender " << sender;
        }
    }
}

TEST(MessageReceiver, DispatchesByNumberAndSendRunsAtOnce) {
    MessageReceiver receiver;
    std::vector<std::uint32_t> order;
    receiver.OnMessage(kStep, [&](std::intptr_t, std::intptr_t) { order.push_back(kStep); });
    // This handler returns w + l, which SendMessage hands back: 20 and 22 give 42 below.
    receiver.OnMessage(kOther, MessageReceiver::Handler([&](std::intptr_t w, std::intptr_t l) {
                           order.push_back(kOther);
                           return w + l;
                       }));
    receiver.PostMessage(kOther, 1, 2);
    receiver.PostMessage(0x999);  // no handler: dropped
    receiver.PostMessage(kStep);
    // The send runs before any queued post, so the first kOther recorded comes from it;
    // processEvents then adds the posted kOther and kStep in post order, and 0x999 adds nothing.
    EXPECT_EQ(receiver.SendMessage(kOther, 20, 22), 42);
    EXPECT_EQ(receiver.SendMessage(0x999), 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(order, (std::vector<std::uint32_t>{kOther, kOther, kStep}));
}

TEST(MessageReceiver, PendingPostsDieWithTheReceiver) {
    int handled = 0;
    {
        MessageReceiver receiver;
        receiver.OnMessage(kStep, [&](std::intptr_t, std::intptr_t) { ++handled; });
        receiver.PostMessage(kStep);
    }
    // The receiver's scope has ended, so its queued post must be discarded with it and handled
    // stays 0.
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, 0);
}

// A closing window's receiver: what waits and what comes later, from any
// thread, is dropped; a send still runs at once.
TEST(MessageReceiver, AClosedReceiverDropsItsPostsButStillTakesSends) {
    MessageReceiver receiver;
    int handled = 0;
    receiver.OnMessage(kStep, [&](std::intptr_t, std::intptr_t) { ++handled; });
    receiver.PostMessage(kStep);
    receiver.Close();
    std::thread([&] { receiver.PostMessage(kStep); }).join();
    receiver.PostMessage(kStep);
    QCoreApplication::processEvents();
    EXPECT_EQ(handled, 0);
    receiver.SendMessage(kStep);
    EXPECT_EQ(handled, 1);
}

TEST(WindowTimers, FireWithTheirIdUntilKilled) {
    std::vector<int> fired;
    WindowTimers timers([&](int id) { fired.push_back(id); });
    timers.SetTimer(7, 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired.size() >= 3; }));
    EXPECT_EQ(std::count(fired.begin(), fired.end(), 7), static_cast<long>(fired.size()));
    timers.KillTimer(7);
    EXPECT_FALSE(timers.IsRunning(7));
    const auto count = fired.size();
    QTest::qWait(50);
    EXPECT_EQ(fired.size(), count);
}

TEST(WindowTimers, AHandlerMayKillItsOwnTimer) {
    int fired = 0;
    // Declared before it is built so the callback can capture it and kill its own timer through
    // it.
    std::unique_ptr<WindowTimers> timers;
    timers = std::make_unique<WindowTimers>([&](int id) {
        ++fired;
        timers->KillTimer(id);
    });
    timers->SetTimer(3, 5);
    QTest::qWait(60);
    EXPECT_EQ(fired, 1);
}

// A drain handles what waits now, in order, leaves the dropped number out
// for good, and leaves what its handlers post for the event loop.
TEST(MessageReceiver, DrainHandlesWhatWaitsInOrderButTheDroppedNumber) {
    constexpr std::uint32_t kDropped = 0x471;
    MessageReceiver receiver;
    std::vector<std::intptr_t> seen;
    receiver.OnMessage(kStep, [&](std::intptr_t w, std::intptr_t) {
        seen.push_back(w);
        if (w == 2) {
            // Posted from a handler during the drain; the expected 9 after 1, 2, 3 shows it waits
            // for processEvents instead of joining the drain.
            receiver.PostMessage(kStep, 9);
        }
    });
    receiver.OnMessage(kDropped, [&](std::intptr_t w, std::intptr_t) { seen.push_back(100 + w); });
    receiver.PostMessage(kStep, 1);
    receiver.PostMessage(kDropped, 1);
    receiver.PostMessage(kStep, 2);
    receiver.PostMessage(kDropped, 2);
    receiver.PostMessage(kStep, 3);

    receiver.DrainViewMessages(kDropped);
    EXPECT_EQ(seen, (std::vector<std::intptr_t>{1, 2, 3}));

    // Posted once the drain is over, so this kDropped post is handled normally and shows up as 100
    // + 3 = 103.
    receiver.PostMessage(kDropped, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(seen, (std::vector<std::intptr_t>{1, 2, 3, 9, 103}))
        << "posted during the drain: later; the number is dropped only while draining";
}
