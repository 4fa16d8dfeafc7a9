#pragma once

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

#include "tools/simdevice/SimDevice.h"
#include "tools/simdevice/SimSession.h"
#include "tools/simdevice/SimStrayTimer.h"
#include "wire/HidDevice.h"

class SimHidBackend;

// One open handle of the simulated HID device. A written report is taken
// apart at once on the writer's thread; the replies wait, cut into 65-byte
// input reports, until their delay has passed and a read takes them; the
// device's steady strays come between at their own pace. When a reply
// restarts the device or drops the link, writes fail from then on and reads
// fail once the replies already queued are read.
class SimHidDevice final : public HidDevice {
public:
    SimHidDevice(SimHidBackend& backend, SimDevice& device)
        : m_backend(backend), m_device(device), m_session(device, "hid") {}
    ~SimHidDevice() override;

    bool Write(const HidReport& report) override;
    HidReadResult Read(HidReport& report, std::chrono::milliseconds timeout) override;
    void Interrupt() override;
    void Close() override;

    // The device left the bus.
    void MarkGone();

private:
    using Clock = std::chrono::steady_clock;

    // Under m_mutex: the stray report due by now, if any.
    std::optional<HidReport> DueStray(Clock::time_point now);

    SimHidBackend& m_backend;
    SimDevice& m_device;
    std::mutex m_mutex;  // guards everything below
    std::condition_variable m_changed;
    SimSession m_session;
    std::multimap<Clock::time_point, HidReport> m_input;  // replies by the time they may be read
    SimStrayTimer m_strays;
    bool m_closed = false;
    bool m_gone = false;
    bool m_leaving = false;  // restarting: what is queued still goes out
    bool m_interrupt = false;
};
