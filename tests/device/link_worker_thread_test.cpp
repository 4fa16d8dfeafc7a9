// The link worker against the simulated device over loopback TCP and the
// in-process HID bus.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "device/FirmwareExchange.h"
#include "device/LinkMessages.h"
#include "device/ReplyMessages.h"
#include "link_fixture.h"
#include "model/PacketBuilders.h"
#include "platform/core/ManualClock.h"
#include "platform/core/TransferProgress.h"

namespace {

constexpr const char* kStatusRequest = "class=A2 slot=0 type=9 index=3 ";
constexpr const char* kLevelWrite = "class=A1 slot=0 type=4 index=3 group=31 ";

class LinkWorkerTest : public LinkTest, public ::testing::WithParamInterface<const char*> {
protected:
    bool Tcp() const { return std::string_view(GetParam()) == "tcp"; }
    std::string In() const { return std::string(GetParam()) + " in"; }

    // A silent device, linked, with this long a wait for each reply.
    void LinkSilent(std::chrono::milliseconds replyWait) {
        LinkTimings t = Timings();
        t.replyWait = replyWait;
        t.netReceiveWait = replyWait;
        MakeWorker(t);
        device.SetSilent(true);
        Link(Tcp());
    }
    std::size_t Statuses() const { return owner.Count(WM_DEVICE_STATUS); }
    std::size_t LinkLosses() const { return owner.Count(WM_LINK_LOST); }
    // Output 4's gain word in the device's live record.
    int DeviceGain() const {
        const DeviceImage image = device.Image(0);
        const auto record = OutRecordOf(image, 3);
        return record[OutRecord::kGain] | record[OutRecord::kGain + 1] << 8;
    }
    // Links with the device under faults and a read of live output 6
    // waiting, whose gain the device holds as kDeviceGain; the log's mark
    // before the link.
    static constexpr std::uint8_t kDeviceGain = 91;
    std::size_t ReadOutput6Against(const SimFaults& faults) {
        MakeWorker();
        device.SetFaults(faults);
        DeviceImage image = device.Image(0);
        OutRecordOf(image, 5)[OutRecord::kGain] = kDeviceGain;
        device.SetImage(0, image);
        const std::size_t mark = log.Total();
        cmd.AddPacket(Make_Request_Packet(0, kDataTypeOutput, 5, 0, 0));
        Link(Tcp());
        return mark;
    }
    // The read went out twice, on the connection the link opened, and no
    // reply was taken for a stray.
    void ExpectTwoSendsOnOneConnection(std::size_t mark) const {
        const std::string read = In() + "  class=A2 slot=0 type=4 index=5 ";
        const auto lines = log.Since(mark);
        EXPECT_EQ(std::ranges::count_if(lines, [&](const std::string& line) {
                      return line.starts_with(read);
                  }),
                  2);
        EXPECT_EQ(std::ranges::count(lines, std::string("tcp event connect")), Tcp() ? 1 : 0)
            << "no reconnect";
        EXPECT_EQ(cmd.GetStrayFrameCount(), 0);
    }
    // A fault seed under which the first of two replies is refused and the
    // second is not.
    static std::uint32_t RefuseFirstSeed(double chance) {
        const DeviceFrame request =
            DeviceFrame::Make(kClassRequest, 0, kDataTypeSystem, kSysStatus, 0);
        for (std::uint32_t seed = 1;; ++seed) {
            WireLog scratchLog;
            SimDevice scratch(scratchLog);
            scratch.SetFaults({.refuse = chance, .seed = seed});
            const auto first = scratch.Exchange(request, "x");
            const auto second = scratch.Exchange(request, "x");
            if (first.at(0).frame[4] == kClassFailed && second.at(0).frame[4] != kClassFailed) {
                return seed;
            }
        }
    }
};

}  // namespace

