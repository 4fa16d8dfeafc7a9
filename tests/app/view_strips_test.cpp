// The twelve output strips inside the main view: made and loaded, reloaded,
// switched in language, hidden by the lock, and the view's handlers of
// their messages (selection, level, position, the appliers' routes, the
// input-mix page's switches, the delay unit, the link-group display, the
// map reset and the left/right link keys).
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/ModelMutex.h"
#include "output_view_fixture.h"
#include "pages/input/MixMessages.h"
#include "pages/output/All_Link_Dlg.h"
#include "pages/output/ReMap_Dlg.h"
#include "pages/output/ViewMessages.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ResourceStore.h"

namespace {

using ViewStrips = OutputViewTest;
using StripAppliersInTheView = OutputViewTest;

constexpr std::array<int, 12> kStartUpMap = {6, 12, 15, 18, 0, 0, 0, 0, 0, 0, 22, 23};

// Each output a little different, so every strip shows its own values.
void Vary(CKTV_Data& model, int seed) {
    for (int i = 0; i < CKTV_Data::kOutputCount; ++i) {
        CKTV_OutData& out = *model.GetOutData(i);
        out.SetGain(300 + 10 * i + seed);
        out.SetDelay(40 * i + seed);
        out.SetAttack(20 + 5 * i + seed);
        out.SetOn((i + seed) % 2);
        out.SetPhase((i + seed + 1) % 2);
        out.SetMixIn(3, (i + seed) % 3 ? 100 : 0);
    }
}

void ExpectStripsShow(CVeltroView& view, CKTV_Data& model, int seed) {
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        COutRoute_Dlg& strip = view.Strip(i);
        EXPECT_EQ(strip.LevelSpin().GetPos(), 300 + 10 * i + seed);
        EXPECT_EQ(strip.DelaySpin().GetPos(), 40 * i + seed);
        EXPECT_EQ(strip.PhaseAngleSpin().GetPos(), 20 + 5 * i + seed);
        EXPECT_EQ(strip.IsOn(), (i + seed) % 2);
        EXPECT_EQ(strip.Polarity(), (i + seed + 1) % 2);
        EXPECT_EQ(strip.MixInput(3), (i + seed) % 3 ? 1 : 0);
        EXPECT_EQ(strip.PositionButton().text().toStdString(),
                  std::string(SpeakerPosText(g_OutSpkPos[static_cast<std::size_t>(i)])));
    }
    (void)model;
}

TEST_F(ViewStrips, TwelveStripsStandInTheirPlacesLoadedWithTheCurrentOneSelected) {
    Vary(doc->m_KTVData, 0);
    g_nCurOutput = 4;
    Start();
    for (int i = 0; i < 12; ++i) {
        COutRoute_Dlg& strip = Strip(i);
        EXPECT_EQ(strip.parentWidget(), view.get());
        EXPECT_EQ(strip.geometry(), QRect(111 + 97 * i, 516, 91, 210)) << i;
        EXPECT_TRUE(strip.isVisible());
        EXPECT_EQ(strip.Index(), i);
        EXPECT_EQ(strip.MemberMask(), 1 << i);
        EXPECT_EQ(strip.SelectButton().GetCheck(), i == 4 ? 1 : 0) << i;
        EXPECT_EQ(strip.BackgroundId(), 1152);
    }
    EXPECT_EQ(Strip(11).x() + Strip(11).width(), 1269);
    ExpectStripsShow(*view, doc->m_KTVData, 0);
    EXPECT_TRUE(ResourceStore::Instance().Check(COutRoute_Dlg::Art()).empty());
    EXPECT_TRUE(ask.Boxes().empty());
}

