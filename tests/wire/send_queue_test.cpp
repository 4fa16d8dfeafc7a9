/*
 * Checks CSendData, which cuts one frame into HID reports and keeps a send offset, and
 * CSendDataQueue, which holds packets and gives access to the head only through WithHead. Report
 * cutting, rewinding and batch marks are tested on single packets. Queue behaviour on empty, null
 * and partly sent input is tested through Append, RewindHead and RemoveHead.
 */
#include <gtest/gtest.h>

#include "model/PacketBuilders.h"
#include "tests/wire/wire_fixture.h"
#include "wire/SendDataQueue.h"

namespace {

// Numbers the bytes 1, 2, 3 and so on, wrapping as uint8_t, so a report's first data byte shows
// which frame byte it starts at.
std::unique_ptr<CSendData> FrameOf(std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>(i + 1);
    }
    return std::make_unique<CSendData>(bytes);
}

}  // namespace

// Byte 0 of each report is 0 and frame bytes begin at byte 1, so a report carries 64 of them. For
// example, 312 = 4 × 64 + 56 gives five reports, and the second report starts with frame byte 65.
TEST(SendData, FramesAreCutIntoSixtyFiveByteReports) {
    struct Case {
        std::size_t frame;
        std::vector<std::size_t> perReport;
    };
    const Case cases[] = {{24, {24}}, {64, {64}}, {65, {64, 1}}, {312, {64, 64, 64, 64, 56}}};
    for (const Case& c : cases) {
        auto p = FrameOf(c.frame);
        EXPECT_EQ(p->GetMore(), 1);
        HidReport report;
        std::size_t sent = 0;
        for (std::size_t count : c.perReport) {
            report.fill(0xEE);
            ASSERT_TRUE(p->NextReport(report)) << c.frame;
            EXPECT_EQ(report[0], 0);
            EXPECT_EQ(report[1], static_cast<std::uint8_t>(sent + 1));
            // The report was pre-filled with 0xEE, so this loop proves every byte after the frame
            // data was written as zero.
            for (std::size_t k = count + 1; k < kReportSize; ++k) {
                ASSERT_EQ(report[k], 0) << c.frame << " byte " << k;
            }
            sent += count;
        }
        report.fill(0xEE);
        // Once the frame is used up, NextReport returns false and leaves the report as it was.
        EXPECT_FALSE(p->NextReport(report)) << c.frame;
        EXPECT_EQ(report[0], 0xEE);  // untouched
        // Rewind sets the send offset back, so the next report again starts at frame byte 1.
        p->Rewind();
        ASSERT_TRUE(p->NextReport(report));
        EXPECT_EQ(report[1], 1);
    }
}

// With no link, both batch marks count only after the last report has been taken; a 24-byte frame
// needs one report.
TEST_F(WireTest, BatchMarksWithoutALinkCountOnlyOnceFullySent) {
    auto p = FrameOf(24);
    p->SetLastOfWriteBatch(1);
    p->SetLastOfReadBatch(1);
    EXPECT_FALSE(p->IsLastOfWriteBatch(g_nLinkState));
    EXPECT_FALSE(p->IsLastOfReadBatch(g_nLinkState));
    HidReport r;
    p->NextReport(r);
    EXPECT_TRUE(p->IsLastOfWriteBatch(g_nLinkState));
    EXPECT_TRUE(p->IsLastOfReadBatch(g_nLinkState));
    p->Rewind();
    // After a rewind the offset is 0 again, yet with the link state at kLinkUsb the write-batch
    // mark already counts.
    g_nLinkState = kLinkUsb;
    EXPECT_TRUE(p->IsLastOfWriteBatch(g_nLinkState));
    // The global link state is put back to kLinkNone so later tests see their usual value.
    g_nLinkState = kLinkNone;
}

TEST(SendDataQueue, HeadCompleteRewindAndClear) {
    CSendDataQueue q;
    // On an empty queue WithHead returns false without calling the lambda, and removing or
    // rewinding the head does nothing.
    EXPECT_FALSE(q.WithHead([](CSendData&) { FAIL(); }));
    q.RemoveHead();  // nothing on an empty queue
    q.RewindHead();
    q.Append(FrameOf(70));
    // A null packet and an empty batch add nothing, so only the 70- and 30-byte frames are
    // counted.
    q.Append(nullptr);  // a refused build queues nothing
    q.AppendBatch({});
    q.Append(FrameOf(30));
    EXPECT_EQ(q.Count(), 2u);

    HidReport r;
    // One report is taken from the 70-byte head, moving its offset; RewindHead then brings it back
    // to 0.
    q.WithHead([&](CSendData& head) { head.NextReport(r); });
    q.RewindHead();
    q.WithHead([&](CSendData& head) { EXPECT_EQ(head.GetSendOffset(), 0); });
    // Removing the 70-byte head leaves the 30-byte frame at the front.
    q.RemoveHead();
    q.WithHead([](CSendData& head) { EXPECT_EQ(head.GetLength(), 30); });
    q.Clear();
    EXPECT_TRUE(q.Empty());
}