TEST_P(LinkWorkerTest, StatusIsPolledContinuouslyAndAnEditReachesTheDevice) {
    Link(Tcp());
    EXPECT_TRUE(Eventually([&] { return Statuses() >= 20; }));
    EXPECT_GE(log.Count({In().c_str(), kStatusRequest}), 20u);

    g_bDeviceSynced = 1;
    model->GetOutData(3)->SetGain(123);
    EXPECT_TRUE(Eventually([&] { return DeviceGain() == 123; }));
    EXPECT_EQ(log.Count({In().c_str(), kLevelWrite}), 1u);
    const std::size_t before = Statuses();
    EXPECT_TRUE(Eventually([&] { return Statuses() > before + 5; })) << "polling goes on";
    EXPECT_EQ(LinkLosses(), 0u);
    EXPECT_EQ(cmd.GetBadFrameCount(), 0);
    EXPECT_EQ(strayLines.Lines(), std::vector<std::string>{}) << "a device that answers in order";
}

// Over USB a read that hears nothing loses the link after the reply wait,
// without a second send; over TCP the silence is answered by a reconnect
// and a second send, and only the third attempt reports the loss.
TEST_P(LinkWorkerTest, ASilentDeviceLosesTheLink) {
    LinkSilent(100ms);
    const auto lost = owner.WaitFor(WM_LINK_LOST, kNever);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->lParam, kLostSilence);
    EXPECT_EQ(log.Count({In().c_str(), kStatusRequest}), Tcp() ? 2u : 1u);
    if (Tcp()) {
        EXPECT_EQ(g_bNetOpen, 0);
    }
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(LinkLosses(), 0u) << "reported once";
    EXPECT_EQ(log.Count({In().c_str()}), Tcp() ? 2u : 1u) << "nothing more is sent";
}

// A refusal ends the read at once; the packet goes out again from its first
// byte and lands.
TEST_P(LinkWorkerTest, ARefusedPacketIsSentAgainAndLands) {
    MakeWorker();
    device.SetFaults({.refuse = 0.5, .seed = RefuseFirstSeed(0.5)});
    {
        std::lock_guard lock(g_ModelMutex);
        auto record = OutRecordOf(g_LiveImage, 3);
        record[OutRecord::kGain] = 77;
        record[OutRecord::kGain + 1] = 0;
    }
    cmd.AddPacket(Make_Param_Packet(kDataTypeOutput, 3, OutRecord::kLevelGroup));
    Link(Tcp());
    EXPECT_TRUE(Eventually([&] { return DeviceGain() == 77; }));
    EXPECT_EQ(log.Count({In().c_str(), kLevelWrite}), 2u);
    EXPECT_EQ(log.Count({"fault=refuse", "type=4 index=3 group=31"}), 1u);
}

// A refused read goes out again at once on the same connection and lands:
// one refusal costs one send and no reconnect. The same read refused twice
// has had its two sends, and the link is lost (still without a reconnect).
TEST_P(LinkWorkerTest, ARefusedReadIsSentAgainAtOnceAndLands) {
    const std::size_t mark = ReadOutput6Against({.refuse = 0.5, .seed = RefuseFirstSeed(0.5)});
    ASSERT_TRUE(Eventually([&] {
        std::lock_guard lock(g_ModelMutex);
        return OutRecordOf(g_LiveImage, 5)[OutRecord::kGain] == kDeviceGain;
    }));
    worker->StopCommThread(0);
    // Once the read has landed, later polls meet the drawn refusals too.
    ExpectTwoSendsOnOneConnection(mark);
}

TEST_P(LinkWorkerTest, AReadRefusedTwiceLosesTheLinkWithoutAReconnect) {
    const std::size_t mark = ReadOutput6Against({.refuse = 1});
    ASSERT_TRUE(owner.WaitFor(WM_LINK_LOST, kNever));
    worker->StopCommThread(0);
    ExpectTwoSendsOnOneConnection(mark);
    EXPECT_EQ(LinkLosses(), 0u) << "reported once";
}

