// The output page's speaker positions: the position keys, the output map's
// reset through its dialog, the map lock, the left/right link through its
// dialog, the crossover display and the hidden map-file keys.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/ButtonRadio.h"
#include "controls/ComBoxBtn.h"
#include "controls/ControlMessages.h"
#include "controls/DropWnd.h"
#include "controls/NumSpin.h"
#include "map_view_fixture.h"
#include "pages/output/All_Link_Dlg.h"
#include "pages/output/OutputMessages.h"
#include "pages/output/ReMap_Dlg.h"
#include "pages/output/ViewMessages.h"
#include "platform/qt/ModalDialog.h"

namespace {

using OutputMap = OutputMapTest;

constexpr std::array<int, 12> kStartUpMap = {6, 12, 15, 18, 0, 0, 0, 0, 0, 0, 22, 23};
constexpr std::array<int, 12> kEmptyMap{};

// The key of a position code (4600 + its index).
CBtnPng& Key(COutputDlg& page, int id) {
    return page.Map().PositionButton(id - COutputDlg::kPositionId);
}

const std::function<void(QDialog&)> kEmptied = [](QDialog& d) {
    static_cast<CReMap_Dlg&>(d).EmptyButton().click();
};
const std::function<void(QDialog&)> kDefault = [](QDialog& d) {
    static_cast<CReMap_Dlg&>(d).DefaultButton().click();
};

// --- Position keys ---

// The checked key of the current output does nothing; the key of another
// output makes it current and reloads the page, the strips' select marks
// left as they were. Centre woofer and full range compare with the last
// target, the subwoofer key does nothing while checked, a key without an
// output nothing at all.
TEST_F(OutputMap, APositionKeyMakesItsOutputCurrentLeavingTheStripsMarks) {
    for (int i = 0; i < 12; ++i) {
        page->Map().ShowPositionButton(kStartUpMap[static_cast<std::size_t>(i)], i == 0, i);
    }
    strips[0]->SetSelected(1);
    {
        std::lock_guard lock(g_ModelMutex);
        Out(3).GetBand(6)->SetGainCode(250);
    }
    page->Receiver().SendMessage(WM_COMMAND, 4608, 0);  // 6: output 1's own
    EXPECT_EQ(g_nCurOutput, 0);
    page->Receiver().SendMessage(WM_COMMAND, 4620, 0);  // 18: output 4
    EXPECT_EQ(g_nCurOutput, 3);
    EXPECT_EQ(page->LoadedOutput(), &Out(3));
    EXPECT_EQ(page->Bands().GainSpin(6).GetPos(), 250);
    EXPECT_EQ(Key(*page, 4608).GetCheck(), 0);
    EXPECT_EQ(Key(*page, 4620).GetCheck(), 1);
    EXPECT_EQ(strips[0]->SelectButton().GetCheck(), 1);
    EXPECT_EQ(strips[3]->SelectButton().GetCheck(), 0);

    // Made current from a strip, output 12's checked subwoofer key stays
    // without effect; output 11's, unchecked, selects it.
    g_nCurOutput = 0;
    Key(*page, 4623).SetTag(11);
    Key(*page, 4623).SetCheck(1);
    page->Map().OnPositionButton(4623);
    EXPECT_EQ(g_nCurOutput, 0);
    page->Map().OnPositionButton(4621);
    EXPECT_EQ(g_nCurOutput, 10);

    // Centre full range, checked, compares with the last target.
    g_nCurOutput = 0;
    page->Map().ShowPositionButton(21, 1, 10);
    page->Map().OnPositionButton(4602);  // the last target was output 11
    EXPECT_EQ(g_nCurOutput, 0);
    page->Map().ShowPositionButton(21, 1, 5);
    page->Map().OnPositionButton(4602);
    EXPECT_EQ(g_nCurOutput, 5);

    for (int tag : {-1, 12}) {
        Key(*page, 4605).SetTag(tag);
        page->Map().OnPositionButton(4605);
        EXPECT_EQ(g_nCurOutput, 5);
    }
}

TEST_F(OutputMap, ShowingAKeySetsItsTagAndPutsTheCentreKeysBackInPlace) {
    const QRect home = Key(*page, 4601).geometry();
    Key(*page, 4601).move(0, 0);
    page->Map().ShowPositionButton(19, 1, 7);
    EXPECT_EQ(Key(*page, 4601).geometry(), home);
    EXPECT_TRUE(Key(*page, 4601).isVisibleTo(page.get()));
    EXPECT_EQ(Key(*page, 4601).GetTag(), 7);
    EXPECT_EQ(Key(*page, 4601).GetCheck(), 1);
    for (int code : {0, 25, 30, 31, -1}) {
        page->Map().ShowPositionButton(code, 1, 3);  // no key: nothing
    }
}

// --- The reset ---

TEST_F(OutputMap, EmptiedClearsEveryPositionSendsTheAssignmentTwiceAndReleasesTheLock) {
    for (int i = 0; i < 12; ++i) {
        page->Map().ShowPositionButton(kStartUpMap[static_cast<std::size_t>(i)], i == 0, i);
    }
    page->Map().SetMapLockButtons(1);
    g_bOutputMapLocked = 1;
    g_nCurOutput = 2;
    strips[5]->SetSelected(1);
    ModalHandler handler(kEmptied);
    page->Map().ResetOutputMap();
    EXPECT_EQ(handler.Count(), 1);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_OutSpkPos[static_cast<std::size_t>(i)], 0);
        EXPECT_EQ(g_OutputAssign[static_cast<std::size_t>(i)], 0);
        EXPECT_EQ(Out(i).GetSpeakerPos(), 0);
        EXPECT_EQ(strips[static_cast<std::size_t>(i)]->PositionButton().text(), "NULL");
        EXPECT_EQ(strips[static_cast<std::size_t>(i)]->SelectButton().GetCheck(), i == 2 ? 1 : 0);
        EXPECT_EQ(view.Count("mix " + std::to_string(i) + " 0"), 1);
    }
    EXPECT_TRUE(SameTable(g_SpkPosTable, Rebuilt()));
    EXPECT_EQ(view.Count("assign 0 1"), 2);
    EXPECT_EQ(g_bOutputMapLocked, 0);
    EXPECT_EQ(page->Map().MapLockButton().GetCheck(), 0);
    EXPECT_EQ(view.Count("unlink"), 1);  // the lock's release undoes the links
    // The keys shown before stay shown.
    EXPECT_TRUE(Key(*page, 4608).isVisibleTo(page.get()));
    // The crossover of no position, also on the page.
    const int hpf = Out(2).GetHPF()->GetFrequency();
    EXPECT_EQ(page->Crossover().HpfFreqSpin().GetPos(), hpf);
}

