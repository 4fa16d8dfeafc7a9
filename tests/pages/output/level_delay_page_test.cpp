// The level and delay page's level side: faces by language, the input
// columns by layout, the master, input and output handlers, the source keys
// with and without an input page, the selection mark, and the page's life.
#include <QLabel>

#include "controls/LoadScope.h"
#include "controls/SLamp.h"
#include "model/ModelGlobals.h"
#include "tests/controls/PageStub.h"
#include "tests/pages/output/level_delay_fixture.h"

namespace {

constexpr int kInputModeSync = 0x659;

class LevelDelayPage : public LevelDelayTest {};

}  // namespace

// Every language-bound face and text follows g_bChinese, at creation and at
// a switch: the master key, the polarity keys, the unit keys, the source
// keys, the position pictures and "OFF" in a level edit.
TEST_F(LevelDelayPage, FacesFollowTheLanguage) {
    struct Faces {
        int chinese;
        int masterOn;
        int phase;
        int unitMs;
        int source;
        int picture;
        QString off;
    };
    const Faces english{0, 4893, 4370, 4322, 4810, 4206, QStringLiteral("OFF")};
    const Faces chinese{1, 4903, 4380, 4332, 4850, 4236, QStringLiteral("关闭")};
    Out(0).SetGain(0);
    SetMasterBytes(40, 1, 0);
    const auto expect = [&](const Faces& f) {
        SCOPED_TRACE(f.chinese ? "Chinese" : "English");
        EXPECT_EQ(page->MasterOn().ChosenId(), f.masterOn);
        EXPECT_EQ(page->PhaseButton(0).ChosenId(), f.phase);
        EXPECT_EQ(page->UnitButton(1).ChosenId(), f.unitMs);
        EXPECT_EQ(page->SourceButton(0).ChosenId(), f.source);
        EXPECT_EQ(page->Picture(0).ChosenId(), f.picture);
        EXPECT_EQ(page->OutputEdit(0).text(), f.off);
    };
    MakePage();
    expect(english);
    g_bChinese = 1;
    page->ApplyLanguage();
    expect(chinese);
    page.reset();
    MakePage();
    expect(chinese);
}

// Columns 5 and 6 have no music input: their edits and faders never show;
// their source keys follow the layout (0 six, 1 five, 2 four; any other
// layout byte four).
TEST_F(LevelDelayPage, LayoutsShowTheirSourceKeys) {
    MakePage();
    for (const auto& [layout, keys] : {std::pair{0, 6}, {1, 5}, {2, 4}, {7, 4}}) {
        SCOPED_TRACE(layout);
        g_nCurInputSubMode = layout;
        page->Refresh();
        for (int k = 0; k < CLevel_Delay_Dlg::kInputColumns; ++k) {
            EXPECT_EQ(page->SourceButton(k).isHidden(), k >= keys) << "key " << k;
            EXPECT_EQ(page->InputEdit(k).isHidden(), k >= 4) << "edit " << k;
            EXPECT_EQ(page->InputFader(k).isHidden(), k >= 4) << "fader " << k;
        }
    }
    g_nCurInputSubMode = 0;
    page->Refresh();
    // Nothing in columns 5 and 6 reaches the model.
    page->Receiver().SendMessage(0x0111, CLevel_Delay_Dlg::kInputEditId + 4, 0);
    page->OnSliderMoved(CLevel_Delay_Dlg::kInputFaderId + 5, true);
    EXPECT_EQ(Music(3).GetLevelChanged(), 0);
}

// Typing the level an output has changes nothing and leaves an output that
// is off off; another level is stored, marked and switches it on.
TEST_F(LevelDelayPage, ATypedOutputLevelSwitchesOnlyAChangedOutputOn) {
    Out(2).SetGain(400);
    Out(2).SetOn(0);
    MakePage();
    Type(page->OutputEdit(2), QStringLiteral("-20.0"));
    EXPECT_EQ(Out(2).GetEffectiveGain(), 400);
    EXPECT_EQ(Out(2).GetOn(), 0);
    EXPECT_EQ(Out(2).IsLevelChanged(), 0);
    EXPECT_EQ(page->OnButton(2).GetCheck(), 0);

    Type(page->OutputEdit(2), QStringLiteral("-10.0"));
    EXPECT_EQ(Out(2).GetEffectiveGain(), 500);
    EXPECT_EQ(Out(2).GetOn(), 1);
    EXPECT_EQ(Out(2).IsLevelChanged(), 1);
    EXPECT_EQ(page->OnButton(2).GetCheck(), 1);
    EXPECT_EQ(page->OutputFader(2).GetValue(), 500);
}

