// The link controller against the simulated device over loopback TCP and
// the in-process HID bus: the test thread plays the GUI thread, taking the
// posted messages and handing them to the controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "device/LinkController.h"
#include "device/LinkMessages.h"
#include "device/ReplyMessages.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "link_fixture.h"
#include "link_view_fixture.h"
#include "model/ModelGlobals.h"
#include "platform/core/ScriptedAsk.h"
#include "tests/support/simlink/MultiPathBus.h"
#include "tests/support/simlink/PtyDevice.h"
#include "wire/FirmwareSteps.h"

namespace {

// "class=A1 slot=3 type=9 index=0 ": how the wire log shows a frame.
std::string Frame(int cls, int slot, int type, int index) {
    char text[64];
    std::snprintf(text, sizeof text, "class=%02X slot=%d type=%d index=%d ", cls, slot, type,
                  index);
    return text;
}
// The frames of a preset's records in transfer order.
void AddRecords(std::vector<std::string>& out, int cls, int slot) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(Frame(cls, slot, kDataTypeMusic, i));
    }
    for (int j = 0; j < 12; ++j) {
        out.push_back(Frame(cls, slot, kDataTypeOutput, j));
    }
}

// The part of an image the record transfers carry: the four music inputs
// and the twelve outputs, which lie back to back.
constexpr std::size_t kRecordsBegin = MusicRecord::kOffset;
bool SameRecords(const DeviceImage& a, const DeviceImage& b) {
    return std::equal(a.begin() + kRecordsBegin, a.end(), b.begin() + kRecordsBegin);
}
bool SameName(const DeviceImage& a, const DeviceImage& b) {
    return std::equal(a.begin(), a.begin() + PresetName::kSize, b.begin());
}

// A preset unlike the factory one in its levels and mixes, different for
// each seed, with the given name.
DeviceImage Varied(DeviceImage image, int seed, std::string_view name) {
    for (int i = 0; i < 4; ++i) {
        SetWord(MusicRecordOf(image, i), MusicRecord::kGain,
                static_cast<std::uint16_t>(400 + seed + i));
    }
    for (int j = 0; j < 12; ++j) {
        const auto rec = OutRecordOf(image, j);
        SetWord(rec, OutRecord::kGain, static_cast<std::uint16_t>(300 + seed * 10 + j));
        for (int k = 0; k < 16; ++k) {
            rec[OutRecord::kMix + k] = static_cast<std::uint8_t>((seed * 7 + j + k) % 101);
        }
    }
    const auto field = PresetNameOf(image);
    std::fill(field.begin(), field.end(), 0);
    std::copy(name.begin(), name.end(), field.begin());
    return image;
}

class ControllerTest : public SimTest {
protected:
    static LinkTimings Timings() { return QuickWatchTimings(); }

    void SetUp() override {
        ASSERT_TRUE(Start());
        g_pTransferProgress = &bar;
        controller = std::make_unique<CLinkController>(*model, multi, claims, net, TheLinkOptions(),
                                                       queue, Timings());
        controller->SetView(&view);
        controller->SetTransferWindow(&window);
    }
    void TearDown() override {
        controller.reset();
        TheLinkOptions().serialPort.clear();
        g_pTransferProgress = nullptr;
        ResetLinkGlobals();
    }

