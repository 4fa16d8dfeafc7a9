#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "tools/simdevice/SimDevice.h"
#include "wire/FrameCollector.h"

// One link's receiving end on the device: collects the PC's frames from
// whatever chunks arrive (whole frames over TCP, report bytes over HID,
// 65-byte report images of firmware steps over TCP; zero padding and sync
// reports fall out while hunting) and hands each to the device. A burst of
// sync reports (seconds of them, back to back over TCP) goes by a whole
// report at a time and is logged once, with its report count, when it ends.
class SimSession {
public:
    SimSession(SimDevice& device, std::string link) : m_device(device), m_link(std::move(link)) {}
    ~SimSession() { EndSyncBurst(); }
    SimSession(const SimSession&) = delete;
    SimSession& operator=(const SimSession&) = delete;

    // The replies to the frames these bytes completed, in order.
    std::vector<SimReply> Feed(std::span<const std::uint8_t> bytes);
    void Reset();

private:
    std::size_t SkipNoise(std::span<const std::uint8_t> bytes);
    void Take(std::vector<SimReply>& replies);
    void EndSyncBurst();

    SimDevice& m_device;
    std::string m_link;
    FrameCollector m_collector;
    std::size_t m_syncRun = 0;      // bytes of the sync pattern in a row
    std::size_t m_syncReports = 0;  // whole sync reports in the burst so far
};