TEST_F(OutputMap, DefaultRestoresTheStartUpMapAndShowsItsKeys) {
    SetMap(kEmptyMap);
    g_nCurOutput = 1;
    ModalHandler handler(kDefault);
    page->Map().ResetOutputMap();
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const int code = kStartUpMap[static_cast<std::size_t>(i)];
        EXPECT_EQ(g_OutSpkPos[static_cast<std::size_t>(i)], code);
        EXPECT_EQ(g_OutputAssign[static_cast<std::size_t>(i)], code);
        EXPECT_EQ(Out(i).GetSpeakerPos(), code);
        EXPECT_EQ(view.Count("mix " + std::to_string(i) + " " + std::to_string(code)), 1);
    }
    EXPECT_TRUE(SameTable(g_SpkPosTable, Rebuilt()));
    EXPECT_EQ(view.Count("assign 0 1"), 1);
    for (const auto& [id, checked] : std::vector<std::pair<int, int>>{
             {4608, 0}, {4614, 1}, {4619, 0}, {4620, 0}, {4621, 0}, {4622, 0}}) {
        EXPECT_TRUE(Key(*page, id).isVisibleTo(page.get())) << id;
        EXPECT_EQ(Key(*page, id).GetCheck(), checked) << id;
    }
    EXPECT_EQ(Key(*page, 4614).GetTag(), 1);
    EXPECT_FALSE(Key(*page, 4605).isVisibleTo(page.get()));
    EXPECT_EQ(strips[1]->PositionButton().text(), "FR-Full");
}

TEST_F(OutputMap, CancelEscapeAndTheCloseBoxChangeNothing) {
    g_bOutputMapLocked = 1;
    const SpeakerPosTable before = g_SpkPosTable;
    const std::function<void(QDialog&)> cancel = [](QDialog& d) {
        static_cast<CReMap_Dlg&>(d).CancelButton().click();
    };
    const std::function<void(QDialog&)> escape = [](QDialog& d) {
        QTest::keyClick(&d, Qt::Key_Escape);
    };
    const std::function<void(QDialog&)> closeBox = [](QDialog& d) { d.close(); };
    for (const auto& leave : {cancel, escape, closeBox}) {
        ModalHandler handler(leave);
        page->Map().ResetOutputMap();
    }
    EXPECT_TRUE(SameTable(g_SpkPosTable, before));
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(g_bOutputMapLocked, 1);
}

