/*
 * Reassembles device frames from a byte stream in one buffer sized for the largest allowed payload
 * plus the frame overhead. Push is a two-state machine: while hunting it counts sync bytes and
 * starts a frame only on a start byte after exactly three of them; while collecting it appends
 * bytes and, once the header is in, refuses the length or sets the whole frame length. PushSome
 * drives the same states in bulk, and Frame exposes the buffer until the next byte.
 */
#include "wire/FrameCollector.h"

#include <algorithm>
#include <cstring>

FrameCollector::FrameCollector(std::size_t maxPayload)
    : m_maxPayload(maxPayload), m_buffer(maxPayload + DeviceFrame::kOverhead) {}

FrameCollector::Result FrameCollector::Push(std::uint8_t byte) {
    if (!m_collecting) {
        if (byte == DeviceFrame::kSyncByte) {
            m_syncCount = m_syncCount < 4 ? m_syncCount + 1 : 4;  // saturates: any run past 3 fails
        } else if (byte == DeviceFrame::kStartByte && m_syncCount == 3) {
            // The three sync bytes were only counted, so they are written back here, letting
            // Frame() start at the first sync byte as Decode expects.
            m_buffer[0] = m_buffer[1] = m_buffer[2] = DeviceFrame::kSyncByte;
            m_buffer[3] = byte;
            m_count = 4;
            m_expected = 0;
            m_syncCount = 0;
            m_collecting = true;
        } else {
            m_syncCount = 0;
        }
        return Result::Pending;
    }
    m_buffer[m_count++] = byte;
    if (m_count == kLengthEnd) {
        // Bytes 12 and 13 are the little-endian payload length; for example 0x10, 0x00 gives 16,
        // so the whole frame is 32 bytes.
        const std::size_t length = m_buffer[12] | (m_buffer[13] << 8);
        if (length > m_maxPayload) {
            Reset();
            return Result::Oversized;
        }
        m_expected = length + DeviceFrame::kOverhead;
    }
    // m_expected stays 0 until the header is in, so no count short of the header can complete a
    // frame.
    if (m_expected != 0 && m_count == m_expected) {
        m_collecting = false;
        return Result::Complete;
    }
    return Result::Pending;
}

FrameCollector::Pushed FrameCollector::PushSome(std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    while (at < bytes.size()) {
        if (m_collecting && m_expected != 0) {
            // Reached only after the header set m_expected, so the rest of the frame is copied at
            // once; a refused length never set m_expected, which keeps the copy inside the buffer.
            const std::size_t n = std::min(m_expected - m_count, bytes.size() - at);
            std::memcpy(&m_buffer[m_count], &bytes[at], n);
            m_count += n;
            at += n;
            if (m_count == m_expected) {
                m_collecting = false;
                return {at, Result::Complete};
            }
            continue;
        }
        at += Skippable(bytes.subspan(at));
        if (at == bytes.size()) {
            break;
        }
        const Result result = Push(bytes[at++]);
        if (result != Result::Pending) {
            return {at, result};
        }
    }
    return {at, Result::Pending};
}

std::size_t FrameCollector::Skippable(std::span<const std::uint8_t> bytes) const {
    if (m_collecting || m_syncCount != 0 || bytes.empty()) {
        return 0;
    }
    const void* sync = std::memchr(bytes.data(), DeviceFrame::kSyncByte, bytes.size());
    return sync ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(sync) - bytes.data())
                : bytes.size();
}

std::span<const std::uint8_t> FrameCollector::Frame() const {
    return std::span(m_buffer).first(m_count);
}

void FrameCollector::Reset() {
    m_count = 0;
    m_expected = 0;
    m_syncCount = 0;
    m_collecting = false;
}
