#include <gtest/gtest.h>

#include <algorithm>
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

// The same, pushed in chunks of the given sizes (in turn) through PushSome,
// with a refused header counted as an empty frame.
std::vector<Bytes> CollectInChunks(const Bytes& stream, const std::vector<std::size_t>& sizes) {
    FrameCollector collector;
    std::vector<Bytes> frames;
    std::size_t turn = 0;
    for (std::size_t at = 0; at < stream.size();) {
        auto chunk = std::span(stream).subspan(at, std::min(sizes[turn++ % sizes.size()],
                                                             stream.size() - at));
        at += chunk.size();
        while (!chunk.empty()) {
            const auto pushed = collector.PushSome(chunk);
            chunk = chunk.subspan(pushed.taken);
            if (pushed.result == FrameCollector::Result::Complete) {
                frames.emplace_back(collector.Frame().begin(), collector.Frame().end());
            } else if (pushed.result == FrameCollector::Result::Oversized) {
                frames.emplace_back();
            }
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
    // In chunks, a frame at a time: the same frames (no header is refused
    // in this stream, whose lengths are small).
    for (const std::vector<std::size_t>& sizes :
         {std::vector<std::size_t>{1}, {7, 64, 3}, {400}, {stream.size()}}) {
        EXPECT_EQ(CollectInChunks(stream, sizes), pushed) << sizes[0];
    }
}

// A header declaring too much is refused as it is in, in a chunk as when
// pushed byte by byte, and the frame behind it in the same chunk is found.
TEST(FrameCollector, AChunkStopsAtARefusedHeaderAndGoesOn) {
    Bytes stream = DeviceFrame::Make(kClassData, 0, kDataTypeSystem, 3, 0).Encode();
    stream.resize(DeviceFrame::kHeaderSize);
    stream[12] = 0xFF;
    stream[13] = 0xFF;
    const Bytes good = DeviceFrame::Make(kClassDone, 0, kDataTypeSystem, 5, 0).Encode();
    stream.insert(stream.end(), good.begin(), good.end());
    FrameCollector collector;
    auto pushed = collector.PushSome(stream);
    EXPECT_EQ(pushed.result, FrameCollector::Result::Oversized);
    EXPECT_EQ(pushed.taken, DeviceFrame::kHeaderSize);
    pushed = collector.PushSome(std::span(stream).subspan(pushed.taken));
    EXPECT_EQ(pushed.result, FrameCollector::Result::Complete);
    EXPECT_TRUE(std::ranges::equal(collector.Frame(), good));
}
