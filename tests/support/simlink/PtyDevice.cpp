/*
 * Runs the simulated device behind a pseudo-terminal. A thread polls the master, feeds the raw
 * bytes to the session, and writes back each reply as Outgoing shapes it. Outgoing can hold back
 * one reply of a chosen class and release it glued in front of the next system handshake answer.
 */
#include "tests/support/simlink/PtyDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>

#include "image/SystemIndex.h"
#include "wire/DeviceFrame.h"

PtyDevice::PtyDevice(SimDevice& device) : m_session(device, "serial") {
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        // Any failure here leaves the thread unstarted, so the destructor skips the join and
        // closes only descriptors that opened.
        return;
    }
    m_slavePath = ::ptsname(m_master);
    m_slave = ::open(m_slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    m_wake = ::eventfd(0, EFD_CLOEXEC);
    m_thread = std::jthread([this](std::stop_token stop) { Serve(stop); });
}

PtyDevice::~PtyDevice() {
    if (m_thread.joinable()) {
        m_thread.request_stop();
        const std::uint64_t one = 1;
        // The poll waits with no timeout, so the stop request alone would not wake it; this
        // eventfd write does.
        [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
        m_thread.join();
    }
    for (const int fd : {m_wake, m_slave, m_master}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

void PtyDevice::Serve(const std::stop_token& stop) {
    std::array<std::uint8_t, 256> buffer{};
    while (!stop.stop_requested()) {
        pollfd p[2] = {{m_master, POLLIN, 0}, {m_wake, POLLIN, 0}};
        // Activity on the eventfd, or a poll error, ends the thread.
        if (::poll(p, 2, -1) < 0 || p[1].revents != 0) {
            return;
        }
        const ssize_t n = ::read(m_master, buffer.data(), buffer.size());
        if (n <= 0) {
            continue;
        }
        for (const SimReply& reply : m_session.Feed(std::span(buffer).first(n))) {
            const std::vector<std::uint8_t> out = Outgoing(reply.frame);
            if (!out.empty()) {
                [[maybe_unused]] const ssize_t w = ::write(m_master, out.data(), out.size());
            }
        }
    }
}

void PtyDevice::HoldNextReply(std::uint8_t frameClass) {
    std::lock_guard lock(m_holdMutex);
    m_holdClass = frameClass;
}

bool PtyDevice::HoldsReply() const {
    std::lock_guard lock(m_holdMutex);
    return !m_held.empty();
}

std::vector<std::uint8_t> PtyDevice::Outgoing(const std::vector<std::uint8_t>& reply) {
    const std::optional<DeviceFrame> frame = DeviceFrame::Decode(reply);
    std::lock_guard lock(m_holdMutex);
    if (!frame) {
        return reply;
    }
    // Only one reply is held at a time, and the class is forgotten once it has caught a reply.
    if (m_holdClass == frame->frameClass && m_held.empty()) {
        m_holdClass.reset();
        m_held = reply;
        return {};
    }
    if (m_held.empty() || frame->type != kDataTypeSystem || frame->index != kSysHandshake) {
        return reply;
    }
    // Example: a held data reply followed by a handshake answer goes out as one buffer, held bytes
    // first.
    std::vector<std::uint8_t> burst = std::move(m_held);
    m_held.clear();
    burst.insert(burst.end(), reply.begin(), reply.end());
    return burst;
}
