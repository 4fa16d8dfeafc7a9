// One scripted session through the real view against the simulated device
// over loopback TCP: connect, a band edit, a crossover edit, a strip level, a
// position pick, the left/right link and an edit of a linked output. Each
// step must reach the device, which then holds what the model holds.
//
// With VELTRO_SESSION_LOG set, the session's wire log goes to that file:
// every frame of each step but the idle status polls and repeats of the live
// name's write (their number depends on timing), then the device's live image and system blocks in
// hex. Two builds that put the same bytes on the wire write the same file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/VeltroView.h"
#include "controls/NumEdit.h"
#include "device/LinkLock.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "image/SystemIndex.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/output/All_Link_Dlg.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputBandEditor.h"
#include "pages/output/OutputCrossoverEditor.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputPositionMap.h"
#include "pages/output/ReMap_Dlg.h"
#include "pages/output/SpeakerPosMenu.h"
#include "pages/output/ViewMessages.h"
#include "platform/qt/ModalDialog.h"
#include "tests/app/sim_view_fixture.h"

namespace {

class WireSession : public SimViewTest {
protected:
    void PrepareProgram() override {
        g_nCurOutput = 0;
        g_bOutputMapLocked = 0;
        g_bLinkActive = 0;
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SimViewTest::SetUp());
        hid.Unplug();  // the module on loopback is all there is
    }
    void TearDown() override {
        SimViewTest::TearDown();
        g_bOutputMapLocked = 0;
        g_bLinkActive = 0;
    }

    // A step: what it does, and what must have reached the device before
    // the link is idle again.
    void Step(const std::string& name, const std::function<void()>& act,
              const std::function<bool()>& arrived) {
        SCOPED_TRACE(name);
        const std::size_t mark = log.Total();
        {
            // The worker polls no change while the step acts: what it marks
            // goes out in the poller's order, not as a race with the GUI
            // thread falls. The send lock is taken first, as the program
            // takes the two, so that the step's sends keep the one order.
            std::lock_guard sends(g_LinkLock);
            std::lock_guard hold(g_ModelMutex);
            act();
        }
        ASSERT_TRUE(WaitFor(arrived));
        ASSERT_TRUE(Idle());
        m_session.push_back("# " + name);
        int nameLines = 0;
        for (const std::string& line : log.Since(mark)) {
            if (IsStatusPoll(line) || (IsLiveNameWrite(line) && ++nameLines > 2)) {
                continue;
            }
            m_session.push_back(line);
        }
    }
    // The live name's write and its answer. How often the "Custom" rename
    // goes out after the first edit depends on when the view's notice of it
    // runs against the worker's polls: only the first write is kept.
    static bool IsLiveNameWrite(const std::string& line) {
        return line.find("type=9 index=0 group") != std::string::npos &&
               line.find("slot=0 ") != std::string::npos &&
               (line.find("class=A1") != std::string::npos ||
                line.find("class=51") != std::string::npos);
    }
    // The idle poll and its answer.
    static bool IsStatusPoll(const std::string& line) {
        return line.find("type=9 index=3 group") != std::string::npos &&
               (line.find("class=A2") != std::string::npos ||
                line.find("class=53") != std::string::npos);
    }
    bool Wrote(std::size_t mark, const std::string& part) const {
        return !SentSince(mark, {"class=A1", part}).empty();
    }
    static std::string Group(int output, int group) {
        return "type=4 index=" + std::to_string(output) + " group=" + std::to_string(group) + " ";
    }
    static std::string Hex(std::span<const std::uint8_t> bytes) {
        std::string text;
        char pair[3];
        for (std::uint8_t b : bytes) {
            std::snprintf(pair, sizeof pair, "%02X", b);
            text += pair;
        }
        return text;
    }
    // What the device holds at the end, 64 bytes a line.
    void AppendDeviceState() {
        const DeviceImage live = device.Image(0);
        m_session.push_back("# device live image");
        for (std::size_t at = 0; at < live.size(); at += 64) {
            const std::size_t n = std::min<std::size_t>(64, live.size() - at);
            m_session.push_back(Hex(std::span(live).subspan(at, n)));
        }
        for (int index : {kSysInput, kSysMaster, kSysAssignLow, kSysAssignHigh, kSysOption}) {
            m_session.push_back("# system " + std::to_string(index) + " " +
                                Hex(device.SystemData(index)));
        }
    }
    void WriteSessionLog() const {
        const char* path = std::getenv("VELTRO_SESSION_LOG");
        if (!path || !*path) {
            return;
        }
        std::ofstream file(path, std::ios::trunc);
        for (const std::string& line : m_session) {
            file << line << '\n';
        }
        ASSERT_TRUE(file.good()) << path;
    }
    std::vector<std::uint8_t> DeviceRecord(int o) const {
        const DeviceImage image = device.Image(0);
        const auto record = OutRecordOf(image, o);
        return {record.begin(), record.end()};
    }
    std::vector<std::uint8_t> ModelRecord(int o) {
        std::lock_guard lock(g_ModelMutex);
        doc->m_KTVData.GetOutData(o)->WriteDeviceImage();
        const auto record = OutRecordOf(g_LiveImage, o);
        return {record.begin(), record.end()};
    }

