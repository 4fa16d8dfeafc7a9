// The line for a dropped stray reply, and how a flood of them stays a few
// lines a second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device/StrayFrameLog.h"
#include "platform/core/ManualClock.h"
#include "wire/FirmwareSteps.h"

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

namespace {

std::optional<StrayFrameLog::Packet> Sent(std::uint8_t frameClass, int type, int index) {
    // Encodes a request frame with group 0 and reads the in-flight packet back from those bytes,
    // as the log gets it from a sent buffer.
    return StrayFrameLog::PacketOf(DeviceFrame::Make(frameClass, 0, type, index, 0).Encode());
}

}  // namespace

TEST(StrayFrameLog, ALineNamesTheStrayAndThePacketInFlight) {
    struct Case {
        DeviceFrame stray;
        std::optional<StrayFrameLog::Packet> inFlight;
        const char* line;
    };
    // Each line names the stray's class, type, index, group and payload length, then the in-flight
    // packet's class, type and index, or none when nothing is in flight.
    const Case cases[] = {
        {DeviceFrame::Make(kClassData, 0, kDataTypeSystem, 5, 0, std::vector<std::uint8_t>(8)),
         Sent(kClassRequest, kDataTypeSystem, 3),
         "veltro: wire: stray reply dropped: class=53 type=9 index=5 group=0 len=8; "
         "in flight: class=A2 type=9 index=3"},
        {DeviceFrame::Make(kClassDone, 0, kDataTypeSystem, 0, 0), std::nullopt,
         "veltro: wire: stray reply dropped: class=51 type=9 index=0 group=0 len=0; "
         "in flight: none"},
        {DeviceFrame::Make(kClassData, 2, 4, 7, kGroupWholeStored, std::vector<std::uint8_t>(84)),
         Sent(kClassRequest, 4, 6),
         "veltro: wire: stray reply dropped: class=53 type=4 index=7 group=119 len=84; "
         "in flight: class=A2 type=4 index=6"},
        {DeviceFrame::Make(kClassDone, 0, kDataTypeSystem, HEXStart, 0),
         Sent(kClassWrite, kDataTypeSystem, HEXData),
         "veltro: wire: stray reply dropped: class=51 type=9 index=55 group=0 len=0; "
         "in flight: class=A1 type=9 index=56"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StrayFrameLog::Line(c.stray, c.inFlight), c.line);
    }
    // A buffer one byte shorter than a frame header yields no packet.
    EXPECT_FALSE(StrayFrameLog::PacketOf(std::vector<std::uint8_t>(DeviceFrame::kHeaderSize - 1)));
}

// Each step moves the clock, drops strays and gives the lines written.
TEST(StrayFrameLog, AFloodWritesAFewLinesASecondAndThenHowManyWereLeftOut) {
    const DeviceFrame stray = DeviceFrame::Make(kClassDone, 0, kDataTypeSystem, 0, 0);
    // L is the line every stray below writes; C(n) the line reporting n strays left out.
    const std::string L = StrayFrameLog::Line(stray, std::nullopt);
    const auto C = [](long n) { return StrayFrameLog::LeftOutLine(n); };
    struct Step {
        const char* what;
        Clock::duration advance;
        int strays;
        Lines written;
    };
    // A window of one second takes five stray lines; the count line is not one of them. Second
    // window: 1 line then 4 of 6, so 2 are left out, and the first stray after the quiet spell
    // writes C(2) before its line. The last step falls in the window begun one step earlier, which
    // already holds one line, so 4 of 6 are written and 2 left out.
    const Step steps[] = {
        {"a window's lines", 0ms, 5, {L, L, L, L, L}},
        {"more within the window", 999ms, 3, {}},
        {"the next window: the count first", 1ms, 1, {C(3), L}},
        {"the rest of that window", 500ms, 6, {L, L, L, L}},
        {"after a quiet spell", 5s, 1, {C(2), L}},
        {"nothing left out: no count", 1s, 1, {L}},
        {"a window filled again", 0ms, 6, {L, L, L, L}},
    };
    ManualClock clock;
    Lines lines;
    {
        // The log lives in an inner scope so that its destructor runs before the final checks.
        StrayFrameLog log(clock);
        log.SetSink([&](const std::string& line) { lines.push_back(line); });
        for (const Step& s : steps) {
            clock.Advance(s.advance);
            const std::size_t before = lines.size();
            for (int k = 0; k < s.strays; ++k) {
                log.Dropped(stray, std::nullopt);
            }
            // Only the lines this step added are compared.
            EXPECT_EQ(Lines(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()),
                      s.written)
                << s.what;
        }
        // Cleared while the log still exists, so that afterwards only the line its destructor
        // writes remains.
        lines.clear();
    }
    EXPECT_EQ(lines, Lines{C(2)}) << "the log's end tells what it left out";
    EXPECT_EQ(C(2), "veltro: wire: 2 more stray replies dropped without a line");
}
