// The firmware update dialog as the user drives it, with the real link
// controller against the simulated device: USB devices on the in-process
// bus, the Wi-Fi module on loopback TCP.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <functional>

#include "app/FolderSettings.h"
#include "app/UpgradeDlg.h"
#include "controls/ButtonRadio.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/SxGroupBox.h"
#include "controls/TransparentStatic.h"
#include "device/FirmwareUpdate.h"
#include "device/LinkController.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ModalDialog.h"
#include "tests/device/link_fixture.h"
#include "tests/support/simlink/MultiPathBus.h"

namespace {

// Every WaitFor in this file gives up after 10 seconds, so a condition that never comes true fails
// its assertion instead of hanging the run.
constexpr int kPatienceMs = 10000;
// The text a finished update shows both in its message box and on the status line; ExpectUpdated
// and SlowAsk wait for it.
const std::string kDone = "Update successfully";

// Keeps Qt's event loop turning through QTest::qWaitFor until condition holds or kPatienceMs runs
// out, and returns false on timeout, so the dialog's and controller's timers and events go on
// running while a test waits.
bool WaitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kPatienceMs);
}

// Each test gets a fresh model, link controller and shown dialog over the simulated device; the
// members at the bottom are declared in the order they depend on one another.
class UpgradeDlgTest : public SimTest {
protected:
    // Short waits and pauses, so an update of a small file takes a moment.
    static LinkTimings Timings() {
        // Starts from the quick timings and shortens the update's own waits: a scale of 0.25
        // quarters the firmware waits, and reopening retries every 10 ms for up to 2 s, about 200
        // tries.
        LinkTimings t = QuickLinkTimings();
        t.firmwareWaitScale = 0.25;
        t.usbSyncTime = 30ms;
        t.netSyncTime = 30ms;
        t.applyRestartPause = 20ms;
        t.reopenLimit = 2s;
        t.reopenRetry = 10ms;
        return t;
    }

    // A fatal failure of Start() ends SetUp, and gtest then skips the test body; the controller is
    // made only after it, and the dialog last, since it takes the controller's update link and the
    // loaded folder settings.
    void SetUp() override {
        // Clears a firmware path a previous test may have left, so the dialog's path edit starts
        // from this test's state.
        g_strFirmwarePath.clear();
        model = StartUpModel();
        ASSERT_TRUE(Start());
        hid.SetRestartDelay(30ms);
        // The controller sees USB through bus, so the number of paths a test sets in bus.paths is
        // what it finds.
        controller = std::make_unique<CLinkController>(*model, bus, claims, net, TheLinkOptions(),
                                                       host, Timings());
        // The main view's receiver hands the link's messages to the controller.
        for (const std::uint32_t msg : CLinkController::LinkMessages()) {
            // msg is captured by value, so each registered handler forwards its own message id to
            // the controller.
            host.OnMessage(msg, [this, msg](std::intptr_t wParam, std::intptr_t lParam) {
                controller->HandleLinkMessage(msg, wParam, lParam);
            });
        }
        // Start-up has made the firmware settings' key.
        folders.LoadDspMcuSettings();
        dialog = MakeDialog();
    }
    void TearDown() override {
        controller->Shutdown();  // no worker touches the dialog's bar any more
        // The dialog goes before the controller whose update link it was given; the global link
        // state and the firmware path are then reset so the next test starts with no link.
        dialog.reset();
        controller.reset();
        ResetLinkGlobals();
        g_strFirmwarePath.clear();
    }

    std::unique_ptr<CUpgradeDlg> MakeDialog() {
        auto made = std::make_unique<CUpgradeDlg>(controller->UpdateLink(), folders, nullptr, 5ms);
        // Shown at once, since tests check its visibility, focus and child widgets and click its
        // buttons.
        made->show();
        return made;
    }

