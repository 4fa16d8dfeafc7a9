/*
 * Limits the stray-reply lines. Dropped starts a new window at the first stray, or once kWindow
 * has passed, and first writes the count left out of the previous window. Within a window the
 * first kLinesPerWindow strays get a line and the rest are only counted; the destructor writes any
 * count still pending.
 */
#include "device/StrayFrameLog.h"

#include <cstdio>

namespace {

void ToStderr(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
}

}  // namespace

StrayFrameLog::StrayFrameLog(const Clock& clock) : m_clock(clock), m_sink(ToStderr) {}

StrayFrameLog::~StrayFrameLog() {
    std::lock_guard lock(m_mutex);
    WriteLeftOut();
}

void StrayFrameLog::SetSink(Sink sink) {
    std::lock_guard lock(m_mutex);
    m_sink = std::move(sink);
}

void StrayFrameLog::Dropped(const DeviceFrame& stray, const std::optional<Packet>& inFlight) {
    // The clock is read before the lock is taken, so a wait for the lock does not change the
    // window this stray counts in.
    const Clock::time_point now = m_clock.Now();
    std::lock_guard lock(m_mutex);
    if (!m_windowStart || now - *m_windowStart >= kWindow) {
        WriteLeftOut();
        m_windowStart = now;
        m_linesInWindow = 0;
    }
    // E.g. seven strays within one second give five lines. The next window then starts with "2
    // more stray replies dropped without a line".
    if (m_linesInWindow == kLinesPerWindow) {
        ++m_leftOut;
        return;
    }
    ++m_linesInWindow;
    m_sink(Line(stray, inFlight));
}

void StrayFrameLog::WriteLeftOut() {
    if (m_leftOut > 0) {
        m_sink(LeftOutLine(m_leftOut));
        m_leftOut = 0;
    }
}

std::optional<StrayFrameLog::Packet> StrayFrameLog::PacketOf(std::span<const std::uint8_t> frame) {
    // A frame shorter than the header names no packet, and the line then says "none".
    if (frame.size() < DeviceFrame::kHeaderSize) {
        return std::nullopt;
    }
    return Packet{frame[DeviceFrame::kClassAt], frame[DeviceFrame::kTypeAt],
                  frame[DeviceFrame::kIndexAt]};
}

std::string StrayFrameLog::Line(const DeviceFrame& stray, const std::optional<Packet>& inFlight) {
    // snprintf cuts off any text longer than these buffers, so a line never overruns them.
    char dropped[96];
    std::snprintf(dropped, sizeof dropped, "class=%02X type=%u index=%u group=%u len=%zu",
                  stray.frameClass, stray.type, stray.index, stray.group, stray.payload.size());
    char head[48] = "none";
    if (inFlight) {
        std::snprintf(head, sizeof head, "class=%02X type=%u index=%u", inFlight->frameClass,
                      inFlight->type, inFlight->index);
    }
    return std::string("veltro: wire: stray reply dropped: ") + dropped + "; in flight: " + head;
}

std::string StrayFrameLog::LeftOutLine(long count) {
    return "veltro: wire: " + std::to_string(count) + " more stray replies dropped without a line";
}
