#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

#include "wire/SendDataQueue.h"

// Two senders append batches while the worker completes heads: every packet
// arrives once, each sender's batches in order, and no batch is split by the
// other sender's packets.
TEST(SendDataQueue, AppendVersusCompleteFromTwoThreads) {
    CSendDataQueue q;
    constexpr int kSenders = 2;
    constexpr int kBatches = 400;
    constexpr int kBatchSize = 5;
    constexpr int kSenderStride = 1'000'000;  // progress number = sender x stride + running number
    std::atomic<int> done{0};
    const auto sender = [&](int id) {
        for (int b = 0; b < kBatches; ++b) {
            std::vector<CSendDataQueue::Packet> batch;
            for (int i = 0; i < kBatchSize; ++i) {
                auto p = std::make_unique<CSendData>(std::vector<std::uint8_t>(24, 0));
                p->SetProgressNo(id * kSenderStride + b * kBatchSize + i);
                batch.push_back(std::move(p));
            }
            q.AppendBatch(std::move(batch));
        }
        ++done;
    };
    std::array<std::thread, kSenders> senders{std::thread(sender, 0), std::thread(sender, 1)};

    std::array<int, kSenders> next{};  // each sender's next expected running number
    int inBatch = 0;                   // packets of the current batch seen so far
    int batchSender = -1;
    int received = 0;
    while (done < kSenders || !q.Empty()) {
        int seen = -1;
        if (!q.WithHead([&](CSendData& head) { seen = head.GetProgressNo(); })) {
            std::this_thread::yield();
            continue;
        }
        const int id = seen / kSenderStride;
        ASSERT_TRUE(id == 0 || id == 1) << seen;
        ASSERT_EQ(seen % kSenderStride, next[id]) << "sender " << id;
        if (inBatch == 0) {
            batchSender = id;
        }
        ASSERT_EQ(id, batchSender) << "a batch was split at " << seen;
        inBatch = (inBatch + 1) % kBatchSize;
        ++next[id];
        ++received;
        q.RemoveHead();
    }
    for (std::thread& t : senders) {
        t.join();
    }
    EXPECT_EQ(received, kSenders * kBatches * kBatchSize);
}