TEST_F(OutputMap, TheResetDialogSpeaksTheLanguage) {
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        std::vector<QString> texts;
        ModalHandler handler([&](QDialog& d) {
            auto& dialog = static_cast<CReMap_Dlg&>(d);
            texts = {dialog.windowTitle(), dialog.EmptyButton().text(),
                     dialog.DefaultButton().text(), dialog.CancelButton().text()};
            dialog.CancelButton().click();
        });
        page->Map().ResetOutputMap();
        const std::vector<QString> expected =
            chinese ? std::vector<QString>{"提示", "清空", "默认", "取消"}
                    : std::vector<QString>{"Prompting", "Emptied", "Default", "Cancel"};
        EXPECT_EQ(texts, expected);
    }
}

// --- The lock ---

TEST_F(OutputMap, AnEmptyMapCannotBeLockedAPositionOnOutput12Can) {
    SetMap(kEmptyMap);
    EXPECT_EQ(page->Map().ToggleOutputMapLock(), 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{
                           "All output map is empty, the output map could not be locked."});
    EXPECT_EQ(g_bOutputMapLocked, 0);

    std::array<int, 12> last{};
    last[11] = 24;
    SetMap(last);
    g_nCurOutput = 11;
    ask.Clear();
    ask.Answer(IDNO);
    EXPECT_EQ(page->Map().ToggleOutputMapLock(), 0);
    EXPECT_EQ(g_bOutputMapLocked, 0);
    ask.Answer(IDYES);
    EXPECT_EQ(page->Map().ToggleOutputMapLock(), 1);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Whether locking output map?",
                                                 "Whether locking output map?"}));
    EXPECT_EQ(ask.Boxes().back().type, MB_YESNO);
    EXPECT_EQ(ask.Boxes().back().code, -3);
    EXPECT_EQ(g_bOutputMapLocked, 1);
    EXPECT_EQ(page->Map().MapLockButton().GetCheck(), 1);
    for (auto& strip : strips) {
        EXPECT_FALSE(strip->PositionButton().isEnabled());
    }
    EXPECT_TRUE(posted.posts.empty());  // the current output has a position

    g_bChinese = 1;
    ask.Clear();
    ask.Answer(IDYES);
    EXPECT_EQ(page->Map().ToggleOutputMapLock(), 1);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"是否解锁输出配置?"});
    EXPECT_EQ(ask.Boxes().back().code, -2);
    EXPECT_EQ(g_bOutputMapLocked, 0);
    EXPECT_EQ(page->Map().MapLockButton().GetCheck(), 0);
    EXPECT_TRUE(strips[4]->PositionButton().isEnabled());
    EXPECT_EQ(view.Count("unlink"), 1);
}

// Locked with the current output unplaced, the view is asked to select the
// first placed output; with no output placed nothing is posted and the lock
// goes, as after a load.
TEST_F(OutputMap, ApplyingTheLockSelectsAPlacedOutputOrReleasesTheLock) {
    std::array<int, 12> codes{};
    codes[9] = 22;
    SetMap(codes);
    g_nCurOutput = 2;
    g_bOutputMapLocked = 1;
    page->Map().ApplyMapLock();
    ASSERT_EQ(posted.posts.size(), 1u);
    EXPECT_EQ(posted.posts[0].msg, WM_STRIP_SELECT);
    EXPECT_EQ(posted.posts[0].wParam, 9);
    EXPECT_EQ(page->Map().MapLockButton().GetCheck(), 1);

    posted.posts.clear();
    SetMap(kEmptyMap);
    page->Map().ApplyMapLock();
    EXPECT_TRUE(posted.posts.empty());
    EXPECT_EQ(g_bOutputMapLocked, 0);
    EXPECT_EQ(page->Map().MapLockButton().GetCheck(), 0);
    EXPECT_TRUE(strips[0]->PositionButton().isEnabled());
    EXPECT_EQ(view.Count("unlink"), 1);
}