// Two values outside their ranges in one reload: both shown limited, one
// box, once the reload is over.
TEST_F(ViewStrips, RefreshAllPagesReloadsEveryStripWithOneBoxForOutOfRangeValues) {
    Start();
    Vary(doc->m_KTVData, 3);
    {
        std::lock_guard lock(g_ModelMutex);
        Out(2).SetDelay(2000);
        Out(7).SetAttack(250);
    }
    view->RefreshAllPages();
    EXPECT_TRUE(ask.Boxes().empty());  // queued to the event loop
    Settle();
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"Set Pos Error!"});
    EXPECT_EQ(Strip(2).DelaySpin().GetPos(), 960);
    EXPECT_EQ(Strip(7).PhaseAngleSpin().GetPos(), 200);
    {
        std::lock_guard lock(g_ModelMutex);
        Out(2).SetDelay(40 * 2 + 3);
        Out(7).SetAttack(20 + 5 * 7 + 3);
    }
    ask.Clear();
    view->RefreshAllPages();
    Settle();
    ExpectStripsShow(*view, doc->m_KTVData, 3);
    EXPECT_TRUE(ask.Boxes().empty());
}

// After such a reload the user clicks into the edits that show limited
// values and leaves them: the limited values come back to the view, which
// writes and marks nothing, and no second box opens.
TEST_F(ViewStrips, AClickOnTheLimitedValuesOfAReloadWritesNothing) {
    Start();
    g_bDeviceSynced = 1;
    {
        std::lock_guard lock(g_ModelMutex);
        Out(2).SetGain(700);
        Out(2).SetDelay(2000);
        Out(7).SetAttack(250);
    }
    view->RefreshAllPages();
    Settle();
    ASSERT_EQ(BoxTexts(), std::vector<std::string>{"Set Pos Error!"});
    ClearMarks();
    for (CNumEdit* edit :
         {&Strip(2).LevelEdit(), &Strip(2).DelayEdit(), &Strip(7).PhaseAngleEdit()}) {
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    }
    Strip(7).setFocus();
    Settle();
    EXPECT_EQ(Out(2).GetGain(), 700);
    EXPECT_EQ(Out(2).GetDelay(), 2000);
    EXPECT_EQ(Out(7).GetAttack(), 250);
    for (int i : {2, 7}) {
        EXPECT_EQ(Out(i).IsLevelChanged(), 0) << i;
        EXPECT_EQ(Out(i).IsLimiterChanged(), 0) << i;
    }
    EXPECT_EQ(ask.Boxes().size(), 1u);
}

// Every strip follows the language; the position menu is built in it.
TEST_F(ViewStrips, TheLanguageReachesEveryStripAndThePositionMenu) {
    Start();
    g_OutSpkPos[0] = 4;
    view->ToggleLanguage(1);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Strip(i).BackgroundId(), 1151);
        EXPECT_EQ(Strip(i).Chinese(), 1);
    }
    EXPECT_EQ(Strip(0).PositionButton().text(), QStringLiteral("前置左中高频"));
    EXPECT_EQ(g_menuSpeakerPos.front().text, "空");
    view->ToggleLanguage(1);
    EXPECT_EQ(Strip(0).BackgroundId(), 1152);
    EXPECT_EQ(Strip(0).PositionButton().text(), QStringLiteral("FL-M & T"));
    EXPECT_EQ(g_menuSpeakerPos.front().text, "NULL");
}

TEST_F(ViewStrips, TheLockHidesTheStripsAndUnlockingShowsThem) {
    Start();
    view->ShowLockState(1);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(Strip(i).isVisible()) << i;
    }
    view->ShowLockState(0);
    for (int i = 0; i < 12; ++i) {
        EXPECT_TRUE(Strip(i).isVisible()) << i;
    }
}

// The selected output's link group is marked; the old marks go.
TEST_F(ViewStrips, SelectingAStripMarksItsLinkGroup) {
    Start();
    g_nLinkGroup[5] = 3;
    g_nLinkGroup[9] = 3;
    Post(WM_STRIP_SELECT, 3, 0);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Strip(i).SelectButton().GetCheck(), i == 3 || i == 5 || i == 9 ? 1 : 0) << i;
    }
    Post(WM_STRIP_SELECT, 3, 0);  // already current: nothing
    EXPECT_EQ(Strip(5).SelectButton().GetCheck(), 1);
    Post(WM_STRIP_SELECT, 12, 0);
    EXPECT_EQ(g_nCurOutput, 3);
    view->UnlinkAllOutputs();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Strip(i).SelectButton().GetCheck(), i == 3 ? 1 : 0) << i;
    }
}