// A closed peer or an unplugged device is a lost link, reported once.
TEST_P(LinkWorkerTest, UnpluggingLosesTheLinkOnce) {
    Link(Tcp());
    ASSERT_TRUE(Eventually([&] { return Statuses() >= 3; }));
    if (Tcp()) {
        server.Unplug();
    } else {
        hid.Unplug();
    }
    const auto lost = owner.WaitFor(WM_LINK_LOST, kNever);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->lParam, kLostSilence);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(LinkLosses(), 0u);
}

// The worker is in the middle of a read that would last half a minute; the
// stop ends it at once.
TEST_P(LinkWorkerTest, AStopEndsAReadAtOnce) {
    LinkSilent(30s);
    ASSERT_TRUE(Eventually([&] { return log.Count({In().c_str()}) == 1; }));
    std::this_thread::sleep_for(20ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(worker->StopCommThread(1), 1);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_FALSE(worker->HasThread());
    EXPECT_EQ(worker->IsThreadRunning(), 0);
    EXPECT_EQ(worker->IsLinked(), 0);
    EXPECT_EQ(g_bLinkRunning, 0);
    EXPECT_TRUE(net->IsWatching()) << "the network watch takes over";
    EXPECT_EQ(LinkLosses(), 0u);
}

TEST_P(LinkWorkerTest, ASuspendedWorkerExchangesNothingUntilResumed) {
    Link(Tcp());
    ASSERT_TRUE(Eventually([&] { return Statuses() >= 3; }));
    worker->SuspendCommThread();
    ASSERT_TRUE(Eventually([&] { return worker->IsThreadAwake() == 0; }));
    const std::size_t frames = log.Count({In().c_str()});
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(log.Count({In().c_str()}), frames);
    worker->ResumeCommThread();
    EXPECT_TRUE(Eventually([&] { return log.Count({In().c_str()}) > frames + 3; }));
    EXPECT_EQ(LinkLosses(), 0u);
}

// The cycle each status reply arrived in, taken on the worker as the reply
// side posts it.
class StatusCycles final : public MessageTarget {
public:
    explicit StatusCycles(const CLinkWorker& worker) : m_worker(worker) {}
    void PostMessage(std::uint32_t msg, std::intptr_t, std::intptr_t) override {
        if (msg == WM_DEVICE_STATUS) {
            std::lock_guard lock(m_mutex);
            m_cycles.push_back(m_worker.CommandCycles());
        }
    }
    std::intptr_t SendMessage(std::uint32_t, std::intptr_t, std::intptr_t) override { return 0; }
    std::vector<long> Cycles() const {
        std::lock_guard lock(m_mutex);
        return m_cycles;
    }

private:
    const CLinkWorker& m_worker;
    mutable std::mutex m_mutex;  // guards m_cycles
    std::vector<long> m_cycles;
};

// Left alone, the worker polls the device every other cycle: a cycle
// without an exchange lies between any two status requests, so they go out
// about two pacings apart.
TEST_P(LinkWorkerTest, AnIdleDeviceIsPolledEveryOtherCycle) {
    MakeWorker();
    StatusCycles statuses(*worker);
    cmd.SetOwner(&statuses);
    Link(Tcp());
    ASSERT_TRUE(Eventually([&] { return statuses.Cycles().size() >= 20; }));
    const std::size_t polls = log.Count({In().c_str(), kStatusRequest});
    EXPECT_LE(2 * static_cast<long>(polls), worker->CommandCycles());

    const std::vector<long> cycles = statuses.Cycles();
    for (std::size_t k = 1; k < cycles.size(); ++k) {
        EXPECT_GE(cycles[k] - cycles[k - 1], 2) << "status " << k;
    }
    worker->StopCommThread(0);
    cmd.SetOwner(&postOnly);
}

// Replies to questions never asked (the device's input and master blocks,
// every byte changed) come ahead of every status reply: none is stored, the
// status replies behind them still answer, and a later write of the master
// block carries the program's bytes, not the stray ones.
TEST_P(LinkWorkerTest, RepliesToQuestionsNeverAskedAreDropped) {
    const auto input = g_InputBlock;
    const auto master = g_MasterBlock;
    device.SetFaults({.unasked = 1});
    Link(Tcp());
    ASSERT_TRUE(Eventually([&] { return Statuses() >= 10; }));
    EXPECT_EQ(g_InputBlock, input);
    EXPECT_EQ(g_MasterBlock, master);
    EXPECT_GE(cmd.GetStrayFrameCount(), 10);
    EXPECT_EQ(log.Count({"fault=unasked"}), static_cast<std::size_t>(cmd.GetStrayFrameCount()));
    // Each line names a stray and the status request it came before (or
    // tells how many the flood left out).
    const std::vector<std::string> lines = strayLines.Lines();
    EXPECT_LE(lines.size(), static_cast<std::size_t>(cmd.GetStrayFrameCount()));
    EXPECT_NE(std::ranges::find(lines,
                                "veltro: wire: stray reply dropped: class=53 type=9 index=2 "
                                "group=0 len=8; in flight: class=A2 type=9 index=3"),
              lines.end());
    for (const std::string& line : lines) {
        EXPECT_TRUE(line.starts_with("veltro: wire: ")) << line;
    }

    cmd.AddPacket(Make_System_Packet(kSysMaster, 0));
    const std::vector<std::uint8_t> written(master.begin(), master.end());
    EXPECT_TRUE(Eventually([&] { return device.SystemData(kSysMaster) == written; }));
    EXPECT_EQ(LinkLosses(), 0u);
    EXPECT_EQ(cmd.GetBadFrameCount(), 0);
}

// Every reply of the wrong kind for the packet in flight, and a record that
// would be stored elsewhere than the request asked (another slot's): the
// packet waits for its own answer through its prescribed waits and sends
// (two over TCP, one over USB), and the link is lost without anything
// stored or shown.
class WrongReplyTest : public LinkTest,
                       public ::testing::WithParamInterface<std::tuple<const char*, int>> {
protected:
    bool Tcp() const { return std::string_view(std::get<0>(GetParam())) == "tcp"; }
};

TEST_P(WrongReplyTest, AReplyOfTheWrongKindAnswersNothing) {
    struct Case {
        const char* what;
        std::function<std::unique_ptr<CSendData>()> packet;  // null: the idle poll
        const char* sent;
        SimFaults faults;
    };
    const Case cases[] = {
        {"a status reply for output 6's record",
         [] { return Make_Request_Packet(0, kDataTypeOutput, 5, 0, 0); },
         "class=A2 slot=0 type=4 index=5 ", {.otherReply = 1}},
        {"a status reply for a write", [] { return Make_System_Packet(kSysMaster, 0); },
         "class=A1 slot=0 type=9 index=5 ", {.otherReply = 1}},
        {"a done for the status request", nullptr, kStatusRequest, {.otherReply = 1}},
        {"stored slot 3's output 6 for live output 6",
         [] { return Make_Request_Packet(0, kDataTypeOutput, 5, 0, 0); },
         "class=A2 slot=0 type=4 index=5 ", {.otherSlot = 3}},
        {"stored slot 6's output 11 for live output 11",
         [] { return Make_Request_Packet(0, kDataTypeOutput, 11, 0, 0); },
         "class=A2 slot=0 type=4 index=11 ", {.otherSlot = 6}},
    };
    const Case& c = cases[std::get<1>(GetParam())];
    LinkTimings t = Timings();
    t.replyWait = 200ms;
    t.netReceiveWait = 200ms;
    MakeWorker(t);
    DeviceImage live;
    std::array<DeviceImage, kStoredPresets> stored;
    {
        std::lock_guard lock(g_ModelMutex);
        live = g_LiveImage;
        stored = g_StoredImage;
    }
    const auto status = g_nDeviceStatus;
    if (c.packet) {
        cmd.AddPacket(c.packet());
    }
    device.SetFaults(c.faults);
    Link(Tcp());
    const auto lost = owner.WaitFor(WM_LINK_LOST, kNever);
    ASSERT_TRUE(lost) << c.what;
    const std::string in = Tcp() ? "tcp in" : "hid in";
    EXPECT_EQ(log.Count({in.c_str(), c.sent}), Tcp() ? 2u : 1u) << c.what;
    EXPECT_EQ(log.Count({in.c_str()}), Tcp() ? 2u : 1u) << c.what << ": nothing else went out";
    EXPECT_EQ(cmd.GetStrayFrameCount(), Tcp() ? 2 : 1) << c.what;
    EXPECT_EQ(cmd.GetCount(), 1) << c.what << ": the packet never counted as answered";
    EXPECT_EQ(owner.Count(WM_DEVICE_STATUS), 0u) << c.what;
    EXPECT_EQ(owner.Count(WM_DEVICE_PRESET_READ) + owner.Count(WM_DEVICE_ALL_PRESETS_READ), 0u)
        << c.what;
    EXPECT_EQ(g_nDeviceStatus, status) << c.what;
    std::lock_guard lock(g_ModelMutex);
    EXPECT_TRUE(g_LiveImage == live) << c.what;
    EXPECT_TRUE(g_StoredImage == stored) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, WrongReplyTest,
                         ::testing::Combine(::testing::Values("tcp", "hid"),
                                            ::testing::Values(0, 1, 2, 3, 4)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" +
                                    std::to_string(std::get<1>(info.param));
                         });

INSTANTIATE_TEST_SUITE_P(Transports, LinkWorkerTest, ::testing::Values("tcp", "hid"),
                         [](const auto& info) { return std::string(info.param); });

// A reply cut short in normal running costs one reconnect: the half frame
// does not outlive the connection it came on, so the request sent again on
// the new one is answered and polling goes on.
TEST_F(LinkTest, ATruncatedReplyCostsOneReconnect) {
    LinkTimings t = Timings();
    t.netReceiveWait = 200ms;
    MakeWorker(t);
    Link(true);
    ASSERT_TRUE(Eventually([&] { return owner.Count(WM_DEVICE_STATUS) >= 3; }));
    device.SetFaults({.truncate = 1});
    ASSERT_TRUE(Eventually([&] { return log.Count({"fault=truncate"}) == 1; }));
    const std::size_t before = owner.Count(WM_DEVICE_STATUS);
    EXPECT_TRUE(Eventually([&] { return owner.Count(WM_DEVICE_STATUS) > before + 5; }));
    EXPECT_EQ(log.Count({"tcp event connect"}), 2u) << "one reconnect";
    EXPECT_EQ(owner.Count(WM_LINK_LOST), 0u);
    EXPECT_EQ(cmd.GetBadFrameCount(), 0);
}

// A device closed under the worker is opened again through the backend and
// polling goes on; when the reopen fails the link is lost.
TEST_F(LinkTest, AClosedUsbDeviceIsReopened) {
    Link(false);
    ASSERT_TRUE(Eventually([&] { return owner.Count(WM_DEVICE_STATUS) >= 3; }));
    usb->CloseHidDevice();
    const std::size_t before = owner.Count(WM_DEVICE_STATUS);
    EXPECT_TRUE(Eventually([&] { return owner.Count(WM_DEVICE_STATUS) > before + 3; }));
    EXPECT_TRUE(usb->IsOpen());
    EXPECT_EQ(usb->IsHidPathFree(std::string(SimHidBackend::kPath)), 0) << "claimed again";
    EXPECT_EQ(owner.Count(WM_LINK_LOST), 0u);

    hid.DenyPermission(true);
    usb->CloseHidDevice();
    const auto lost = owner.WaitFor(WM_LINK_LOST, kNever);
    ASSERT_TRUE(lost);
    EXPECT_EQ(usb->LastOpenError(), HidOpenError::NoPermission);
}

namespace {

// A device that answers every read with a frame that fails its check, and a
// clock that moves a quarter second with each read.
class BrokenFrames final : public HidBackend {
public:
    explicit BrokenFrames(ManualClock& clock) : m_clock(clock) {}
    std::vector<HidDeviceInfo> Enumerate(std::uint16_t v, std::uint16_t p,
                                         std::uint16_t r) override {
        return {{"broken-0", v, p, r}};
    }
    std::unique_ptr<HidDevice> Open(const std::string&, HidOpenError& error) override {
        error = HidOpenError::None;
        return std::make_unique<Device>(*this);
    }
    std::atomic<int> writes{0};
    std::atomic<int> reads{0};

private:
    class Device final : public HidDevice {
    public:
        explicit Device(BrokenFrames& bus) : m_bus(bus) {}
        bool Write(const HidReport&) override {
            ++m_bus.writes;
            return true;
        }
        HidReadResult Read(HidReport& report, std::chrono::milliseconds) override {
            auto frame = DeviceFrame::Make(kClassData, 0, kDataTypeSystem, kSysStatus, 0,
                                           std::vector<std::uint8_t>(35, 1))
                             .Encode();
            frame[20] ^= 0x10;
            report.fill(0);
            std::copy(frame.begin(), frame.end(), report.begin() + 1);
            m_bus.m_clock.Advance(250ms);
            ++m_bus.reads;
            return HidReadResult::Report;
        }
        void Interrupt() override {}
        void Close() override {}

    private:
        BrokenFrames& m_bus;
    };
    ManualClock& m_clock;
};

}  // namespace

// Broken frames that keep coming lose the link once the reply is not whole
// three seconds after the send: the thirteenth quarter-second read.
TEST_F(LinkTest, BrokenFramesLoseTheLinkAfterThreeSeconds) {
    ManualClock manual;
    BrokenFrames broken(manual);
    CUsbLink brokenUsb(broken, claims);
    net = std::make_unique<CNet_Socket>(probe);
    CLinkWorker brokenWorker(cmd, *model, brokenUsb, *net, Timings(), manual);
    brokenWorker.SetOwner(&postOnly);
    ASSERT_EQ(brokenUsb.ConnectUsb(), 1);
    brokenWorker.WakeCommThread();
    const auto lost = owner.WaitFor(WM_LINK_LOST, kNever);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->lParam, kLostSilence);
    EXPECT_EQ(broken.writes, 1) << "one report, sent once";
    EXPECT_EQ(broken.reads, 13);
    EXPECT_EQ(cmd.GetBadFrameCount(), 13);
}

