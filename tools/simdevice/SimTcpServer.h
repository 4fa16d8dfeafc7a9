#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <thread>
#include <vector>

#include "tools/simdevice/SimDevice.h"
#include "tools/simdevice/SimSession.h"
#include "tools/simdevice/SimStrayTimer.h"

// The device's Wi-Fi module: a TCP server on the loopback address only,
// serving one peer at a time on a thread of its own. Replies go out as whole
// frames, delayed ones when their time has come; a reply cut short by a fault
// that drops the link closes the peer once it is out; the device's steady
// strays go out at their own pace. Stop wakes the thread at once; no wait in
// it is longer than kIdleWait.
class SimTcpServer {
public:
    static constexpr std::chrono::milliseconds kIdleWait{500};

    explicit SimTcpServer(SimDevice& device) : m_device(device), m_session(device, "tcp") {}
    ~SimTcpServer();
    SimTcpServer(const SimTcpServer&) = delete;
    SimTcpServer& operator=(const SimTcpServer&) = delete;

    // Binds 127.0.0.1:port (0: the system picks a free one) and starts
    // serving. False when the port cannot be bound or it already runs.
    bool Start(std::uint16_t port = 0);
    std::uint16_t Port() const { return m_port; }
    void Stop();

    // The module goes away: the peer is closed and new peers are closed as
    // soon as they connect, until Replug.
    void Unplug();
    void Replug();

private:
    using Clock = std::chrono::steady_clock;

    void Run(std::stop_token stop);
    void Wake();
    void Accept();
    void Receive();
    void SendDue();
    void SendStray();
    // All of frame to the peer; false (the peer closed) when that failed.
    bool SendFrame(const std::vector<std::uint8_t>& frame);
    void CloseClient(const char* why);
    int WaitMs() const;

    SimDevice& m_device;
    SimSession m_session;  // the server thread's, like everything below but the flag
    int m_listen = -1;
    int m_wake = -1;  // eventfd: stop or unplug
    int m_client = -1;
    std::uint16_t m_port = 0;
    std::multimap<Clock::time_point, SimReply> m_due;  // replies by send time
    SimStrayTimer m_strays;
    std::atomic<bool> m_unplugged{false};
    std::jthread m_thread;
};
