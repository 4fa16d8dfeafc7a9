// The assembler against the simulated device over both transports, the
// device serving on its own thread.
#include <gtest/gtest.h>

#include <mutex>
#include <thread>

#include "device/ReplyMessages.h"
#include "image/ModelMutex.h"
#include "model/PacketBuilders.h"
#include "pc_link.h"
#include "platform/core/Deadline.h"
#include "tests/device/reply_fixture.h"
#include "tests/support/simlink/SimRig.h"
#include "wire/FirmwareSteps.h"

namespace {

using namespace std::chrono_literals;

// Long enough for a loaded machine; only reached when a reply must not come.
constexpr auto kAnswer = 5s;
// Used as the timeout only when an exchange is expected to fail, so the fault cases fail quickly;
// the late reply is delayed by twice this so that its first exchange must time out.
constexpr auto kSilence = 200ms;

// Each test runs once per transport name, "tcp" or "hid". The members used below but not declared
// here, such as server, hid, device, log, owner and cmd, come from the base classes.
class SimLinkTest : public ReplyTest,
                    protected SimRig,
                    public ::testing::WithParamInterface<const char*> {
protected:
    // The base SetUp runs first. For TCP, the server is started with port 0, and the link connects
    // to whatever port Port() then reports; the ASSERT ends the test if the start fails.
    void SetUp() override {
        ReplyTest::SetUp();
        if (Tcp()) {
            ASSERT_TRUE(server.Start(0));
            link = std::make_unique<TcpPcLink>(server.Port());
        } else {
            link = std::make_unique<HidPcLink>(hid);
        }
    }
    // Any parameter other than "tcp" takes the HID path.
    bool Tcp() const { return std::string_view(GetParam()) == "tcp"; }
    std::string_view Name() const { return GetParam(); }

    // Queues the packet on cmd and runs one exchange. The tests expect 1 when answered, 0 when a
    // fault or silence uses up the timeout, and -1 once the link is closed.
    int Exchange(std::unique_ptr<CSendData> packet, std::chrono::milliseconds timeout = kAnswer) {
        cmd.AddPacket(std::move(packet));
        return link->Exchange(cmd, timeout);
    }
    void Unplug() {
        if (Tcp()) {
            server.Unplug();
        } else {
            hid.Unplug();
        }
    }

    // Replaced after a replug, because a closed link does not come back.
    std::unique_ptr<PcLink> link;
};

}  // namespace

TEST_P(SimLinkTest, OpeningStatusAndAnEditReadBack) {
    // The flag is raised by hand so the check below shows the handshake reply cleared it.
    g_nFlags[kFlagHandshakeWait] = 1;
    EXPECT_EQ(Exchange(Make_System_Request_Packet(kSysHandshake, 0)), 1);
    EXPECT_EQ(g_nFlags[kFlagHandshakeWait], 0);

    EXPECT_EQ(Exchange(Make_System_Request_Packet(kSysVersion, 0)), 1);
    EXPECT_EQ(std::string(g_VersionBlock.begin(), g_VersionBlock.begin() + 11), "DOVO-DI2.00");
    // A 0 ms wait requires the version message to be posted already when Exchange returns.
    EXPECT_TRUE(owner.WaitFor(WM_DEVICE_VERSION, 0ms));

    EXPECT_EQ(Exchange(Make_Param_Packet(kDataTypeIdlePoll, 0, 0)), 1);
    // These status entries are filled from the simulated device's answer to the idle poll.
    EXPECT_EQ(g_nDeviceStatus[0], 1);
    EXPECT_EQ(g_nDeviceStatus[7], 60);
    EXPECT_EQ(g_nDeviceStatus[14], 1);
    EXPECT_EQ(g_nDeviceStatus[17], 1);
    auto status = owner.WaitFor(WM_DEVICE_STATUS, 0ms);
    ASSERT_TRUE(status);
    // The status message carries the number of status entries in lParam.
    EXPECT_EQ(status->lParam, static_cast<std::intptr_t>(kDeviceStatusCount));

    // An edit of output 4's level group goes out, the live record is wiped,
    // and reading the record back from the device restores the edit.
    const Bytes level = {1, 0, 0x58, 0x02, 9, 0, 1, 0};
    {
        // The live image is written only under g_ModelMutex, the same lock the later reads take.
        std::lock_guard lock(g_ModelMutex);
        // Index 3 is output 4. The eight level bytes go in at OutRecord::kOn.
        std::ranges::copy(level, OutRecordOf(g_LiveImage, 3).begin() + OutRecord::kOn);
    }
    EXPECT_EQ(Exchange(Make_Param_Packet(kDataTypeOutput, 3, OutRecord::kLevelGroup)), 1);
    {
        std::lock_guard lock(g_ModelMutex);
        // The record is zeroed so that the later match can only come from the device's reply.
        std::ranges::fill(OutRecordOf(g_LiveImage, 3), 0);
    }
    EXPECT_EQ(Exchange(Make_Request_Packet(0, kDataTypeOutput, 3, 0, 0)), 1);
    // This lock is held to the end of the test, covering the reads of both the record and the log.
    std::lock_guard lock(g_ModelMutex);
    const auto record = OutRecordOf(g_LiveImage, 3);
    EXPECT_TRUE(std::equal(level.begin(), level.end(), record.begin() + OutRecord::kOn));
    // Each packet was answered and removed, so the queue ends empty.
    EXPECT_EQ(cmd.GetCount(), 0);
    // Exactly one inbound log line under the transport's name carries the edit's frame.
    EXPECT_EQ(log.Count({std::string(Name()) + " in ", "type=4 index=3 group=31 link=0 len=8"}),
              1u);
}

