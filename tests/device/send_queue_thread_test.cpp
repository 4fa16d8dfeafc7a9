#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "device/SendDataQueue.h"

// The GUI thread appends batches while the worker completes heads: every
// packet arrives once, and a batch is never split by another sender.
TEST(SendDataQueue, AppendVersusCompleteFromTwoThreads) {
    CSendDataQueue q;
    constexpr int kBatches = 400;
    constexpr int kBatchSize = 5;
    std::atomic<bool> done{false};
    std::thread gui([&] {
        for (int b = 0; b < kBatches; ++b) {
            std::vector<CSendDataQueue::Packet> batch;
            for (int i = 0; i < kBatchSize; ++i) {
                auto p = std::make_unique<CSendData>(std::vector<std::uint8_t>(24, 0));
                p->SetProgressNo(b * kBatchSize + i);
                batch.push_back(std::move(p));
            }
            q.AppendBatch(std::move(batch));
        }
        done = true;
    });
    int expected = 0;
    while (!done || !q.Empty()) {
        int seen = -1;
        if (q.WithHead([&](CSendData& head) { seen = head.GetProgressNo(); })) {
            ASSERT_EQ(seen, expected);
            ++expected;
            q.RemoveHead();
        } else {
            std::this_thread::yield();
        }
    }
    gui.join();
    EXPECT_EQ(expected, kBatches * kBatchSize);
}
