#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "platform/core/Clock.h"
#include "wire/DeviceFrame.h"

// The diagnostic line for a reply dropped because it answers nothing in
// flight: what came (class, type, index, group, payload length) and what was
// in flight (class, type, index, or none), e.g.
//   veltro: wire: stray reply dropped: class=53 type=9 index=5 group=0 len=8;
//   in flight: class=A2 type=9 index=3
// (one line). A flood of strays writes at most kLinesPerWindow such lines in
// each kWindow; the first stray after a window that left lines out writes
// first the number left out, and so does the log's end.
//
// Threads: whichever thread feeds the reply side writes; m_mutex serialises
// them and keeps each line whole and in order.
class StrayFrameLog {
public:
    // The header fields of the packet in flight that a line names.
    struct Packet {
        std::uint8_t frameClass = 0;
        std::uint8_t type = 0;
        std::uint8_t index = 0;
    };
    // Takes one line, without its line end.
    using Sink = std::function<void(const std::string& line)>;

    static constexpr int kLinesPerWindow = 5;
    static constexpr std::chrono::seconds kWindow{1};

    // Lines go to stderr until another sink is set.
    explicit StrayFrameLog(const Clock& clock = Clock::Steady());
    ~StrayFrameLog();
    StrayFrameLog(const StrayFrameLog&) = delete;
    StrayFrameLog& operator=(const StrayFrameLog&) = delete;

    void SetSink(Sink sink);
    // A stray was dropped while inFlight was the head (nullopt: none).
    void Dropped(const DeviceFrame& stray, const std::optional<Packet>& inFlight);

    // The header of a packet's frame; nullopt when it is shorter than one.
    static std::optional<Packet> PacketOf(std::span<const std::uint8_t> frame);
    static std::string Line(const DeviceFrame& stray, const std::optional<Packet>& inFlight);
    static std::string LeftOutLine(long count);

private:
    // Writes the number left out, if any; under m_mutex.
    void WriteLeftOut();

    const Clock& m_clock;
    std::mutex m_mutex;  // guards the sink and the window below
    Sink m_sink;
    std::optional<Clock::time_point> m_windowStart;  // none before the first line
    int m_linesInWindow = 0;
    long m_leftOut = 0;  // strays without a line since the last count was written
};