    // Hands every posted message to the controller until done holds.
    bool Pump(const std::function<bool()>& done, std::chrono::milliseconds limit = kNever) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (;;) {
            while (const auto m = queue.Take()) {
                handled.push_back(m->msg);
                controller->HandleLinkMessage(m->msg, m->wParam, m->lParam);
            }
            if (done()) {
                return true;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                return false;
            }
            std::this_thread::sleep_for(1ms);
        }
    }
    std::size_t Handled(std::uint32_t msg) const {
        return static_cast<std::size_t>(std::ranges::count(handled, msg));
    }
    bool Synced() const {
        return Handled(WM_DEVICE_PRESET_READ) > 0 && g_bDeviceSynced && !g_bTransferBusy;
    }
    // The frames the program sent since mark, status polls left out.
    std::vector<std::string> SentSince(std::size_t mark) const {
        const std::string in = std::string(tcp ? "tcp" : "hid") + " in ";
        const std::string poll = Frame(kClassRequest, 0, kDataTypeSystem, kSysStatus);
        std::vector<std::string> out;
        for (const std::string& line : log.Since(mark)) {
            if (line.rfind(in, 0) == 0 && line.find(poll) == std::string::npos) {
                out.push_back(line);
            }
        }
        return out;
    }
    // Pumps until at least expected.size() frames went out since mark, then
    // compares them one by one.
    void ExpectSent(std::size_t mark, const std::vector<std::string>& expected) {
        ASSERT_TRUE(Pump([&] { return SentSince(mark).size() >= expected.size(); }));
        const auto sent = SentSince(mark);
        for (std::size_t k = 0; k < expected.size(); ++k) {
            EXPECT_NE(sent[k].find(expected[k]), std::string::npos)
                << k << ": " << sent[k] << " (expected " << expected[k] << ")";
        }
    }
    // A transfer: exactly the expected frames went out, and it is done.
    void ExpectTransfer(std::size_t mark, const std::vector<std::string>& expected,
                        const std::function<bool()>& done) {
        ExpectSent(mark, expected);
        ASSERT_TRUE(Pump(done));
        EXPECT_EQ(SentSince(mark).size(), expected.size());
    }

    // The start-up connect: USB, or, with the device off the bus, the
    // network module once the watch finds it. Done once the device's
    // preset is in the model and the live name, which trails the preset
    // read, went back.
    void Connect() {
        if (tcp) {
            hid.Unplug();
        }
        const std::size_t mark = log.Total();
        const std::string nameWrite = Frame(kClassWrite, 0, kDataTypeSystem, kSysPresetName);
        controller->OnConnectUsbMessage();
        ASSERT_TRUE(Pump([&] {
            return Synced() && std::ranges::any_of(SentSince(mark), [&](const std::string& line) {
                       return line.find(nameWrite) != std::string::npos;
                   });
        }));
        ASSERT_EQ(g_nLinkState, tcp ? kLinkNet : kLinkUsb);
    }

    bool tcp = false;
    ScriptedAsk ask;
    MultiPathBus multi{hid};
    MessageQueue queue;
    std::unique_ptr<CKTV_Data> model = StartUpModel();
    CNet_Socket net{probe, Timings()};
    RecordingView view;
    RecordingWindow window;
    AtomicProgress bar;
    std::vector<std::uint32_t> handled;
    std::unique_ptr<CLinkController> controller;
};

class ControllerLinkTest : public ControllerTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        tcp = GetParam();
        ControllerTest::SetUp();
    }
};