// The Wi-Fi module's reset over TCP: no reply is read; after the module's
// pauses the transfer is over and the view is told.
TEST_F(LinkTest, AWifiResetOverTcpIsReportedAfterItsPauses) {
    LinkTimings t = Timings();
    t.longCommandWait = 5ms;
    t.longCommandSettle = 5ms;
    MakeWorker(t);
    auto reset = Make_System_Packet(kSysWifiReset, 0);
    reset->SetLongCommand(1);
    cmd.AddPacket(std::move(reset));
    g_bTransferBusy = 1;
    Link(true);
    const auto done = owner.WaitFor(WM_WIFI_RESET_DONE, kNever);
    ASSERT_TRUE(done);
    EXPECT_EQ(done->lParam, 0);
    EXPECT_EQ(g_bTransferBusy, 0);
}

namespace {

class CountingFirmware final : public FirmwareExchange {
public:
    void Exchange(CLinkWorker& worker, int linkState) override {
        lastState = linkState;
        if (++passes == 3) {
            g_bUpdateFinished = 1;
        }
        worker.Pause(1ms);
    }
    std::atomic<int> passes{0};
    std::atomic<int> lastState{0};
};

}  // namespace

// In firmware mode the worker runs the firmware exchange until the update
// has finished, then parks; an empty reply parks the command mode, and a
// wake of the running worker does not undo that.
TEST_F(LinkTest, FirmwareModeAndParking) {
    CountingFirmware firmware;
    MakeWorker();
    worker->SetFirmwareExchange(&firmware);
    g_nFlags[kFlagFirmwareMode] = 1;
    Link(false);
    ASSERT_TRUE(Eventually([&] { return firmware.passes == 3 && worker->IsParked(); }));
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(firmware.passes, 3);
    EXPECT_EQ(firmware.lastState, kLinkUsb);
    EXPECT_EQ(log.Count({"hid in"}), 0u) << "no command exchange in firmware mode";
    worker->StopCommThread(1);

    g_nFlags[kFlagFirmwareMode] = 0;
    worker->WakeCommThread();
    ASSERT_TRUE(Eventually([&] { return owner.Count(WM_DEVICE_STATUS) >= 3; }));
    g_bEmptyReply = 1;
    ASSERT_TRUE(Eventually([&] { return worker->IsParked(); }));
    const std::size_t frames = log.Count({"hid in"});
    worker->WakeCommThread();
    EXPECT_EQ(g_bEmptyReply, 0);
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(worker->IsParked());
    EXPECT_EQ(log.Count({"hid in"}), frames) << "still parked";
}

