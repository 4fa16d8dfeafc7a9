// The output page's answers to notifications: the graph's reports, the
// faders' notices, the hidden delay spins' steps, and the hidden controls.
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/FontStatic.h"
#include "controls/XPButton.h"
#include "graph_fixture.h"
#include "image/SpeakerGroups.h"
#include "image/SpeakerPos.h"
#include "image/Tables.h"
#include "pages/output/ViewMessages.h"

namespace {

using GraphReportTest = GraphPageTest;

// Links outputs 1 and 3 (indices 0 and 2) and sets band 18 to gain code 230, 30 codes over 0 dB.
// The marker is then dragged in two moves, with one tick while the button is still held and one
// after the release; only the second may copy the band into the group and move focus.
TEST_F(GraphReportTest, ABandReportFillsTheBandCopiesItToTheGroupAndFocusesItsGainAfterRelease) {
    LinkOutputs({0, 2});
    SetGain(0, kBand18, 230);
    const QPoint from = Marker(0, kBand18);
    Hover(from);
    Press(from);
    DragTo(from + QPoint(30, 12));
    Tick();  // while the button is held: no focus moves
    EXPECT_FALSE(page->Bands().GainEdit(kBand18).hasFocus());
    DragTo(from + QPoint(45, 20));
    Release(from + QPoint(45, 20));
    Tick();

    // The linked band is compared against values read once under the model's lock, so both sides
    // come from the same moment of the model.
    int hz = 0;
    int q = 0;
    int code = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        hz = Band(0, kBand18).GetFrequency();
        q = Band(0, kBand18).GetBandwidthCode();
        code = Band(0, kBand18).GetGainCode();
        EXPECT_EQ(Band(2, kBand18).GetFrequency(), hz);
        EXPECT_EQ(Band(2, kBand18).GetBandwidthCode(), q);
        EXPECT_EQ(Band(2, kBand18).GetGainCode(), code);
        // Output index 1 is outside the group, so its band 18 must still sit at 1 kHz.
        EXPECT_EQ(Band(1, kBand18).GetFrequency(), 1000);
    }
    EXPECT_NE(hz, 1000);
    EXPECT_EQ(page->Bands().FreqSpin(kBand18).GetPos(), hz);
    EXPECT_EQ(page->Bands().FreqEdit(kBand18).text(), QString::number(hz));
    EXPECT_EQ(page->Bands().QSpin(kBand18).GetPos(), q);
    EXPECT_EQ(page->Bands().GainSpin(kBand18).GetPos(), code);
    EXPECT_EQ(page->Bands().Fader(kBand18).GetValue(), code);
    EXPECT_EQ(page->Bands().BypassButton(kBand18).GetCheck(), 0);
    EXPECT_EQ(page->Bands().HighlightedLabel(), &page->Bands().Label(kBand18));
    EXPECT_EQ(page->Bands().MarkedEdit(), &page->Bands().GainEdit(kBand18));
    EXPECT_TRUE(page->Bands().GainEdit(kBand18).hasFocus());
    // Only output index 0 is marked edited, although the linked output index 2 took the same
    // values.
    EXPECT_EQ(view.edited, (std::set<int>{0}));

    // The page cleared the release: the graph reports no more.
    EXPECT_EQ(G().m_bReleased, 0);
    // A local queue takes the graph's messages so a lone tick can be counted. The owner then goes
    // back to the page's receiver so the fixture's later ticks reach the page again.
    MessageQueue owner;
    G().SetOwner(&owner);
    G().OnTimer(CFStatic::kReportTimer);
    EXPECT_EQ(owner.Count(WM_GRAPH_CHANGED), 0u);
    G().SetOwner(&page->Receiver());
}

// Drag with an empty path hovers, presses and releases on one point, so the band changes nothing
// and the tick must still highlight it and focus its gain.
TEST_F(GraphReportTest, AClickOnABandWithoutChangeStillReportsIt) {
    // Code 180 is 20 codes under 0 dB, so the band starts with a gain of its own.
    SetGain(0, 9, 180);
    const QPoint at = Marker(0, 9);
    Drag(at, {});
    Tick();
    EXPECT_EQ(page->Bands().HighlightedLabel(), &page->Bands().Label(9));
    EXPECT_EQ(page->Bands().MarkedEdit(), &page->Bands().GainEdit(9));
    EXPECT_TRUE(page->Bands().GainEdit(9).hasFocus());
    EXPECT_EQ(view.edited, (std::set<int>{0}));
}

