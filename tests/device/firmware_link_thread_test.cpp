// A firmware update from file to finish against the simulated device, over
// loopback TCP and the in-process HID bus: the test thread plays the GUI,
// handing posted messages to the link controller as the view does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <mutex>

#include "device/FirmwareUpdate.h"
#include "device/LinkController.h"
#include "device/LinkMessages.h"
#include "device/ReplyMessages.h"
#include "device/StatusTextSink.h"
#include "device/UpdateTexts.h"
#include "link_fixture.h"
#include "link_view_fixture.h"
#include "platform/core/ScriptedAsk.h"
#include "wire/FirmwareSteps.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Tagged(std::string_view tag, std::size_t n, int seed) {
    Bytes bytes(tag.begin(), tag.end());
    for (std::size_t i = 0; i < n; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(seed + i * 13 + (i >> 8)));
    }
    return bytes;
}

Bytes DspFile(const Bytes& tail) {
    Bytes bytes = Tagged("WDSP", FirmwareFile::kDspImageSize, 5);
    bytes.push_back(0);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

// Two devices of the kind on one bus: the one updated and another, listed
// first, whose paths carry a prefix.
class TwoDeviceBus final : public HidBackend {
public:
    TwoDeviceBus(HidBackend& updated, HidBackend& other) : m_updated(updated), m_other(other) {}
    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId,
                                         std::uint16_t version) override {
        auto found = m_other.Enumerate(vendorId, productId, version);
        for (HidDeviceInfo& info : found) {
            info.path = std::string(kOther) + info.path;
        }
        const auto updated = m_updated.Enumerate(vendorId, productId, version);
        found.insert(found.end(), updated.begin(), updated.end());
        return found;
    }
    std::unique_ptr<HidDevice> Open(const std::string& path, HidOpenError& error) override {
        if (path.rfind(kOther, 0) == 0) {
            return m_other.Open(path.substr(kOther.size()), error);
        }
        return m_updated.Open(path, error);
    }

private:
    static constexpr std::string_view kOther = "other:";
    HidBackend& m_updated;
    HidBackend& m_other;
};

// The status line as the worker writes it.
class StatusLine final : public StatusTextSink {
public:
    void SetText(std::string_view text) override {
        std::lock_guard lock(m_mutex);
        m_texts.emplace_back(text);
    }
    std::vector<std::string> Texts() const {
        std::lock_guard lock(m_mutex);
        return m_texts;
    }

private:
    mutable std::mutex m_mutex;  // guards m_texts
    std::vector<std::string> m_texts;
};

class FirmwareTest : public SimTest, public ::testing::WithParamInterface<bool> {
protected:
    static LinkTimings Timings() {
        LinkTimings t;
        t.pacing = 1ms;
        t.firmwareWaitScale = 0.1;  // a block's answer may take 200 ms
        t.usbSyncTime = 30ms;
        t.netSyncTime = 30ms;
        t.applyRestartPause = 20ms;
        t.reopenLimit = 1s;
        t.reopenRetry = 10ms;
        t.netSendRetryPause = 10ms;
        t.netSyncRetryPause = 10ms;
        t.netResetPause = 10ms;
        t.reconnectPause = 10ms;
        t.hidWatchTick = 20ms;
        return t;
    }

    void SetUp() override {
        ASSERT_TRUE(Start());
        hid.SetRestartDelay(30ms);
        g_pUpdateProgress = &bar;
        g_pUpdateStatus = &status;
        controller = std::make_unique<CLinkController>(*model, hid, claims, net, TheLinkOptions(),
                                                       queue, Timings());
    }
    void TearDown() override {
        controller.reset();
        g_pUpdateProgress = nullptr;
        g_pUpdateStatus = nullptr;
        g_strFirmwarePath.clear();
        ResetLinkGlobals();
        std::remove(path.c_str());
    }

    bool Tcp() const { return GetParam(); }

    void WriteFile(const Bytes& bytes) {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        g_strFirmwarePath = path;
    }

    // What the dialog does: load, open the chosen link, set the bar.
    void StartUpdate(const Bytes& file) {
        WriteFile(file);
        ASSERT_EQ(controller->UpdateLink().LoadFirmwareFile(), 1);
        bar.SetRange(0, controller->UpdateLink().UpdateSteps());
        if (Tcp()) {
            net.SetReachable(1);
            ASSERT_EQ(controller->UpdateLink().OpenNetForUpdate(), 1);
        } else {
            ASSERT_EQ(controller->UpdateLink().OpenUsbForUpdate(hid.CurrentPath()), 1);
        }
    }

