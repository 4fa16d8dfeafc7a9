#pragma once

#include <span>
#include <string>
#include <vector>

#include "device/FrameCollector.h"
#include "tools/simdevice/SimDevice.h"

// One link's receiving end on the device: collects the PC's frames from
// whatever chunks arrive (whole frames over TCP, report bytes over HID,
// 65-byte report images of firmware steps over TCP; zero padding and sync
// reports fall out while hunting) and hands each to the device.
class SimSession {
public:
    SimSession(SimDevice& device, std::string link) : m_device(device), m_link(std::move(link)) {}

    // The replies to the frames these bytes completed, in order.
    std::vector<SimReply> Feed(std::span<const std::uint8_t> bytes);
    void Reset() { m_collector.Reset(); }

private:
    SimDevice& m_device;
    std::string m_link;
    FrameCollector m_collector;
};