    std::vector<std::string> m_session;
};

TEST_F(WireSession, EveryStepReachesTheDevice) {
    std::size_t mark = 0;
    Step(
        "connect", [&] { StartView(); },
        [&] { return g_bDeviceSynced.load() == 1 && !g_bTransferBusy && view->isEnabled(); });
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->SelectPage(1, 1);
    COutputDlg& page = view->OutputPage();

    Step(
        "band edit",
        [&] {
            mark = log.Total();
            Type(page.Bands().GainEdit(6), "3.5");
        },
        [&] { return Wrote(mark, Group(0, 6)); });
    Step(
        "crossover edit",
        [&] {
            mark = log.Total();
            Type(page.Crossover().HpfFreqEdit(), "120");
        },
        [&] { return Wrote(mark, Group(0, 32)); });
    Step(
        "strip level",
        [&] {
            mark = log.Total();
            Type(view->Strip(4).LevelEdit(), "-12.5");
        },
        [&] { return Wrote(mark, Group(4, 31)); });
    Step(
        "position pick",
        [&] {
            mark = log.Total();
            ask.PickMenu(kSpkMenuIdBase + 19);
            view->Strip(4).OnPositionButton();
        },
        [&] { return Wrote(mark, "type=9 index=7 "); });
    Step(
        "default map",
        [&] {
            mark = log.Total();
            ModalHandler handler(
                [](QDialog& d) { static_cast<CReMap_Dlg&>(d).DefaultButton().click(); });
            view->OnCommand(2821);
        },
        [&] { return Wrote(mark, "type=9 index=7 "); });
    Step(
        "left/right link",
        [&] {
            mark = log.Total();
            ModalHandler handler(
                [](QDialog& d) { static_cast<CAll_Link_Dlg&>(d).OkButton().click(); });
            view->OnCommand(1417);
        },
        [&] { return Wrote(mark, "type=4 index=11 group"); });
    Step(
        "linked strip select and band edit",
        [&] {
            mark = log.Total();
            view->Receiver().SendMessage(WM_STRIP_SELECT, 2, 0);
            Type(page.Bands().GainEdit(10), "-4.0");
        },
        [&] { return Wrote(mark, Group(2, 10)) && Wrote(mark, Group(3, 10)); });
    Step(
        "linked strip level",
        [&] {
            mark = log.Total();
            Type(view->Strip(0).LevelEdit(), "-3.0");
        },
        [&] { return Wrote(mark, Group(0, 31)) && Wrote(mark, Group(1, 31)); });

    EXPECT_EQ(g_bLinkActive, 1);
    // The link's targets went whole; the edits since then went by group.
    for (int o : {1, 3, 11}) {
        EXPECT_EQ(DeviceRecord(o), ModelRecord(o)) << o;
    }
    EXPECT_TRUE(ask.Boxes().empty());
    AppendDeviceState();
    WriteSessionLog();
}

}  // namespace
