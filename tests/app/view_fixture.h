#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/VeltroView.h"
#include "app/ViewLinkParts.h"
#include "device/HidPathClaims.h"
#include "device/ReachabilityProbe.h"
#include "doc/VeltroDoc.h"
#include "platform/core/MemorySettingsStore.h"
#include "wire/HidBackend.h"

// Link parts with nothing to link to: no USB device, no Wi-Fi module, a lock
// folder of their own. Nothing is ever probed but loopback.
class QuietLinks {
public:
    ViewLinkParts Parts() { return {&m_hid, &m_claims, &m_probe}; }

private:
    class NoDevices final : public HidBackend {
    public:
        std::vector<HidDeviceInfo> Enumerate(std::uint16_t, std::uint16_t,
                                             std::uint16_t) override {
            return {};
        }
        std::unique_ptr<HidDevice> Open(const std::string&, HidOpenError& error) override {
            error = HidOpenError::NoDevice;
            return nullptr;
        }
    };
    class NoModule final : public ReachabilityProbe {
    public:
        bool IsOnDeviceSubnet(const std::string& address) override {
            EXPECT_EQ(address.rfind("127.", 0), 0u) << address;
            return false;
        }
        bool PingDevice(const std::string&, std::chrono::milliseconds,
                        const std::function<bool()>&) override {
            return false;
        }
    };

    QTemporaryDir m_lockDir;
    NoDevices m_hid;
    HidPathClaims m_claims{m_lockDir.path().toStdString()};
    NoModule m_probe;
};