    // A firmware file: tag, then n image bytes (kept in image).
    std::string WriteFirmware(std::string_view tag, std::size_t n) {
        // The file holds the tag's bytes followed by the image; image byte i is (i*37+11) mod 256,
        // e.g. 11, 48, 85 for i = 0, 1, 2, and i = 7 gives 270, stored as 14.
        Bytes bytes(tag.begin(), tag.end());
        image.clear();
        for (std::size_t i = 0; i < n; ++i) {
            image.push_back(static_cast<std::uint8_t>(i * 37 + 11));
        }
        bytes.insert(bytes.end(), image.begin(), image.end());
        // The name never changes, so a second call overwrites the first file, and image then
        // matches only the new one.
        const std::string path = files.path + "/firmware.bin";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // The browse button's file chooser answers path.
    void ChooseFile(const std::string& path) {
        // The answer is queued before OnBrowse, so the chooser it opens takes it at once; each
        // call adds one entry to ask.FileRequests().
        ask.AnswerFile(path);
        dialog->OnBrowse();
    }
    // Real mouse clicks, so the press goes through the buttons' Qt signals as a user's would.
    void ClickUpdate() { QTest::mouseClick(&dialog->UpdateButton(), Qt::LeftButton); }
    void ClickQuit() { QTest::mouseClick(&dialog->QuitButton(), Qt::LeftButton); }

    // True if any message box recorded since the last ask.Clear() had exactly this text.
    bool Shown(const std::string& text) const {
        for (const auto& box : ask.Boxes()) {
            if (box.text == text) {
                return true;
            }
        }
        return false;
    }
    std::string Status() const { return dialog->StatusLine().Text().toStdString(); }
    // The texts of the link menu's actions in their order, compared whole against LinkCase::menu.
    std::vector<std::string> MenuItems() const {
        std::vector<std::string> items;
        for (const QAction* action : dialog->LinkMenu().actions()) {
            items.push_back(action->text().toStdString());
        }
        return items;
    }
    // True only while the bar is strictly between its ends: with an upper of 100, a position of 40
    // counts but 0 and 100 do not, so the update has begun and not yet finished.
    bool Midway() const {
        return dialog->Progress().GetPos() > 0 &&
               dialog->Progress().GetPos() < dialog->Progress().GetUpper();
    }

    // The whole update reached the device and the dialog says so.
    void ExpectUpdated() {
        // Waits until the box has been shown and the status line carries the same text; on a
        // timeout the ASSERT ends this check at once.
        ASSERT_TRUE(WaitFor([&] { return Shown(kDone) && Status() == kDone; }));
        EXPECT_TRUE(device.FirmwareFinished());
        const Bytes rebuilt = device.FirmwareMcuImage();
        // Only the first image.size() bytes of the rebuilt image are compared, so it may be
        // longer; this check keeps std::equal from reading past its end.
        ASSERT_GE(rebuilt.size(), image.size());
        EXPECT_TRUE(std::equal(image.begin(), image.end(), rebuilt.begin()));
        EXPECT_EQ(dialog->Progress().GetPos(), dialog->Progress().GetUpper());
        EXPECT_EQ(dialog->Progress().PercentText(), QStringLiteral("100 %"));
        // After a finished update the firmware mode flag is back to 0 and the link is closed,
        // though the dialog stays up.
        EXPECT_EQ(g_nFlags[kFlagFirmwareMode], 0);
        EXPECT_FALSE(controller->IsLinked());
        EXPECT_TRUE(dialog->isVisible()) << "the dialog stays open after an update";
    }

    ScriptedAsk ask;
    MultiPathBus bus{hid};
    TempFolder files;
    MemorySettingsStore settings;
    // Built from settings and files.path, so it is declared after both.
    FolderSettings folders{settings, files.path};
    MessageReceiver host;
    std::unique_ptr<CKTV_Data> model;
    // Uses probe and the same Timings() as the controller.
    CNet_Socket net{probe, Timings()};
    std::unique_ptr<CLinkController> controller;
    // Declared after controller, so it is destroyed first even without TearDown's resets.
    std::unique_ptr<CUpgradeDlg> dialog;
    // The image bytes of the last WriteFirmware, without the tag: what the device must hold after
    // an update.
    Bytes image;
};

// --- What Update does with the links there are ---

struct LinkCase {
    const char* name;
    // How many USB paths bus lists; 0 also unplugs the simulated device.
    int usbPaths;
    // Whether the module answers on loopback, set through net.SetReachable.
    bool module;
    std::vector<std::string> menu;  // empty: the update starts at once
    int choose;                     // the menu item taken
    int linkState;                  // the update's link; none: nothing starts
    std::string firstOpen;          // the USB path opened first ("": not looked at)
};

class LinkChoiceTest : public UpgradeDlgTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(LinkChoiceTest, UpdateUsesTheChosenLink) {
    const LinkCase& c = GetParam();
    if (c.usbPaths == 0) {
        hid.Unplug();
    }
    bus.paths = c.usbPaths;
    net.SetReachable(c.module ? 1 : 0);
    ChooseFile(WriteFirmware("WMCU", 396));
    ClickUpdate();
    // A menu comes up only in the cases with more than one link; the single-link cases start the
    // update at the click.
    if (!c.menu.empty()) {
        EXPECT_EQ(g_nFlags[kFlagFirmwareMode], 0) << "nothing starts before the choice";
        EXPECT_TRUE(dialog->LinkMenu().isVisible());
        ASSERT_EQ(MenuItems(), c.menu);
        dialog->LinkMenu().actions()[c.choose]->trigger();
    }
    EXPECT_EQ(g_nLinkState, c.linkState);
    // With nothing to link to, one box with code 2000 shows and the device sees no firmware step.
    if (c.linkState == kLinkNone) {
        ASSERT_EQ(ask.Boxes().size(), 1u);
        EXPECT_EQ(ask.LastText(), "No connection can be opened");
        EXPECT_EQ(ask.Boxes()[0].code, 2000);
        EXPECT_TRUE(device.FirmwareSteps().empty());
        return;
    }
    EXPECT_EQ(g_nFlags[kFlagFirmwareMode], 1);
    ExpectUpdated();
    if (!c.firstOpen.empty()) {
        ASSERT_FALSE(bus.Opened().empty());
        EXPECT_EQ(bus.Opened().front(), c.firstOpen);
    }
    // Only the finished-update box was shown.
    EXPECT_EQ(ask.Boxes().size(), 1u) << ask.LastText();
}

// Test names come from LinkCase::name; firstOpen is checked only for the USB cases that name a
// path.
INSTANTIATE_TEST_SUITE_P(
    Links, LinkChoiceTest,
    ::testing::Values(
        LinkCase{"OneDevice", 1, false, {}, 0, kLinkUsb, "sim-hid-0"},
        LinkCase{"OneDeviceAndModule", 1, true, {"USB", "127.0.0.1"}, 1, kLinkNet, ""},
        LinkCase{"TwoDevices", 2, false, {"USB1", "USB2"}, 0, kLinkUsb, "usb1"},
        LinkCase{
            "TwoDevicesAndModule", 2, true, {"USB1", "USB2", "127.0.0.1"}, 1, kLinkUsb, "usb2"},
        LinkCase{"ModuleAlone", 0, true, {}, 0, kLinkNet, ""},
        LinkCase{"Nothing", 0, false, {}, 0, kLinkNone, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The browse button's chooser opens an existing .bin file in the firmware
// folder (kept as "PC_File"/"Hex" and "DspMcu"/"Path"); the choice is
// remembered for the next start, Cancel changes nothing.
TEST_F(UpgradeDlgTest, ABrowsedFileIsRemembered) {
    // The remembered folder starts as a different folder, so a request opening there shows it was
    // read, and its later value shows it was rewritten to the chosen file's folder.
    TempFolder other;
    settings.WriteString("PC_File", "Hex", other.path);
    const std::string path = WriteFirmware("WMCU", 100);
    ChooseFile(path);
    ASSERT_EQ(ask.FileRequests().size(), 1u);
    const FileRequest request = ask.FileRequests()[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.folder, other.path);
    EXPECT_EQ(request.defaultExt, "bin");
    EXPECT_EQ(request.filter, ".bin|*.bin||");
    EXPECT_EQ(g_strFirmwarePath, path);
    EXPECT_EQ(dialog->PathEdit().text().toStdString(), path);
    EXPECT_EQ(settings.ReadString("DspMcu", "Name", ""), path);
    EXPECT_EQ(settings.ReadString("DspMcu", "Path", ""), files.path);
    EXPECT_EQ(settings.ReadString("PC_File", "Hex", ""), files.path);

    // The second browse opens in the folder the first choice stored and leaves the path, the edit
    // and the settings as they were.
    ChooseFile("");
    ASSERT_EQ(ask.FileRequests().size(), 2u);
    EXPECT_EQ(ask.FileRequests()[1].folder, files.path);
    EXPECT_EQ(g_strFirmwarePath, path);
    EXPECT_EQ(dialog->PathEdit().text().toStdString(), path);
    EXPECT_EQ(settings.ReadString("DspMcu", "Name", ""), path);
}

TEST_F(UpgradeDlgTest, ARefusedFileStartsNothing) {
    struct Case {
        const char* name;
        std::string path;
        bool forgotten;  // the path goes: the file is not there
    };
    // WriteFirmware runs while the array is built, so the wrong-tag file is on disk before the
    // loop; the missing path is never written.
    const Case cases[] = {
        {"unknown tag", WriteFirmware("WXYZ", 396), false},
        {"no such file", files.path + "/missing.bin", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ask.Clear();
        // The path is typed into the edit rather than browsed, and Update takes it from there.
        dialog->PathEdit().setText(QString::fromStdString(c.path));
        ClickUpdate();
        EXPECT_EQ(ask.LastText(), "Update file error!");
        EXPECT_EQ(ask.Boxes().size(), 1u);
        // A file with an unknown tag stays the firmware path; one that does not exist is cleared
        // from it.
        EXPECT_EQ(g_strFirmwarePath, c.forgotten ? "" : c.path);
        EXPECT_EQ(g_nFlags[kFlagFirmwareMode], 0);
        EXPECT_FALSE(dialog->IsProbing());
        EXPECT_FALSE(controller->IsLinked());
        EXPECT_EQ(g_nLinkState, kLinkNone);
    }
    // A short wait, so any late start of the update would have reached the device before the
    // check.
    QTest::qWait(50);
    EXPECT_TRUE(device.FirmwareSteps().empty());
}

// Update with no file, or one that is refused, while the program is linked:
// the box shows and the link stays up, the device still polled; a file that
// is taken closes the link for the update.
TEST_F(UpgradeDlgTest, AnUpdateThatCannotStartKeepsTheLink) {
    hid.Unplug();  // the module on loopback is the one device
    net.SetReachable(1);
    // ConnectNet returning 1 and the wait for a synced, idle device put the link in its polling
    // state before any Update.
    ASSERT_EQ(controller->ConnectNet(), 1);
    ASSERT_TRUE(WaitFor([] { return g_bDeviceSynced && !g_bTransferBusy; }));
    // The three paths: empty, an unknown tag, and a file that does not exist.
    for (const std::string& path : {std::string(), WriteFirmware("WXYZ", 396),
                                    files.path + "/missing.bin"}) {
        SCOPED_TRACE(path);
        ask.Clear();
        dialog->PathEdit().setText(QString::fromStdString(path));
        ClickUpdate();
        EXPECT_EQ(ask.LastText(), "Update file error!");
        EXPECT_EQ(ask.Boxes().size(), 1u);
        EXPECT_TRUE(controller->IsLinked());
        EXPECT_EQ(g_nLinkState, kLinkNet);
        // Counts the A2 frames the device has taken so far; the wait needs at least three more, so
        // polling goes on after the box.
        const std::size_t polls = log.Count({"tcp in", "class=A2"});
        EXPECT_TRUE(WaitFor([&] { return log.Count({"tcp in", "class=A2"}) > polls + 2; }))
            << "the device is still polled";
    }
    EXPECT_TRUE(device.FirmwareSteps().empty());

    ask.Clear();
    // A file with the known tag then closes the link and runs the update, which ExpectUpdated
    // shows by IsLinked being false.
    dialog->PathEdit().setText(QString::fromStdString(WriteFirmware("WMCU", 396)));
    ClickUpdate();
    ExpectUpdated();
}

// --- The probe: the link did not open at once ---

class ProbeTest : public UpgradeDlgTest, public ::testing::WithParamInterface<bool> {
protected:
    // The device is there but will not open: no permission on the USB node,
    // or a module that stops answering its pings.
    void Block(bool blocked) {
        // GetParam() true is the TCP run, false the USB run; Block(false) undoes the same block,
        // so a probe under way can then succeed.
        if (GetParam()) {
            probe.answers = !blocked;
        } else {
            hid.DenyPermission(blocked);
        }
    }
    // For the TCP run the USB device is unplugged so the module is the only link; the block is set
    // before the file is chosen, so the first Update cannot open the link at once.
    void SetUp() override {
        UpgradeDlgTest::SetUp();
        if (GetParam()) {
            hid.Unplug();
            net.SetReachable(1);
        }
        Block(true);
        ChooseFile(WriteFirmware("WMCU", 396));
    }
    // The status text the dialog shows while it waits on each kind of link.
    std::string Waiting() const { return GetParam() ? "Connected NetWork" : "Connected Usb"; }
};

TEST_P(ProbeTest, TheLinkOpensOnALaterTick) {
    ClickUpdate();
    // The first click finds the link blocked and starts the probe, raising the probe flag.
    EXPECT_TRUE(dialog->IsProbing());
    EXPECT_EQ(g_nFlags[kFlagUpdateProbe], 1);
    ASSERT_TRUE(WaitFor([&] { return Status() == Waiting(); }));
    ClickUpdate();  // ignored while the probe runs
    EXPECT_TRUE(ask.Boxes().empty());

    Block(false);
    // Unblocking lets a later tick open the link; the update runs to its end and the probe flag
    // drops.
    ExpectUpdated();
    EXPECT_FALSE(dialog->IsProbing());
    EXPECT_EQ(g_nFlags[kFlagUpdateProbe], 0);
    EXPECT_EQ(ask.Boxes().size(), 1u) << ask.LastText();
}

TEST_P(ProbeTest, AProbeThatGivesUpSaysSoAndLeavesNoLink) {
    ClickUpdate();
    // Nothing is unblocked here, so the probe must end on its own and then report the failure.
    ASSERT_TRUE(WaitFor([&] { return !dialog->IsProbing(); }));
    ASSERT_TRUE(WaitFor([&] { return Status() == "The firmware update failed"; }));
    // The box text differs by link: the USB run's ends in "!", the TCP run's does not.
    EXPECT_TRUE(Shown(GetParam() ? "The firmware update failed" : "The firmware update failed!"));
    EXPECT_EQ(g_nFlags[kFlagUpdateProbe], 0);
    EXPECT_EQ(g_nFlags[kFlagFirmwareMode], 0);
    // With no link open the state is none again, so the connects that only
    // start from there (the module found, a device plugged in) still work.
    EXPECT_EQ(g_nLinkState, kLinkNone);
    EXPECT_TRUE(device.FirmwareSteps().empty());

    // Once the device can be opened a new Update goes through.
    ask.Clear();
    Block(false);
    ClickUpdate();
    ExpectUpdated();
}

TEST_P(ProbeTest, QuitWhileProbingEndsTheProbe) {
    ClickUpdate();
    ASSERT_TRUE(dialog->IsProbing());
    ClickQuit();
    // Quit hides the dialog and stops the probe at once; the unblock and the 50 ms wait after it
    // check that no later tick opens the link anyway.
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->IsProbing());
    EXPECT_EQ(g_nFlags[kFlagUpdateProbe], 0);
    EXPECT_EQ(g_nLinkState, kLinkNone);
    Block(false);
    QTest::qWait(50);
    EXPECT_FALSE(controller->IsLinked()) << "no late try opens the link";
    EXPECT_TRUE(ask.Boxes().empty());
}

// The runs are named Tcp for true and Usb for false.
INSTANTIATE_TEST_SUITE_P(Links, ProbeTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Tcp" : "Usb"; });

// --- Leaving ---

TEST_F(UpgradeDlgTest, QuitDuringAnUpdateAsksFirst) {
    // The simulated device answers slowly, so the update is still running when Quit is clicked.
    SimFaults slow;
    slow.delay = 1;
    slow.delayBy = 30ms;
    device.SetFaults(slow);
    ChooseFile(WriteFirmware("WMCU", 396));

    ClickUpdate();
    ASSERT_TRUE(WaitFor([&] { return Midway(); }));
    // The answer is queued before the click; No leaves the dialog open and the update running to
    // its end.
    ask.Answer(IDNO);
    ClickQuit();
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.Boxes()[0].text,
              "Update is not completed, will be forced to exit the damaged equipment, whether "
              "to exit?");
    EXPECT_EQ(ask.Boxes()[0].type, MB_YESNO);
    EXPECT_EQ(ask.Boxes()[0].code, -5);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(g_nFlags[kFlagFirmwareMode], 1);
    ExpectUpdated();

    // The second run reuses the firmware file still in the path edit.
    ask.Clear();
    ClickUpdate();
    ASSERT_TRUE(WaitFor([&] { return Midway(); }));
    // Yes closes the dialog mid-update as Rejected, ends firmware mode, leaves the cancel flag at
    // 0, closes the link and reports the failure; the device never finishes.
    ask.Answer(IDYES);
    ClickQuit();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(g_nFlags[kFlagFirmwareMode], 0);
    EXPECT_EQ(g_bUpdateCancel, 0);
    EXPECT_FALSE(controller->IsLinked());
    EXPECT_EQ(ask.LastText(), "The firmware update failed!");
    EXPECT_FALSE(device.FirmwareFinished());
}

// Answers the quit question only once until holds, as someone who reads it
// slowly while the update goes on; other boxes go to the next Ask.
class SlowAsk final : public Ask {
public:
    // Installs itself as the current Ask on construction and puts next back on destruction, so it
    // answers only while its object lives.
    SlowAsk(Ask& next, std::function<bool()> until) : m_next(next), m_until(std::move(until)) {
        Install(this);
    }
    ~SlowAsk() override { Install(&m_next); }
    // Boxes other than yes/no go on to next, so ask still records them and Shown keeps working;
    // yes/no questions are kept in questions, held until m_until holds, and then answered yes.
    int MessageBox(std::string_view text, unsigned type, int code) override {
        if (type != MB_YESNO) {
            return m_next.MessageBox(text, type, code);
        }
        questions.emplace_back(text);
        // WaitFor turns the event loop, so the update goes on while the question is still open.
        EXPECT_TRUE(WaitFor(m_until));
        return IDYES;
    }
    std::vector<std::string> questions;

private:
    Ask& m_next;
    std::function<bool()> m_until;
};

// The update finishes while the quit question is held; the yes then closes the dialog without a
// failure box, leaving only the finished-update box.
TEST_F(UpgradeDlgTest, AnUpdateThatEndsWhileQuitAsksIsNotReportedFailed) {
    SimFaults slow;
    slow.delay = 1;
    slow.delayBy = 20ms;
    device.SetFaults(slow);
    ChooseFile(WriteFirmware("WMCU", 396));
    ClickUpdate();
    ASSERT_TRUE(WaitFor([&] { return Midway(); }));

    // Holds the quit question until the finished-update box has reached ask through the
    // pass-through.
    SlowAsk user(ask, [&] { return Shown(kDone); });
    ClickQuit();
    EXPECT_EQ(user.questions.size(), 1u);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(device.FirmwareFinished());
    EXPECT_FALSE(Shown("The firmware update failed!"));
    EXPECT_EQ(ask.Boxes().size(), 1u) << ask.LastText();
}

TEST_F(UpgradeDlgTest, EnterEscapeAndTabDoNothing) {
    hid.Unplug();  // Update would say there is nothing to connect to
    dialog->activateWindow();
    // The window must be active for setFocus and hasFocus to take effect.
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    QLineEdit& edit = dialog->PathEdit();
    edit.setFocus();
    QTest::keyClick(&edit, Qt::Key_Tab);
    EXPECT_TRUE(edit.hasFocus()) << "Tab does not move on";
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_TRUE(dialog->hasFocus()) << "Enter takes the focus to the dialog";

    // Return, Enter and Escape are clicked on both buttons, the edit and the dialog itself;
    // afterwards the dialog must still be open with no box shown.
    for (QWidget* target : std::initializer_list<QWidget*>{
             &dialog->UpdateButton(), &dialog->QuitButton(), &edit, dialog.get()}) {
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
            QTest::keyClick(target, key);
        }
    }
    QTest::qWait(20);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(ask.Boxes().empty()) << "no button was pressed: " << ask.LastText();

    // Closing the window is Quit.
    dialog->close();
    ASSERT_TRUE(WaitFor([&] { return !dialog->isVisible(); }));
}

// --- How it looks ---

TEST_F(UpgradeDlgTest, TextsInBothLanguagesAndHiddenControls) {
    struct Case {
        int chinese;
        QString caption, fileBox, browse, update, quit, linkBox, fileLabel;
    };
    const Case cases[] = {
        {0, "Device Firmware Update", "Update File", "Browse file", "Update", "Quit",
         "Communication interface", "Hex File"},
        {1, "设备固件更新", "Hex文件", "浏览文件", "更新", "退出", "通信接口", "Hex文件"},
    };
    // Set before the dialogs are made, so each shows it in its path edit.
    g_strFirmwarePath = "/firmware/v2.bin";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chinese);
        // Each language gets a new dialog, made after the flag is set.
        g_bChinese = c.chinese;
        dialog = MakeDialog();
        const auto item = [&](int id) { return dialog->GetDlgItem(id); };
        const auto text = [&](int id) { return static_cast<QAbstractButton*>(item(id))->text(); };
        // The same fixed size of 397 by 160 in both languages.
        EXPECT_EQ(dialog->size(), QSize(397, 160));
        EXPECT_EQ(dialog->windowTitle(), c.caption);
        EXPECT_EQ(static_cast<CSxGroupBox*>(item(CUpgradeDlg::kIdFileGroup))->Caption(), c.fileBox);
        // The top line stops short of the caption, as a group box's does.
        EXPECT_GT(static_cast<CSxGroupBox*>(item(CUpgradeDlg::kIdFileGroup))->CaptionPadding(), 0);
        EXPECT_EQ(text(CUpgradeDlg::kIdBrowse), c.browse);
        EXPECT_EQ(text(CUpgradeDlg::kIdUpdate), c.update);
        EXPECT_EQ(text(CUpgradeDlg::kIdQuit), c.quit);
        EXPECT_EQ(dialog->PathEdit().text(), QStringLiteral("/firmware/v2.bin"));
        EXPECT_EQ(dialog->StatusLine().Text(), QString());
        // The global update pointers refer to the newest dialog's progress bar and to that dialog
        // itself.
        EXPECT_EQ(g_pUpdateProgress.load(), &dialog->Progress());
        EXPECT_EQ(g_pUpdateStatus.load(), dialog.get());

        // Kept, but never shown: the link is chosen from the menu.
        EXPECT_EQ(static_cast<CSxGroupBox*>(item(CUpgradeDlg::kIdLinkGroup))->Caption(), c.linkBox);
        EXPECT_EQ(static_cast<CTransparentStatic*>(item(CUpgradeDlg::kIdTitle))->Text(), c.linkBox);
        EXPECT_EQ(static_cast<CTransparentStatic*>(item(CUpgradeDlg::kIdFileLabel))->Text(),
                  c.fileLabel);
        EXPECT_EQ(text(CUpgradeDlg::kIdRadioUsb), QStringLiteral("USB"));
        EXPECT_EQ(text(CUpgradeDlg::kIdRadioWifi), QStringLiteral("WIFI"));
        EXPECT_EQ(text(CUpgradeDlg::kIdRadioCom), QStringLiteral("COM"));
        // The COM port list, the link group with its title, the file label and all three radios
        // are hidden in both languages.
        for (int id : {CUpgradeDlg::kIdComPorts, CUpgradeDlg::kIdLinkGroup, CUpgradeDlg::kIdTitle,
                       CUpgradeDlg::kIdFileLabel, CUpgradeDlg::kIdRadioUsb,
                       CUpgradeDlg::kIdRadioWifi, CUpgradeDlg::kIdRadioCom}) {
            EXPECT_FALSE(item(id)->isVisible()) << id;
        }
    }
}

TEST_F(UpgradeDlgTest, TheCommandRunsTheDialogAndLeavesNothingBehind) {
    // Set beforehand, so the check inside the modal run shows the command cleared it before the
    // dialog came up.
    g_nFlags[kFlagUpdateProbe] = 1;
    bool seen = false;
    // A zero-delay timer fires inside the modal dialog's event loop; it skips the fixture's own
    // dialog, checks the modal one and closes it, which makes RunFirmwareUpdate return Rejected.
    QTimer::singleShot(0, [&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* modal = qobject_cast<CUpgradeDlg*>(window);
            if (!modal || modal == dialog.get() || !modal->isVisible()) {
                continue;
            }
            seen = true;
            EXPECT_TRUE(modal->isModal());
            EXPECT_EQ(modal->parentWidget(), nullptr);
            EXPECT_EQ(g_nFlags[kFlagUpdateProbe], 0);
            EXPECT_EQ(g_pUpdateStatus.load(), modal);
            EXPECT_EQ(g_pUpdateProgress.load(), &modal->Progress());
            modal->close();
        }
    });
    EXPECT_EQ(RunFirmwareUpdate(controller->UpdateLink(), folders), QDialog::Rejected);
    EXPECT_TRUE(seen);
    // After the run both flags are 0 and both global pointers are null, though the fixture's
    // dialog still exists.
    EXPECT_EQ(g_nFlags[kFlagUpdateProbe], 0);
    EXPECT_EQ(g_nFlags[kFlagFirmwareMode], 0);
    EXPECT_EQ(g_pUpdateProgress.load(), nullptr);
    EXPECT_EQ(g_pUpdateStatus.load(), nullptr);
}

// The command runs the dialog through RunModal: a test's handler gets it
// shown and modal, and what it leaves open is rejected.
TEST_F(UpgradeDlgTest, TheCommandRunsThroughTheModalEntry) {
    bool shown = false;
    // The handler gets the dialog while it is shown and modal; Quit is clicked from inside it.
    ModalHandler handler([&](QDialog& modal) {
        auto* upgrade = qobject_cast<CUpgradeDlg*>(&modal);
        ASSERT_NE(upgrade, nullptr);
        shown = modal.isVisible() && modal.isModal() &&
                g_pUpdateStatus.load() == static_cast<StatusTextSink*>(upgrade);
        QTest::mouseClick(&upgrade->QuitButton(), Qt::LeftButton);
    });
    EXPECT_EQ(RunFirmwareUpdate(controller->UpdateLink(), folders), QDialog::Rejected);
    EXPECT_EQ(handler.Count(), 1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(g_pUpdateStatus.load(), nullptr);

    ModalHandler leftOpen([](QDialog&) {});
    EXPECT_EQ(RunFirmwareUpdate(controller->UpdateLink(), folders), QDialog::Rejected);
    EXPECT_EQ(leftOpen.Count(), 1);
}

}  // namespace
