// The master gain strip: its level, the mute key, what the view does with a
// level change, keys, backgrounds and the hidden controls.
#include <QImage>

#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/ControlMessages.h"
#include "controls/DropWnd.h"
#include "controls/NumSpin.h"
#include "image/SystemBlocks.h"
#include "mix_fixture.h"
#include "pages/input/GainDlg.h"
#include "pages/input/MixMessages.h"
#include "platform/qt/ResourceStore.h"
#include "tests/support/KeptGlobals.h"

namespace {

// Counts the keys that reach a widget.
class KeyCounter final : public QObject {
public:
    // Only key presses are counted. Returning false lets every event go on to its target, so the
    // counter watches without swallowing anything.
    bool eventFilter(QObject*, QEvent* event) override {
        keys += event->type() == QEvent::KeyPress ? 1 : 0;
        return false;
    }
    int keys = 0;
};

// Each test starts from source 1 at level 60, the master byte at 1 and the mute key unchecked. The
// strip is built as a child of the window in its master form, shown, and the view's records are
// then cleared so a test sees only its own messages.
class MasterStrip : public PageWindowTest {
protected:
    void SetUp() override {
        PageWindowTest::SetUp();
        g_InputBlock[0] = 1;  // Hi.Level: its level is byte 3
        g_InputBlock[3] = 60;
        // A 1 here leaves the mute key unchecked; the mute test shows a click writes 0 and checks
        // the key.
        g_MasterBlock[6] = 1;
        strip = new CGainDlg(window.get());
        strip->SetMainView(&view, &host);
        strip->CompleteAsMasterStrip();
        strip->ShowStoredLevel();
        ShowWindow({110, 730});
        // Clearing after ShowWindow drops whatever setting up and showing posted.
        view.records.clear();
    }