// A new master level unmutes the master and asks for the master block; the
// same level again changes and sends nothing.
TEST_F(LevelDelayPage, ANewMasterLevelUnmutesAndTheSameOneChangesNothing) {
    SetMasterBytes(40, 0, 0);
    MakePage();
    EXPECT_EQ(page->MasterOn().GetCheck(), 0);
    Type(page->MasterEdit(), QStringLiteral("-10"));
    EXPECT_EQ(MasterWord(), 50);
    EXPECT_EQ(g_MasterBlock[6], 1);
    EXPECT_EQ(page->MasterOn().GetCheck(), 1);
    EXPECT_EQ(page->MasterFader().GetValue(), 50);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"busy", "master 1"}));

    view.calls.clear();
    Type(page->MasterEdit(), QStringLiteral("-10"));
    EXPECT_EQ(MasterWord(), 50);
    EXPECT_TRUE(view.calls.empty());
}

// The master key writes the on byte and asks for the block; it never
// toggles itself.
TEST_F(LevelDelayPage, TheMasterKeyMutesAndUnmutes) {
    SetMasterBytes(40, 1, 0);
    MakePage();
    Click(page->MasterOn());
    EXPECT_EQ(g_MasterBlock[6], 0);
    EXPECT_EQ(page->MasterOn().GetCheck(), 0);
    Click(page->MasterOn());
    EXPECT_EQ(g_MasterBlock[6], 1);
    EXPECT_EQ(page->MasterOn().GetCheck(), 1);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"busy", "master 1", "busy", "master 1"}));
}

// An input level typed as stored is not stored again, but its fader moves
// to it; a new one is stored.
TEST_F(LevelDelayPage, AnInputLevelTypedAsStoredOnlyMovesTheFader) {
    Music(1).SetGain(300);
    MakePage();
    page->InputFader(1).SetValue(100);
    Type(page->InputEdit(1), QStringLiteral("-30.0"));
    EXPECT_EQ(Music(1).GetLevelChanged(), 0);
    EXPECT_EQ(page->InputFader(1).GetValue(), 300);
    Type(page->InputEdit(1), QStringLiteral("-25.0"));
    EXPECT_EQ(Music(1).GetEffectiveGain(), 350);
    EXPECT_EQ(Music(1).GetLevelChanged(), 1);
}

// The faders' steps store their levels and give their edits the focus.
TEST_F(LevelDelayPage, FaderStepsStoreAndFocusTheirEdits) {
    SetMasterBytes(40, 1, 0);
    Music(0).SetGain(300);
    Out(1).SetGain(300);
    MakePage();
    QTest::keyClick(&page->MasterFader(), Qt::Key_Up);
    QTest::keyClick(&page->InputFader(0), Qt::Key_Up);
    QTest::keyClick(&page->OutputFader(1), Qt::Key_Up);
    Settle();
    EXPECT_EQ(MasterWord(), 41);
    EXPECT_EQ(page->MasterSpin().GetPos(), 41);
    EXPECT_EQ(Music(0).GetEffectiveGain(), 301);
    EXPECT_EQ(page->InputSpin(0).GetPos(), 301);
    EXPECT_EQ(Out(1).GetEffectiveGain(), 301);
    EXPECT_EQ(page->OutputSpin(1).GetPos(), 301);
    EXPECT_EQ(Focused(), &page->OutputEdit(1));
}

