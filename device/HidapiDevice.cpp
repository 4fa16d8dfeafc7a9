/*
 * Reads and writes one hidapi handle; Read waits in slices of at most kSlice and checks the close
 * and interrupt flags before each, so another thread's Close or Interrupt ends the wait within one
 * slice.
 */
#include "device/HidapiDevice.h"

#include <hidapi/hidapi.h>

#include <algorithm>

#include "platform/core/Deadline.h"

HidapiDevice::~HidapiDevice() {
    hid_close(m_handle);
}

bool HidapiDevice::Write(const HidReport& report) {
    if (m_closed) {
        return false;
    }
    return hid_write(m_handle, report.data(), report.size()) == static_cast<int>(report.size());
}

HidReadResult HidapiDevice::Read(HidReport& report, std::chrono::milliseconds timeout) {
    const Deadline deadline(timeout);
    for (;;) {
        if (m_closed) {
            return HidReadResult::Closed;
        }
        // exchange clears the flag, so one Interrupt ends one Read.
        if (m_interrupt.exchange(false)) {
            return HidReadResult::Interrupted;
        }
        const auto left = deadline.Left();
        // A zero timeout returns Timeout at once, without reading.
        if (left.count() == 0) {
            return HidReadResult::Timeout;
        }
        // The device numbers no reports, so hidapi hands over the 64 data
        // bytes alone; report byte 0 stays the report id 0.
        HidReport in{};
        const int n = hid_read_timeout(m_handle, in.data() + 1, in.size() - 1,
                                       static_cast<int>(std::min(left, kSlice).count()));
        if (n < 0) {
            return m_closed ? HidReadResult::Closed : HidReadResult::Error;
        }
        if (n > 0) {
            report = in;
            // A close during the slice wins over the data just read, though report has already
            // been overwritten.
            return m_closed ? HidReadResult::Closed : HidReadResult::Report;
        }
    }
}
