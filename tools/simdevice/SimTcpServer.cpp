/*
 * Runs the TCP side on one thread. Run polls the eventfd, the listening socket and the current
 * peer, accepts or reads, then sends whatever is due. Bytes read go through m_session, and each
 * reply is stored in m_due under its receive time plus its delay. SendDue sends those replies in
 * time order, then any stray. Stop and Unplug are the calls from other threads: they reach the
 * thread through the atomic flag and the eventfd. Stop joins the thread before closing the
 * descriptors it polls.
 */
#include "tools/simdevice/SimTcpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <optional>

SimTcpServer::~SimTcpServer() {
    Stop();
}

bool SimTcpServer::Start(std::uint16_t port) {
    if (m_thread.joinable()) {
        return false;
    }
    // Both descriptors are created before any check, so the single failure path through Stop
    // closes whichever of them exist.
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    m_wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    const int on = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 asks the system for a free port; getsockname below reads back the one that was bound.
    addr.sin_port = htons(port);
    socklen_t len = sizeof addr;
    if (m_listen < 0 || m_wake < 0 ||
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listen, 4) != 0 ||
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        Stop();
        return false;
    }
    m_port = ntohs(addr.sin_port);
    // The thread starts last, after every descriptor it polls is set.
    m_thread = std::jthread([this](std::stop_token stop) { Run(stop); });
    return true;
}

void SimTcpServer::Stop() {
    if (m_thread.joinable()) {
        m_thread.request_stop();
        // Without the wake, poll could sit for up to kIdleWait before the thread sees the stop
        // request.
        Wake();
        m_thread.join();
    }
    // A null reason closes the peer without writing a log line.
    CloseClient(nullptr);
    for (int* fd : {&m_listen, &m_wake}) {
        if (*fd >= 0) {
            ::close(*fd);
            *fd = -1;
        }
    }
}

void SimTcpServer::Unplug() {
    m_unplugged = true;
    m_device.Log().Event("tcp", "unplug");
    // Wakes the thread so the connected peer is closed now rather than at the next poll timeout.
    Wake();
}

void SimTcpServer::Replug() {
    m_unplugged = false;
    m_device.Log().Event("tcp", "replug");
}

void SimTcpServer::Wake() {
    const std::uint64_t one = 1;
    if (m_wake >= 0) {
        [[maybe_unused]] auto n = ::write(m_wake, &one, sizeof one);
    }
}

void SimTcpServer::Run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        // The peer is captured before poll because the steps below may close or replace m_client.
        const int client = m_client;
        pollfd fds[] = {{m_wake, POLLIN, 0}, {m_listen, POLLIN, 0}, {client, POLLIN, 0}};
        ::poll(fds, client >= 0 ? 3 : 2, WaitMs());
        if (fds[0].revents) {
            std::uint64_t count;
            [[maybe_unused]] auto n = ::read(m_wake, &count, sizeof count);
        }
        if (stop.stop_requested()) {
            break;
        }
        // Checked on each pass, so a peer accepted just before Unplug is still dropped.
        if (m_unplugged && m_client >= 0) {
            CloseClient("peer closed (unplugged)");
        }
        if (fds[1].revents & POLLIN) {
            Accept();
        }
        // Reads only if the polled peer is still current. Any revents, including a hangup, leads
        // to recv, which then returns 0 or less and closes the peer.
        if (client >= 0 && client == m_client && fds[2].revents) {
            Receive();
        }
        SendDue();
    }
}

int SimTcpServer::WaitMs() const {
    std::optional<Clock::time_point> next = m_strays.Next();
    if (!m_due.empty() && (!next || m_due.begin()->first < *next)) {
        next = m_due.begin()->first;
    }
    if (!next) {
        return static_cast<int>(kIdleWait.count());
    }
    // Rounds up so poll does not wake just short of the due time: 1.2 ms left waits 2 ms, and a
    // past time gives 0.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*next - Clock::now());
    return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, kIdleWait.count()));
}

void SimTcpServer::Accept() {
    const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) {
        return;
    }
    if (m_unplugged) {
        ::close(fd);
        m_device.Log().Event("tcp", "peer refused (unplugged)");
        return;
    }
    // The earlier peer, if any, is closed together with its pending replies.
    CloseClient("peer replaced");
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    // A peer that stops reading cannot hold the server: sends give up.
    const timeval limit{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    m_client = fd;
    m_session.Reset();
    m_device.Log().Event("tcp", "connect");
}

void SimTcpServer::Receive() {
    // Large, so seconds of back-to-back sync reports take few calls.
    std::uint8_t buffer[64 * 1024];
    const ssize_t n = ::recv(m_client, buffer, sizeof buffer, 0);
    if (n <= 0) {
        CloseClient("peer closed");
        return;
    }
    const auto now = Clock::now();
    for (SimReply& reply : m_session.Feed({buffer, static_cast<std::size_t>(n)})) {
        // Ordered by receive time plus each reply's delay; equal times keep reply order.
        m_due.emplace(now + reply.delay, std::move(reply));
    }
}

void SimTcpServer::SendDue() {
    const auto now = Clock::now();
    while (m_client >= 0 && !m_due.empty() && m_due.begin()->first <= now) {
        const bool closeAfter = m_due.begin()->second.closeAfter;
        if (!SendFrame(m_due.begin()->second.frame)) {
            // SendFrame has already closed the peer and cleared m_due, so nothing more goes out.
            return;
        }
        m_due.erase(m_due.begin());
        if (closeAfter) {
            CloseClient("peer closed mid-reply");
            return;
        }
    }
    SendStray();
}

// Strays go to a connected peer only.
void SimTcpServer::SendStray() {
    // With no peer the period is 0, which resets the schedule. A new peer's first stray therefore
    // comes a full period after this point is first reached with it connected.
    const auto period = m_client >= 0 ? m_device.StrayPeriod() : std::chrono::milliseconds(0);
    if (m_strays.Due(Clock::now(), period)) {
        SendFrame(m_device.SteadyStray("tcp"));
    }
}

bool SimTcpServer::SendFrame(const std::vector<std::uint8_t>& frame) {
    std::size_t sent = 0;
    while (sent < frame.size()) {
        // Loops over partial sends. MSG_NOSIGNAL turns a closed peer into an error instead of
        // SIGPIPE, and the one-second send timeout set in Accept makes a stalled peer fail here as
        // well.
        const ssize_t n = ::send(m_client, frame.data() + sent, frame.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            CloseClient("send failed");
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

void SimTcpServer::CloseClient(const char* why) {
    if (m_client < 0) {
        return;
    }
    ::close(m_client);
    m_client = -1;
    // Pending replies and partial frames belong to the closed peer and must not reach the next
    // one.
    m_due.clear();
    m_session.Reset();
    if (why) {
        m_device.Log().Event("tcp", why);
    }
}
