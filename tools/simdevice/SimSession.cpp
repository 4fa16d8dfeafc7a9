#include "tools/simdevice/SimSession.h"

#include <array>
#include <cstring>

#include "wire/FirmwareSteps.h"

namespace {

// A sync report after its report id: 32 pairs 0x43, 0x11.
constexpr std::size_t kSyncReportBytes = 64;
constexpr auto kSyncReport = [] {
    std::array<std::uint8_t, kSyncReportBytes> report{};
    FillSyncPairs(report);
    return report;
}();

}  // namespace

std::vector<SimReply> SimSession::Feed(std::span<const std::uint8_t> bytes) {
    std::vector<SimReply> replies;
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (!m_collector.Collecting()) {
            i += SkipNoise(bytes.subspan(i));
            if (i == bytes.size()) {
                break;
            }
        }
        switch (m_collector.Push(bytes[i++])) {
            case FrameCollector::Result::Oversized:
                m_device.Log().Event(m_link, "oversized header dropped");
                break;
            case FrameCollector::Result::Complete:
                Take(replies);
                break;
            case FrameCollector::Result::Pending:
                break;
        }
    }
    return replies;
}

void SimSession::Reset() {
    EndSyncBurst();
    m_syncRun = 0;
    m_collector.Reset();
}

// While hunting, only sync and start bytes matter to the collector; any other
// byte just ends a partial sync run, so a run of them goes by at once, counted
// as sync reports where they are. A whole sync report is taken in one compare
// and the count kept in locals, since the bytes may alias the members.
std::size_t SimSession::SkipNoise(std::span<const std::uint8_t> bytes) {
    const std::uint8_t* p = bytes.data();
    const std::size_t size = bytes.size();
    std::size_t run = m_syncRun;
    std::size_t reports = 0;
    std::size_t n = 0;
    while (n < size) {
        if (run == 0 && size - n >= kSyncReportBytes &&
            std::memcmp(p + n, kSyncReport.data(), kSyncReportBytes) == 0) {
            n += kSyncReportBytes;
            ++reports;
            continue;
        }
        const std::uint8_t b = p[n];
        if (b == DeviceFrame::kSyncByte || b == DeviceFrame::kStartByte) {
            run = 0;
            break;
        }
        ++n;
        if (b != kSyncReport[run]) {
            run = b == kSyncReport[0] ? 1 : 0;
        } else if (++run == kSyncReportBytes) {
            run = 0;
            ++reports;
        }
    }
    m_syncRun = run;
    m_syncReports += reports;
    if (n > 0) {
        m_collector.Reset();
    }
    return n;
}

void SimSession::Take(std::vector<SimReply>& replies) {
    EndSyncBurst();
    if (auto request = DeviceFrame::Decode(m_collector.Frame())) {
        for (SimReply& reply : m_device.Exchange(*request, m_link)) {
            replies.push_back(std::move(reply));
        }
    } else {
        m_device.Log().Event(m_link, "frame failed its check");
    }
}

void SimSession::EndSyncBurst() {
    if (m_syncReports > 0) {
        m_device.Log().Event(m_link, "sync burst of " + std::to_string(m_syncReports) + " reports");
        m_syncReports = 0;
    }
}