// A new level switches an output that was off on, with its strip; the other
// strips of the group show their outputs' levels. The level the strip shows
// for an out-of-range gain, posted back, writes nothing.
TEST_F(ViewStrips, ALevelSwitchesTheOutputOnAndTheGroupsStripsFollow) {
    Start();
    g_bDeviceSynced = 1;
    g_nLinkGroup[1] = 0;
    Out(0).SetOn(0);
    view->RefreshAllPages();
    ClearMarks();
    Post(WM_STRIP_LEVEL, 0, 420);
    EXPECT_EQ(Out(0).GetGain(), 420);
    EXPECT_EQ(Out(0).GetOn(), 1);
    EXPECT_EQ(Strip(0).IsOn(), 1);
    EXPECT_EQ(Out(1).GetGain(), 420);  // the gain reaches the group
    EXPECT_EQ(Strip(1).LevelSpin().GetPos(), 420);
    EXPECT_EQ(Strip(2).LevelSpin().GetPos(), 600);

    {
        std::lock_guard lock(g_ModelMutex);
        Out(4).SetGain(650);
    }
    view->RefreshAllPages();
    Settle();
    ask.Clear();
    ClearMarks();
    Post(WM_STRIP_LEVEL, 4, Strip(4).LevelSpin().GetPos());
    EXPECT_EQ(Out(4).GetGain(), 650);
    EXPECT_EQ(Out(4).IsLevelChanged(), 0);
    EXPECT_TRUE(ask.Boxes().empty());
}

// The strip's caption, both position copies, the crossover of the current
// output on the page, the tables as a rebuild leaves them.
TEST_F(ViewStrips, APositionChoiceReachesCaptionTablesAndTheCurrentCrossover) {
    Start();
    view->SelectPage(1, 1);
    Post(WM_STRIP_POSITION, 0, 1);  // front left tweeter on the current output
    EXPECT_EQ(g_OutSpkPos[0], 1);
    EXPECT_EQ(g_OutputAssign[0], 1);
    EXPECT_EQ(Out(0).GetSpeakerPos(), 1);
    EXPECT_EQ(Strip(0).PositionButton().text(), QStringLiteral("FL-Tweeter"));
    EXPECT_EQ(Page().Crossover().HpfFreqSpin().GetPos(), Out(0).GetHPF()->GetFrequency());
    for (const auto& [output, code] : std::vector<std::pair<int, int>>{{12, 3}, {2, 31}, {2, -1}}) {
        Post(WM_STRIP_POSITION, output, code);
    }
    EXPECT_EQ(g_OutSpkPos[2], 15);
}

TEST_F(ViewStrips, PositionNamesAndTheMapLockComeThroughTheLinkView) {
    Start();
    LinkView& link = *view;
    g_OutSpkPos[6] = 24;
    link.ShowPositionNames();
    EXPECT_EQ(Strip(6).PositionButton().text(), QStringLiteral("Subwoofer"));
    g_bOutputMapLocked = 1;
    link.ApplyMapLock();
    EXPECT_FALSE(Strip(6).PositionButton().isEnabled());
    EXPECT_EQ(Strip(6).PositionButton().ChosenId(), 641);
    EXPECT_EQ(Page().Map().MapLockButton().GetCheck(), 1);
    // A file read that leaves no position releases the lock.
    Spk_Pos_Reset();
    g_OutSpkPos.fill(0);
    Spk_Pos_Update();
    view->CheckMapLockAfterLoad();
    EXPECT_EQ(g_bOutputMapLocked, 0);
    EXPECT_TRUE(Strip(6).PositionButton().isEnabled());
    g_bOutputMapLocked = 1;
    link.ApplyMapLock();
    g_bOutputMapLocked = 0;
    link.ApplyMapLock();
    EXPECT_TRUE(Strip(6).PositionButton().isEnabled());
    EXPECT_EQ(Page().Map().MapLockButton().GetCheck(), 0);
}