// An output with no position shows only its no-position picture (not the
// picture of code 0 over it); its level is loaded all the same.
TEST_F(LevelDelayPage, AnOutputWithoutPositionShowsOnlyItsNoPositionPicture) {
    Out(4).SetGain(250);
    MakePage();
    ASSERT_EQ(g_OutSpkPos[4], 0);
    EXPECT_EQ(page->OutputSpin(4).GetPos(), 250);
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             &page->OutputEdit(4), &page->OutputFader(4), &page->OnButton(4), &page->PhaseButton(4),
             &page->Lamp(4), &page->Picture(4)}) {
        EXPECT_TRUE(hidden->isHidden());
    }
    EXPECT_FALSE(page->NoPosition(4).isHidden());
    EXPECT_EQ(page->NoPosition(4).ChosenId(), 4200);

    EXPECT_FALSE(page->Picture(0).isHidden());
    EXPECT_TRUE(page->NoPosition(0).isHidden());
    EXPECT_FALSE(page->Lamp(0).isHidden());
}

// An output edit's level goes to the output and, through its setter, to its
// link group; the linked column shows it and both speaker keys are marked.
// On and polarity touch their own output only.
TEST_F(LevelDelayPage, OutputEditsReachTheLinkGroup) {
    SetCodes({1, 2, 7, 8});
    LinkOutputs({1, 3});
    MakePage();
    Type(page->OutputEdit(1), QStringLiteral("-6.0"));
    EXPECT_EQ(Out(1).GetEffectiveGain(), 540);
    EXPECT_EQ(Out(3).GetEffectiveGain(), 540);
    EXPECT_EQ(Out(1).IsLevelChanged(), 1);
    EXPECT_EQ(Out(3).IsLevelChanged(), 1);
    EXPECT_EQ(page->OutputSpin(3).GetPos(), 540);
    EXPECT_EQ(page->OutputFader(3).GetValue(), 540);
    EXPECT_EQ(Marked(), (std::vector<int>{1, 7}));

    const int on3 = Out(3).GetOn();
    Click(page->OnButton(1));
    EXPECT_EQ(Out(1).GetOn(), 0);
    EXPECT_EQ(page->OnButton(1).GetCheck(), 0);
    EXPECT_EQ(Out(3).GetOn(), on3);
    Click(page->PhaseButton(1));
    EXPECT_EQ(Out(1).GetPhase(), 1);
    EXPECT_EQ(page->PhaseButton(1).GetCheck(), 1);
    EXPECT_EQ(Out(3).GetPhase(), 0);
    LinkOutputs({0});
}

// The pointer over an output's on key selects that output: the marks of the
// previous one's link group go, its own comes.
TEST_F(LevelDelayPage, ThePointerOverAnOnKeyMovesTheSelection) {
    SetCodes({1, 2, 7, 8});
    LinkOutputs({0, 1});
    MakePage();
    page->SelectOutput(0);
    page->MarkSpeaker(1, 1);
    ASSERT_EQ(Marked(), (std::vector<int>{0, 1}));
    QTest::mouseMove(&page->OnButton(2), QPoint(5, 5));
    QTest::mouseMove(&page->OnButton(2), QPoint(8, 6));
    Settle();
    EXPECT_EQ(page->SelectedOutput(), 2);
    EXPECT_EQ(Marked(), std::vector<int>{6});
    EXPECT_EQ(Focused(), &page->OnButton(2));
    LinkOutputs({0});
}

// With no input page, a source key runs the source check's model half: a
// source the new row lacks becomes OFF in the option block, unsent. The lock
// is cleared and sent first; the new source goes out after it.
TEST_F(LevelDelayPage, ASourceKeyWithoutInputPageChecksTheSourceItself) {
    SetMasterBytes(40, 1, 1);
    g_SourceMenuState.currentSource = 2;
    MakePage();
    EXPECT_EQ(page->SourceButton(1).ChosenId(), 4841);
    page->OnInputSource(3);
    EXPECT_EQ(g_MasterBlock[4], 0);
    EXPECT_EQ(g_nCurInputSource, 3);
    EXPECT_EQ(g_InputBlock[0], 3);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"busy", "send 5 0", "send 2 0"}));
    for (int k = 0; k < CLevel_Delay_Dlg::kInputColumns; ++k) {
        EXPECT_EQ(page->SourceButton(k).GetCheck(), k == 3 ? 1 : 0) << k;
    }
    EXPECT_EQ(page->SourceButton(3).ChosenId(), 4833);
    EXPECT_EQ(g_SourceMenuState.currentSource, SourceMenuState::kOff);
    EXPECT_EQ(g_OptionBlock[4], 0xFF);
}

