#pragma once

#include <chrono>

#include "wire/SendData.h"

// What one read of an open HID device brought.
enum class HidReadResult {
    Report,       // the report is filled
    Timeout,      // nothing within the time-out
    Interrupted,  // Interrupt() was called; the device stays open
    Closed,       // Close() was called, also while the read waited
    Error,        // the device went away or the read failed
};

// One open HID device: 65-byte reports both ways (report id 0 first). The
// link worker writes and reads; any thread may interrupt or close, and a read
// under way then returns at once. Implemented on hidapi and by the simulated
// device, so the worker runs the same code on both.
class HidDevice {
public:
    virtual ~HidDevice() = default;  // closes the device

    // False when the device is closed or gone, or the write failed.
    virtual bool Write(const HidReport& report) = 0;
    // Waits at most timeout for one input report.
    virtual HidReadResult Read(HidReport& report, std::chrono::milliseconds timeout) = 0;
    // Makes the read under way, or else the next read, return Interrupted at
    // once, so a stop is never lost between two reads. Any thread.
    virtual void Interrupt() = 0;
    // Every later call fails; a read under way returns Closed. Any thread.
    virtual void Close() = 0;
};