    // Hands every posted message to the controller until the update has
    // ended one way or another, within limit.
    void RunToTheEnd(std::chrono::milliseconds limit = 120s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            while (const auto m = queue.Take()) {
                controller->HandleLinkMessage(m->msg, m->wParam, m->lParam);
            }
            if (!controller->IsLinked() && g_nFlags[kFlagFirmwareMode] == 0) {
                return;
            }
            std::this_thread::sleep_for(1ms);
        }
        FAIL() << "the update did not end";
    }
    // The longest a controller update of the given blocks may take: every
    // step's wait for each of its sends (waits over TCP and USB as the
    // exchange has them, scaled as Timings scales them), the sync and the
    // pauses between.
    std::chrono::milliseconds LongestUpdate(int blocks) const {
        const double scale = Timings().firmwareWaitScale;
        const double apply = Tcp() ? 10000 : 3000;
        const double start = 8000;
        const double block = 2000;
        const double end = Tcp() ? 4000 : 2000;
        const double waits = (apply + start + blocks * block + end) * scale;
        return std::chrono::milliseconds(static_cast<long>(2 * waits)) + 1s;
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : ask.Boxes()) {
            texts.push_back(box.text);
        }
        return texts;
    }
    std::size_t Sent(int step) const {
        const auto steps = device.FirmwareSteps();
        return static_cast<std::size_t>(std::count(steps.begin(), steps.end(), step));
    }
    void ExpectFailed(std::string_view text = kTextUpdateFailed.en) {
        const auto texts = BoxTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end())
            << ::testing::PrintToString(texts);
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "Update successfully"), texts.end());
        EXPECT_FALSE(controller->IsLinked());
    }

    // The controller image the device rebuilt is the file's, block padding
    // aside, and no longer.
    bool DeviceHoldsMcuImageOf(const Bytes& file) const {
        const auto parsed = FirmwareFile::Parse(file);
        const Bytes mcu = device.FirmwareMcuImage();
        const std::size_t blocks = (parsed->mcuImage.size() - 4 + 47) / 48;
        return mcu.size() == 4 + 48 * blocks &&
               std::equal(parsed->mcuImage.begin(), parsed->mcuImage.end(), mcu.begin());
    }

    const std::string path =
        ::testing::TempDir() + "veltro-update-" + std::to_string(::getpid()) + ".bin";
    ScriptedAsk ask;
    MessageQueue queue;
    std::unique_ptr<CKTV_Data> model = StartUpModel();
    CNet_Socket net{probe, Timings()};
    AtomicProgress bar;
    StatusLine status;
    std::unique_ptr<CLinkController> controller;
};