// A locked map at start-up: the keys checked, the position buttons off.
TEST_F(ViewStrips, AMapLockedBeforeStartUpIsApplied) {
    g_bOutputMapLocked = 1;
    Start();
    EXPECT_EQ(Page().Map().MapLockButton().GetCheck(), 1);
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(Strip(i).PositionButton().isEnabled()) << i;
    }
}

TEST_F(ViewStrips, TheMixPagesSwitchesShowOnTheStrips) {
    Start();
    MixRowRef ref{7, 12};
    Post(WM_MIX_STRIP_SWITCH, reinterpret_cast<std::intptr_t>(&ref), 1);
    EXPECT_EQ(Strip(7).MixInput(12), 1);
    Post(WM_MIX_STRIP_SWITCH, reinterpret_cast<std::intptr_t>(&ref), 0);
    EXPECT_EQ(Strip(7).MixInput(12), 0);
    MixRowRef bad{12, 3};
    Post(WM_MIX_STRIP_SWITCH, reinterpret_cast<std::intptr_t>(&bad), 1);
    Post(WM_MIX_STRIP_SWITCH, 0, 1);
}

// A strip's mix input goes through the mix column's remembered level: 1..6
// by the output page's appliers, the rest by the view.
TEST_F(ViewStrips, AStripsMixInputAppliesTheRememberedLevelOrZero) {
    Start();
    g_bDeviceSynced = 1;
    for (const int k : {1, 3, 6, 7, 16}) {
        SCOPED_TRACE(k);
        Out(8).SetMixIn(k, 0);
        ClearMarks();
        Post(WM_STRIP_MIX_INPUT_FIRST + static_cast<std::uint32_t>(k - 1), 8, 1);
        const int remembered = view->Strips().m_nMixLevel[static_cast<std::size_t>(k - 1)];
        EXPECT_GT(remembered, 0);  // a remembered 0 gives 100
        EXPECT_EQ(Out(8).GetMixIn(k), remembered);
        EXPECT_EQ(k <= 8 ? Out(8).IsMixLoChanged() : Out(8).IsMixHiChanged(), 1);
        Post(WM_STRIP_MIX_INPUT_FIRST + static_cast<std::uint32_t>(k - 1), 8, 0);
        EXPECT_EQ(Out(8).GetMixIn(k), 0);
    }
}

TEST_F(ViewStrips, TheDelayUnitReachesEveryStrip) {
    Start();
    for (const auto& [unit, kind] : std::vector<std::pair<int, ValueKind>>{
             {2, ValueKind::kDelayCm}, {3, ValueKind::kDelayInch}, {1, ValueKind::kDelayMs}}) {
        view->SetDelayUnit(2851, unit);
        for (int i = 0; i < 12; ++i) {
            EXPECT_EQ(Strip(i).DelayEdit().GetKind(), kind) << unit;
        }
    }
}

// One selected member selects the whole group; every member but the given
// output shows its level.
TEST_F(ViewStrips, SyncingALinkGroupsStripsSharesTheMarkAndTheLevel) {
    Start();
    for (int i : {2, 6, 8}) {
        g_nLinkGroup[static_cast<std::size_t>(i)] = 20;
    }
    Strip(8).SetSelected(1);
    Out(2).SetGain(222);
    view->Strips().SyncLinkGroupStrips(2, 20);
    for (int i = 0; i < 12; ++i) {
        const bool member = i == 2 || i == 6 || i == 8;
        EXPECT_EQ(Strip(i).SelectButton().GetCheck(), member || i == 0 ? 1 : 0) << i;
        EXPECT_EQ(Strip(i).LevelSpin().GetPos(), member && i != 2 ? 222 : 600) << i;
    }
    Strip(8).SetSelected(0);
    Strip(2).SetSelected(0);
    Strip(6).SetSelected(0);
    view->Strips().SyncLinkGroupStrips(6, 20);
    EXPECT_EQ(Strip(2).SelectButton().GetCheck(), 0);
}