TEST_P(ControllerLinkTest, ConnectingReadsTheDeviceIntoTheModel) {
    device.SetImage(0, Varied(device.Image(0), 3, "Hall 7"));
    for (int slot = 1; slot <= 6; ++slot) {
        device.SetImage(slot, Varied(device.Image(slot), slot, "Preset " + std::to_string(slot)));
    }
    const std::uint8_t input[] = {2, 0, 40, 41, 42, 43, 44, 45};
    const std::uint8_t assign[] = {1, 7, 3, 9, 0, 0, 0, 0};
    device.SetSystemData(kSysInput, input);
    device.SetSystemData(kSysAssignLow, assign);

    const std::size_t mark = log.Total();
    Connect();
    std::vector<std::string> expected = {Frame(kClassRequest, 0, kDataTypeSystem, kSysHandshake),
                                         Frame(kClassRequest, 0, kDataTypeSystem, kSysVersion),
                                         Frame(kClassRequest, 0, kDataTypeSystem, kSysDeviceInfo)};
    for (int slot = 1; slot <= 6; ++slot) {
        expected.push_back(Frame(kClassRequest, slot, kDataTypeSystem, kSysPresetName));
    }
    for (const int index : {kSysPresetName, kSysCurPreset, kSysInput, kSysMaster, kSysAssignLow,
                            kSysAssignHigh, kSysOption}) {
        expected.push_back(Frame(kClassRequest, 0, kDataTypeSystem, index));
    }
    AddRecords(expected, kClassRequest, 0);
    // The live name goes back once, after the device's own has arrived.
    expected.push_back(Frame(kClassWrite, 0, kDataTypeSystem, kSysPresetName));
    // Then nothing but status polls, however long it runs.
    ExpectTransfer(mark, expected, [&] {
        Pump([] { return false; }, 50ms);
        return true;
    });

    {
        std::lock_guard lock(g_ModelMutex);
        EXPECT_TRUE(SameRecords(g_LiveImage, device.Image(0)));
        EXPECT_TRUE(SameName(g_LiveImage, device.Image(0)));
        EXPECT_TRUE(std::equal(std::begin(input), std::end(input), g_InputBlock.begin()));
        for (int slot = 1; slot <= 6; ++slot) {
            EXPECT_TRUE(SameName(g_StoredImage[slot - 1], device.Image(slot))) << slot;
        }
    }
    EXPECT_EQ(model->GetOutData(5)->GetGain(), 300 + 30 + 5);
    EXPECT_EQ(g_nCurInputSource, 2);
    EXPECT_EQ(g_OutSpkPos[1], 7);
    DeviceImage deviceLive = device.Image(0);
    EXPECT_EQ(CharsToString(PresetNameOf(deviceLive)), "Hall 7")
        << "the device keeps its live preset's name";
    EXPECT_EQ(Handled(WM_TRANSFER_DONE), 1u);
    EXPECT_EQ(view.connectButton.back(), 1);
    EXPECT_EQ(window.calls.front(), "show 0");
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST_P(ControllerLinkTest, BulkTransfersMoveThePresetsBothWays) {
    device.SetImage(2, Varied(device.Image(2), 2, "Recall me"));
    Connect();
    CSendHub& hub = controller->SendHub();
    auto transferDone = [&](std::size_t n) {
        return [&, n] { return Handled(WM_TRANSFER_DONE) == n; };
    };

    // One preset written from the live settings into slot 3.
    {
        std::lock_guard lock(g_ModelMutex);
        g_StoredImage[2] = Varied(g_StoredImage[2], 0, "Gig");
    }
    std::size_t mark = log.Total();
    hub.WritePresetToDevice(3, 0);
    std::vector<std::string> expected = {Frame(kClassWrite, 0, kDataTypeSystem, kSysMaster),
                                         Frame(kClassWrite, 3, kDataTypeSystem, kSysPresetName)};
    AddRecords(expected, kClassWrite, 3);
    expected.push_back(Frame(kClassWrite, 0, kDataTypeSystem, kSysMaster));
    ASSERT_EQ(expected.size(), 19u);
    ExpectTransfer(mark, expected, transferDone(2));
    {
        std::lock_guard lock(g_ModelMutex);
        EXPECT_TRUE(SameRecords(device.Image(3), g_LiveImage));
        EXPECT_TRUE(SameName(device.Image(3), g_StoredImage[2]));
    }

    // Slot 2 recalled into the live settings.
    mark = log.Total();
    hub.ReadPresetFromDevice(2, 0);
    expected = {Frame(kClassWrite, 0, kDataTypeSystem, kSysMaster)};
    AddRecords(expected, kClassRequest, 2);
    expected.push_back(Frame(kClassWrite, 0, kDataTypeSystem, kSysPresetName));
    expected.push_back(Frame(kClassWrite, 0, kDataTypeSystem, kSysMaster));
    ASSERT_EQ(expected.size(), 19u);
    ExpectTransfer(mark, expected,
                   [&] { return Handled(WM_DEVICE_PRESET_READ) == 2 && transferDone(3)(); });
    {
        std::lock_guard lock(g_ModelMutex);
        EXPECT_TRUE(SameRecords(g_LiveImage, device.Image(2)));
    }
    EXPECT_EQ(model->GetOutData(0)->GetGain(), 320);
    EXPECT_EQ(g_nCurPreset, 2);

    // All presets written, as after reading an all-presets file.
    {
        std::lock_guard lock(g_ModelMutex);
        for (int slot = 1; slot <= 6; ++slot) {
            g_StoredImage[slot - 1] =
                Varied(g_StoredImage[slot - 1], 10 + slot, "File " + std::to_string(slot));
        }
    }
    mark = log.Total();
    hub.WriteAllPresetsToDevice();
    expected = {Frame(kClassWrite, 0, kDataTypeSystem, kSysMaster),
                Frame(kClassWrite, 0, kDataTypeSystem, kSysAssignLow),
                Frame(kClassWrite, 0, kDataTypeSystem, kSysAssignHigh)};
    AddRecords(expected, kClassWrite, 0);
    for (int slot = 1; slot <= 6; ++slot) {
        expected.push_back(Frame(kClassWrite, slot, kDataTypeSystem, kSysPresetName));
        AddRecords(expected, kClassWrite, slot);
    }
    expected.push_back(Frame(kClassWrite, 0, kDataTypeSystem, kSysInput));
    expected.push_back(Frame(kClassWrite, 0, kDataTypeSystem, kSysMaster));
    ASSERT_EQ(expected.size(), 123u);
    ExpectTransfer(mark, expected, transferDone(4));
    {
        std::lock_guard lock(g_ModelMutex);
        EXPECT_TRUE(SameRecords(device.Image(0), g_LiveImage));
        for (int slot = 1; slot <= 6; ++slot) {
            EXPECT_TRUE(SameRecords(device.Image(slot), g_StoredImage[slot - 1])) << slot;
            EXPECT_TRUE(SameName(device.Image(slot), g_StoredImage[slot - 1])) << slot;
        }
    }

    // All presets read back, after the device's changed.
    for (int slot = 1; slot <= 6; ++slot) {
        device.SetImage(slot, Varied(device.Image(slot), 20 + slot, "Device"));
    }
    mark = log.Total();
    hub.ReadAllPresetsFromDevice();
    expected.clear();
    for (int slot = 1; slot <= 6; ++slot) {
        AddRecords(expected, kClassRequest, slot);
    }
    ASSERT_EQ(expected.size(), 96u);
    ExpectTransfer(mark, expected, [&] { return view.saves == 1 && transferDone(5)(); });
    {
        std::lock_guard lock(g_ModelMutex);
        for (int slot = 1; slot <= 6; ++slot) {
            EXPECT_TRUE(SameRecords(g_StoredImage[slot - 1], device.Image(slot))) << slot;
        }
    }
    EXPECT_EQ(g_bTransferBusy, 0);
    EXPECT_EQ(bar.GetPos(), bar.GetUpper());
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST_P(ControllerLinkTest, UnpluggingClosesTheLinkWithItsMessage) {
    Connect();
    probe.onSubnet = false;  // the module is gone too
    if (tcp) {
        server.Unplug();
    } else {
        hid.Unplug();
    }
    ASSERT_TRUE(Pump([&] { return !controller->IsLinked(); }));
    Pump([] { return false; }, 100ms);  // the removal and the loss both arrive
    EXPECT_EQ(g_nLinkState, kLinkNone);
    EXPECT_EQ(g_bDeviceSynced, 0);
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.LastText(), "Connection failure!");
    EXPECT_EQ(ask.Boxes().front().code, 2000);
    EXPECT_EQ(view.connectButton.back(), 0);
}

TEST_P(ControllerLinkTest, AnEmptyDataReplyAsksForNewFirmware) {
    Connect();
    device.SetEmptyData(true);
    ASSERT_TRUE(Pump([&] { return !controller->IsLinked(); }));
    EXPECT_EQ(g_nLinkState, kLinkNone);
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.LastText(), "Please Update the Firmware!");
    EXPECT_EQ(ask.Boxes().front().code, 2001);
}