// The key of the current source still clears and sends the lock, and sends
// no input block; without a lock it sends nothing.
TEST_F(LevelDelayPage, TheCurrentSourceKeySendsOnlyTheLock) {
    SetMasterBytes(40, 1, 1);
    MakePage();
    Click(page->SourceButton(1));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"busy", "send 5 0"}));
    EXPECT_EQ(g_MasterBlock[4], 0);
    view.calls.clear();
    Click(page->SourceButton(1));
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(g_nCurInputSource, 1);
}

// With an input page, it hears first (the lock and the source before the
// change), and runs the source check itself.
TEST_F(LevelDelayPage, ASourceKeyTellsTheInputPageFirst) {
    FakeInputPage input;
    g_pInputPage = &input;
    SetMasterBytes(40, 1, 1);
    g_SourceMenuState.currentSource = 2;
    MakePage();
    page->OnInputSource(3);
    EXPECT_EQ(input.calls, (std::vector<std::string>{"post 1625 1 1", "validate 3 0"}));
    EXPECT_EQ(g_SourceMenuState.currentSource, 2);
    input.calls.clear();
    page->OnInputSource(3);
    EXPECT_EQ(input.calls, std::vector<std::string>{"post 1625 0 3"});
}

// The input page's notice (the lock and source before its change) and the
// re-check bring the keys in line with what holds now.
TEST_F(LevelDelayPage, InputPageNoticesRecheckTheKeys) {
    MakePage();
    g_nCurInputSource = 4;
    SetMasterBytes(40, 1, 1);
    page->Receiver().PostMessage(kInputModeSync, 0, 1);
    Settle();
    for (int k = 0; k < CLevel_Delay_Dlg::kInputColumns; ++k) {
        EXPECT_EQ(page->SourceButton(k).GetCheck(), k == 4 ? 1 : 0) << k;
    }
    EXPECT_EQ(page->SourceButton(4).ChosenId(), 4844);

    g_nCurInputSource = 0;
    page->Receiver().PostMessage(WM_SOURCE_RECHECK, 0, 3);
    Settle();
    EXPECT_EQ(page->SourceButton(4).GetCheck(), 1);
    page->Receiver().PostMessage(WM_SOURCE_RECHECK, 0, 0);
    Settle();
    EXPECT_EQ(page->SourceButton(0).GetCheck(), 1);
    EXPECT_EQ(page->SourceButton(4).GetCheck(), 0);
}

// A load shows the current source and the lock on the keys, as read from
// the device or a file.
TEST_F(LevelDelayPage, ARefreshShowsTheSourceAndTheLock) {
    MakePage();
    g_nCurInputSource = 5;
    SetMasterBytes(40, 1, 1);
    page->Refresh();
    EXPECT_EQ(page->SourceButton(5).GetCheck(), 1);
    EXPECT_EQ(page->SourceButton(1).GetCheck(), 0);
    EXPECT_EQ(page->SourceButton(5).ChosenId(), 4845);
}

// Values outside the controls' ranges load limited, faders too, with one box
// after the load; then a click into an edit or a fader taking the focus
// writes nothing, unmutes nothing and sends nothing.
TEST_F(LevelDelayPage, OutOfRangeValuesLoadLimitedAndAreNoChange) {
    SetMasterBytes(80, 0, 0);
    Out(0).SetGain(650);
    Out(0).SetDelay(1000);
    MakePage();
    ASSERT_EQ(ask.Boxes().size(), 0u) << "cleared after the load";
    page->Refresh();
    EXPECT_TRUE(ask.Boxes().empty()) << "queued, never inside the load";
    Settle();
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.LastText(), "Set Pos Error!");
    EXPECT_EQ(page->MasterSpin().GetPos(), 66);
    EXPECT_EQ(page->MasterFader().GetValue(), 66);
    EXPECT_EQ(page->OutputSpin(0).GetPos(), 600);
    EXPECT_EQ(page->OutputFader(0).GetValue(), 600);
    const int field = page->PlaceOf(0);
    ASSERT_GE(field, 0);
    EXPECT_EQ(page->DelaySpin(field).GetPos(), 960);

    ClearMarks();
    Click(page->MasterEdit());
    Click(page->OutputEdit(0));
    Click(page->DelayEdit(field));
    page->MasterFader().TakeFocus();
    page->OutputFader(0).TakeFocus();
    Settle();
    EXPECT_EQ(MasterWord(), 80);
    EXPECT_EQ(g_MasterBlock[6], 0);
    EXPECT_EQ(Out(0).GetEffectiveGain(), 650);
    EXPECT_EQ(Out(0).GetDelay(), 1000);
    EXPECT_EQ(Out(0).IsLevelChanged(), 0);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_TRUE(ask.Boxes().empty());
}