TEST_F(OutputMap, AfterALoadTheLockStaysWithAPositionAndGoesWithout) {
    std::array<int, 12> codes{};
    codes[6] = 13;
    SetMap(codes);
    g_nCurOutput = 1;
    page->Map().CheckMapLockAfterLoad();  // unlocked: nothing
    EXPECT_EQ(g_nCurOutput, 1);
    g_bOutputMapLocked = 1;
    page->Map().CheckMapLockAfterLoad();
    EXPECT_EQ(g_bOutputMapLocked, 1);
    EXPECT_EQ(g_nCurOutput, 6);
    EXPECT_EQ(page->LoadedOutput(), &Out(6));
    SetMap(kEmptyMap);
    page->Map().SetMapLockButtons(1);
    page->Map().CheckMapLockAfterLoad();
    EXPECT_EQ(g_bOutputMapLocked, 0);
    EXPECT_EQ(page->Map().MapLockButton().GetCheck(), 0);
}

// --- The left/right link ---

TEST_F(OutputMap, WithoutAMirroredPairTheLinkIsRefused) {
    std::array<int, 12> codes{};
    codes[0] = 1;  // a front left tweeter alone
    SetMap(codes);
    int dialogs = 0;
    ModalHandler handler([&](QDialog&) { ++dialogs; });
    EXPECT_EQ(page->Map().ToggleLRLink(), 0);
    EXPECT_EQ(dialogs, 0);
    EXPECT_EQ(Boxes(), std::vector<std::string>{"No link L&R output !"});
    EXPECT_EQ(ask.Boxes()[0].code, -3);
    EXPECT_EQ(g_bLinkActive, 0);
    EXPECT_EQ(g_bOutputMapLocked, 0);
    g_bChinese = 1;
    ask.Clear();
    page->Map().ToggleLRLink();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"没有左右通道可以联调!"});
}

TEST_F(OutputMap, CancelledLinkChangesNothing) {
    ModalHandler handler([](QDialog& d) { static_cast<CAll_Link_Dlg&>(d).CancelButton().click(); });
    EXPECT_EQ(page->Map().ToggleLRLink(), 0);
    EXPECT_EQ(g_bLinkActive, 0);
    EXPECT_EQ(g_bOutputMapLocked, 0);
    EXPECT_TRUE(view.calls.empty());
}

// OK: the map locked, the pairs copied the chosen way and linked, the link
// marked on the strips; the link key again clears both flags and every link.
TEST_F(OutputMap, LinkingLocksCopiesTheChosenWayAndUnlinkingUndoesIt) {
    SetMap(kStartUpMap);  // front 1/2, rear 3/4 and the subwoofers 11/12 pair
    ModalHandler handler([](QDialog& d) {
        auto& dialog = static_cast<CAll_Link_Dlg&>(d);
        dialog.RightToLeft().click();
        dialog.OkButton().click();
    });
    // The view's copy links each target to its source, as ApplyLeftRightLink does.
    view.leftRightResult = 1;
    g_nLinkGroup[0] = 1;
    EXPECT_EQ(page->Map().ToggleLRLink(), 1);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"lr 1", "refresh"}));
    EXPECT_EQ(g_bLinkActive, 1);
    EXPECT_EQ(g_bOutputMapLocked, 1);
    EXPECT_EQ(page->Map().LinkButton().GetCheck(), 1);
    EXPECT_EQ(page->Map().MapLockButton().GetCheck(), 1);
    EXPECT_EQ(strips[1]->SelectButton().GetCheck(), 1);  // linked to output 1
    EXPECT_FALSE(strips[1]->PositionButton().isEnabled());

    view.calls.clear();
    EXPECT_EQ(page->Map().ToggleLRLink(), 1);
    EXPECT_EQ(g_bLinkActive, 0);
    EXPECT_EQ(g_bOutputMapLocked, 0);
    EXPECT_EQ(page->Map().LinkButton().GetCheck(), 0);
    EXPECT_EQ(page->Map().MapLockButton().GetCheck(), 0);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"unlink", "unlink"}));
    EXPECT_TRUE(strips[1]->PositionButton().isEnabled());
}

// When nothing was copied, each target's record takes its source's on state.
TEST_F(OutputMap, ALinkThatCopiedNothingTakesTheSourcesOnStatesIntoTheRecords) {
    SetMap(kStartUpMap);
    Out(1).SetOn(0);
    ModalHandler handler([](QDialog& d) { static_cast<CAll_Link_Dlg&>(d).OkButton().click(); });
    view.leftRightResult = 0;
    stripLogic.m_StripRec[0].on = 0;
    EXPECT_EQ(page->Map().ToggleLRLink(), 1);
    EXPECT_EQ(view.Count("refresh"), 0);
    EXPECT_EQ(stripLogic.m_StripRec[1].on, 1);  // left to right: output 1's on byte
    EXPECT_EQ(stripLogic.m_StripRec[0].on, 0);
    EXPECT_EQ(g_bLinkActive, 1);
}

