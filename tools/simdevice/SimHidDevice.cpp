/*
 * Implements one open handle. Write feeds the report into this handle's session on the caller's
 * thread and queues each reply's input reports at their due time. Read hands them out in time
 * order, mixes in steady strays, and otherwise waits on m_changed. Close, MarkGone and Interrupt
 * set flags under m_mutex and notify, so a blocked Read returns at once.
 */
#include "tools/simdevice/SimHidDevice.h"

#include <optional>

#include "tools/simdevice/SimHidBackend.h"

SimHidDevice::~SimHidDevice() {
    // Close wakes any blocked Read first; Forget then takes the backend's lock, after this
    // handle's lock is released.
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
        bool dropped = false;
        // The first byte is the report id and is not part of the frame stream.
        for (SimReply& reply : m_session.Feed(std::span(report).subspan(1))) {
            CSendData packet(std::move(reply.frame));
            HidReport in;
            while (packet.NextReport(in)) {
                // Reports of one reply share a key; the multimap keeps equal keys in insertion
                // order, so they read out in sequence.
                m_input.emplace(now + reply.delay, in);
            }
            if (reply.restart) {
                // If several replies restart, the last one's time is used.
                restartAt = now + reply.delay;
            }
            dropped = dropped || reply.closeAfter;
        }
        m_leaving = restartAt.has_value() || dropped;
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
        // A queued report goes out only once its time has come. This check comes before the
        // leaving check, so a restarting handle still delivers its answer.
        if (!m_input.empty() && m_input.begin()->first <= now) {
            report = m_input.begin()->second;
            m_input.erase(m_input.begin());
            return HidReadResult::Report;
        }
        if (m_leaving && m_input.empty()) {
            return HidReadResult::Error;
        }
        if (const auto stray = DueStray(now)) {
            report = *stray;
            return HidReadResult::Report;
        }
        if (now >= deadline) {
            return HidReadResult::Timeout;
        }
        // Sleeps until the earliest of the deadline, the next queued report and the next stray.
        // Example: timeout 200 ms, report due in 50 ms, stray in 120 ms, so it wakes after 50 ms.
        auto until = m_input.empty() ? deadline : std::min(deadline, m_input.begin()->first);
        if (const auto stray = m_strays.Next()) {
            until = std::min(until, *stray);
        }
        m_changed.wait_until(lock, until);
    }
}

std::optional<HidReport> SimHidDevice::DueStray(Clock::time_point now) {
    // The first call only starts the schedule; a period of 0 turns strays off.
    if (!m_strays.Due(now, m_device.StrayPeriod())) {
        return std::nullopt;
    }
    CSendData packet(m_device.SteadyStray("hid"));
    HidReport report{};
    packet.NextReport(report);
    return report;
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