// Typed text an edit cannot take as a number reads as a typed 0 (0 dB, 0 ms:
// the edits' own rule, which counts a number no double holds among them); a
// negative or too large number gives the edit's limit. Nothing outside a
// range reaches the model, in any edit kind or delay unit.
TEST_F(LevelDelayPage, BadTypedTextStaysInsideTheRanges) {
    SetCodes({1});
    MakePage();
    struct Case {
        const char* text;
        int master;  // 0..66
        int level;   // 0..600
        int delay;   // 0..960
    };
    const Case cases[] = {
        {"abc", 60, 600, 0}, {"nan", 60, 600, 0},     {"1e999", 60, 600, 0},
        {"-5", 55, 550, 0},  {"99999", 66, 600, 960},
    };
    for (int unit = 1; unit <= 3; ++unit) {
        page->SetDelayUnit(unit);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.text << " unit " << unit);
            SetMasterBytes(40, 1, 0);
            Out(0).SetGain(300);
            Out(0).SetDelay(100);
            Music(2).SetGain(300);
            page->Refresh();
            Type(page->MasterEdit(), QString::fromLatin1(c.text));
            Type(page->InputEdit(2), QString::fromLatin1(c.text));
            Type(page->OutputEdit(0), QString::fromLatin1(c.text));
            Type(page->DelayEdit(0), QString::fromLatin1(c.text));
            EXPECT_EQ(MasterWord(), c.master);
            EXPECT_EQ(Music(2).GetEffectiveGain(), c.level);
            EXPECT_EQ(Out(0).GetEffectiveGain(), c.level);
            EXPECT_EQ(Out(0).GetDelay(), c.delay);
        }
    }
}

// Until Create the controls hold 0 and no field has an output: nothing a
// control reports writes anything. Create loads before anyone can click.
TEST_F(LevelDelayPage, BeforeCreateNothingIsWritten) {
    Out(0).SetGain(400);
    Out(0).SetDelay(100);
    CLevel_Delay_Dlg bare;
    MessageTarget& receiver = bare.Receiver();
    receiver.SendMessage(0x0111, CLevel_Delay_Dlg::kOutputEditId, 0);
    receiver.SendMessage(0x0111, CLevel_Delay_Dlg::kDelayEditId + 1, 0);
    bare.OnDelaySpinStep(CLevel_Delay_Dlg::kDelaySpinId + 1, 1);
    EXPECT_EQ(Out(0).GetEffectiveGain(), 400);
    EXPECT_EQ(Out(0).GetDelay(), 100);

    MakePage();
    EXPECT_EQ(page->OutputSpin(0).GetPos(), 400);
    EXPECT_EQ(page->DelaySpin(page->PlaceOf(0)).GetPos(), 100);
}

// The input page posts to g_pLevelDelayPage: a page that goes takes its
// pointer with it, but not another page's.
TEST_F(LevelDelayPage, APageThatGoesClearsItsPointer) {
    MakePage();
    EXPECT_EQ(g_pLevelDelayPage, &page->Receiver());
    page.reset();
    EXPECT_EQ(g_pLevelDelayPage, nullptr);

    MakePage();
    PageStub other;
    g_pLevelDelayPage = &other;
    page.reset();
    EXPECT_EQ(g_pLevelDelayPage, &other);
    g_pLevelDelayPage = nullptr;
}