// --- The crossover display, the hidden keys, the position copy ---

TEST_F(OutputMap, RefreshCrossoverShowsTheCurrentOutputsFiltersAndHidesTheTypeAt6dB) {
    {
        std::lock_guard lock(g_ModelMutex);
        Out(0).GetHPF()->SetSlope(0, 0);
        Out(0).GetHPF()->SetFrequency(120, 0);
        Out(0).GetLPF()->SetSlope(3, 0);
        Out(0).GetLPF()->SetFamily(2, 0);
    }
    page->Crossover().Refresh();
    EXPECT_EQ(page->Crossover().HpfFreqSpin().GetPos(), 120);
    EXPECT_EQ(page->Crossover().HpfSlopeList().GetCurSel(), 0);
    EXPECT_TRUE(page->Crossover().HpfTypeList().isHidden());
    EXPECT_EQ(page->Crossover().LpfSlopeList().GetCurSel(), 3);
    EXPECT_EQ(page->Crossover().LpfTypeList().GetCurSel(), 2);
    EXPECT_FALSE(page->Crossover().LpfTypeList().isHidden());
    EXPECT_EQ(page->Crossover().HpfSlopeList().GetCount(), 9);
}

// A read map replaces every position, a repeated code dropped, each output
// with the file's crossover; the assignment goes once and the lock goes.
TEST_F(OutputMap, TheHiddenMapKeysReadAndSave) {
    g_bOutputMapLocked = 1;
    std::array<std::uint8_t, XoverRecord::kSize> xover{};
    view.readMap = [&] {
        std::lock_guard lock(g_ModelMutex);
        const std::array<std::uint8_t, 12> file = {1, 7, 1, 0, 0, 0, 0, 0, 0, 0, 0, 24};
        std::copy(file.begin(), file.end(), g_OutputAssign.begin());
        xover = Out(5).GetCrossover();
        xover[0] = static_cast<std::uint8_t>(xover[0] + 1);
        for (auto& record : g_XoverMap) {
            record = xover;
        }
        return 1;
    };
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kMapReadId, 0);
    const std::array<int, 12> expected = {1, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_OutSpkPos[static_cast<std::size_t>(i)], expected[static_cast<std::size_t>(i)]);
        EXPECT_EQ(g_OutputAssign[static_cast<std::size_t>(i)],
                  expected[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Out(i).GetSpeakerPos(), expected[static_cast<std::size_t>(i)]);
        EXPECT_EQ(Out(i).GetCrossover(), xover);
    }
    EXPECT_TRUE(SameTable(g_SpkPosTable, Rebuilt()));
    EXPECT_EQ(view.calls.front(), "read");
    EXPECT_EQ(view.Count("assign 0 1"), 1);
    EXPECT_EQ(g_bOutputMapLocked, 0);
    EXPECT_EQ(strips[1]->PositionButton().text(), "FR-Tweeter");
    EXPECT_TRUE(Key(*page, 4605).isVisibleTo(page.get()));

    view.calls.clear();
    view.readMap = [] { return 0; };  // cancelled or refused: nothing
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kMapReadId, 0);
    EXPECT_EQ(view.calls, std::vector<std::string>{"read"});
    EXPECT_EQ(g_OutSpkPos[0], 1);

    view.calls.clear();
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kMapSaveId, 0);
    EXPECT_EQ(view.calls, std::vector<std::string>{"save"});
}

TEST_F(OutputMap, ThePositionCopyMessageCopiesAndReloads) {
    {
        std::lock_guard lock(g_ModelMutex);
        Out(0).GetBand(2)->SetGainCode(222);
    }
    page->Receiver().SendMessage(WM_POSITION_COPY, 4, 7);
    EXPECT_EQ(view.calls, std::vector<std::string>{"position 4 7"});
    EXPECT_EQ(page->Bands().GainSpin(2).GetPos(), 222);
    view.calls.clear();
    page->Receiver().SendMessage(WM_POSITION_COPY, 4, 12);
    EXPECT_TRUE(view.calls.empty());
}

}  // namespace
