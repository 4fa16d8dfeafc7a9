#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "wire/DeviceFrame.h"

// Picks DeviceFrames out of a byte stream one byte at a time: hunts for
// exactly three sync bytes and the start byte (a run of four sync bytes
// starts nothing), then collects by the length field. A header whose length
// exceeds the limit is refused as soon as it is in, and hunting resumes, so a
// stray or hostile length can never run past the buffer. Checksum and end
// byte are left to DeviceFrame::Decode.
class FrameCollector {
public:
    enum class Result {
        Pending,    // hunting or collecting
        Complete,   // Frame() holds one whole frame
        Oversized,  // a header declared more than the limit; back to hunting
    };

    // What PushSome took of its bytes and what the last of them did.
    struct Pushed {
        std::size_t taken;
        Result result;
    };

    explicit FrameCollector(std::size_t maxPayload = DeviceFrame::kMaxReplyPayload);

    Result Push(std::uint8_t byte);
    // Pushes bytes from the front of bytes until a frame is complete or a
    // header is refused (that result, the bytes behind left), or all of them
    // are taken (Pending): the same as pushing them one by one, but noise
    // before a sync goes by in one search and a frame's bytes behind its
    // header are copied in one piece, so a chunk costs what its frames do.
    Pushed PushSome(std::span<const std::uint8_t> bytes);
    // While hunting with no sync byte seen, a byte that is no sync byte
    // changes nothing: how many of bytes, from the first, need not be
    // pushed (up to the first sync byte; 0 while a frame or a sync run is
    // under way). A flood of noise goes by in one search.
    std::size_t Skippable(std::span<const std::uint8_t> bytes) const;
    // The frame just completed, from its first sync byte; valid until the
    // next Push or Reset.
    std::span<const std::uint8_t> Frame() const;
    // Back to hunting; a partial sync is forgotten too.
    void Reset();
    bool Collecting() const { return m_collecting; }

private:
    // Frame bytes up to and including the length word.
    static constexpr std::size_t kLengthEnd = DeviceFrame::kHeaderSize;

    std::size_t m_maxPayload;
    std::vector<std::uint8_t> m_buffer;
    std::size_t m_count = 0;     // bytes in m_buffer
    std::size_t m_expected = 0;  // whole frame length, once the header is in
    int m_syncCount = 0;         // consecutive sync bytes while hunting
    bool m_collecting = false;
};