// 2821 opens the reset dialog; 1417 links and unlinks, its check following.
TEST_F(ViewStrips, TheMapResetAndLinkKeysRunThePagesDialogs) {
    Start();
    {
        ModalHandler handler([](QDialog& d) { static_cast<CReMap_Dlg&>(d).EmptyButton().click(); });
        view->OnCommand(2821);
        EXPECT_EQ(handler.Count(), 1);
    }
    EXPECT_EQ(g_OutSpkPos[0], 0);
    EXPECT_EQ(Strip(0).PositionButton().text(), QStringLiteral("NULL"));

    {
        ModalHandler handler(
            [](QDialog& d) { static_cast<CReMap_Dlg&>(d).DefaultButton().click(); });
        view->OnCommand(2821);
    }
    EXPECT_EQ(g_OutSpkPos[1], 12);
    CBitButton* link = Ctl<CBitButton>(1417);
    {
        ModalHandler handler([](QDialog& d) { static_cast<CAll_Link_Dlg&>(d).OkButton().click(); });
        view->OnCommand(1417);
    }
    EXPECT_EQ(link->GetCheck(), 1);
    EXPECT_EQ(g_bLinkActive, 1);
    EXPECT_EQ(g_bOutputMapLocked, 1);
    EXPECT_EQ(g_nLinkGroup[1], 0);  // output 2 follows output 1
    EXPECT_EQ(Out(1).GetGain(), Out(0).GetGain());
    EXPECT_EQ(Strip(1).SelectButton().GetCheck(), 1);
    view->OnCommand(1417);
    EXPECT_EQ(link->GetCheck(), 0);
    EXPECT_EQ(g_bLinkActive, 0);
    EXPECT_EQ(g_bOutputMapLocked, 0);
    EXPECT_EQ(g_nLinkGroup[1], 1);
    EXPECT_EQ(Strip(1).SelectButton().GetCheck(), 0);

    // A refused link leaves the key as it was.
    Spk_Pos_Reset();
    g_OutSpkPos.fill(0);
    Spk_Pos_Update();
    view->OnCommand(1417);
    EXPECT_EQ(link->GetCheck(), 0);
    EXPECT_EQ(BoxTexts().back(), "No link L&R output !");
}

// On, polarity, delay and phase angle of a strip reach their output through
// the page's appliers; the same value again marks nothing.
TEST_F(StripAppliersInTheView, TheStripsValuesReachTheirOutputs) {
    Start();
    g_bDeviceSynced = 1;
    struct Case {
        std::uint32_t msg;
        int value;
        std::function<int()> read;
        std::function<int()> marked;
    };
    const Case cases[] = {
        {WM_STRIP_MUTE, 0, [&] { return Out(6).GetOn(); }, [&] { return Out(6).IsLevelChanged(); }},
        {WM_STRIP_POLARITY, 1, [&] { return Out(6).GetPhase(); },
         [&] { return Out(6).IsLevelChanged(); }},
        {WM_STRIP_DELAY, 200, [&] { return Out(6).GetDelay(); },
         [&] { return Out(6).IsLevelChanged(); }},
        {WM_STRIP_PHASE_ANGLE, 90, [&] { return Out(6).GetAttack(); },
         [&] { return Out(6).IsLimiterChanged(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.msg);
        ClearMarks();
        Post(c.msg, 6, c.value);
        EXPECT_EQ(c.read(), c.value);
        EXPECT_EQ(c.marked(), 1);
        ClearMarks();
        Post(c.msg, 6, c.value);
        EXPECT_EQ(c.marked(), 0);
        Post(c.msg, 12, c.value);
    }
    EXPECT_EQ(Page().LoadedOutput(), &Out(0));
}

}  // namespace
