#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>

#include "platform/core/PeriodicThread.h"

class MessageTarget;

// Posted to the update dialog: a tick of its link probe (wParam: the run it
// belongs to), and the probe's outcome (lParam 1: the update's link is open,
// 0: it never opened).
inline constexpr std::uint32_t WM_UPDATE_PROBE_RESULT = 0x4C8;
inline constexpr std::uint32_t WM_UPDATE_PROBE_TICK = 0x4C9;

// The update dialog's link probe: when the update's link does not open at
// once, it is tried again every half second, quietly twenty times, then once
// more saying why it failed. The ticks come from a thread of their own, but
// the tries run where the dialog handles WM_UPDATE_PROBE_TICK (the GUI
// thread), so the link is only ever opened and closed by the one link
// controller there. A tick is posted only once the last was handled, so a
// busy GUI never finds a pile of them.
class CUpData_Thread {
public:
    static constexpr int kQuietTries = 20;
    // One try: quiet 1 for the silent tries. Returns 1 when the link is open.
    using Probe = std::function<int(int quiet)>;

    CUpData_Thread(MessageTarget& dialog, Probe probe,
                   std::chrono::milliseconds period = std::chrono::milliseconds(500));
    ~CUpData_Thread() { StopTimer(); }
    CUpData_Thread(const CUpData_Thread&) = delete;
    CUpData_Thread& operator=(const CUpData_Thread&) = delete;

    // Dialog thread: starts a new run from its first try.
    void StartTimer();
    void StopTimer();
    bool IsRunning() const { return m_bRunning; }
    // The handler of WM_UPDATE_PROBE_TICK: one try, and when the run ends
    // (opened, or the last try failed) the timer stops and
    // WM_UPDATE_PROBE_RESULT goes to the dialog. Ticks of an ended run are
    // ignored.
    void OnTimer(std::intptr_t run);

private:
    MessageTarget& m_dialog;
    const Probe m_probe;
    const std::chrono::milliseconds m_period;
    std::atomic<bool> m_bTickPending{false};
    // The dialog thread's own.
    bool m_bRunning = false;
    std::intptr_t m_nRun = 0;
    int m_nTicks = 0;
    PeriodicThread m_timer;  // last: its thread goes before the rest
};