// A band's gain code while it is bypassed is 0 dB, what it plays; the gain
// it keeps for later is the linked bands' business only when it is 0 dB.
TEST_F(GraphReportTest, ABandBypassedWithAGainOfItsOwnLeavesTheLinkedGainsAlone) {
    struct Case {
        const char* name;
        bool allBypass;
    };
    // Both ways of bypassing run in one fixture; each case toggles bypass twice, so it ends with
    // the bands playing again.
    for (const Case c : {Case{"BY", false}, Case{"ALL BYPASS", true}}) {
        // The band's BY button, or ALL BYPASS answered yes.
        const auto toggleBypass = [&] {
            if (c.allBypass) {
                // The scripted ask answers yes to the ALL BYPASS question before the handler asks
                // it.
                ask.Answer(IDYES);
                page->Bands().OnAllBypass();
            } else {
                page->Bands().OnBandBypass(kBand18);
            }
            // Settle lets the page handle what the bypass posted before the model is checked.
            Settle();
        };
        LinkOutputs({0, 1});
        SetGain(0, kBand18, 230);
        SetGain(1, kBand18, 230);
        toggleBypass();
        {
            std::lock_guard lock(g_ModelMutex);
            ASSERT_EQ(Band(0, kBand18).IsBypassed(), 1) << c.name;
            ASSERT_EQ(Band(1, kBand18).IsBypassed(), 1) << c.name;
        }
        const QPoint at = Marker(0, kBand18);
        // The pointer first goes to a far point, so the hover inside Drag is a real move onto the
        // marker.
        Hover(QPoint(600, 20));
        Drag(at, {});
        Tick();
        EXPECT_EQ(page->Bands().BypassButton(kBand18).GetCheck(), 1) << c.name;
        // While bypassed the band shows 0 dB: text 0.0 and fader code 200.
        EXPECT_EQ(page->Bands().GainEdit(kBand18).text(), QStringLiteral("0.0")) << c.name;
        EXPECT_EQ(page->Bands().Fader(kBand18).GetValue(), 200) << c.name;
        {
            std::lock_guard lock(g_ModelMutex);
            // Code 230 is 30 codes over 200, which reads here as 3.0 dB; the linked band's kept
            // gain is untouched by the report.
            EXPECT_DOUBLE_EQ(Band(1, kBand18).GetGain(), 3.0) << c.name;
        }
        // Switched on again, the linked band plays its gain with the current one.
        toggleBypass();
        // This lock is held to the end of the loop body and released before the next case.
        std::lock_guard lock(g_ModelMutex);
        EXPECT_EQ(Band(0, kBand18).IsBypassed(), 0) << c.name;
        EXPECT_EQ(Band(1, kBand18).IsBypassed(), 0) << c.name;
        // Turned on again, the linked band still holds the 230 it kept while bypassed.
        EXPECT_EQ(Band(1, kBand18).GetGainCode(), 230) << c.name;
    }
}

