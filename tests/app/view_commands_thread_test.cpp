// The main view's buttons and menus against the simulated device: what each
// sends over loopback TCP, and the close button, which stops the link (the
// worker, the USB claim, both watches) before the frame closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/DeviceSwitchKeys.h"
#include "app/INIT.h"
#include "app/ProgramDlg.h"
#include "app/VeltroView.h"
#include "app/ViewMenus.h"
#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "controls/NumEdit.h"
#include "device/LinkController.h"
#include "device/ReachabilityProbe.h"
#include "doc/VeltroDoc.h"
#include "image/DataDefine.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "image/SystemIndex.h"
#include "app/ShellGlobals.h"
#include "model/InitData.h"
#include "model/ModelGlobals.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/ViewMessages.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/qt/ModalDialog.h"
#include "res/ProgramTexts.h"
#include "tests/app/sim_view_fixture.h"
#include "wire/HidBackend.h"

namespace {

// The simulated device's bus, counting how often it is listed (the USB
// watch lists it on every tick).
class CountingBus final : public HidBackend {
public:
    explicit CountingBus(HidBackend& bus) : m_bus(bus) {}
    std::vector<HidDeviceInfo> Enumerate(std::uint16_t vendorId, std::uint16_t productId,
                                         std::uint16_t version) override {
        ++listings;
        return m_bus.Enumerate(vendorId, productId, version);
    }
    std::unique_ptr<HidDevice> Open(const std::string& path, HidOpenError& error) override {
        return m_bus.Open(path, error);
    }
    std::atomic<int> listings{0};

private:
    HidBackend& m_bus;
};

// The loopback probe, counting the network watch's subnet checks.
class CountingProbe final : public ReachabilityProbe {
public:
    explicit CountingProbe(ReachabilityProbe& probe) : m_probe(probe) {}
    bool IsOnDeviceSubnet(const std::string& address) override {
        ++checks;
        return m_probe.IsOnDeviceSubnet(address);
    }
    bool PingDevice(const std::string& address, std::chrono::milliseconds limit,
                    const std::function<bool()>& cancelled) override {
        return m_probe.PingDevice(address, limit, cancelled);
    }
    std::atomic<int> checks{0};

private:
    ReachabilityProbe& m_probe;
};

enum class Over { Usb, Tcp };

// The view as the program makes it, in a frame of its own, over the
// simulated device: over loopback TCP (the USB device unplugged) or USB.
class ViewOverDevice : public SimViewTest {
protected:
    void PrepareProgram() override { RegisterProgramTexts(); }

    // Over the counting bus and probe; the USB watch ticks as often as the
    // network's.
    void StartView(Over over) {
        if (over == Over::Tcp) {
            hid.Unplug();
        }
        LinkTimings timings = Timings();
        timings.hidWatchTick = 20ms;
        SimViewTest::StartView(bus, watchedProbe, timings);
    }
    // Frames the program sent since mark that carry part.
    std::size_t Sent(std::size_t mark, std::string_view part) const {
        return static_cast<std::size_t>(std::ranges::count_if(log.Since(mark), [&](const auto& line) {
            return line.find(" in ") != std::string::npos && line.find(part) != std::string::npos;
        }));
    }
    // "class=A1 slot=0 type=9 index=5 ": a system write as the log shows it.
    static std::string SystemWrite(int index) {
        char text[64];
        std::snprintf(text, sizeof text, "class=%02X slot=0 type=%d index=%d ", kClassWrite,
                      kDataTypeSystem, index);
        return text;
    }
    std::size_t WritesOf(std::size_t mark, int index) const { return Sent(mark, SystemWrite(index)); }
    // Lets the link run a while, for what must not happen.
    static void Settle() { QTest::qWait(150); }
    void Press(int id) { view->Receiver().SendMessage(WM_COMMAND, id, 0); }

    CountingBus bus{hid};
    CountingProbe watchedProbe{probe};
    QWidget& frame = window;  // stands for the main frame
};

using ViewButtons = ViewOverDevice;
using PresetMenu = ViewOverDevice;

TEST_F(ViewButtons, TheProcessorAmplifierSwitchPressedTwiceWritesTwiceAndEndsWhereItBegan) {
    StartView(Over::Tcp);
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Idle());
    auto* key = qobject_cast<CBitButton*>(view->Control(2561));
    const std::uint8_t before = device.SystemData(kSysMaster)[7];
    ASSERT_EQ(key->GetCheck(), before ? 1 : 0);
    const std::size_t mark = log.Total();
    key->click();
    EXPECT_EQ(key->GetCheck(), before ? 0 : 1);
    ASSERT_TRUE(WaitFor([&] { return WritesOf(mark, kSysMaster) == 1; }));
    EXPECT_EQ(device.SystemData(kSysMaster)[7], before ? 0 : 1);
    key->click();
    ASSERT_TRUE(WaitFor([&] { return WritesOf(mark, kSysMaster) == 2; }));
    EXPECT_EQ(device.SystemData(kSysMaster)[7], before);
    EXPECT_EQ(g_MasterBlock[7], before);
    EXPECT_EQ(key->GetCheck(), before ? 1 : 0);
    Settle();
    EXPECT_EQ(WritesOf(mark, kSysMaster), 2u);
}

