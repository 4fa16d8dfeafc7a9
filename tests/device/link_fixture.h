#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "device/HidPathClaims.h"
#include "device/KTVCommand.h"
#include "device/LinkFlags.h"
#include "device/LinkOptions.h"
#include "device/LinkWorker.h"
#include "device/Net_Socket.h"
#include "device/ReachabilityProbe.h"
#include "device/UsbLink.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/TextFields.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "platform/core/MessageQueue.h"
#include "reply_fixture.h"
#include "tools/simdevice/SimHidBackend.h"
#include "tools/simdevice/SimTcpServer.h"

using namespace std::chrono_literals;

// Long enough for a loaded machine; only reached when something that must
// happen does not.
inline constexpr auto kNever = 10s;

// Waits until pred holds; false when it did not within limit.
inline bool Eventually(const std::function<bool()>& pred,
                       std::chrono::milliseconds limit = kNever) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Adapters and ping as a test sets them. It fails the test when asked about
// anything but loopback.
class FakeProbe final : public ReachabilityProbe {
public:
    bool IsOnDeviceSubnet(const std::string& address) override {
        ExpectLoopback(address);
        return onSubnet;
    }
    bool PingDevice(const std::string& address, std::chrono::milliseconds,
                    const std::function<bool()>& cancelled) override {
        ExpectLoopback(address);
        ++pings;
        while (hang && !cancelled()) {
            std::this_thread::sleep_for(1ms);
        }
        return answers && !hang;
    }

    std::atomic<bool> onSubnet{true};
    std::atomic<bool> answers{true};
    std::atomic<bool> hang{false};  // a ping runs until it is abandoned
    std::atomic<int> pings{0};

private:
    static void ExpectLoopback(const std::string& address) {
        EXPECT_EQ(address.rfind("127.", 0), 0u) << address;
    }
};

// A folder of its own for each test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = ::testing::TempDir() + "veltro-XXXXXX";
        path = ::mkdtemp(pattern.data()) ? pattern : ::testing::TempDir();
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

// The link worker against the simulated device over loopback TCP and the
// in-process HID bus, with a preset model as start-up builds it.
class LinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearExchangeFlags();
        g_bLinkRunning = 0;
        g_nLinkState = kLinkNone;
        ResetLinkState();
        g_LiveImage.fill(0);
        Init_Data();
        g_bDeviceSynced = 0;
        g_bPresetModified = 0;
        model = std::make_unique<CKTV_Data>();
        cmd.SetOwner(&postOnly);
        ASSERT_TRUE(server.Start(0));
        TheLinkOptions().deviceAddress = "127.0.0.1";
        TheLinkOptions().devicePort = server.Port();
    }

    void TearDown() override {
        if (worker) {
            worker->StopCommThread(0);
        }
        worker.reset();
        net.reset();
        usb.reset();
        g_bDeviceSynced = 0;
        g_bLinkRunning = 0;
        g_nLinkState = kLinkNone;
        ResetLinkState();
    }

    // The worker and its transports with these timings.
    void MakeWorker(const LinkTimings& timings = Timings()) {
        usb = std::make_unique<CUsbLink>(hid, claims);
        net = std::make_unique<CNet_Socket>(probe, timings);
        worker = std::make_unique<CLinkWorker>(cmd, *model, *usb, *net, timings);
        worker->SetOwner(&postOnly);
    }
    // The device's time limits, but reconnects without the long pause.
    static LinkTimings Timings() {
        LinkTimings t;
        t.reconnectPause = 10ms;
        return t;
    }

    // Opens the link and wakes the worker, as a connect does.
    void Link(bool tcp) {
        if (!worker) {
            MakeWorker();
        }
        if (tcp) {
            net->SetReachable(1);
            ASSERT_EQ(net->Connect(), 1);
            g_nLinkState = kLinkNet;
            g_bNetOpen = 1;
        } else {
            ASSERT_EQ(usb->ConnectUsb(), 1);
        }
        worker->WakeCommThread();
    }

    WireLog log;
    SimDevice device{log};
    SimTcpServer server{device};
    SimHidBackend hid{device};
    FakeProbe probe;
    TempFolder lockDir;
    HidPathClaims claims{lockDir.path};
    MessageQueue owner;
    PostOnly postOnly{owner};
    CKTVCommand cmd;
    std::unique_ptr<CKTV_Data> model;
    std::unique_ptr<CUsbLink> usb;  // after the bus: its handle goes first
    std::unique_ptr<CNet_Socket> net;
    std::unique_ptr<CLinkWorker> worker;
};
