/*
 * Cuts a packet's frame into HID reports from a running send offset and judges whether the packet
 * closes a read or write batch.
 */
#include "wire/SendData.h"

#include <algorithm>

bool CSendData::NextReport(HidReport& report) {
    if (m_sendOffset >= m_frame.size()) {
        return false;
    }
    report.fill(0);
    // A 100-byte frame goes out as 64 bytes, then 36 followed by 28 zeros.
    const std::size_t count = std::min<std::size_t>(kReportSize - 1, m_frame.size() - m_sendOffset);
    std::copy_n(m_frame.begin() + static_cast<std::ptrdiff_t>(m_sendOffset), count,
                report.begin() + 1);
    m_sendOffset += count;
    return true;
}

bool CSendData::IsLastOfReadBatch(int linkState) const {
    if (linkState != 0) {
        return m_lastOfRead != 0;
    }
    return m_lastOfRead != 0 && m_sendOffset == m_frame.size();
}

bool CSendData::IsLastOfWriteBatch(int linkState) const {
    if (linkState != 0) {
        return m_lastOfWrite != 0;
    }
    return m_lastOfWrite != 0 && m_sendOffset >= m_frame.size();
}