TEST_F(ViewButtons, AModeRowButtonSendsTheRowsOnlyForAnotherRow) {
    StartView(Over::Tcp);
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Idle());
    const int current = g_ModeRows[96];
    ASSERT_LT(current, 4);
    const std::size_t mark = log.Total();
    Press(2066 + current);
    Settle();
    EXPECT_EQ(WritesOf(mark, kSysModeRows), 0u);
    const int other = (current + 1) % 4;
    Press(2066 + other);
    EXPECT_EQ(g_ModeRows[96], other);
    ASSERT_TRUE(WaitFor([&] { return WritesOf(mark, kSysModeRows) == 1; }));
    EXPECT_EQ(device.SystemData(kSysModeRows).at(96), other);
}

// Linked, the one-step row choice and a changed row word mark the rows
// waiting; the choice sends them with the new row. Closing the link stops
// timer 1.
TEST_F(ViewButtons, TheOneStepRowChoiceSendsTheRowsAndMarksThemWaitingWhileLinked) {
    StartView(Over::Tcp);
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Idle());
    const int other = (g_ModeRows[96] + 1) % 4;
    const std::size_t mark = log.Total();
    g_nFlags[kFlagModeRowChanged] = 0;
    view->Switches().SelectAndSendModeRow(other);
    EXPECT_EQ(g_nFlags[kFlagModeRowChanged].load(), 1);
    ASSERT_TRUE(WaitFor([&] { return WritesOf(mark, kSysModeRows) == 1; }));
    EXPECT_EQ(device.SystemData(kSysModeRows).at(96), other);

    g_nFlags[kFlagModeRowChanged] = 0;
    view->Switches().SetModeRowWord(3, 480);
    EXPECT_EQ(g_nFlags[kFlagModeRowChanged].load(), 1);

    view->Meters().Start();
    view->Controller().CloseLink();
    EXPECT_FALSE(view->Meters().IsRunning());
    g_nFlags[kFlagModeRowChanged] = 0;
}

TEST_F(ViewButtons, PageButtonsSelectTheirPageUnlessCurrentAndTheOutputPageAsksForPage2) {
    hid.Unplug();
    probe.onSubnet = false;
    StartView(Over::Usb);
    auto* page0 = qobject_cast<CBitButton*>(view->Control(2562));
    auto* page2 = qobject_cast<CBitButton*>(view->Control(2563));
    g_nCurPage = 1;
    Press(2562);
    EXPECT_EQ(g_nCurPage, 0);
    EXPECT_EQ(page0->GetCheck(), 1);
    page0->SetCheck(0);
    Press(2562);  // current: nothing
    EXPECT_EQ(page0->GetCheck(), 0);
    Press(2563);
    EXPECT_EQ(g_nCurPage, 2);
    EXPECT_EQ(page2->GetCheck(), 1);
    page2->SetCheck(0);
    Press(2563);  // current: nothing
    EXPECT_EQ(page2->GetCheck(), 0);
    view->Receiver().PostMessage(WM_SELECT_THIRD_PAGE);  // selects again
    QCoreApplication::processEvents();
    EXPECT_EQ(page2->GetCheck(), 1);
    EXPECT_EQ(g_nCurPage, 2);
    g_nCurPage = 0;
}

TEST_F(ViewButtons, MinimiseMinimisesTheFrameOnceTheHandlerIsDone) {
    hid.Unplug();
    probe.onSubnet = false;
    StartView(Over::Usb);
    Press(2772);
    EXPECT_FALSE(frame.isMinimized());
    EXPECT_TRUE(WaitFor([&] { return frame.isMinimized(); }));
}

// The device takes the factory reset and says so: the window reads it again
// and shows its factory settings, not the edit made before the reset.
TEST_F(ViewButtons, AFactoryResetTheDeviceTookShowsInTheWindow) {
    StartView(Over::Tcp);
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Idle());
    QLineEdit& level = view->Strip(4).LevelEdit();
    const QString factory = level.text();
    const std::size_t mark = log.Total();
    Type(level, "-12.5");
    ASSERT_TRUE(WaitFor([&] { return Sent(mark, "class=A1 slot=0 type=4 index=4 group=31 ") > 0; }));
    ASSERT_TRUE(Idle());
    ASSERT_NE(level.text(), factory);

    ModalHandler ok([](QDialog& shown) { static_cast<CINIT&>(shown).OkButton().click(); });
    Press(kCmdFactoryReset);
    EXPECT_EQ(ok.Count(), 1);
    EXPECT_TRUE(WaitFor([&] { return level.text() == factory; })) << level.text().toStdString();
    ASSERT_TRUE(Ready());
    const DeviceImage held = device.Image(0);
    std::lock_guard lock(g_ModelMutex);
    EXPECT_TRUE(std::ranges::equal(OutRecordOf(g_LiveImage, 4), OutRecordOf(held, 4)));
}

