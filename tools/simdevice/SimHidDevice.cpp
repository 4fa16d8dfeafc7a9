#include "tools/simdevice/SimHidDevice.h"

#include <optional>

#include "tools/simdevice/SimHidBackend.h"

SimHidDevice::~SimHidDevice() {
    Close();
    m_backend.Forget(this);
}

bool SimHidDevice::Write(const HidReport& report) {
    std::optional<Clock::time_point> restartAt;
    {
        std::lock_guard lock(m_mutex);
        if (m_closed || m_gone || m_leaving) {
            return false;
        }
        const auto now = Clock::now();
        for (SimReply& reply : m_session.Feed(std::span(report).subspan(1))) {
            CSendData packet(std::move(reply.frame));
            HidReport in;
            while (packet.NextReport(in)) {
                m_input.emplace(now + reply.delay, in);
            }
            if (reply.restart) {
                restartAt = now + reply.delay;
            }
        }
        m_leaving = restartAt.has_value();
        m_changed.notify_all();
    }
    // The backend takes handle locks under its own, so never under this one.
    if (restartAt) {
        m_backend.Restart(this, *restartAt);
    }
    return true;
}

HidReadResult SimHidDevice::Read(HidReport& report, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (m_closed) {
            return HidReadResult::Closed;
        }
        if (m_gone) {
            return HidReadResult::Error;
        }
        if (m_interrupt) {
            m_interrupt = false;
            return HidReadResult::Interrupted;
        }
        const auto now = Clock::now();
        if (!m_input.empty() && m_input.begin()->first <= now) {
            report = m_input.begin()->second;
            m_input.erase(m_input.begin());
            return HidReadResult::Report;
        }
        if (m_leaving && m_input.empty()) {
            return HidReadResult::Error;
        }
        if (now >= deadline) {
            return HidReadResult::Timeout;
        }
        const auto until = m_input.empty() ? deadline : std::min(deadline, m_input.begin()->first);
        m_changed.wait_until(lock, until);
    }
}

void SimHidDevice::Interrupt() {
    std::lock_guard lock(m_mutex);
    m_interrupt = true;
    m_changed.notify_all();
}

void SimHidDevice::Close() {
    std::lock_guard lock(m_mutex);
    m_closed = true;
    m_input.clear();
    m_changed.notify_all();
}

void SimHidDevice::MarkGone() {
    std::lock_guard lock(m_mutex);
    m_gone = true;
    m_input.clear();
    m_changed.notify_all();
}
