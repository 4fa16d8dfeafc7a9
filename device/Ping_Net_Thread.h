#pragma once

#include <atomic>
#include <chrono>
#include <stop_token>

#include "platform/core/PeriodicThread.h"

class CNet_Socket;

// The network watch: while no link runs, its own thread checks the Wi-Fi
// module on every tick (CNet_Socket::CheckLink). A check that outlasts a
// tick swallows the ticks it overlapped. Started and stopped by the owner's
// thread.
class CPing_Net_Thread {
public:
    CPing_Net_Thread() = default;
    ~CPing_Net_Thread() { StopTimer(); }
    CPing_Net_Thread(const CPing_Net_Thread&) = delete;
    CPing_Net_Thread& operator=(const CPing_Net_Thread&) = delete;

    // Ticks every period, checking socket; a running watch starts over.
    void StartTimer(CNet_Socket& socket, std::chrono::milliseconds period);
    // Returns once no check runs any more; a check under way is cut short
    // (its ping abandoned, its pause ended).
    void StopTimer();
    bool IsRunning() const { return m_timer.IsRunning(); }
    // A check is under way. Any thread.
    bool IsBusy() const { return m_bBusy.load() != 0; }

private:
    void OnTimer(CNet_Socket& socket, const std::stop_token& running);

    std::atomic<int> m_bBusy{0};
    PeriodicThread m_timer;  // last: its thread goes before the flag
};