TEST_F(PresetMenu, WithADeviceLinkedEveryItemIsEnabledAndAMachinePresetItemIsChosen) {
    StartView(Over::Tcp);
    ASSERT_TRUE(Ready());
    QWidget marker;
    g_pProgramDlg = &marker;
    int linked = -1;
    ModalHandler quit([&](QDialog& shown) {
        auto& dialog = dynamic_cast<CProgramDlg&>(shown);
        EXPECT_EQ(dialog.Mode(), CProgramDlg::kModeSaveAs);
        linked = dialog.LinkedCopy();
        dialog.QuitButton().click();
    });
    ask.PickMenu(721);
    Press(8801);
    ASSERT_EQ(ask.Menus().size(), 1u);
    const std::vector<MenuItem> items = ask.Menus()[0].items;
    for (const MenuItem& item : items) {
        EXPECT_TRUE(item.separator || item.enabled) << item.id;
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(quit.Count(), 1);
    EXPECT_EQ(linked, 1);
    EXPECT_EQ(g_pProgramDlg, nullptr);
}

TEST_F(PresetMenu, SaveAllPresetsReadsNothingWithoutAChosenFile) {
    StartView(Over::Tcp);
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Idle());
    const std::size_t mark = log.Total();
    ask.PickMenu(726);
    Press(8801);
    QCoreApplication::processEvents();
    Settle();
    for (int slot = 1; slot <= 6; ++slot) {
        EXPECT_EQ(Sent(mark, "class=A2 slot=" + std::to_string(slot)), 0u) << slot;
    }
    EXPECT_EQ(g_bTransferBusy, 0);
}

// --- Closing ---

// What the close button has done by the time the frame gets its close.
class CloseWatch : public QObject {
public:
    std::function<void()> onClose;
    bool closed = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && !closed) {
            closed = true;
            onClose();
        }
        return QObject::eventFilter(watched, event);
    }
};

class CloseCommand : public ViewOverDevice {
protected:
    // The link's activity, counted: frames to the device, bus listings,
    // subnet checks.
    struct Activity {
        std::size_t frames;
        int listings;
        int checks;
        bool operator==(const Activity&) const = default;
    };
    Activity Now() const { return {log.Total(), bus.listings.load(), watchedProbe.checks.load()}; }
    // Nothing of the link moves for a while: the worker and both watches
    // have stopped.
    bool Still() const {
        const Activity before = Now();
        std::this_thread::sleep_for(200ms);
        return Now() == before;
    }
    // Another instance takes the device's path.
    bool SecondClaimantTakes(HidPathClaims& second) const {
        return second.Claim(hid.CurrentPath());
    }
};

TEST_F(CloseCommand, WhileLinkedTheLinkStopsBeforeTheFrameClosesAndNothingIsSentAfter) {
    StartView(Over::Usb);
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Idle());
    HidPathClaims second(lockDir.path);
    ASSERT_FALSE(SecondClaimantTakes(second)) << "the view holds the path";
    ASSERT_TRUE(WaitFor([&] { return watchedProbe.checks.load() > 0 && bus.listings.load() > 1; }));

    CloseWatch watch;
    bool stillAtClose = false;
    bool claimedAtClose = false;
    watch.onClose = [&] {
        claimedAtClose = SecondClaimantTakes(second);
        stillAtClose = Still();
    };
    frame.installEventFilter(&watch);
    qobject_cast<CBitButton*>(view->Control(2773))->click();
    ASSERT_TRUE(watch.closed);
    EXPECT_TRUE(claimedAtClose);
    EXPECT_TRUE(stillAtClose);
    EXPECT_FALSE(frame.isVisible());
    EXPECT_TRUE(ask.Boxes().empty()) << "closing asks nothing";

    // The destroy path stops nothing again: the path stays the other's.
    view.reset();
    HidPathClaims third(lockDir.path);
    EXPECT_FALSE(SecondClaimantTakes(third));
    EXPECT_TRUE(Still());
}

TEST_F(CloseCommand, TheDestroyPathStopsTheLinkWhenTheButtonDidNot) {
    StartView(Over::Usb);
    ASSERT_TRUE(Ready());
    ASSERT_TRUE(Idle());
    ASSERT_TRUE(WaitFor([&] { return watchedProbe.checks.load() > 0 && bus.listings.load() > 1; }));
    view.reset();
    EXPECT_TRUE(Still());
    HidPathClaims second(lockDir.path);
    EXPECT_TRUE(SecondClaimantTakes(second));
    EXPECT_TRUE(frame.isVisible()) << "only the close button closes the frame";
}

}  // namespace