TEST_P(SimLinkTest, EveryFaultShowsInTheWireLog) {
    struct Case {
        const char* fault;
        SimFaults faults;
    };
    // Each SimFaults has only its own fault field set; all the others keep their defaults.
    SimFaults refuse, drop, corrupt;
    refuse.refuse = 1;
    drop.drop = 1;
    corrupt.corrupt = 1;
    for (const Case& c : {Case{"refuse", refuse}, Case{"drop", drop}, Case{"corrupt", corrupt}}) {
        device.SetFaults(c.faults);
        // The queue is cleared so that each case starts with only its own packet.
        cmd.ClearQueue();
        const int bad = cmd.GetBadFrameCount();
        // With any of the three faults, the exchange returns 0 within the short timeout.
        EXPECT_EQ(Exchange(Make_System_Packet(kSysMaster, 0), kSilence), 0) << c.fault;
        // The failed packet stays at the head so it can be sent again.
        EXPECT_EQ(cmd.GetCount(), 1) << c.fault << ": the head waits to go again";
        EXPECT_EQ(log.Count({std::string(Name()) + " out", std::string("fault=") + c.fault}), 1u)
            << c.fault;
        // The comparison adds as 0 or 1, so only the corrupt case raises the bad-frame count, and
        // by exactly one.
        EXPECT_EQ(cmd.GetBadFrameCount(), bad + (c.fault == std::string("corrupt"))) << c.fault;
        cmd.WithHead([&](CSendData& head) {
            // Only a refusal marks the head as failed.
            EXPECT_EQ(head.GetFailedMark(), c.fault == std::string("refuse")) << c.fault;
        });
    }

    SimFaults late;
    late.delay = 1;
    // A 400 ms delay against the 200 ms exchange timeout makes the first exchange return 0; ReadOn
    // then waits up to kAnswer and gets the reply.
    late.delayBy = 2 * kSilence;
    device.SetFaults(late);
    cmd.ClearQueue();
    EXPECT_EQ(Exchange(Make_System_Request_Packet(kSysStatus, 0), kSilence), 0);
    EXPECT_EQ(link->ReadOn(cmd, kAnswer), 1) << "the late reply still comes";
    EXPECT_EQ(log.Count({"fault=delay"}), 1u);

    device.SetFaults({});
    // With faults cleared, silence alone must also fail the exchange and be logged as a fault of
    // its own.
    device.SetSilent(true);
    EXPECT_EQ(Exchange(Make_System_Request_Packet(kSysStatus, 0), kSilence), 0);
    EXPECT_EQ(log.Count({"fault=silent"}), 1u);
    device.SetSilent(false);
    // No packet is added here: the status request left at the head by the failed exchange is sent
    // again and answered.
    EXPECT_EQ(link->Exchange(cmd, kAnswer), 1);
}

TEST_P(SimLinkTest, UnpluggingClosesTheLinkUntilReplugged) {
    EXPECT_EQ(Exchange(Make_System_Request_Packet(kSysStatus, 0)), 1);
    Unplug();
    // After an unplug, the existing link returns -1 rather than timing out.
    EXPECT_EQ(Exchange(Make_System_Request_Packet(kSysStatus, 0)), -1);
    EXPECT_EQ(log.Count({std::string(Name()) + " event unplug"}), 1u);
    if (Tcp()) {
        TcpPcLink again(server.Port());
        // A TCP connection made while unplugged also fails at once, so only a new link after
        // Replug can succeed.
        EXPECT_EQ(again.Exchange(cmd, kAnswer), -1) << "a new peer is closed at once";
        server.Replug();
        link = std::make_unique<TcpPcLink>(server.Port());
    } else {
        // While unplugged, enumeration finds nothing and Open reports NoDevice.
        EXPECT_TRUE(hid.Enumerate(0x0483, 0x5750, 0x0200).empty());
        HidOpenError error = HidOpenError::None;
        EXPECT_FALSE(hid.Open(std::string(SimHidBackend::kPath), error));
        EXPECT_EQ(error, HidOpenError::NoDevice);
        hid.Replug();
        // After the replug, denied permission makes Open report NoPermission, which is distinct
        // from NoDevice.
        hid.DenyPermission(true);
        EXPECT_FALSE(hid.Open(std::string(SimHidBackend::kPath), error));
        EXPECT_EQ(error, HidOpenError::NoPermission);
        hid.DenyPermission(false);
        link = std::make_unique<HidPcLink>(hid);
    }
    // The status request still at the head from the failed exchange is answered on the new link.
    EXPECT_EQ(link->Exchange(cmd, kAnswer), 1);
}

