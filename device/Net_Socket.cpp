/*
 * Connects a non-blocking TCP socket to the device endpoint and moves bytes over it, once the
 * module counts as reachable and answers a ping. The socket lives in a shared Handle guarded by
 * m_socketMutex, and each operation works on its own copy, so Close only swaps it out and shuts it
 * down while the descriptor closes with its last copy. Every wait polls the socket together with
 * the m_wake eventfd, so Interrupt ends a wait at once. CheckLink is the watch thread's step:
 * subnet test, a ping while unreachable, then m_bReachable set before WM_NET_DEVICE_FOUND is
 * posted.
 */
#include "device/Net_Socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "device/LinkFlags.h"
#include "device/LinkMessages.h"
#include "device/LinkOptions.h"
#include "platform/core/Deadline.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/PeriodicThread.h"

// Runs when the last shared_ptr copy drops, so a Receive still holding a copy keeps a valid
// descriptor after Close.
CNet_Socket::Handle::~Handle() {
    ::close(fd);
}

// The eventfd is non-blocking so ClearInterrupt's read returns at once when nothing is pending; if
// eventfd fails, m_wake is negative and poll ignores that entry.
CNet_Socket::CNet_Socket(ReachabilityProbe& probe, const LinkTimings& timings)
    : m_probe(probe),
      m_timings(timings),
      m_receiveWait(timings.netReceiveWait.count()),
      m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

CNet_Socket::~CNet_Socket() {
    // Stopped first so no CheckLink runs on this object while it is being torn down.
    StopPingWatch();
    Close();
    if (m_wake >= 0) {
        ::close(m_wake);
    }
}

// Callers use the returned copy rather than m_socket, so a concurrent Close cannot close the
// descriptor under them.
std::shared_ptr<CNet_Socket::Handle> CNet_Socket::Socket() const {
    std::lock_guard lock(m_socketMutex);
    return m_socket;
}

bool CNet_Socket::IsOpen() const {
    return Socket() != nullptr;
}

int CNet_Socket::Connect() {
    // The ping's cancel test reads m_interrupted, so Interrupt also cuts a connect short during
    // the ping.
    if (!m_bReachable || !PingDevice([this] { return m_interrupted.load(); })) {
        return 0;
    }
    // An old socket is closed even if this connect then fails, leaving no socket open.
    Close();
    const LinkOptions::Endpoint device = TheLinkOptions().DeviceEndpoint();
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(device.port);
    if (::inet_pton(AF_INET, device.address.c_str(), &addr.sin_addr) != 1) {
        return 0;
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        return 0;
    }
    // Wrapped at once so every early return below closes the descriptor through ~Handle.
    auto handle = std::make_shared<Handle>(fd);
    // Frames are small and each waits for its answer: send them at once.
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
        // A non-blocking connect normally reports EINPROGRESS; success then depends on the socket
        // turning writable within connectWait, and an interrupt or timeout gives 0.
        if (errno != EINPROGRESS || WaitFor(fd, POLLOUT, m_timings.connectWait) != Wait::Ready) {
            return 0;
        }
        int error = 0;
        socklen_t length = sizeof error;
        // Once writable, SO_ERROR holds the connect's result, for example ECONNREFUSED; zero means
        // connected.
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) {
            return 0;
        }
    }
    // Published only after a successful connect, so IsOpen never sees a half-made socket.
    std::lock_guard lock(m_socketMutex);
    m_socket = std::move(handle);
    return 1;
}

int CNet_Socket::Close() {
    std::shared_ptr<Handle> handle;
    {
        std::lock_guard lock(m_socketMutex);
        handle.swap(m_socket);
    }
    // Shut down outside the lock; a Receive polling the socket then sees it readable, recv returns
    // 0 and it reports Closed.
    if (handle) {
        ::shutdown(handle->fd, SHUT_RDWR);  // a receive under way sees the end
    }
    return 1;
}