namespace {

// A Wi-Fi module that streams frames failing their check, and a clock that
// moves half a second each time the worker looks at it.
class GarbageServer {
public:
    GarbageServer() {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), length);
        ::listen(m_listen, 1);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &length);
        port = ntohs(addr.sin_port);
        m_thread = std::jthread([this](std::stop_token stop) { Serve(stop); });
    }
    ~GarbageServer() {
        m_thread.request_stop();
        ::shutdown(m_listen, SHUT_RDWR);
        m_thread = {};
        ::close(m_listen);
    }
    std::uint16_t port = 0;

private:
    void Serve(const std::stop_token& stop) {
        const int peer = ::accept(m_listen, nullptr, nullptr);
        auto frame = DeviceFrame::Make(kClassData, 0, kDataTypeSystem, kSysStatus, 0,
                                       std::vector<std::uint8_t>(35, 1))
                         .Encode();
        frame[20] ^= 0x10;
        while (peer >= 0 && !stop.stop_requested() &&
               ::send(peer, frame.data(), frame.size(), MSG_NOSIGNAL) > 0) {
            std::this_thread::sleep_for(2ms);
        }
        if (peer >= 0) {
            ::close(peer);
        }
    }
    int m_listen = -1;
    std::jthread m_thread;
};

class SteppingClock final : public Clock {
public:
    time_point Now() const override {
        return time_point(duration(m_ticks += duration(500ms).count()));
    }

private:
    mutable std::atomic<duration::rep> m_ticks{0};
};

}  // namespace

// Off the module's subnet, broken frames that keep coming lose the link
// once more than three whole seconds have passed, telling the view why.
TEST_F(LinkTest, BrokenFramesOverTcpOffTheSubnetLoseTheLink) {
    GarbageServer garbage;
    TheLinkOptions().SetStartPort(garbage.port);
    SteppingClock stepping;
    usb = std::make_unique<CUsbLink>(hid, claims);
    net = std::make_unique<CNet_Socket>(probe);
    CLinkWorker steppingWorker(cmd, *model, *usb, *net, Timings(), stepping);
    steppingWorker.SetOwner(&postOnly);
    probe.onSubnet = false;
    net->SetReachable(1);
    ASSERT_EQ(net->Connect(), 1);
    g_nLinkState = kLinkNet;
    g_bNetOpen = 1;
    steppingWorker.WakeCommThread();
    const auto lost = owner.WaitFor(WM_LINK_LOST, kNever);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->lParam, kLostOffSubnet);
    EXPECT_EQ(g_bNetOpen, 0);
    EXPECT_GE(cmd.GetBadFrameCount(), 7);
}
