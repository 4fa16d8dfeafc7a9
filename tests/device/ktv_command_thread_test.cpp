#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "image/ModelMutex.h"
#include "model/PacketBuilders.h"
#include "reply_fixture.h"

// The GUI thread appends batches of record requests and reads the live image
// under the model mutex while the worker answers every head with the record,
// each split over two reads: every packet is answered once and the stores
// never race the reads.
TEST_F(ReplyTest, TheWorkerAnswersWhileTheGuiQueuesAndReads) {
    constexpr int kBatches = 200;
    constexpr int kBatchSize = 3;
    const Bytes reply =
        ReplyBytes(kClassData, 0, kDataTypeOutput, 5, 0, Bytes(OutRecord::kSize, 7));
    const std::size_t cut = reply.size() / 2;
    std::atomic<bool> queued{false};
    int seen = 0;  // the GUI thread's reads, kept so they are not optimised away
    std::thread gui([&] {
        for (int b = 0; b < kBatches; ++b) {
            std::vector<CKTVCommand::Packet> batch;
            for (int i = 0; i < kBatchSize; ++i) {
                batch.push_back(Make_Request_Packet(0, kDataTypeOutput, 5, 0, 0));
            }
            cmd.AddPackets(std::move(batch));
            std::lock_guard lock(g_ModelMutex);
            seen += OutRecordOf(g_LiveImage, 5)[0];
        }
        queued = true;
    });
    int answered = 0;
    while (!queued || cmd.GetCount() > 0) {
        if (cmd.GetCount() == 0) {
            std::this_thread::yield();
            continue;
        }
        EXPECT_EQ(cmd.ReceiveNetData(std::span(reply).first(cut)), 0);
        answered += cmd.ReceiveNetData(std::span(reply).subspan(cut));
    }
    gui.join();
    EXPECT_EQ(answered, kBatches * kBatchSize);
    EXPECT_EQ(OutRecordOf(g_LiveImage, 5)[0], 7);
    EXPECT_GE(seen, 0);
}