int CNet_Socket::Send(std::span<const std::uint8_t> data) {
    const auto handle = Socket();
    if (!handle) {
        return 0;
    }
    while (!data.empty()) {
        // MSG_NOSIGNAL makes a broken connection fail with EPIPE instead of raising SIGPIPE.
        const ssize_t n = ::send(handle->fd, data.data(), data.size(), MSG_NOSIGNAL);
        if (n > 0) {
            // Partial sends advance the span: 100 bytes with 60 sent leaves 40 for the next pass.
            data = data.subspan(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            // The send wait applies to each stall separately, not to the whole send.
            if (WaitFor(handle->fd, POLLOUT, m_timings.netSendWait) != Wait::Ready) {
                return 0;
            }
        } else {
            return 0;
        }
    }
    return 1;
}

NetReceive CNet_Socket::Receive(std::span<std::uint8_t> buffer, std::size_t& count) {
    // Reset first so count is 0 for every result but Data.
    count = 0;
    const auto handle = Socket();
    if (!handle) {
        return NetReceive::Closed;
    }
    // One deadline for the whole call, so retries after EAGAIN or EINTR share the same receive
    // wait.
    const Deadline deadline(std::chrono::milliseconds(m_receiveWait.load()));
    for (;;) {
        switch (WaitFor(handle->fd, POLLIN, deadline.Left())) {
            case Wait::Timeout:
                return NetReceive::Timeout;
            case Wait::Interrupted:
                return NetReceive::Interrupted;
            case Wait::Failed:
                return NetReceive::Error;
            case Wait::Ready:
                break;
        }
        // One recv only; it may return fewer bytes than the buffer holds.
        const ssize_t n = ::recv(handle->fd, buffer.data(), buffer.size(), 0);
        if (n > 0) {
            count = static_cast<std::size_t>(n);
            return NetReceive::Data;
        }
        if (n == 0) {
            return NetReceive::Closed;
        }
        if (errno != EAGAIN && errno != EINTR) {
            return NetReceive::Error;
        }
    }
}

int CNet_Socket::SetRecvTimeout(std::chrono::milliseconds wait) {
    m_receiveWait = wait.count();
    return 1;
}

// The flag is set before the eventfd write so a ping's cancel test sees it; if no wait is under
// way, the counter stays set and the next WaitFor returns Interrupted at once.
void CNet_Socket::Interrupt() {
    m_interrupted = true;
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
}

void CNet_Socket::ClearInterrupt() {
    std::uint64_t value = 0;
    // Reading a non-semaphore eventfd resets its counter to 0; with nothing pending the read fails
    // with EAGAIN, which is ignored.
    [[maybe_unused]] const ssize_t n = ::read(m_wake, &value, sizeof value);
    m_interrupted = false;
}

CNet_Socket::Wait CNet_Socket::WaitFor(int fd, short events, std::chrono::milliseconds wait) {
    const Deadline deadline(wait);
    for (;;) {
        pollfd p[2] = {{fd, events, 0}, {m_wake, POLLIN, 0}};
        // The time left is recomputed on each pass, so retries after EINTR do not lengthen the
        // total wait.
        const int n = ::poll(p, 2, deadline.LeftMs());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return Wait::Failed;
        }
        // Tested before readiness and timeout, so an interrupt wins even when data is also ready,
        // and it is consumed here.
        if (p[1].revents != 0) {
            ClearInterrupt();
            return Wait::Interrupted;
        }
        if (n == 0) {
            return Wait::Timeout;
        }
        // Poll also reports POLLERR and POLLHUP without asking, so Ready can mean an error.
        return Wait::Ready;  // the call that follows tells an error apart
    }
}

int CNet_Socket::IsOnDeviceSubnet() {
    return m_probe.IsOnDeviceSubnet(TheLinkOptions().DeviceAddress()) ? 1 : 0;
}

int CNet_Socket::PingDevice(const std::function<bool()>& cancelled) {
    return m_probe.PingDevice(TheLinkOptions().DeviceAddress(), m_timings.pingLimit, cancelled) ? 1
                                                                                                : 0;
}

// One check of the watch. Off the module's subnet it counts as unreachable.
// On it, an unreachable module is pinged; the first answer makes it
// reachable and tells the view once, and it stays reachable without further
// pings while an adapter stays on the subnet. Each check ends with a pause.
int CNet_Socket::CheckLink(const std::stop_token& running) {
    if (!IsOnDeviceSubnet()) {
        if (!running.stop_requested()) {
            // A check cut short by a stop leaves the flag as it was.
            m_bReachable = 0;
            PeriodicThread::SleepFor(running, m_timings.checkPause);
        }
        return m_bReachable;
    }
    if (running.stop_requested()) {
        return 0;
    }
    // An already reachable module is not pinged again.
    int result = m_bReachable;
    if (!result) {
        result = PingDevice([&running] { return running.stop_requested(); });
        if (result) {
            // The update flag is consumed by the first successful ping after it.
            if (g_bUpdateFinished) {
                // The module restarts after a firmware update.
                PeriodicThread::SleepFor(running, m_timings.afterUpdatePause);
            }
            g_bUpdateFinished = 0;
            // Reachable before the view hears of it: its connect requires it.
            m_bReachable = 1;
            if (MessageTarget* target = m_notify.load()) {
                target->PostMessage(WM_NET_DEVICE_FOUND, 0, 0);
            }
        }
    }
    // After a stop, a ping failure is not written back.
    if (running.stop_requested()) {
        return 0;
    }
    // A failed ping sets the module unreachable.
    m_bReachable = result;
    PeriodicThread::SleepFor(running, m_timings.checkPause);
    return m_bReachable;
}

void CNet_Socket::StartPingWatch() {
    m_watch.StartTimer(*this, m_timings.watchTick);
}

void CNet_Socket::StopPingWatch() {
    m_watch.StopTimer();
}
