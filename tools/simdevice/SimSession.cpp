#include "tools/simdevice/SimSession.h"

std::vector<SimReply> SimSession::Feed(std::span<const std::uint8_t> bytes) {
    std::vector<SimReply> replies;
    for (std::uint8_t b : bytes) {
        switch (m_collector.Push(b)) {
            case FrameCollector::Result::Oversized:
                m_device.Log().Event(m_link, "oversized header dropped");
                break;
            case FrameCollector::Result::Complete:
                if (auto request = DeviceFrame::Decode(m_collector.Frame())) {
                    if (auto reply = m_device.Exchange(*request, m_link)) {
                        replies.push_back(std::move(*reply));
                    }
                } else {
                    m_device.Log().Event(m_link, "frame failed its check");
                }
                break;
            case FrameCollector::Result::Pending:
                break;
        }
    }
    return replies;
}