// A transfer the link drops never ends as done: no transfer-done, the window
// hidden by the close, the connection failure said.
TEST_P(ControllerLinkTest, ATransferTheLinkDropsNeverEndsAsDone) {
    Connect();
    const std::size_t mark = log.Total();
    controller->SendHub().WriteAllPresetsToDevice();
    ASSERT_TRUE(Pump([&] { return SentSince(mark).size() >= 20; }));
    device.SetSilent(true);
    probe.onSubnet = false;
    ASSERT_TRUE(Pump([&] { return !controller->IsLinked(); }));
    EXPECT_LT(SentSince(mark).size(), 123u);
    EXPECT_EQ(Handled(WM_TRANSFER_DONE), 1u) << "only the connect's own read";
    EXPECT_EQ(g_bTransferBusy, 0);
    EXPECT_EQ(window.calls.back(), "hide");
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.LastText(), "Connection failure!");
}

// Sends asked for while no device was linked are not made on the next
// link: nothing is written before the device's own state has been read,
// however long the GUI takes to ask for it, and the device keeps its option
// block and its live preset's name.
TEST_P(ControllerLinkTest, NothingAskedForOfflineIsWrittenOnTheNextLink) {
    device.SetImage(0, Varied(device.Image(0), 3, "Hall 7"));
    const std::uint8_t deviceOptions[] = {1, 2, 3, 4, 2, 6, 7, 1};
    device.SetSystemData(kSysOption, deviceOptions);
    {
        std::lock_guard lock(g_ModelMutex);
        g_OptionBlock = {9, 9, 9, 9, 0xFF, 9, 9, 9};
    }
    g_bSendSystem8 = 1;
    g_bSendPresetName = 1;
    g_nFlags[kFlagMasterRequest] = 1;
    g_nFlags[kFlagInputRequest] = 1;
    g_bPresetModified = 1;

    // The start-up connect, with the GUI slow to take the version reply: the
    // worker, its queue empty, goes on polling meanwhile.
    if (tcp) {
        hid.Unplug();
    }
    const std::size_t mark = log.Total();
    controller->OnConnectUsbMessage();
    std::optional<Message> version;
    ASSERT_TRUE(Eventually([&] {
        while (auto m = queue.Take()) {
            if (m->msg == WM_DEVICE_VERSION) {
                version = m;
                return true;
            }
            handled.push_back(m->msg);
            controller->HandleLinkMessage(m->msg, m->wParam, m->lParam);
        }
        return false;
    }));
    const std::string in = tcp ? "tcp in " : "hid in ";
    const std::string statusPoll = Frame(kClassRequest, 0, kDataTypeSystem, kSysStatus);
    ASSERT_TRUE(Eventually([&] {
        return std::ranges::count_if(log.Since(mark), [&](const std::string& line) {
                   return line.rfind(in, 0) == 0 && line.find(statusPoll) != std::string::npos;
               }) >= 2;
    }));
    handled.push_back(version->msg);
    controller->HandleLinkMessage(version->msg, version->wParam, version->lParam);
    const std::string nameWrite = Frame(kClassWrite, 0, kDataTypeSystem, kSysPresetName);
    ASSERT_TRUE(Pump([&] {
        return Synced() && std::ranges::any_of(SentSince(mark), [&](const std::string& line) {
                   return line.find(nameWrite) != std::string::npos;
               });
    }));
    Pump([] { return false; }, 50ms);
    const std::vector<std::string> sent = SentSince(mark);
    ASSERT_FALSE(sent.empty());
    for (std::size_t k = 0; k + 1 < sent.size(); ++k) {
        EXPECT_NE(sent[k].find("class=A2 "), std::string::npos) << k << ": " << sent[k];
    }
    EXPECT_NE(sent.back().find(nameWrite), std::string::npos)
        << "the live name goes back once, after the device's own has arrived";
    EXPECT_EQ(device.SystemData(kSysOption),
              std::vector<std::uint8_t>(std::begin(deviceOptions), std::end(deviceOptions)));
    DeviceImage deviceLive = device.Image(0);
    EXPECT_EQ(CharsToString(PresetNameOf(deviceLive)), "Hall 7");
}