// Half a firmware step's answer, then the link drops: the Wi-Fi module
// closes the connection, the USB handle fails once the half is read.
TEST_P(SimLinkTest, ACutAnswerDropsTheLink) {
    // Arms a Cut fault on the HEXStart firmware step.
    device.SetFirmwareFault(HEXStart, SimFirmwareFault::Cut, 1);
    auto start = std::make_unique<CSendData>(
        DeviceFrame::Make(kClassWrite, 0, kDataTypeSystem, HEXStart, 0, {1, 2, 3, 4}).Encode());
    // The step code is set on the packet as well as in the frame.
    start->SetStepCode(HEXStart);
    // The cut reply closes the link, so the exchange returns -1.
    EXPECT_EQ(Exchange(std::move(start)), -1);
    if (Tcp()) {
        // The server notes the close once it has made it.
        const Deadline deadline(kAnswer);
        // The server writes this log line on its own thread after closing, so the test polls every
        // millisecond up to kAnswer instead of checking once.
        while (log.Count({"tcp event peer closed mid-reply"}) == 0 && !deadline.Passed()) {
            std::this_thread::sleep_for(1ms);
        }
    }
    EXPECT_EQ(log.Count({"tcp event peer closed mid-reply"}), Tcp() ? 1u : 0u);
    EXPECT_EQ(log.Count({"fault=fw-cut"}), 1u);
    // The device's firmware image holds the four payload bytes, so the step was applied before the
    // reply was cut.
    EXPECT_EQ(device.FirmwareMcuImage(), (Bytes{1, 2, 3, 4})) << "the step was taken";
}

TEST(SimHid, AReadIsInterruptedAndClosedFromAnotherThread) {
    WireLog log;
    SimDevice device(log);
    SimHidBackend hid(device);
    HidOpenError error = HidOpenError::None;
    auto handle = hid.Open(std::string(SimHidBackend::kPath), error);
    ASSERT_TRUE(handle);
    HidReport report;
    // Interrupt is called from another thread while this thread reads with a 5 s timeout; the read
    // must return Interrupted.
    std::thread stopper([&] { handle->Interrupt(); });
    EXPECT_EQ(handle->Read(report, kAnswer), HidReadResult::Interrupted);
    stopper.join();
    // The joined thread object is reused for a Close, after which a read returns Closed and a
    // write fails.
    stopper = std::thread([&] { handle->Close(); });
    EXPECT_EQ(handle->Read(report, kAnswer), HidReadResult::Closed);
    stopper.join();
    EXPECT_FALSE(handle->Write(report));
}

// The program's worker waits in a read while it writes the apply step from
// the same handle's other side, and its USB watch enumerates on a thread of
// its own: the read gets the answer, then fails; the watch sees the device
// come back under its new path.
TEST(SimHid, ARestartReachesAReaderAndAWatchOnOtherThreads) {
    WireLog log;
    SimDevice device(log);
    SimHidBackend hid(device);
    // The device comes back 20 ms after the restart.
    hid.SetRestartDelay(20ms);
    HidOpenError error = HidOpenError::None;
    auto handle = hid.Open(std::string(SimHidBackend::kPath), error);
    ASSERT_TRUE(handle);
    std::vector<HidReadResult> reads;
    // The reader makes two reads on the same handle: the test expects the first to get the apply
    // step's answer and the second to fail.
    std::thread reader([&] {
        HidReport report;
        for (int i = 0; i < 2; ++i) {
            reads.push_back(handle->Read(report, kAnswer));
        }
    });
    std::string seen;
    // Polls every millisecond until the device enumerates under "sim-hid-1" or kAnswer runs out.
    // seen is read by the main thread only after the join.
    std::thread watch([&] {
        const auto until = std::chrono::steady_clock::now() + kAnswer;
        while (seen != "sim-hid-1" && std::chrono::steady_clock::now() < until) {
            const auto found = hid.Enumerate(0x0483, 0x5750, 0x0200);
            seen = found.empty() ? "" : found[0].path;
            std::this_thread::sleep_for(1ms);
        }
    });
    // Report byte 0 stays 0 and the frame is copied in from byte 1, the layout NextReport uses.
    HidReport apply{};
    const Bytes frame =
        DeviceFrame::Make(kClassWrite, 0, kDataTypeSystem, HEXApply, 0, Bytes(16, 0)).Encode();
    std::ranges::copy(frame, apply.begin() + 1);
    EXPECT_TRUE(handle->Write(apply));
    reader.join();
    watch.join();
    EXPECT_EQ(reads, (std::vector{HidReadResult::Report, HidReadResult::Error}));
    EXPECT_EQ(seen, "sim-hid-1");
}

// Names each instance by its parameter, so the test names end in /tcp and /hid.
INSTANTIATE_TEST_SUITE_P(Transports, SimLinkTest, ::testing::Values("tcp", "hid"),
                         [](const auto& info) { return std::string(info.param); });
