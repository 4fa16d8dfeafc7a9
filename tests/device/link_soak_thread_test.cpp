// Edits for a while against a simulated device that refuses a share of every
// kind of packet, reads and writes alike, over loopback TCP through the link
// controller (the test thread plays the GUI): a refusal costs one send on the
// same connection; only the same packet refused twice loses the link, which
// the user then opens again (nothing relinks by itself); and once the edits
// stop the device holds every output's level the program holds.
//
// VELTRO_SOAK_SECONDS sets how long the edits go on (3 s by default; the
// measurement is 300 s); the figures are printed at the end.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <unistd.h>

#include "device/LinkController.h"
#include "device/LinkMessages.h"
#include "link_fixture.h"
#include "platform/core/ScriptedAsk.h"

namespace {

// What the device's wire log file says of the refusals.
struct Refusals {
    int refused = 0;        // replies refused
    int sentAgain = 0;      // of them, followed by the same frame on the same connection
    int refusedTwice = 0;   // of them, the second refusal of one frame in a row
    int connects = 0;       // connections the device accepted
};

// A frame line's frame: its header fields and length.
std::string FrameOf(const std::string& line) {
    const auto from = line.find("class=");
    const auto to = line.find(" fault=");
    return from == std::string::npos || to == std::string::npos ? std::string()
                                                                : line.substr(from, to - from);
}

Refusals ReadRefusals(const std::string& path) {
    Refusals r;
    std::ifstream file(path);
    std::string line;
    std::string lastIn;           // the last frame in, since the last connect
    std::string refusedFrame;     // the frame refused, until the next frame in
    bool refusedBefore = false;   // that frame had been refused just before
    while (std::getline(file, line)) {
        if (line == "tcp event connect") {
            ++r.connects;
            lastIn.clear();
            refusedFrame.clear();
            continue;
        }
        if (line.starts_with("tcp in ")) {
            const std::string frame = FrameOf(line);
            if (!refusedFrame.empty() && frame == refusedFrame) {
                ++r.sentAgain;
                refusedBefore = true;
            } else {
                refusedBefore = false;
            }
            refusedFrame.clear();
            lastIn = frame;
        } else if (line.starts_with("tcp out") && line.find("fault=refuse") != std::string::npos) {
            ++r.refused;
            if (refusedBefore) {
                ++r.refusedTwice;
            }
            refusedFrame = lastIn;
        }
    }
    return r;
}

class LinkSoak : public SimTest {
protected:
    void SetUp() override {
        model = StartUpModel();
        ASSERT_TRUE(log.OpenFile(logPath));
        ASSERT_TRUE(Start());
        hid.Unplug();  // the module on loopback is the one device
        controller = std::make_unique<CLinkController>(*model, hid, claims, net, TheLinkOptions(),
                                                       queue, Timings());
    }
    void TearDown() override {
        controller.reset();
        ResetLinkGlobals();
        std::remove(logPath.c_str());
    }

    // Hands every posted message to the controller, as the view's receiver
    // does.
    void Dispatch() {
        while (const auto m = queue.Take()) {
            if (m->msg == WM_LINK_LOST) {
                ++losses;
            }
            controller->HandleLinkMessage(m->msg, m->wParam, m->lParam);
        }
    }
    // Dispatches until pred holds; false when it did not within limit.
    bool DispatchUntil(const std::function<bool()>& pred, std::chrono::milliseconds limit = kNever) {
        return Eventually([&] {
            Dispatch();
            return pred();
        }, limit);
    }
    // The device's waits (a slow reply on a busy machine is no reason to
    // reconnect here), without the pause of the connect button's close.
    static LinkTimings Timings() {
        LinkTimings t;
        t.reconnectPause = 10ms;
        t.disconnectPause = 0ms;
        return t;
    }
    static bool Synced() { return g_bDeviceSynced.load() == 1 && g_bTransferBusy.load() == 0; }
    int DeviceGain(const DeviceImage& image, int output) const {
        const auto record = OutRecordOf(image, output);
        return record[OutRecord::kGain] | record[OutRecord::kGain + 1] << 8;
    }

    const std::string logPath =
        ::testing::TempDir() + "veltro-soak-" + std::to_string(::getpid()) + ".log";
    ScriptedAsk ask;
    MessageQueue queue;
    std::unique_ptr<CKTV_Data> model;
    CNet_Socket net{probe, Timings()};
    std::unique_ptr<CLinkController> controller;
    int losses = 0;
};

TEST_F(LinkSoak, RefusalsCostOneSendEachAndTheDeviceEndsWithTheProgramsLevels) {
    const char* env = std::getenv("VELTRO_SOAK_SECONDS");
    const auto seconds = std::chrono::seconds(env ? std::atoi(env) : 3);
    device.SetFaults({.refuse = 0.05, .seed = 5});
    net.SetReachable(1);
    ASSERT_EQ(controller->ConnectNet(), 1);
    ASSERT_TRUE(DispatchUntil(Synced));

    std::mt19937 random(11);
    std::uniform_int_distribution<int> output(0, 11);
    std::uniform_int_distribution<int> gain(1, 600);
    int edits = 0;
    const auto end = std::chrono::steady_clock::now() + seconds;
    while (std::chrono::steady_clock::now() < end) {
        Dispatch();
        if (!controller->IsLinked()) {
            controller->OnConnectButton();  // the user links again
        } else if (Synced()) {
            model->GetOutData(output(random))->SetGain(gain(random));
            ++edits;
        }
        std::this_thread::sleep_for(20ms);
    }
    // The last edits reach the device over a link that is in step.
    device.SetFaults({});
    ASSERT_TRUE(DispatchUntil([&] {
        if (!controller->IsLinked()) {
            controller->OnConnectButton();
        }
        return controller->IsLinked() && Synced();
    }, 60s));
    ASSERT_TRUE(DispatchUntil([&] {
        const DeviceImage image = device.Image(0);
        for (int j = 0; j < 12; ++j) {
            if (DeviceGain(image, j) != model->GetOutData(j)->GetGain()) {
                return false;
            }
        }
        return controller->PendingPackets() == 0;
    }));
    controller.reset();

    const Refusals r = ReadRefusals(logPath);
    std::printf("soak: %lld s, %d edits, %d refusals, %d sent again on the same connection, "
                "%d refused twice, %d links lost, %d connections\n",
                static_cast<long long>(seconds.count()), edits, r.refused, r.sentAgain,
                r.refusedTwice, losses, r.connects);
    EXPECT_GT(edits, 0);
    EXPECT_GT(r.refused, 0);
    // Every refusal but a second one in a row is followed by one more send of
    // the frame on the same connection; a second one loses the link.
    EXPECT_EQ(r.sentAgain, r.refused - r.refusedTwice);
    EXPECT_EQ(losses, r.refusedTwice);
    EXPECT_EQ(r.connects, 1 + losses) << "a connection only after a lost link";
}

}  // namespace
