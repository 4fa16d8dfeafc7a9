/*
 * Runs the update dialog's retries: the timer thread only posts ticks, while OnTimer runs each try
 * on the dialog thread and counts them, so the try after kQuietTries quiet ones is the loud last.
 */
#include "device/UpData_Thread.h"

#include "platform/core/MessageTarget.h"

CUpData_Thread::CUpData_Thread(MessageTarget& dialog, Probe probe, std::chrono::milliseconds period)
    : m_dialog(dialog), m_probe(std::move(probe)), m_period(period) {}

void CUpData_Thread::StartTimer() {
    StopTimer();
    m_bRunning = true;
    m_nTicks = 0;
    // The run number travels in wParam; ticks still queued from a stopped run fail the check in
    // OnTimer.
    const std::intptr_t run = ++m_nRun;
    m_bTickPending = false;
    m_timer.Start(m_period, [this, run](std::stop_token) {
        if (!m_bTickPending.exchange(true)) {
            m_dialog.PostMessage(WM_UPDATE_PROBE_TICK, run, 0);
        }
    });
}

void CUpData_Thread::StopTimer() {
    m_bRunning = false;
    m_timer.Stop();
}

void CUpData_Thread::OnTimer(std::intptr_t run) {
    if (!m_bRunning || run != m_nRun) {
        return;
    }
    // With kQuietTries 20, ticks 0 to 19 are quiet and tick 20 is the last: 21 tries in all.
    const bool last = m_nTicks == kQuietTries;
    ++m_nTicks;
    const int result = m_probe(last ? 0 : 1);
    // Cleared after the try, so no new tick is queued while one is being handled.
    m_bTickPending = false;
    if (result == 1 || last) {
        StopTimer();
        m_dialog.PostMessage(WM_UPDATE_PROBE_RESULT, 0, result == 1 ? 1 : 0);
    }
}