INSTANTIATE_TEST_SUITE_P(Links, FirmwareTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Tcp" : "Hid"; });

// The device leaves the bus and comes back after the apply step over USB
// only; the Wi-Fi module stays on the network.
class FirmwareUsbTest : public FirmwareTest {};
INSTANTIATE_TEST_SUITE_P(Usb, FirmwareUsbTest, ::testing::Values(false),
                         [](const auto&) { return "Hid"; });

// Over TCP a step whose answer did not come is sent once more after a
// reconnect; over USB it ends the update.
class FirmwareTcpTest : public FirmwareTest {};
INSTANTIATE_TEST_SUITE_P(Tcp, FirmwareTcpTest, ::testing::Values(true),
                         [](const auto&) { return "Tcp"; });

// The whole of a signal-processor and controller file reaches the device,
// which rebuilds both images; over USB the device comes back under another
// path after the apply step.
TEST_P(FirmwareTest, AFullUpdateRebuildsBothImages) {
    const Bytes file = DspFile(Tagged("WMCU", 1000, 9));
    const std::string firstPath = hid.CurrentPath();
    StartUpdate(file);
    RunToTheEnd();

    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Update successfully"});
    EXPECT_TRUE(device.FirmwareFinished());
    const auto parsed = FirmwareFile::Parse(file);
    const Bytes dsp = device.FirmwareDspImage();
    const Bytes mcu = device.FirmwareMcuImage();
    ASSERT_GE(dsp.size(), parsed->dspImage.size());
    ASSERT_GE(mcu.size(), parsed->mcuImage.size());
    EXPECT_TRUE(std::equal(parsed->dspImage.begin(), parsed->dspImage.end(), dsp.begin()));
    EXPECT_TRUE(std::equal(parsed->mcuImage.begin(), parsed->mcuImage.end(), mcu.begin()));
    EXPECT_TRUE(DeviceHoldsMcuImageOf(file));
    EXPECT_EQ(device.FirmwareChecksum(), parsed->mcuChecksum);
    EXPECT_EQ(Sent(IAP_DSP_DATA), 5958u);
    EXPECT_EQ(bar.GetPos(), bar.GetUpper());
    const auto texts = status.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Update successfully");
    if (!Tcp()) {
        EXPECT_NE(hid.CurrentPath(), firstPath) << "the device came back under another path";
    }
    EXPECT_EQ(g_nFlags[kFlagFirmwareMode], 0);
}

TEST_P(FirmwareTest, ARefusedEndStepFails) {
    device.SetFirmwareFault(HEXEnd, SimFirmwareFault::Refuse, -1);
    StartUpdate(Tagged("WMCU", 200, 3));
    RunToTheEnd();
    ExpectFailed();
    EXPECT_EQ(Sent(HEXEnd), 1u) << "a refused end step is not sent again";
    EXPECT_FALSE(device.FirmwareFinished());
}

// Silence after the end step: everything went out, but the device never said
// it took it. Neither a success nor a plain failure.
TEST_P(FirmwareTest, ASilentEndStepIsSentButNotConfirmed) {
    device.SetFirmwareFault(HEXEnd, SimFirmwareFault::Silent, -1);
    StartUpdate(Tagged("WMCU", 200, 3));
    RunToTheEnd();
    const auto texts = BoxTexts();
    ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
    EXPECT_NE(texts[0].find("did not confirm"), std::string::npos);
    EXPECT_NE(status.Texts().back().find("did not confirm"), std::string::npos);
    EXPECT_LT(bar.GetPos(), bar.GetUpper());
}

// A block that is never answered ends the update: over USB after one send,
// over TCP after a reconnect and a second send, after which the device may
// hold the block twice.
TEST_P(FirmwareTest, ASilentStepFails) {
    device.SetFirmwareFault(HEXData, SimFirmwareFault::Silent, -1);
    StartUpdate(Tagged("WMCU", 200, 3));
    RunToTheEnd();
    ExpectFailed(Tcp() ? kTextUpdateInDoubt.en : kTextUpdateFailed.en);
    EXPECT_EQ(Sent(HEXData), Tcp() ? 2u : 1u);
}

// The apply step must be answered: a device that takes it silently has not
// said it is ready for the new firmware.
TEST_P(FirmwareTest, AnUnansweredApplyStepFails) {
    device.SetFirmwareFault(HEXApply, SimFirmwareFault::Silent, -1);
    StartUpdate(Tagged("WMCU", 200, 3));
    RunToTheEnd();
    ExpectFailed();
    EXPECT_EQ(Sent(HEXStart), 0u);
}

// The erase step may be refused three times over USB and still go through
// on its fourth send; a fourth refusal ends the update. Over TCP every step
// has two sends.
TEST_P(FirmwareTest, ARefusedEraseStepIsSentAgainWithinItsLimit) {
    device.SetFirmwareFault(IAP_DSP_REQUEST_INFO, SimFirmwareFault::Refuse, -1);
    StartUpdate(DspFile({}));
    RunToTheEnd();
    ExpectFailed();
    EXPECT_EQ(Sent(IAP_DSP_REQUEST_INFO), Tcp() ? 2u : 4u);
    EXPECT_EQ(Sent(IAP_DSP_DATA), 0u);
}

TEST_P(FirmwareTest, ARefusedBlockFails) {
    device.SetFirmwareFault(HEXData, SimFirmwareFault::Refuse, -1);
    StartUpdate(Tagged("WMCU", 200, 3));
    RunToTheEnd();
    ExpectFailed();
    EXPECT_EQ(Sent(HEXData), Tcp() ? 2u : 1u);
}

// The device muddles its answers and then refuses the end step: a block's
// answer comes twice, or another step's done and a status reply come ahead
// of the end's refusal. Neither counts for the end: the update fails.
TEST_P(FirmwareTest, NoAnswerButTheEndsOwnConfirmsTheUpdate) {
    const struct {
        const char* what;
        int step;
        SimFirmwareFault kind;
    } cases[] = {
        {"a block's answer doubled", HEXData, SimFirmwareFault::Duplicate},
        {"another step's done and a status reply first", HEXEnd, SimFirmwareFault::Stray},
    };
    for (const auto& c : cases) {
        ask.Clear();
        device.ClearFirmwareFaults();
        device.SetFirmwareFault(c.step, c.kind, 1);
        device.SetFirmwareFault(HEXEnd, SimFirmwareFault::Refuse, -1);
        StartUpdate(Tagged("WMCU", 200, 3));
        RunToTheEnd();
        SCOPED_TRACE(c.what);
        ExpectFailed();
        EXPECT_FALSE(device.FirmwareFinished());
        EXPECT_NE(status.Texts().back(), "Update successfully");
    }
}

// A block's answer lost after the device took it, or cut off by a dropped
// link: the block goes out once more after a reconnect and the update runs
// to its end. A controller block carries no offset, so the device may now
// hold it twice: the end is confirmed, but the update fails and says to run
// it again. A signal-processor block names its offset, so taking it twice
// does no harm, and the update succeeds with the file's image.
TEST_P(FirmwareTcpTest, ABlockSentAgainAfterItsAnswerWasLost) {
    const Bytes mcuFile = Tagged("WMCU", 964, 3);
    const Bytes dspFile = DspFile({});
    const struct {
        const char* what;
        int step;
        SimFirmwareFault kind;
        bool inDoubt;
    } cases[] = {
        {"a controller block's answer lost", HEXData, SimFirmwareFault::Lose, true},
        {"a controller block's answer cut by a dropped link", HEXData, SimFirmwareFault::Cut, true},
        {"a signal-processor block's answer lost", IAP_DSP_DATA, SimFirmwareFault::Lose, false},
        {"a signal-processor block's answer cut by a dropped link", IAP_DSP_DATA,
         SimFirmwareFault::Cut, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ask.Clear();
        device.ClearFirmwareFaults();
        device.SetFirmwareFault(c.step, c.kind, 1);
        const std::size_t before = Sent(c.step);
        const std::size_t mark = log.Total();
        const bool mcu = c.step == HEXData;
        StartUpdate(mcu ? mcuFile : dspFile);
        RunToTheEnd();
        EXPECT_EQ(Sent(c.step) - before, mcu ? 20u + 1 : 5958u + 1) << "one block twice";
        if (mcu) {  // a signal-processor update outruns the lines the log keeps
            const auto lines = log.Since(mark);
            EXPECT_EQ(std::ranges::count(lines, std::string("tcp event connect")), 2)
                << "one reconnect";
        }
        EXPECT_TRUE(device.FirmwareFinished()) << "the update ran to its end";
        const auto texts = BoxTexts();
        ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
        if (c.inDoubt) {
            EXPECT_EQ(texts[0].rfind("The firmware update failed\n", 0), 0u) << texts[0];
            EXPECT_NE(texts[0].find("Run the update again."), std::string::npos) << texts[0];
            EXPECT_EQ(status.Texts().back(), texts[0]);
            EXPECT_FALSE(DeviceHoldsMcuImageOf(mcuFile)) << "the block was taken twice";
        } else {
            EXPECT_EQ(texts[0], "Update successfully");
            const auto parsed = FirmwareFile::Parse(dspFile);
            const Bytes dsp = device.FirmwareDspImage();
            ASSERT_GE(dsp.size(), parsed->dspImage.size());
            EXPECT_TRUE(std::equal(parsed->dspImage.begin(), parsed->dspImage.end(), dsp.begin()));
        }
    }
}

// The link drops while the end step's answer is on its way (over USB the
// device goes): everything went out, and the device may well have finished,
// but it never said so.
TEST_P(FirmwareTest, ALinkDroppedBeforeTheEndIsConfirmedIsSentButNotConfirmed) {
    device.SetFirmwareFault(HEXEnd, SimFirmwareFault::Cut, 1);
    const Bytes file = Tagged("WMCU", 200, 3);
    StartUpdate(file);
    RunToTheEnd();
    const auto texts = BoxTexts();
    ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(texts);
    EXPECT_NE(texts[0].find("did not confirm"), std::string::npos);
    EXPECT_TRUE(device.FirmwareFinished());
    EXPECT_EQ(Sent(HEXEnd), 1u) << "the end step is not sent again";
    EXPECT_TRUE(DeviceHoldsMcuImageOf(file));
}

// A device that sends a frame answering nothing every tenth of a step's
// wait (200 ms against a block's 2 s, scaled here as the waits are): the
// strays are dropped, and the update ends as its answers say, within its
// steps' waits and sends, whether every step is answered or one never is.
TEST_P(FirmwareTest, StraysNeverKeepAStepOpen) {
    const struct {
        const char* what;
        int silentStep;  // 0: none
        const char* box;
    } cases[] = {
        {"every step answered", 0, "Update successfully"},
        {"the apply step unanswered", HEXApply, "The firmware update failed"},
        {"a block unanswered", HEXData, "The firmware update failed"},
        {"the end unanswered", HEXEnd, "did not confirm"},
    };
    device.SetFaults({.strayEvery = 20ms});
    const Bytes file = Tagged("WMCU", 200, 3);  // five blocks
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ask.Clear();
        device.ClearFirmwareFaults();
        if (c.silentStep != 0) {
            device.SetFirmwareFault(c.silentStep, SimFirmwareFault::Silent, -1);
        }
        const std::size_t strays = log.Count({"fault=stray-every"});
        const auto start = std::chrono::steady_clock::now();
        StartUpdate(file);
        RunToTheEnd(LongestUpdate(5) + 10s);
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_LE(took, LongestUpdate(5));
        const auto texts = BoxTexts();
        ASSERT_FALSE(texts.empty());
        EXPECT_NE(texts[0].find(c.box), std::string::npos) << texts[0];
        if (c.silentStep != 0) {  // a whole update may be over before the first
            EXPECT_GT(log.Count({"fault=stray-every"}), strays) << "strays came";
        }
    }
}

// The module becomes unreachable during an update (the network watch finds
// no adapter on its subnet): the update ends with the failure, after no
// more sends than the step has.
TEST_P(FirmwareTcpTest, AModuleNoLongerReachableEndsTheUpdate) {
    device.WatchLiveImage([this](const DeviceImage&) { net.SetReachable(0); });
    StartUpdate(Tagged("WMCU", 200, 3));
    RunToTheEnd(LongestUpdate(5));
    device.WatchLiveImage({});
    ExpectFailed();
    EXPECT_EQ(Sent(HEXApply), 1u);
    EXPECT_EQ(Sent(HEXStart), 0u) << "nothing goes out to a module that is gone";
}

// After a controller block went out again (its answer was lost), every way
// the update can then fail says, in the box and the status line, that the
// device may hold an incomplete image: the end refused, the block's sends
// run out, the module gone. In either language.
TEST_P(FirmwareTcpTest, AfterABlockWasSentAgainEveryFailureSaysTheImageMayBeIncomplete) {
    const struct {
        const char* what;
        int refuseStep;   // 0: none
        int losses;       // of the first block's answer
        bool moduleGoes;  // when the first block comes again
        int chinese;
    } cases[] = {
        {"the end refused", HEXEnd, 1, false, 0},
        {"the block's sends run out", 0, 2, false, 0},
        {"the module gone", 0, 1, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ask.Clear();
        g_bChinese = c.chinese;
        device.ClearFirmwareFaults();
        device.SetFirmwareFault(HEXData, SimFirmwareFault::Lose, c.losses);
        if (c.refuseStep != 0) {
            device.SetFirmwareFault(c.refuseStep, SimFirmwareFault::Refuse, -1);
        }
        int requests = 0;
        if (c.moduleGoes) {
            // Apply, start, the first block lost, the first block again.
            device.WatchLiveImage([this, &requests](const DeviceImage&) {
                if (++requests == 4) {
                    server.Unplug();
                }
            });
        }
        const std::size_t blocks = Sent(HEXData);
        StartUpdate(Tagged("WMCU", 964, 3));
        RunToTheEnd();
        device.WatchLiveImage({});
        server.Replug();
        const std::string expected(c.chinese ? kTextUpdateInDoubt.zh : kTextUpdateInDoubt.en);
        const auto texts = BoxTexts();
        EXPECT_NE(std::ranges::find(texts, expected), texts.end()) << ::testing::PrintToString(texts);
        ASSERT_FALSE(status.Texts().empty());
        EXPECT_EQ(status.Texts().back(), expected);
        EXPECT_FALSE(controller->IsLinked());
        EXPECT_GE(Sent(HEXData) - blocks, 2u) << "the first block went out again";
    }
    g_bChinese = 0;
}

// Each bad file is refused with its message before anything is sent.
TEST_P(FirmwareTest, BadFilesAreRefusedBeforeAnythingIsSent) {
    const std::size_t mark = log.Total();
    const Bytes cases[] = {
        Tagged("WMCU", 0, 1),       // only the tag
        Tagged("WMCU", 3, 1),       // a controller image too short for its start step
        Tagged("WDSP", 500, 1),     // short for a signal-processor file
        Tagged("ABCD", 300000, 1),  // long, but not a signal-processor file
    };
    for (const Bytes& bytes : cases) {
        ask.Clear();
        WriteFile(bytes);
        EXPECT_EQ(controller->UpdateLink().LoadFirmwareFile(), 0);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Update file error!"});
        EXPECT_EQ(g_strFirmwarePath, path) << "a refused file keeps its path";
    }
    ask.Clear();
    g_strFirmwarePath = path + ".missing";
    EXPECT_EQ(controller->UpdateLink().LoadFirmwareFile(), 0);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Update file error!"});
    EXPECT_TRUE(g_strFirmwarePath.empty()) << "a file that does not open is forgotten";
    EXPECT_EQ(log.Total(), mark);
    EXPECT_FALSE(controller->IsLinked());
}

// A named pipe or a folder chosen as the file is refused at once with the
// same box and forgotten, as a file that does not open. A read that waited
// on the pipe fails the test instead of hanging it: opening the pipe for
// writing and closing it again ends the wait.
TEST_P(FirmwareTest, APipeOrAFolderIsRefusedAtOnce) {
    const std::string pipe = path + ".fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& chosen : {pipe, ::testing::TempDir()}) {
        ask.Clear();
        g_strFirmwarePath = chosen;
        auto load = std::async(std::launch::async,
                               [this] { return controller->UpdateLink().LoadFirmwareFile(); });
        if (load.wait_for(30s) != std::future_status::ready) {
            ADD_FAILURE() << chosen << " was waited on";
            ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));
        }
        EXPECT_EQ(load.get(), 0);
        EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Update file error!"}) << chosen;
        EXPECT_TRUE(g_strFirmwarePath.empty()) << chosen;
    }
    ::unlink(pipe.c_str());
}

