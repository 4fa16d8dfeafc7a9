#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "device/KTVCommand.h"
#include "device/LinkFlags.h"
#include "device/LinkOptions.h"
#include "device/LinkWorker.h"
#include "device/Net_Socket.h"
#include "device/UsbLink.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/TextFields.h"
#include "model/KTV_Data.h"
#include "platform/core/MessageQueue.h"
#include "reply_fixture.h"
#include "tests/support/KeptGlobals.h"
#include "tests/support/simlink/SimRig.h"
#include "tests/support/simlink/StartUp.h"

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

// Waits and pauses short enough for a controller or a dialog against the
// simulated device to connect, exchange and close in a moment.
inline LinkTimings QuickLinkTimings() {
    LinkTimings t;
    t.pacing = 1ms;
    t.reconnectPause = 10ms;
    t.replyWait = 500ms;
    t.netReceiveWait = 500ms;
    t.disconnectPause = 0ms;
    return t;
}

// The same with the network and USB watches ticking fast.
inline LinkTimings QuickWatchTimings() {
    LinkTimings t = QuickLinkTimings();
    t.watchTick = 20ms;
    t.checkPause = 10ms;
    t.hidWatchTick = 20ms;
    return t;
}

// The simulated device, its probe and the lock folder under a test. The test
// fails when the probe was asked about anything but loopback. The program's
// state is kept from before the device starts until after it is gone.
class SimTest : public ::testing::Test, private KeptGlobals, protected SimRig {
protected:
    ~SimTest() override { EXPECT_EQ(probe.strays, 0) << "the probe was asked off loopback"; }
};

// The link worker against the simulated device over loopback TCP and the
// in-process HID bus, with a preset model as start-up builds it.
class LinkTest : public SimTest {
protected:
    void SetUp() override {
        model = StartUpModel();
        cmd.SetOwner(&postOnly);
        cmd.StrayLog().SetSink(strayLines.Sink());
        ASSERT_TRUE(Start());
    }

    void TearDown() override {
        if (worker) {
            worker->StopCommThread(0);
        }
        worker.reset();
        net.reset();
        usb.reset();
        ResetLinkGlobals();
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

    MessageQueue owner;
    PostOnly postOnly{owner};
    CKTVCommand cmd;
    StrayLines strayLines;
    std::unique_ptr<CKTV_Data> model;
    std::unique_ptr<CUsbLink> usb;
    std::unique_ptr<CNet_Socket> net;
    std::unique_ptr<CLinkWorker> worker;
};
