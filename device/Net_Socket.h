#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <stop_token>

#include "device/LinkTimings.h"
#include "device/Ping_Net_Thread.h"
#include "device/ReachabilityProbe.h"

class MessageTarget;

// What one receive brought.
enum class NetReceive {
    Data,         // count bytes are in the buffer
    Timeout,      // nothing within the receive wait
    Closed,       // the peer closed the connection, or no socket is open
    Error,        // the connection failed
    Interrupted,  // Interrupt() was called
};

// The TCP link to the device's Wi-Fi module (address and port from
// TheLinkOptions()), and the network watch that tells the view when the
// module has become reachable.
//
// Threads: the GUI thread connects and closes; the link worker sends,
// receives and reconnects; the watch thread checks. The GUI and the worker
// never connect or close at the same time (the view stops the worker
// first); still, the socket is shared, so a close never pulls the
// descriptor from under a receive: it shuts the connection down, which ends
// the receive, and the descriptor closes with its last user. Receives and
// connects wait on the socket and on a wake-up descriptor, so Interrupt ends
// them at once.
class CNet_Socket {
public:
    // probe: the adapters and ping (not owned).
    explicit CNet_Socket(ReachabilityProbe& probe, const LinkTimings& timings = {});
    ~CNet_Socket();
    CNet_Socket(const CNet_Socket&) = delete;
    CNet_Socket& operator=(const CNet_Socket&) = delete;

    // 1 when the module counts as reachable, answers a ping now and accepts
    // the connection within the connect wait; an open socket is closed
    // first.
    int Connect();
    // Closes the socket; 1.
    int Close();
    bool IsOpen() const;
    // Sends all of data within the send wait; 1, or 0 on failure.
    int Send(std::span<const std::uint8_t> data);
    // One receive of at most buffer.size() bytes, waiting at most the
    // receive wait.
    NetReceive Receive(std::span<std::uint8_t> buffer, std::size_t& count);
    // The receive wait; 1.
    int SetRecvTimeout(std::chrono::milliseconds wait);
    // Ends the receive or connect under way, or else the next one. Any thread.
    void Interrupt();
    // Forgets an interrupt nobody took (the worker has ended).
    void ClearInterrupt();

    // A local adapter lies on the module's subnet.
    int IsOnDeviceSubnet();
    // The module answers a ping within the ping limit.
    int PingDevice(const std::function<bool()>& cancelled);
    // One check of the watch (see Net_Socket.cpp); running falls when the
    // watch stops. Returns whether the module is reachable.
    int CheckLink(const std::stop_token& running);

    // The watch checks every half second from now on / no longer. Owner's
    // thread.
    void StartPingWatch();
    void StopPingWatch();
    bool IsWatching() const { return m_watch.IsRunning(); }

    // The module answered the last ping from an adapter on its subnet.
    int IsReachable() const { return m_bReachable.load(); }
    void SetReachable(int reachable) { m_bReachable = reachable; }
    // Receives WM_NET_DEVICE_FOUND (not owned; nullptr: nobody).
    void SetNotifyTarget(MessageTarget* target) { m_notify = target; }

private:
    // An open socket; closed when its last user lets go.
    struct Handle {
        explicit Handle(int descriptor) : fd(descriptor) {}
        ~Handle();
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        const int fd;
    };
    enum class Wait { Ready, Timeout, Interrupted, Failed };

    // Waits until fd has one of events (or an error), the wait ends or an
    // interrupt comes (which it takes).
    Wait WaitFor(int fd, short events, std::chrono::milliseconds wait);
    std::shared_ptr<Handle> Socket() const;

    ReachabilityProbe& m_probe;
    const LinkTimings m_timings;
    std::atomic<MessageTarget*> m_notify{nullptr};
    std::atomic<int> m_bReachable{0};
    std::atomic<std::chrono::milliseconds::rep> m_receiveWait;
    std::atomic<bool> m_interrupted{false};
    const int m_wake;  // eventfd that Interrupt sets

    mutable std::mutex m_socketMutex;  // guards m_socket
    std::shared_ptr<Handle> m_socket;

    CPing_Net_Thread m_watch;  // last: stops before the rest goes
};
