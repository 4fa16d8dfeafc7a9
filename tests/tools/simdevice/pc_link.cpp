/*
 * Drives one exchange at a time over the program's own TCP socket or a HID device. SendHead turns
 * the command's head packet into one frame or a run of reports and writes it. ReadOn then keeps
 * reading under one deadline, feeding each chunk to the command. It returns 1 once the command
 * reports a whole reply, 0 when time runs out, and -1 on a transport failure.
 */
#include "pc_link.h"

#include <vector>

#include "device/LinkOptions.h"
#include "device/LinkWorker.h"
#include "platform/core/Deadline.h"

TcpPcLink::TcpPcLink(std::uint16_t port) {
    TheLinkOptions().SetStartAddress("127.0.0.1");
    TheLinkOptions().SetStartPort(port);
    m_net.SetReachable(1);
    m_net.Connect();
}

bool TcpPcLink::SendHead(CKTVCommand& cmd) {
    std::vector<std::uint8_t> frame;
    cmd.WithHead([&](CSendData& head) { frame = head.GetData(); });
    return m_net.Send(frame) == 1;
}

int TcpPcLink::ReadOn(CKTVCommand& cmd, std::chrono::milliseconds timeout) {
    const Deadline deadline(timeout);
    std::vector<std::uint8_t> buffer(CLinkWorker::kNetReadBytes);
    for (;;) {
        // Each wait gets only what is left of the deadline, so a run of partial chunks cannot
        // stretch the total past the timeout.
        m_net.SetRecvTimeout(deadline.Left());
        std::size_t count = 0;
        switch (m_net.Receive(buffer, count)) {
            case NetReceive::Data:
                if (cmd.ReceiveNetData(std::span(buffer).first(count)) == 1) {
                    return 1;
                }
                break;
            case NetReceive::Timeout:
                return 0;
            case NetReceive::Interrupted:
                // An interrupted receive simply retries under the same deadline.
                break;
            default:
                return -1;  // the peer closed: no bytes reach the assembler
        }
    }
}

HidPcLink::HidPcLink(HidBackend& backend) {
    // Opens only the first matching device; with none listed, m_device stays empty and any report
    // write is refused.
    const auto found = backend.Enumerate(0x0483, 0x5750, 0x0200);
    HidOpenError error = HidOpenError::None;
    if (!found.empty()) {
        m_device = backend.Open(found.front().path, error);
    }
}

bool HidPcLink::SendHead(CKTVCommand& cmd) {
    std::vector<HidReport> reports;
    cmd.WithHead([&](CSendData& head) {
        // Rewound first, so the reports start from the head's beginning.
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
