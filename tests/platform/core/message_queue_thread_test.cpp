/*
 * Checks MessageQueue across threads. In the first test four senders each post 500 messages whose
 * wParam counts up and whose lParam names the sender, and TakeAll must give back every sender's
 * messages in the order that sender posted them. In the second test WaitFor must wake when another
 * thread posts the awaited message id, take only that message and leave the others queued.
 */
#include "platform/core/MessageQueue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

TEST(MessageQueue, PostsFromManyThreadsArriveInEachSendersOrder) {
    MessageQueue queue;
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        senders.emplace_back([&queue, t] {
            for (int i = 0; i < kEach; ++i) {
                queue.PostMessage(100 + t, i, t);
            }
        });
    }
    for (auto& s : senders) {
        s.join();
    }
    std::vector<int> next(kThreads, 0);
    for (const Message& m : queue.TakeAll()) {
        const int t = static_cast<int>(m.lParam);
        // next[t] is the wParam expected next from sender t, so any reordering or loss within one
        // sender shows up here.
        EXPECT_EQ(m.wParam, next[t]++);
    }
    for (int t = 0; t < kThreads; ++t) {
        EXPECT_EQ(next[t], kEach);
    }
}

TEST(MessageQueue, WaitForWakesOnAPostFromAnotherThread) {
    MessageQueue queue;
    std::thread poster([&queue] {
        queue.PostMessage(1, 0, 0);
        queue.PostMessage(0x497, 0, 57);
    });
    auto m = queue.WaitFor(0x497, std::chrono::seconds(5));
    poster.join();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->lParam, 57);
    EXPECT_EQ(queue.Count(1), 1u);  // the other message stays queued
    // A second wait of 1 ms finds nothing, because the first wait already took the only 0x497
    // message.
    EXPECT_FALSE(queue.WaitFor(0x497, std::chrono::milliseconds(1)));
}