TEST_F(GraphReportTest, AHighPassReportMovesTheMarkToItsEditAndMarksNothingEdited) {
    LinkOutputs({0, 3});
    {
        std::lock_guard lock(g_ModelMutex);
        // The high-pass starts at 100 Hz, so a drag to the right must raise it.
        Hpf(0).SetFrequency(100, 0);
    }
    page->RefreshChannel();
    // A focus mark on band 5's gain edit lets the test see the high-pass report take the mark
    // away.
    page->Bands().SetFocusMark(5, COutputDlg::kMarkGain, 1);
    ASSERT_EQ(page->Bands().GainEdit(5).FocusMark(), 1);
    const QPoint hp = Marker(0, CFStatic::kHighPassHandle);
    Drag(hp, {hp + QPoint(60, 0)});
    Tick();
    int hz = 0;
    {
        std::lock_guard lock(g_ModelMutex);
        hz = Hpf(0).GetFrequency();
        EXPECT_EQ(Hpf(3).GetFrequency(), hz);
    }
    // Moving right raises the frequency, so the dragged value exceeds 100.
    EXPECT_GT(hz, 100);
    EXPECT_EQ(page->Crossover().HpfFreqSpin().GetPos(), hz);
    EXPECT_EQ(page->Bands().GainEdit(5).FocusMark(), 0);
    EXPECT_EQ(page->Bands().MarkedEdit(), &page->Crossover().HpfFreqEdit());
    EXPECT_EQ(page->Crossover().HpfFreqEdit().FocusMark(), 1);
    EXPECT_TRUE(page->Crossover().HpfFreqEdit().hasFocus());
    // A crossover report highlights no band label and marks no output edited.
    EXPECT_EQ(page->Bands().HighlightedLabel(), nullptr);
    EXPECT_EQ(G().SelectHandle(), CFStatic::kHighPassHandle);
    EXPECT_TRUE(view.edited.empty());

    const QPoint lp = Marker(0, CFStatic::kLowPassHandle);
    Hover(QPoint(600, 20));
    // The low-pass handle goes 80 pixels left; its edit takes the mark from the high-pass edit.
    Drag(lp, {lp + QPoint(-80, 0)});
    Tick();
    {
        std::lock_guard lock(g_ModelMutex);
        EXPECT_EQ(page->Crossover().LpfFreqSpin().GetPos(), Lpf(0).GetFrequency());
        EXPECT_EQ(Lpf(3).GetFrequency(), Lpf(0).GetFrequency());
    }
    EXPECT_EQ(page->Bands().MarkedEdit(), &page->Crossover().LpfFreqEdit());
    EXPECT_EQ(page->Crossover().HpfFreqEdit().FocusMark(), 0);
    EXPECT_EQ(G().SelectHandle(), CFStatic::kLowPassHandle);
    EXPECT_TRUE(view.edited.empty());
}

// A band the device left at -16 dB shows clamped with one box; the release
// was taken back before the box, so the tick posts no report into its loop.
TEST_F(GraphReportTest, ABandOutsideTheRangesShowsOneBoxAndTheReportsStop) {
    {
        std::lock_guard lock(g_ModelMutex);
        // Code 40 is 160 codes under 200, the -16 dB the device left, below the range the page
        // shows.
        Band(0, kBand18).SetGainCode(40);
    }
    page->RefreshChannel();
    Settle();
    ClearMarks();
    ask.Clear();
    // Stays -1 if no box appears.
    int releasedAtTheBox = -1;
    // The probe installs itself as the current ask for its lifetime, records each box's text and
    // notes m_bReleased at the moment of the box.
    ProbeBox probe([&] { releasedAtTheBox = G().m_bReleased; });
    const QPoint at = Marker(0, kBand18);
    Drag(at, {});
    Tick();
    EXPECT_EQ(probe.texts, (std::vector<std::string>{"Set Pos Error!"}));
    // A zero here shows the release was cleared before the box opened.
    EXPECT_EQ(releasedAtTheBox, 0);
    // The edit shows the band clamped to -12.0 while the model keeps code 40.
    EXPECT_EQ(page->Bands().GainEdit(kBand18).text(), QStringLiteral("-12.0"));
    MessageQueue owner;
    G().SetOwner(&owner);
    G().OnTimer(CFStatic::kReportTimer);
    EXPECT_EQ(owner.Count(WM_GRAPH_CHANGED), 0u);
    G().SetOwner(&page->Receiver());
    std::lock_guard lock(g_ModelMutex);
    EXPECT_EQ(Band(0, kBand18).GetGainCode(), 40);
}

// A strip or position click within a report's 200 ms makes another output
// current: the report still names the dragged one, whose link group follows.
TEST_F(GraphReportTest, AReportAfterTheOutputChangedFollowsTheDraggedOutputsGroup) {
    LinkOutputs({0, 1});
    SetGain(0, kBand18, 230);
    const QPoint from = Marker(0, kBand18);
    Drag(from, {from + QPoint(25, 8)});
    // Output index 2 becomes current after the drag but before the tick, as a strip or position
    // click would.
    g_nCurOutput = 2;
    page->RefreshChannel();
    ClearMarks();
    Tick();
    {
        std::lock_guard lock(g_ModelMutex);
        EXPECT_NE(Band(0, kBand18).GetFrequency(), 1000);
        EXPECT_EQ(Band(1, kBand18).GetFrequency(), Band(0, kBand18).GetFrequency());
        EXPECT_EQ(Band(1, kBand18).GetGainCode(), Band(0, kBand18).GetGainCode());
        // Output index 2 is outside the dragged group and must stay at 1 kHz, not flagged changed.
        EXPECT_EQ(Band(2, kBand18).GetFrequency(), 1000);
        EXPECT_EQ(Band(2, kBand18).IsChanged(), 0);
    }
    EXPECT_EQ(view.edited, (std::set<int>{0}));
    // The page now shows output index 2, so its spin reads that output's 1000, not the dragged
    // value.
    EXPECT_EQ(page->Bands().FreqSpin(kBand18).GetPos(), 1000);
    EXPECT_EQ(page->Bands().HighlightedLabel(), nullptr);
    EXPECT_EQ(G().m_bReleased, 0);
}