    // The level messages posted to the view, their lParam.
    std::vector<std::intptr_t> Levels() const {
        // Records other than level messages are skipped, but every record is checked as posted
        // rather than sent. Each level message must carry the strip's id in wParam.
        std::vector<std::intptr_t> out;
        for (const auto& r : view.records) {
            EXPECT_FALSE(r.sent);
            if (r.message.msg == WM_MASTER_LEVEL_CHANGED) {
                EXPECT_EQ(r.message.wParam, CGainDlg::kId);
                out.push_back(r.message.lParam);
            }
        }
        return out;
    }
    void ClickMute() {
        Click(&strip->MuteButton(), strip->MuteButton().rect().center());
        // Posted messages only reach the view stub once delivered, so every helper that acts
        // delivers before returning.
        Deliver();
    }
    void PressThumb() {
        CBitmapSlider& fader = strip->Fader();
        // Pressing and releasing on the thumb's centre moves nothing, so the reports carry the
        // level already shown.
        const QPoint at = fader.ThumbRect().center();
        QTest::mousePress(&fader, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(&fader, Qt::LeftButton, Qt::NoModifier, at);
        Deliver();
    }
    // The view's handling of every level message so far.
    void ViewHandlesLevels() {
        // The loop stands in for the view: one StoreLevelChange per level message. The records are
        // not touched inside the loop, so the count stays fixed.
        for (std::size_t i = 0; i < Levels().size(); ++i) {
            strip->StoreLevelChange();
        }
        view.records.clear();
    }

    PageStub view;
    RecordingHost host;
    CGainDlg* strip = nullptr;  // child of the window
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(MasterStrip, AFaderStepPostsTheNewLevel) {
    PressThumb();
    // The press reports 60 as the fader takes the focus, and the release reports 60 again.
    EXPECT_EQ(Levels(), (std::vector<std::intptr_t>{60, 60})) << "focus report, release";
    view.records.clear();
    QTest::keyClick(&strip->Fader(), Qt::Key_Up);
    Deliver();
    // One Up step takes 60 to 61. The edit shows the level less 60 in dB, so 61 reads "1dB" and 66
    // reads "6dB".
    EXPECT_EQ(Levels(), std::vector<std::intptr_t>{61});
    EXPECT_EQ(strip->LevelEdit().text(), QStringLiteral("1dB"));
    EXPECT_EQ(strip->Spin().GetPos(), 61);
    EXPECT_EQ(strip->GetFaderValue(), 61);
    EXPECT_TRUE(strip->LevelEdit().hasFocus()) << "a finished move hands the focus to the edit";
}

TEST_F(MasterStrip, LevelZeroIsOffInEitherLanguage) {
    strip->SetFaderValue(0);
    EXPECT_EQ(strip->LevelEdit().text(), QStringLiteral("OFF"));
    // Changing the flag alone does not redraw the edit; UpdateLanguage has to be called before the
    // text changes.
    g_bChinese = 1;
    strip->LevelEdit().UpdateLanguage();
    EXPECT_EQ(strip->LevelEdit().text(), QStringLiteral("关闭"));
    strip->SetFaderValue(66);
    EXPECT_EQ(strip->LevelEdit().text(), QStringLiteral("6dB"));
}

TEST_F(MasterStrip, ALanguageSwitchReachesBackgroundEditAndPageKey) {
    strip->SetFaderValue(0);
    g_bChinese = 1;
    strip->SwitchLanguage();
    // SwitchLanguage sets both the spare background and the painted one: 739 with the flag set,
    // 1153 without.
    EXPECT_EQ(strip->SpareBackground(), 739);
    EXPECT_EQ(strip->BackgroundId(), 739);
    EXPECT_EQ(strip->LevelEdit().text(), QStringLiteral("关闭"));
    g_bChinese = 0;
    strip->SwitchLanguage();
    EXPECT_EQ(strip->SpareBackground(), 1153);
    EXPECT_EQ(strip->LevelEdit().text(), QStringLiteral("OFF"));
}

TEST_F(MasterStrip, MuteWritesTheMasterOnByteAndAsksForTheBlock) {
    ClickMute();
    // Muting writes 0 to the master byte. Each click tells the host "busy" and then "master 1",
    // and the view gets no message.
    EXPECT_EQ(g_MasterBlock[6], 0);
    EXPECT_EQ(strip->MuteButton().GetCheck(), 1);
    EXPECT_EQ(host.calls, (Calls{"busy", "master 1"}));
    ClickMute();
    EXPECT_EQ(g_MasterBlock[6], 1);
    EXPECT_EQ(strip->MuteButton().GetCheck(), 0);
    EXPECT_EQ(host.calls, (Calls{"busy", "master 1", "busy", "master 1"}));
    EXPECT_TRUE(view.records.empty());
}

// What the view does with the message: a new level is stored under the
// current source, un-mutes, and both blocks go out.
TEST_F(MasterStrip, ANewLevelIsStoredAndUnmutes) {
    ClickMute();
    host.calls.clear();
    strip->Fader().TakeFocus();
    // Down takes the level from 60 to 59, which the view stores in byte 3, the slot of source 1.
    QTest::keyClick(&strip->Fader(), Qt::Key_Down);
    Deliver();
    ViewHandlesLevels();
    EXPECT_EQ(g_InputBlock[3], 59);
    // Storing a level also writes the master byte back to 1 and unchecks the mute key.
    EXPECT_EQ(g_MasterBlock[6], 1);
    EXPECT_EQ(strip->MuteButton().GetCheck(), 0);
    // The focus report came first with the old level, the step second; the
    // view reads the fader each time, so the second finds nothing new.
    EXPECT_EQ(host.calls, (Calls{"busy", "master 1", "send 2 0", "busy"}));
}

TEST_F(MasterStrip, AFocusReportOrAClickStoresNothing) {
    PressThumb();
    Click(&strip->LevelEdit(), QPoint(3, 3));
    Deliver();
    // Both the press and the click post levels, but each carries the stored 60. Handling them
    // changes no byte, and the host only hears "busy".
    EXPECT_FALSE(Levels().empty());
    ViewHandlesLevels();
    EXPECT_EQ(g_InputBlock[3], 60);
    for (const std::string& call : host.calls) {
        EXPECT_EQ(call, "busy");
    }
}

// A stored level above 66 shows as 66, without a box, and counts as 66.
TEST_F(MasterStrip, AStoredLevelAbove66ShowsLimited) {
    // 80 is above the top of 66. The strip shows 66, and a press then reports 66, which does not
    // overwrite the stored 80.
    g_InputBlock[3] = 80;
    strip->ShowStoredLevel();
    EXPECT_EQ(strip->GetFaderValue(), 66);
    EXPECT_EQ(strip->Spin().GetPos(), 66);
    EXPECT_EQ(strip->LevelEdit().text(), QStringLiteral("6dB"));
    PressThumb();
    ViewHandlesLevels();
    EXPECT_EQ(g_InputBlock[3], 80);
    EXPECT_EQ(host.calls, Calls(host.calls.size(), "busy"));
    EXPECT_TRUE(ask.Boxes().empty());

    // A step down from the shown 66 gives 65, and that is stored.
    QTest::keyClick(&strip->Fader(), Qt::Key_Down);
    Deliver();
    ViewHandlesLevels();
    EXPECT_EQ(g_InputBlock[3], 65);
}

TEST_F(MasterStrip, EachSourceShowsItsOwnLevel) {
    g_InputBlock = {0, 0, 10, 20, 30, 40, 50, 55};
    struct Case {
        int source;
        int level;
    };
    // Byte 0 picks the source. Sources 0 to 3 read bytes 2 to 5, and source 5 reads byte 7 (55),
    // so byte 6 (50) is read by none of these cases. Sources 4 and 200 show 0.
    for (const Case c : {Case{0, 10}, Case{1, 20}, Case{2, 30}, Case{3, 40}, Case{5, 55},
                         Case{4, 0}, Case{200, 0}}) {
        g_InputBlock[0] = static_cast<std::uint8_t>(c.source);
        strip->ShowStoredLevel();
        EXPECT_EQ(strip->GetFaderValue(), c.level) << c.source;
    }
    // A source without a level stores nothing; the rest still runs.
    g_InputBlock[0] = 4;
    strip->SetFaderValue(33);
    // With source 4 selected, StoreLevelChange leaves the block as it was apart from byte 0, which
    // the test itself set to 4.
    strip->StoreLevelChange();
    EXPECT_EQ(g_InputBlock, (std::array<std::uint8_t, 8>{4, 0, 10, 20, 30, 40, 50, 55}));
    g_MasterBlock[6] = 0;
    // The mute key follows the master byte: 0 checks it and 1 unchecks it.
    strip->ShowStoredLevel();
    EXPECT_EQ(strip->MuteButton().GetCheck(), 1);
    g_MasterBlock[6] = 1;
    strip->ShowStoredLevel();
    EXPECT_EQ(strip->MuteButton().GetCheck(), 0);
}

// The edit's Up and Down start from the level last shown.
TEST_F(MasterStrip, TheEditStepsFromTheShownLevel) {
    g_InputBlock[3] = 45;
    strip->ShowStoredLevel();
    strip->LevelEdit().setFocus();
    // The step starts from the 45 just shown, not from the 60 set up earlier, giving 46.
    QTest::keyClick(&strip->LevelEdit(), Qt::Key_Up);
    Deliver();
    EXPECT_EQ(Levels(), std::vector<std::intptr_t>{46});
    EXPECT_EQ(strip->GetFaderValue(), 46);
}

TEST_F(MasterStrip, TypedTextGivesALevelInRange) {
    struct Case {
        const char* typed;
        int level;
    };
    // Typed text is read in dB around 60. "-10" gives 50, "2.9" gives 62, "-99" and "OFF" give 0,
    // and "99" is held at 66. Text that is no number gives 60, not the 30 shown before, and no
    // message box appears.
    const Case cases[] = {
        {"-10", 50}, {"garbage", 60}, {"nan", 60}, {"-99", 0},
        {"99", 66},  {"OFF", 0},      {"2.9", 62},
        {"1e999", 60},  // too large for a number: no number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        view.records.clear();
        strip->SetFaderValue(30);
        TypeInto(strip->LevelEdit(), c.typed);
        Deliver();
        EXPECT_EQ(Levels(), std::vector<std::intptr_t>{c.level});
        EXPECT_EQ(strip->GetFaderValue(), c.level);
        EXPECT_EQ(strip->Spin().GetPos(), c.level);
    }
    EXPECT_TRUE(ask.Boxes().empty());
}

// Enter and Esc commit a typed level and stop at the strip.
TEST_F(MasterStrip, EnterAndEscCommitAndGoNoFurther) {
    KeyCounter reached;
    window->installEventFilter(&reached);
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        view.records.clear();
        CNumEdit& edit = strip->LevelEdit();
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, "-20");
        // The count is reset after typing, so only the commit key itself is counted.
        reached.keys = 0;
        QTest::keyClick(&edit, key);
        Deliver();
        EXPECT_TRUE(strip->hasFocus());
        // "-20" dB is 60 − 20 = 40. Either key commits it, hands the focus to the strip, and no
        // key reaches the window.
        EXPECT_EQ(Levels(), std::vector<std::intptr_t>{40});
        EXPECT_EQ(reached.keys, 0);
    }
}

TEST_F(MasterStrip, AFaderMessageOfAnotherControlChangesNothing) {
    for (const int id : {0, CGainDlg::kIdEdit, 2837}) {
        // A fader message from any id but the fader's is still answered with 1, yet posts no level
        // and leaves the fader at 60.
        EXPECT_EQ(strip->Receiver().SendMessage(WM_SLIDER_MOVED, id, 3), 1);
        EXPECT_EQ(strip->Receiver().SendMessage(WM_SLIDER_MOVING, id, 3), 1);
    }
    Deliver();
    EXPECT_TRUE(view.records.empty());
    EXPECT_EQ(strip->GetFaderValue(), 60);
}

TEST_F(MasterStrip, TheBackgroundFollowsLanguageAndLock) {
    struct Case {
        int chinese;
        int locked;
        int id;
    };
    const QPoint at(90, 120);
    // The painted background depends on both the language and the lock flag. The grab is compared
    // with the bitmap at one point to show the id is what is drawn.
    for (const Case c : {Case{0, 0, 1153}, Case{1, 0, 739}, Case{0, 1, 1212}, Case{1, 1, 1211}}) {
        g_bChinese = c.chinese;
        g_nFlags[kFlagDataLocked] = c.locked;
        EXPECT_EQ(strip->BackgroundId(), c.id);
        EXPECT_EQ(strip->grab().toImage().pixelColor(at),
                  ResourceStore::Instance().Bitmap(c.id).toImage().pixelColor(at))
            << c.id;
    }
    // SetBackground changes only the spare id. The painted one stays 1211 because the last case
    // left both flags set.
    strip->SetBackground(1153);
    EXPECT_EQ(strip->SpareBackground(), 1153);
    EXPECT_EQ(strip->BackgroundId(), 1211) << "the spare one is not painted";
}

TEST_F(MasterStrip, ControlsStandAtTheTemplatesPlaces) {
    EXPECT_EQ(strip->geometry(), QRect(6, 516, 94, 203));
    EXPECT_EQ(strip->LevelEdit().geometry(), QRect(23, 30, 31, 14));
    EXPECT_EQ(strip->Fader().geometry(), QRect(1, 56, 80, 116));
    EXPECT_EQ(strip->MuteButton().geometry(), QRect(20, 180, 25, 15));
    const QRect inside(0, 0, CGainDlg::kWidth, CGainDlg::kHeight);
    // Hidden controls count too: the spin and the list must also lie within kWidth by kHeight.
    for (QWidget* w : {static_cast<QWidget*>(&strip->LevelEdit()),
                       static_cast<QWidget*>(&strip->Fader()),
                       static_cast<QWidget*>(&strip->MuteButton()),
                       static_cast<QWidget*>(&strip->Spin()), static_cast<QWidget*>(&strip->Combo())}) {
        EXPECT_TRUE(inside.contains(w->geometry())) << w->metaObject()->className();
    }
    // The page key wears the main view's mix-page key faces (52 x 30).
    EXPECT_EQ(strip->PageButton().pos(), QPoint(5, 2));
}

// The list, the spin and the page key are hidden and keep what they hold.
TEST_F(MasterStrip, TheHiddenControlsKeepTheirState) {
    EXPECT_TRUE(strip->Combo().isHidden());
    EXPECT_FALSE(strip->Combo().isEnabled());
    EXPECT_TRUE(strip->Spin().isHidden());
    EXPECT_TRUE(strip->PageButton().isHidden());
    EXPECT_FALSE(strip->PageButton().isEnabled());
    EXPECT_EQ(strip->Combo().GetCount(), 3);
    EXPECT_EQ(strip->GetComboSel(), 0);

    strip->SetComboSel(2);
    // Selecting item 2 posts WM_DELAY_UNIT with lParam 3, one more than the selection.
    strip->Receiver().SendMessage(WM_COMBO_SELECT, CGainDlg::kIdCombo, 2);
    strip->Receiver().SendMessage(WM_COMMAND, CGainDlg::kIdPage, 0);
    // Successive page commands post 1 and then 0, toggling the hidden page key.
    strip->Receiver().SendMessage(WM_COMMAND, CGainDlg::kIdPage, 0);
    ASSERT_EQ(view.records.size(), 3u);
    EXPECT_EQ(view.records[0].message.msg, WM_DELAY_UNIT);
    EXPECT_EQ(view.records[0].message.lParam, 3);
    EXPECT_EQ(view.records[1].message.msg, WM_SHOW_MIX_PAGE);
    EXPECT_EQ(view.records[1].message.lParam, 1);
    EXPECT_EQ(view.records[2].message.lParam, 0);

    strip->Receiver().SendMessage(WM_COMMAND, CGainDlg::kIdPage, 0);
    EXPECT_EQ(strip->PageButton().GetCheck(), 1);
    // ApplyLanguage keeps both the page key's check and the list's selection.
    strip->ApplyLanguage();
    EXPECT_EQ(strip->PageButton().GetCheck(), 1);
    EXPECT_EQ(strip->GetComboSel(), 2);
}

TEST(MasterStripNeverShown, WorksAllTheSame) {
    const KeptGlobals kept;
    Init_Data();
    g_InputBlock[0] = 0;
    g_InputBlock[2] = 12;
    RecordingHost host;
    PageStub view;
    // Without a parent the strip is never shown, yet it reads, mutes and stores all the same.
    CGainDlg strip;
    strip.SetMainView(&view, &host);
    strip.ShowStoredLevel();
    EXPECT_EQ(strip.GetFaderValue(), 12);
    // The mute command works by id alone, with no click, and writes 0 to the master byte.
    strip.Receiver().SendMessage(WM_COMMAND, CGainDlg::kIdMute, 0);
    EXPECT_EQ(g_MasterBlock[6], 0);
    strip.SetFaderValue(20);
    // Source 0 stores into byte 2, and storing un-mutes as it does for a shown strip.
    strip.StoreLevelChange();
    EXPECT_EQ(g_InputBlock[2], 20);
    EXPECT_EQ(g_MasterBlock[6], 1);
    EXPECT_EQ(strip.MuteButton().GetCheck(), 0);
    EXPECT_FALSE(strip.isVisible());
}
