#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "wire/DeviceFrame.h"
#include "wire/FrameCollector.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The frames a collector finds in a stream, pushed a byte at a time or with
// the bytes it may skip left out.
std::vector<Bytes> Collect(const Bytes& stream, bool skip) {
    FrameCollector collector;
    std::vector<Bytes> frames;
    for (std::size_t at = 0; at < stream.size();) {
        if (skip) {
            at += collector.Skippable(std::span(stream).subspan(at));
            if (at == stream.size()) {
                break;
            }
        }
        if (collector.Push(stream[at++]) == FrameCollector::Result::Complete) {
            frames.emplace_back(collector.Frame().begin(), collector.Frame().end());
        }
    }
    return frames;
}

}  // namespace

TEST(FrameCollector, OnlyNoiseBeforeASyncMayBeSkipped) {
    FrameCollector collector;
    const Bytes noise = {0x00, 0xEE, 0x11, 0x82, 0xEE};
    EXPECT_EQ(collector.Skippable(noise), 3u) << "up to the sync byte";
    EXPECT_EQ(collector.Skippable(Bytes{0x01, 0x02}), 2u);
    collector.Push(0x82);
    EXPECT_EQ(collector.Skippable(noise), 0u) << "a sync run under way";
    collector.Push(0x82);
    collector.Push(0x82);
    collector.Push(0xEE);
    EXPECT_EQ(collector.Skippable(noise), 0u) << "a frame under way";
}

// Random noise with frames among it, some with a partial sync or a false
// start in front: skipping finds exactly the frames pushing every byte finds.
TEST(FrameCollector, SkippingNoiseFindsTheSameFrames) {
    std::mt19937 rng(5);
    Bytes stream;
    int planted = 0;
    for (int i = 0; i < 200; ++i) {
        for (int n = static_cast<int>(rng() % 300); n > 0; --n) {
            stream.push_back(static_cast<std::uint8_t>(rng()));
        }
        if (i % 3 == 0) {
            stream.insert(stream.end(), {0x82, 0x82});
        }
        const Bytes frame =
            DeviceFrame::Make(kClassData, 0, kDataTypeSystem, i % 64, 0, Bytes(rng() % 40, 7))
                .Encode();
        stream.insert(stream.end(), frame.begin(), frame.end());
        ++planted;
    }
    const auto pushed = Collect(stream, false);
    EXPECT_EQ(Collect(stream, true), pushed);
    EXPECT_GE(static_cast<int>(pushed.size()), planted * 2 / 3);
}