// The lamps start dark and nothing lights them: a load leaves them dark
// whatever the status words hold; UpdateLamps, which nothing calls, reads
// words 6 + k.
TEST_F(LevelDelayPage, TheLampsStayDarkUntilUpdated) {
    {
        std::lock_guard lock(g_ModelMutex);
        g_nDeviceStatus[6] = 0x45;
        g_nDeviceStatus[13] = 0x13;
    }
    MakePage();
    page->Refresh();
    for (int cell = 0; cell < CSLamp::kCells; ++cell) {
        EXPECT_FALSE(page->Lamp(0).IsLit(cell));
    }
    page->UpdateLamps();
    EXPECT_TRUE(page->Lamp(0).IsLit(4));
    EXPECT_FALSE(page->Lamp(0).IsLit(5));
    EXPECT_TRUE(page->Lamp(0).IsLit(9));
    EXPECT_TRUE(page->Lamp(7).IsLit(2));
    EXPECT_TRUE(page->Lamp(7).IsLit(11));
    std::lock_guard lock(g_ModelMutex);
    g_nDeviceStatus.fill(0);
}

// The link indicator shows while some outputs are linked.
TEST_F(LevelDelayPage, TheLinkIndicatorShowsLinkedOutputs) {
    MakePage();
    EXPECT_TRUE(page->LinkIndicator().isHidden());
    g_bLinkActive = 1;
    page->Refresh();
    EXPECT_FALSE(page->LinkIndicator().isHidden());
    EXPECT_FALSE(page->LinkIndicator().pixmap().isNull());
    g_bLinkActive = 0;
}

// The template's places in pixels (base units 6 x 14, corners converted):
// the faders end above their edits, the lowest controls stay in the 652
// pixels of the picture, images size the faders.
TEST_F(LevelDelayPage, ControlsStandAtTheirTemplatePlaces) {
    SetCodes({1, 2, 3, 7, 8, 9, 19, 0, 20, 22, 23, 24});
    MakePage();
    const std::pair<QWidget*, QRect> places[] = {
        {&page->MasterEdit(), {347, 159, 63, 18}},    {&page->MasterFader(), {351, 21, 80, 116}},
        {&page->MasterOn(), {324, 184, 29, 17}},      {&page->InputEdit(0), {528, 159, 63, 18}},
        {&page->InputFader(0), {531, 21, 60, 135}},   {&page->SourceButton(5), {1103, 184, 94, 17}},
        {&page->OutputEdit(0), {483, 462, 60, 18}},   {&page->OutputFader(0), {482, 257, 60, 201}},
        {&page->OnButton(0), {482, 488, 60, 25}},     {&page->PhaseButton(0), {482, 520, 60, 24}},
        {&page->Picture(0), {483, 569, 60, 24}},      {&page->Lamp(0), {485, 611, 60, 14}},
        {&page->NoPosition(7), {1140, 551, 60, 25}},  {&page->DelayEdit(0), {33, 338, 66, 17}},
        {&page->DelayEdit(14), {191, 607, 66, 18}},   {&page->UnitButton(1), {347, 565, 75, 16}},
        {&page->LinkIndicator(), {533, 235, 30, 12}},
    };
    for (const auto& [control, place] : places) {
        EXPECT_EQ(control->geometry(), place) << control->metaObject()->className();
    }
    EXPECT_LE(page->OutputFader(0).geometry().bottom(), page->OutputEdit(0).y());
    EXPECT_LE(page->InputFader(0).geometry().bottom(), page->InputEdit(0).y());
    EXPECT_LE(page->DelayEdit(14).geometry().bottom(), CLevel_Delay_Dlg::kHeight);
    EXPECT_EQ(page->size(), QSize(CLevel_Delay_Dlg::kWidth, CLevel_Delay_Dlg::kHeight));
    // Column 8 (no position) shows only its no-position picture.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             &page->OutputEdit(7), &page->OutputFader(7), &page->OnButton(7), &page->PhaseButton(7),
             &page->Picture(7), &page->Lamp(7)}) {
        EXPECT_TRUE(hidden->isHidden());
    }
}
