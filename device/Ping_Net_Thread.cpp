/*
 * Runs CNet_Socket::CheckLink on each PeriodicThread tick, passing the timer's stop token so a
 * stop cuts the check short, with m_bBusy raised for the check's duration.
 */
#include "device/Ping_Net_Thread.h"

#include "device/Net_Socket.h"

void CPing_Net_Thread::StartTimer(CNet_Socket& socket, std::chrono::milliseconds period) {
    m_timer.Start(period, [this, &socket](std::stop_token running) { OnTimer(socket, running); });
}

void CPing_Net_Thread::StopTimer() {
    m_timer.Stop();
}

void CPing_Net_Thread::OnTimer(CNet_Socket& socket, const std::stop_token& running) {
    m_bBusy = 1;
    socket.CheckLink(running);
    m_bBusy = 0;
}
