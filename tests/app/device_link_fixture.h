#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "device/LinkController.h"
#include "image/SystemBlocks.h"
#include "model/ModelGlobals.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/qt/MessageReceiver.h"
#include "tests/device/link_fixture.h"
#include "tests/device/link_view_fixture.h"

// The link controller against the simulated device over loopback TCP, as the
// main view holds it: its messages come back through a receiver on the GUI
// thread, so a test waits with the event loop running.
class DeviceLinkTest : public SimTest {
protected:
    static LinkTimings Timings() { return QuickWatchTimings(); }

    void SetUp() override {
        model = StartUpModel();
        g_bSendSystem8 = 0;
        ASSERT_TRUE(Start());
        hid.Unplug();  // the module on loopback is the one device
        g_pTransferProgress = &bar;
        controller = std::make_unique<CLinkController>(*model, hid, claims, net, TheLinkOptions(),
                                                       host, Timings());
        controller->SetView(&view);
        controller->SetTransferWindow(&window);
        for (const std::uint32_t msg : CLinkController::LinkMessages()) {
            host.OnMessage(msg, [this, msg](std::intptr_t wParam, std::intptr_t lParam) {
                controller->HandleLinkMessage(msg, wParam, lParam);
            });
        }
    }
    void TearDown() override {
        controller.reset();
        g_pTransferProgress = nullptr;
        g_bSendSystem8 = 0;
        ResetLinkGlobals();
    }

    CSendHub& Hub() { return controller->SendHub(); }

    // Connects to the module and waits until the device's state is read.
    void Connect() {
        net.SetReachable(1);
        ASSERT_EQ(controller->ConnectNet(), 1);
        ASSERT_TRUE(
            QTest::qWaitFor([] { return g_bDeviceSynced && !g_bTransferBusy; }, kPatienceMs));
    }

    // "class=A1 slot=0 type=9 index=8 ": how the wire log shows a system write.
    static std::string SystemWrite(int index) {
        char text[64];
        std::snprintf(text, sizeof text, "class=%02X slot=0 type=%d index=%d ", kClassWrite,
                      kDataTypeSystem, index);
        return text;
    }
    // The system writes that reached the device since mark, by index.
    std::vector<int> SystemWritesSince(std::size_t mark) const {
        std::vector<int> indexes;
        for (const std::string& line : log.Since(mark)) {
            if (line.rfind("tcp in ", 0) != 0) {
                continue;
            }
            for (const int index : {0, 2, 5, 6, 7, 8, 52, 64, 65, 96}) {
                if (line.find(SystemWrite(index)) != std::string::npos) {
                    indexes.push_back(index);
                }
            }
        }
        return indexes;
    }
    // Waits until a write of index arrived since mark.
    bool WaitForWrite(std::size_t mark, int index) {
        return QTest::qWaitFor(
            [&] { return std::ranges::count(SystemWritesSince(mark), index) > 0; }, kPatienceMs);
    }
    // Lets the link run a while, for what must not happen.
    void Settle() { QTest::qWait(150); }
    // Waits until the link has nothing left to send: the worker polls the
    // device's status only with no change pending. The second poll was taken
    // after the first reached the device, so after the call began.
    bool WaitForIdleLink() {
        char poll[64];
        std::snprintf(poll, sizeof poll, "tcp in  class=%02X slot=0 type=%d index=%d ",
                      kClassRequest, kDataTypeSystem, kSysStatus);
        const std::size_t mark = log.Total();
        return QTest::qWaitFor(
            [&] {
                const auto lines = log.Since(mark);
                return std::ranges::count_if(lines, [&](const std::string& line) {
                           return line.rfind(poll, 0) == 0;
                       }) >= 2;
            },
            kPatienceMs);
    }

    static constexpr int kPatienceMs = 10000;

    ScriptedAsk ask;
    MessageReceiver host;
    std::unique_ptr<CKTV_Data> model;
    CNet_Socket net{probe, Timings()};
    RecordingView view;
    RecordingWindow window;
    AtomicProgress bar;
    std::unique_ptr<CLinkController> controller;
};
