#pragma once

// What the link benchmarks share: a probe for the loopback device and the
// model as start-up builds it.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "device/ReachabilityProbe.h"
#include "image/Flags.h"
#include "image/TextFields.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"

// Loopback is the module's subnet and always answers.
class LoopbackProbe final : public ReachabilityProbe {
public:
    bool IsOnDeviceSubnet(const std::string&) override { return true; }
    bool PingDevice(const std::string&, std::chrono::milliseconds,
                    const std::function<bool()>&) override {
        return true;
    }
};

// The model as start-up builds it, no link open yet.
inline std::unique_ptr<CKTV_Data> StartUpModel() {
    g_nLinkState = kLinkNone;
    ResetLinkState();
    Init_Data();
    g_bDeviceSynced = 0;
    return std::make_unique<CKTV_Data>();
}