INSTANTIATE_TEST_SUITE_P(Links, ControllerLinkTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Tcp" : "Hid"; });

// A foreign label closes silently, another major version with the message
// naming the versions that fit; the last two characters do not count.
TEST_F(ControllerTest, TheVersionLabelDecides) {
    probe.onSubnet = false;
    struct Case {
        const char* label;
        const char* box;  // nullptr: none
        bool accepted;
    };
    for (const Case& c : {
             Case{"XOVO-DI2.00", nullptr, false},
             Case{"DOVO-DI3.00",
                  " If software version is lower than the device version, only the software at "
                  "version, PPQB-MV3.01 to PPQB-MV3.99, can be connected with this device.",
                  false},
             Case{"DOVO-DI1.00",
                  " If device version is lower than the software version, only the device at "
                  "version, MPQB-MV2.01 to MPQB-MV2.99, can be connected with this software.",
                  false},
             Case{"DOVO-DI2.57", nullptr, true},
         }) {
        ask.Clear();
        device.SetVersionLabel(c.label);
        const std::size_t versions = Handled(WM_DEVICE_VERSION);
        const std::size_t mark = log.Total();
        controller->OnConnectUsbCommand();
        ASSERT_TRUE(Pump([&] {
            return Handled(WM_DEVICE_VERSION) > versions &&
                   (c.accepted ? Synced() : !controller->IsLinked());
        })) << c.label;
        if (c.box) {
            ASSERT_EQ(ask.Boxes().size(), 1u) << c.label;
            EXPECT_EQ(ask.LastText(), c.box);
            EXPECT_EQ(ask.Boxes().front().code, -5);
        } else {
            EXPECT_TRUE(ask.Boxes().empty()) << c.label;
        }
        if (!c.accepted) {
            std::lock_guard lock(g_ModelMutex);
            EXPECT_TRUE(std::ranges::all_of(g_VersionBlock, [](auto b) { return b == ' '; }));
            EXPECT_EQ(SentSince(mark).size(), 2u) << "no state read: " << c.label;
        }
    }
    EXPECT_EQ(g_nLinkState, kLinkUsb);
}

TEST_F(ControllerTest, TheConnectButtonOffersWhatIsThere) {
    const auto linkedOver = [&](int state) {
        return Pump([&] { return controller->IsLinked() && g_nLinkState == state && Synced(); });
    };
    const auto disconnect = [&] {
        controller->OnConnectButton();
        ASSERT_FALSE(controller->IsLinked());
        controller->OnStopPingWatch();
    };

    // Two devices and the module: every one offered; the second chosen.
    multi.paths = 2;
    net.SetReachable(1);
    controller->OnConnectButton();
    ASSERT_EQ(view.menu.size(), 3u);
    EXPECT_EQ(view.menu[0].id, kCmdDeviceFirst);
    EXPECT_EQ(view.menu[1].text, "USB2");
    EXPECT_EQ(view.menu[2].id, kCmdConnectNet);
    EXPECT_EQ(view.menu[2].text, "127.0.0.1");
    EXPECT_FALSE(controller->IsLinked());
    controller->OnDeviceMenu(view.menu[1].id);
    ASSERT_TRUE(linkedOver(kLinkUsb));
    ASSERT_FALSE(multi.Opened().empty());
    EXPECT_EQ(multi.Opened().back(), "usb2");
    disconnect();

    // One device and the module: the static menu.
    multi.paths = 1;
    view.menu.clear();
    net.SetReachable(1);
    controller->OnConnectButton();
    ASSERT_EQ(view.menu.size(), 2u);
    EXPECT_EQ(view.menu[0].id, kCmdConnectUsb);
    EXPECT_EQ(view.menu[1].text, "WIFI");

    // One device alone connects at once.
    view.menu.clear();
    net.SetReachable(0);
    controller->OnConnectButton();
    EXPECT_TRUE(view.menu.empty());
    ASSERT_TRUE(linkedOver(kLinkUsb));
    disconnect();

    // Nothing there.
    hid.Unplug();
    net.SetReachable(0);
    controller->OnConnectButton();
    EXPECT_EQ(ask.LastText(), "No connection can be opened");
    EXPECT_FALSE(controller->IsLinked());

    // Only the module.
    net.SetReachable(1);
    controller->OnConnectButton();
    ASSERT_TRUE(linkedOver(kLinkNet));
}

TEST_F(ControllerTest, APluggedInDeviceConnects) {
    probe.onSubnet = false;
    hid.Unplug();
    controller->OnConnectUsbMessage();
    Pump([] { return false; }, 50ms);
    EXPECT_FALSE(controller->IsLinked());
    EXPECT_TRUE(ask.Boxes().empty()) << "start-up without a device says nothing";
    hid.Replug();
    ASSERT_TRUE(Pump([&] { return Synced(); }));
    EXPECT_EQ(g_nLinkState, kLinkUsb);
}

// The relink after a device-mode switch runs the whole opening again.
TEST_F(ControllerTest, ARelinkRunsTheWholeOpeningAgain) {
    probe.onSubnet = false;
    Connect();
    const std::size_t mark = log.Total();
    controller->RelinkDevice(kLinkUsb);
    ASSERT_TRUE(Pump([&] { return Handled(WM_DEVICE_PRESET_READ) == 2 && Synced(); }));
    ExpectSent(mark, {Frame(kClassRequest, 0, kDataTypeSystem, kSysHandshake),
                      Frame(kClassRequest, 0, kDataTypeSystem, kSysVersion),
                      Frame(kClassRequest, 0, kDataTypeSystem, kSysDeviceInfo)});
    EXPECT_TRUE(ask.Boxes().empty());
}

// The update dialog's link: firmware mode, the device's expected absence
// during the apply step, no automatic connect while the dialog probes, and a
// lost or cancelled update told once.
TEST_F(ControllerTest, AnUpdateLinkKeepsToTheUpdate) {
    probe.onSubnet = false;
    const std::string path(SimHidBackend::kPath);
    ASSERT_EQ(controller->UpdateLink().OpenUsbForUpdate(path), 1);
    EXPECT_EQ(g_nFlags[kFlagFirmwareMode], 1);
    EXPECT_TRUE(controller->IsLinked());
    controller->SendHub().SendCommand(kSysOption, 0);
    EXPECT_EQ(controller->PendingPackets(), 0) << "nothing joins the firmware stream";

    g_nFirmwareStep = HEXApply;
    controller->OnDeviceChange(false, path);
    EXPECT_TRUE(controller->IsLinked()) << "the device restarts during the apply step";
    EXPECT_EQ(g_bLinkRunning, 0);
    g_nFirmwareStep = 0;

    queue.PostMessage(WM_LINK_LOST, 0, kLostSilence);
    ASSERT_TRUE(Pump([&] { return !controller->IsLinked(); }));
    ASSERT_EQ(ask.Boxes().size(), 2u);
    EXPECT_EQ(ask.Boxes()[0].text, "The firmware update failed");
    EXPECT_EQ(ask.Boxes()[1].text, "Connection failure!");
    EXPECT_EQ(g_nFlags[kFlagFirmwareMode], 0);

    g_nFlags[kFlagUpdateProbe] = 1;
    controller->OnDeviceChange(true, path);
    EXPECT_FALSE(controller->IsLinked()) << "the update dialog probes the link itself";
    g_nFlags[kFlagUpdateProbe] = 0;

    ask.Clear();
    ASSERT_EQ(controller->UpdateLink().OpenUsbForUpdate(path), 1);
    controller->UpdateLink().CancelUpdateLink();
    EXPECT_FALSE(controller->IsLinked());
    EXPECT_EQ(g_nFlags[kFlagFirmwareMode], 0);
    EXPECT_EQ(ask.LastText(), "The firmware update failed!");

    // A failed connect from the "USB" item leaves the network to choose.
    hid.Unplug();
    controller->OnConnectUsbCommand();
    EXPECT_EQ(g_nLinkState, kLinkNone);
    EXPECT_EQ(ask.LastText(), "Connection failure!");
}

// An update that ended leaves its last step behind (the apply step of one
// that failed there, the end step of one that ran through): a device pulled
// out of a command link afterwards still closes the link and says so.
TEST_F(ControllerTest, AStepLeftByAnEndedUpdateDoesNotHoldALaterLink) {
    probe.onSubnet = false;
    for (const int step : {HEXApply, HEXEnd}) {
        SCOPED_TRACE(step);
        ask.Clear();
        Connect();
        g_nFirmwareStep = step;
        controller->OnDeviceChange(false, hid.CurrentPath());
        EXPECT_FALSE(controller->IsLinked());
        EXPECT_EQ(ask.LastText(), "Connection failure!");
        g_nFirmwareStep = 0;
    }
}

// A device the user may not open: the start-up connect says why instead of
// staying silent, since nothing else would tell.
TEST_F(ControllerTest, AStartUpConnectWithoutPermissionSaysSo) {
    hid.DenyPermission(true);
    controller->OnConnectUsbMessage();
    EXPECT_FALSE(controller->IsLinked());
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_NE(ask.LastText().find("no permission"), std::string::npos);

    ask.Clear();
    hid.DenyPermission(false);
    hid.Unplug();
    controller->OnConnectUsbMessage();
    EXPECT_TRUE(ask.Boxes().empty()) << "no device at start-up is no news";
}

// A serial port named on the command line is the link: it opens at start-up
// with the usual opening, the connect button closes and reopens it, and a
// silent device loses it.
TEST_F(ControllerTest, ASerialPortNamedAtStartUpIsTheLink) {
    PtyDevice pty(device);
    ASSERT_TRUE(pty.IsOpen());
    TheLinkOptions().serialPort = pty.SlavePath();
    controller->OnConnectUsbMessage();
    ASSERT_TRUE(Pump([&] { return Synced(); }));
    EXPECT_EQ(g_nLinkState, kLinkSerial);
    EXPECT_FALSE(net.IsWatching()) << "no network watch beside the serial link";
    EXPECT_EQ(log.Count({"hid in "}), 0u);

    controller->OnConnectButton();
    EXPECT_FALSE(controller->IsLinked());
    EXPECT_EQ(g_nLinkState, kLinkNone);
    controller->OnConnectButton();
    ASSERT_TRUE(Pump([&] { return Synced(); }));
    EXPECT_EQ(g_nLinkState, kLinkSerial);

    device.SetSilent(true);
    ASSERT_TRUE(Pump([&] { return !controller->IsLinked(); }));
    EXPECT_EQ(g_nLinkState, kLinkNone);
    EXPECT_EQ(ask.LastText(), "Connection failure!");
    EXPECT_TRUE(ask.Boxes().size() >= 1u);
}

// A device still answering a packet when the connect button closes the port
// sends that answer to the reopened port, just ahead of the handshake
// answer: it answers nothing, and the link comes into step as usual.
TEST_F(ControllerTest, AnAnswerLeftFromTheClosedPortAnswersNothing) {
    PtyDevice pty(device);
    ASSERT_TRUE(pty.IsOpen());
    TheLinkOptions().serialPort = pty.SlavePath();
    controller->OnConnectUsbMessage();
    ASSERT_TRUE(Pump([&] { return Synced(); }));

    pty.HoldNextReply(kClassDone);
    controller->SendHub().SendCommand(kSysMaster, 0);
    ASSERT_TRUE(Pump([&] { return pty.HoldsReply(); }));
    controller->OnConnectButton();
    ASSERT_FALSE(controller->IsLinked());
    controller->OnConnectButton();
    ASSERT_TRUE(Pump([&] {
        return Handled(WM_LINK_LOST) > 0 || (Handled(WM_DEVICE_PRESET_READ) == 2 && Synced());
    }));
    EXPECT_EQ(Handled(WM_LINK_LOST), 0u);
    EXPECT_TRUE(ask.Boxes().empty());
    EXPECT_FALSE(pty.HoldsReply()) << "the late answer went out";
    EXPECT_EQ(g_nLinkState, kLinkSerial);
}

}  // namespace