TEST_F(GraphReportTest, ASelectedHandleFocusesItsEdit) {
    page->OnGraphSelectHandle(4);
    EXPECT_EQ(page->Bands().HighlightedLabel(), &page->Bands().Label(4));
    EXPECT_TRUE(page->Bands().GainEdit(4).hasFocus());
    page->OnGraphSelectHandle(CFStatic::kLowPassHandle);
    EXPECT_EQ(page->Bands().HighlightedLabel(), nullptr);
    EXPECT_TRUE(page->Crossover().LpfFreqEdit().hasFocus());
    // An index of 40 selects nothing new, and the low-pass edit keeps focus.
    page->OnGraphSelectHandle(40);
    EXPECT_TRUE(page->Crossover().LpfFreqEdit().hasFocus());
}

TEST_F(GraphReportTest, FaderNoticesSetTheirBandAndMarkTheOutputWhateverTheId) {
    struct Case {
        int id;
        bool moved;
        int band;  // -1: none
    };
    // Ids 5105 and 5130 name faders 5 and 30; 4004 and 5099 name no band, yet each notice returns
    // 1 and marks output index 0 edited.
    for (const Case c : {Case{5105, false, 5}, Case{5130, true, 30}, Case{4004, false, -1},
                         Case{5099, true, -1}}) {
        ClearMarks();
        // Both faders are moved before each notice, so only the fader the id names may reach the
        // model.
        page->Bands().Fader(5).SetValue(250);
        page->Bands().Fader(30).SetValue(150);
        const int result = c.moved ? page->OnSliderMoved(c.id) : page->OnSliderMoving(c.id);
        EXPECT_EQ(result, 1);
        EXPECT_EQ(view.edited, (std::set<int>{0})) << c.id;
        std::lock_guard lock(g_ModelMutex);
        EXPECT_EQ(Band(0, 5).GetGainCode(), c.band == 5 ? 250 : 200) << c.id;
        EXPECT_EQ(Band(0, 30).GetGainCode(), c.band == 30 ? 150 : 200) << c.id;
        if (c.band == 30) {
            EXPECT_TRUE(page->Bands().GainEdit(30).hasFocus());
        }
        // Both bands go back to 200 under the still-held lock, ready for the next case.
        Band(0, 5).SetGainCode(200);
        Band(0, 30).SetGainCode(200);
    }
}

// Front left tweeter (output 1) and midrange (output 2) make a family; its
// delays step together only while the family link is on (state 1).
TEST_F(GraphReportTest, ADelayStepSpreadsToTheSpeakerFamilyOnlyWhileItIsLinked) {
    g_OutSpkPos.fill(0);
    g_OutSpkPos[0] = 1;
    g_OutSpkPos[1] = 2;
    // Rebuild groups the positions into families; the front left family starts unlinked.
    g_SpeakerGroups.Rebuild();
    ASSERT_EQ(g_SpeakerGroups.frontLeft.state, 0);
    struct Case {
        int state;
        int spin;
        int expected;  // output 2's delay after one step up from 96
    };
    // Spin 4013 steps by 3, taking 96 to 99; spins 4014 and 4015 step by 1 through StepDelayCm and
    // StepDelayInch. States 0 and -1 spread nothing.
    for (const Case c : {Case{0, 4013, 96}, Case{-1, 4013, 96}, Case{1, 4013, 99},
                         Case{1, 4014, StepDelayCm(96, 1)}, Case{1, 4015, StepDelayInch(96, 1)}}) {
        {
            std::lock_guard lock(g_ModelMutex);
            Out(1).SetDelay(96);
            Out(2).SetDelay(96);
        }
        g_SpeakerGroups.frontLeft.state = c.state;
        page->OnDelaySpinStep(c.spin, c.spin == 4013 ? 3 : 1);
        std::lock_guard lock(g_ModelMutex);
        EXPECT_EQ(Out(1).GetDelay(), c.expected) << c.state << " " << c.spin;
        // Output index 2 has no position in the family and keeps 96 in every case.
        EXPECT_EQ(Out(2).GetDelay(), 96);
    }
    // A full-range position has no family.
    {
        std::lock_guard lock(g_ModelMutex);
        Out(1).SetDelay(96);
    }
    // Both outputs go to position 6, full range, so even a linked state spreads nothing.
    g_OutSpkPos[0] = 6;
    g_OutSpkPos[1] = 6;
    g_SpeakerGroups.Rebuild();
    g_SpeakerGroups.frontLeft.state = 1;
    page->OnDelaySpinStep(4013, 3);
    std::lock_guard lock(g_ModelMutex);
    EXPECT_EQ(Out(1).GetDelay(), 96);
}