// With a second device of the kind plugged in, the update goes on with the
// device that restarted, never with the other one.
TEST_P(FirmwareUsbTest, TheRestartedDeviceIsTheOneThatGoesOn) {
    WireLog otherLog;
    SimDevice other{otherLog};
    SimHidBackend otherHid{other};
    TwoDeviceBus bus(hid, otherHid);
    controller = std::make_unique<CLinkController>(*model, bus, claims, net, TheLinkOptions(),
                                                   queue, Timings());
    const Bytes file = Tagged("WMCU", 500, 3);
    WriteFile(file);
    ASSERT_EQ(controller->UpdateLink().LoadFirmwareFile(), 1);
    bar.SetRange(0, controller->UpdateLink().UpdateSteps());
    ASSERT_EQ(controller->UpdateLink().OpenUsbForUpdate(hid.CurrentPath()), 1);
    RunToTheEnd();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Update successfully"});
    EXPECT_TRUE(device.FirmwareFinished());
    EXPECT_TRUE(other.FirmwareSteps().empty());
}

// A device back on the bus under its new path before its answer to the
// apply step has been read, as on a busy machine, is still the one the
// update goes on with.
TEST_P(FirmwareUsbTest, ADeviceBackBeforeItsAnswerIsReadGoesOn) {
    hid.SetRestartDelay(0ms);
    StartUpdate(Tagged("WMCU", 200, 3));
    RunToTheEnd();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Update successfully"});
    EXPECT_TRUE(device.FirmwareFinished());
    EXPECT_EQ(Sent(HEXApply), 1u);
}

// Over USB the device leaves the bus after the apply step; one that does
// not come back within the reopen limit ends the update.
TEST_P(FirmwareUsbTest, ADeviceThatStaysAwayAfterTheApplyStepFails) {
    hid.SetRestartDelay(60s);
    StartUpdate(Tagged("WMCU", 200, 3));
    RunToTheEnd();
    ExpectFailed();
    EXPECT_EQ(Sent(HEXApply), 1u);
    EXPECT_EQ(Sent(HEXStart), 0u);
}

}  // namespace
