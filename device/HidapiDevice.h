#pragma once

#include <atomic>
#include <chrono>

#include "wire/HidDevice.h"

struct hid_device_;

// One device opened through hidapi (hidraw). hidapi reads cannot be woken
// from another thread, so a read waits in short slices and looks for an
// interrupt or a close between them; the handle itself is closed only when
// the object goes, so no call ever runs on a closed handle.
class HidapiDevice final : public HidDevice {
public:
    // Takes over an open handle.
    explicit HidapiDevice(hid_device_* handle) : m_handle(handle) {}
    ~HidapiDevice() override;
    HidapiDevice(const HidapiDevice&) = delete;
    HidapiDevice& operator=(const HidapiDevice&) = delete;

    bool Write(const HidReport& report) override;
    HidReadResult Read(HidReport& report, std::chrono::milliseconds timeout) override;
    void Interrupt() override { m_interrupt = true; }
    void Close() override { m_closed = true; }

    // How long a read waits at most before it looks for an interrupt.
    static constexpr std::chrono::milliseconds kSlice{20};

private:
    hid_device_* const m_handle;
    std::atomic<bool> m_closed{false};
    std::atomic<bool> m_interrupt{false};
};