TEST_F(GraphReportTest, ALinkedDelayStaysInItsRange) {
    {
        std::lock_guard lock(g_ModelMutex);
        Out(1).SetDelay(959);
    }
    // 959 plus 5 is held at kMaxDelayStep, and a step down by 5 on output index 2 ends at 0, not
    // below.
    page->StepLinkedDelay(1, 5, 4013);
    page->StepLinkedDelay(2, -5, 4013);
    std::lock_guard lock(g_ModelMutex);
    EXPECT_EQ(Out(1).GetDelay(), kMaxDelayStep);
    EXPECT_EQ(Out(2).GetDelay(), 0);
}

// --- The hidden controls ---

using HiddenControlTest = GraphPageTest;

TEST_F(HiddenControlTest, TypingALevelSwitchesAnOutputThatWasOffOn) {
    {
        std::lock_guard lock(g_ModelMutex);
        Out(0).SetOn(0);
    }
    // The strip's record is switched off too, so the test can see the typed level turn it back on.
    stripLogic.m_StripRec[0].on = 0;
    page->LevelSpin().SetPos(480);
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kLevelEditId);
    {
        std::lock_guard lock(g_ModelMutex);
        EXPECT_EQ(Out(0).GetEffectiveGain(), 480);
        EXPECT_EQ(Out(0).GetOn(), 1);
    }
    EXPECT_EQ(stripLogic.m_StripRec[0].on, 1);
    EXPECT_EQ(page->LevelFader().GetValue(), 480);

    // The same level again changes nothing.
    ClearMarks();
    // The fader is zeroed so a second message with the same level can be seen to leave it alone.
    page->LevelFader().SetValue(0);
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kLevelSpinId);
    EXPECT_EQ(page->LevelFader().GetValue(), 0);
    std::lock_guard lock(g_ModelMutex);
    EXPECT_EQ(Out(0).IsLevelChanged(), 0);
}

TEST_F(HiddenControlTest, ADelayInOneUnitShowsInAllThree) {
    // Each of the three spins shows the delay in its own unit; a value typed into unit 1 is copied
    // as the same number into the others and the model.
    page->DelaySpin(1).SetPos(144);
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kDelayEditId + 1);
    EXPECT_EQ(page->DelaySpin(0).GetPos(), 144);
    EXPECT_EQ(page->DelaySpin(2).GetPos(), 144);
    std::lock_guard lock(g_ModelMutex);
    EXPECT_EQ(Out(0).GetDelay(), 144);
}

TEST_F(HiddenControlTest, PolarityFlipsAndTheThirdPageKeyAsksTheView) {
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kPolarityId);
    EXPECT_EQ(page->PolarityButton().GetCheck(), 1);
    {
        std::lock_guard lock(g_ModelMutex);
        EXPECT_EQ(Out(0).GetPhase(), 1);
    }
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kPolarityId);
    EXPECT_EQ(page->PolarityButton().GetCheck(), 0);

    MessageQueue theView;
    // The view pointer aims at a local queue only for this message and is cleared before the queue
    // goes out of scope.
    g_pNotifyView = &theView;
    page->Receiver().SendMessage(WM_COMMAND, COutputDlg::kThirdPageId);
    g_pNotifyView = nullptr;
    EXPECT_EQ(theView.Count(WM_SELECT_THIRD_PAGE), 1u);
}

TEST_F(HiddenControlTest, AReloadLeavesTheHiddenDelayEditsWritable) {
    // A reload must not make any of the three delay edits read-only.
    page->RefreshChannel();
    for (int u = 0; u < 3; ++u) {
        EXPECT_FALSE(page->DelayEdit(u).isReadOnly()) << u;
    }
}

}  // namespace
