#include "pc_link.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "platform/core/Deadline.h"

TcpPcLink::TcpPcLink(std::uint16_t port) {
    m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(port);
    if (::connect(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}

TcpPcLink::~TcpPcLink() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool TcpPcLink::SendHead(CKTVCommand& cmd) {
    std::vector<std::uint8_t> frame;
    cmd.WithHead([&](CSendData& head) { frame = head.GetData(); });
    return m_fd >= 0 && ::send(m_fd, frame.data(), frame.size(), MSG_NOSIGNAL) ==
                            static_cast<ssize_t>(frame.size());
}

int TcpPcLink::ReadOn(CKTVCommand& cmd, std::chrono::milliseconds timeout) {
    const Deadline deadline(timeout);
    for (;;) {
        pollfd p{m_fd, POLLIN, 0};
        if (::poll(&p, 1, deadline.LeftMs()) <= 0) {
            return 0;
        }
        std::uint8_t buffer[400];
        const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return -1;  // the peer closed: the bytes never reach the assembler
        }
        if (cmd.ReceiveNetData({buffer, static_cast<std::size_t>(n)}) == 1) {
            return 1;
        }
    }
}

HidPcLink::HidPcLink(HidBackend& backend) {
    const auto found = backend.Enumerate(0x0483, 0x5750, 0x0200);
    HidOpenError error = HidOpenError::None;
    if (!found.empty()) {
        m_device = backend.Open(found.front().path, error);
    }
}

bool HidPcLink::SendHead(CKTVCommand& cmd) {
    std::vector<HidReport> reports;
    cmd.WithHead([&](CSendData& head) {
        head.Rewind();
        HidReport r;
        while (head.NextReport(r)) {
            reports.push_back(r);
        }
    });
    for (const HidReport& r : reports) {
        if (!m_device || !m_device->Write(r)) {
            return false;
        }
    }
    return true;
}

int HidPcLink::ReadOn(CKTVCommand& cmd, std::chrono::milliseconds timeout) {
    const Deadline deadline(timeout);
    for (;;) {
        HidReport report;
        switch (m_device->Read(report, deadline.Left())) {
            case HidReadResult::Report:
                if (cmd.ReceiveHidReport(report) == 1) {
                    return 1;
                }
                break;
            case HidReadResult::Timeout:
                return 0;
            default:
                return -1;
        }
    }
}
