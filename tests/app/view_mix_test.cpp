// The main view's input-mix page and master gain strip: where the view puts
// them, and what its handlers do with them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QTest>

#include <map>
#include <memory>
#include <mutex>
#include <set>

#include "app/Encryption.h"
#include "app/VeltroView.h"
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "device/LinkController.h"
#include "device/LinkOptions.h"
#include "doc/VeltroDoc.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "model/DefaultMix.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "pages/input/GainDlg.h"
#include "pages/input/MixInPutCom.h"
#include "pages/input/MixMessages.h"
#include "pages/output/ViewMessages.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/ResourceStore.h"
#include "view_fixture.h"

namespace {

constexpr int kMixer = 2855;

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints[watched];
        }
        return QObject::eventFilter(watched, event);
    }
    std::map<QObject*, int> paints;
};

// A started main view with no device, in a window of its own.
class ViewMixTest : public QuietViewTest<> {
protected:
    void PrepareProgram() override {
        CreateProgramFonts();
        g_nCurOutput = 0;
        g_nFlags[kFlagDataLocked] = 0;
    }
    void SetUp() override {
        settings.WriteString("DspMcu", "Language", "English");
        QuietViewTest::SetUp();
    }
    void TearDown() override {
        QuietViewTest::TearDown();
        g_nCurOutput = 0;
        g_nFlags[kFlagDataLocked] = 0;
    }

    CVeltroView& Start() {
        MakeView();
        QCoreApplication::processEvents();
        return *view;
    }
    // Runs what is posted, and what that posts in turn.
    static void Deliver() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
        }
    }
    void Post(std::uint32_t msg, std::intptr_t wParam, std::intptr_t lParam) {
        view->Receiver().PostMessage(msg, wParam, lParam);
        Deliver();
    }
    CKTV_OutData& Out(int output) { return *doc->m_KTVData.GetOutData(output); }
    int ModelMix(int output, int k) {
        std::lock_guard lock(g_ModelMutex);
        return Out(output).GetMixIn(k);
    }
    CRouteMixCom& Column(int output) { return *view->MixPage().Column(output); }
    CBitButton& Mixer() { return *qobject_cast<CBitButton*>(view->Control(kMixer)); }
};

using ViewMixPage = ViewMixTest;
using ViewMasterStrip = ViewMixTest;

// --- The input-mix page ---

TEST_F(ViewMixPage, StartsHiddenInThePageAreaWithItsColumnsPlacedAndLoaded) {
    Out(4).SetMixIn(7, 63);
    Start();
    CMixInPutCom& page = view->MixPage();
    EXPECT_EQ(page.parentWidget(), view->Control(1368));
    EXPECT_EQ(page.geometry(), QRect(0, 0, 1280, 449));
    EXPECT_EQ(page.mapTo(view.get(), QPoint(0, 0)), QPoint(1, 62));
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(Mixer().GetCheck(), 0);
    for (int i = 0; i < 12; ++i) {
        const QRect place(CMixInPutCom::kColumnX[static_cast<std::size_t>(i)], 4, 92, 441);
        EXPECT_EQ(view->StripRects()[static_cast<std::size_t>(i)], place) << i;
        EXPECT_EQ(Column(i).geometry(), place) << i;
        EXPECT_EQ(Column(i).Output(), i);
    }
    EXPECT_EQ(view->StripRects()[11].right(), 1270);  // inside the page's 1280
    EXPECT_EQ(Column(4).Edit(7).GetValue(), 63);
    EXPECT_EQ(Column(4).Fader(7).GetValue(), 63);
    EXPECT_TRUE(ask.Boxes().empty());
}

// The page is made the first time it is shown. What happened before (a
// device read, the language, a selection, the lock) passed it by, so it
// shows all of it at once, with one box for a level out of range.
TEST_F(ViewMixPage, MadeWhenFirstShownItShowsWhatChangedBefore) {
    Out(4).SetMixIn(7, 63);
    Start();
    EXPECT_EQ(view->MadeMixPage(), nullptr);

    Out(4).SetMixIn(7, 20);  // a device read
    Out(9).SetMixIn(2, 150);
    view->RefreshAllPages();
    view->ToggleLanguage(1);
    Post(WM_STRIP_SELECT, 5, 0);
    g_nFlags[kFlagDataLocked] = 1;
    view->ShowLockState(1);
    ASSERT_EQ(view->MadeMixPage(), nullptr);
    EXPECT_TRUE(ask.Boxes().empty());

    view->OnCommand(kMixer);  // pressed while locked: made, not on the screen
    ASSERT_NE(view->MadeMixPage(), nullptr);
    CMixInPutCom& page = view->MixPage();
    EXPECT_FALSE(page.isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(ask.Boxes().size(), 1u);  // after the load, once
    g_nFlags[kFlagDataLocked] = 0;
    view->ShowLockState(0);
    EXPECT_TRUE(page.isVisible());

    EXPECT_EQ(Column(4).Edit(7).GetValue(), 20);
    EXPECT_EQ(Column(4).Fader(7).GetValue(), 20);
    EXPECT_EQ(Column(4).Button(7).GetCheck(), 1);
    EXPECT_EQ(Column(9).Edit(2).GetValue(), 100);
    EXPECT_EQ(ModelMix(9, 2), 150);  // shown limited, not written
    EXPECT_EQ(Column(0).Edit(1).toolTip(), QStringLiteral("高电平1"));
    EXPECT_EQ(Column(11).Fader(16).toolTip(), QStringLiteral("蓝牙右"));
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Column(i).IsLit(), i == 5) << i;
    }
    const QImage shot = page.grab().toImage();
    const QImage lit = ResourceStore::Instance().Bitmap(1172).toImage();
    const QPoint inside(3, 437);
    EXPECT_EQ(shot.pixelColor(view->StripRects()[5].topLeft() + inside), lit.pixelColor(inside));
    // Made last, it still lies under the lock picture and the output page.
    const QObjectList& order = view->Control(1368)->children();
    EXPECT_LT(order.indexOf(&page), order.indexOf(view->Control(1368)->findChild<CEncryption*>()));
    EXPECT_EQ(ask.Boxes().size(), 1u);
}

// A strip's mix switch is the first thing to need the page: switched off,
// the row's level stays remembered and comes back when it is switched on.
TEST_F(ViewMixPage, AStripsMixSwitchMakesThePageAndKeepsTheLevelItSwitchesOff) {
    Out(2).SetMixIn(12, 57);
    Start();
    ASSERT_EQ(view->MadeMixPage(), nullptr);
    Post(WM_STRIP_MIX_INPUT_FIRST + 11, 2, 0);
    ASSERT_NE(view->MadeMixPage(), nullptr);
    EXPECT_FALSE(view->MadeMixPage()->isVisible());
    EXPECT_EQ(ModelMix(2, 12), 0);
    EXPECT_EQ(Column(2).Edit(12).GetValue(), 0);
    Post(WM_STRIP_MIX_INPUT_FIRST + 11, 2, 1);
    EXPECT_EQ(ModelMix(2, 12), 57);
    EXPECT_EQ(Column(2).Edit(12).GetValue(), 57);
}

// On the screen: the page's background fills the page area from (1, 62),
// the strip's from (6, 516), each over the view's background.
TEST_F(ViewMixPage, ShownThePageAndTheStripPaintWhereTheLayoutPutsThem) {
    Start();
    view->ShowMixPage(1);
    const QImage shot = view->grab().toImage();
    const QImage back = ResourceStore::Instance().Bitmap(view->BackgroundId()).toImage();
    struct Spot {
        int art;
        QPoint origin, inside;  // the art's place in the view, a free point of it
    };
    const Spot spots[] = {
        {993, {1, 62}, {40, 445}},     // below the last label
        {993, {1, 62}, {1277, 300}},   // right of column 11
        {1153, {6, 516}, {90, 100}},   // right of the fader
        {1153, {6, 516}, {2, 200}},
    };
    for (const Spot& s : spots) {
        const QColor art = ResourceStore::Instance().Bitmap(s.art).toImage().pixelColor(s.inside);
        const QPoint at = s.origin + s.inside;
        ASSERT_NE(art, back.pixelColor(at)) << s.art;
        EXPECT_EQ(shot.pixelColor(at), art) << s.art << " at " << at.x() << "," << at.y();
    }
}

TEST_F(ViewMixPage, TheMixerButtonAndTheStripsPageKeySwitchThePage) {
    Start();
    CMixInPutCom& page = view->MixPage();
    page.SetHighlightedRow(7);
    view->Receiver().SendMessage(WM_COMMAND, kMixer, 0);  // the mixer button clicked
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(page.HighlightedRow(), 0);  // the page starts with no row lit
    EXPECT_EQ(Mixer().GetCheck(), 1);
    page.SetHighlightedRow(9);
    view->Receiver().SendMessage(WM_COMMAND, kMixer, 0);
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(page.HighlightedRow(), 9);  // hidden, it keeps its state
    EXPECT_EQ(Mixer().GetCheck(), 0);

    // The strip's own page key (2823) posts its new state; the mixer button
    // stays as it is.
    CGainDlg& strip = view->MasterStrip();
    strip.Receiver().SendMessage(WM_COMMAND, CGainDlg::kIdPage, 0);
    Deliver();
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(strip.PageButton().GetCheck(), 1);
    EXPECT_EQ(Mixer().GetCheck(), 0);
    strip.Receiver().SendMessage(WM_COMMAND, CGainDlg::kIdPage, 0);
    Deliver();
    EXPECT_FALSE(page.isVisible());
    Post(WM_SHOW_MIX_PAGE, CGainDlg::kId, 5);  // any state but 0 shows it
    EXPECT_TRUE(page.isVisible());
}

TEST_F(ViewMixPage, TheLockHidesThePageAndUnlockingShowsItWhenTheMixerButtonIsChecked) {
    struct Case {
        int mixer, locked;
        bool shown;
    };
    const Case cases[] = {{1, 1, false}, {1, 0, true}, {0, 1, false}, {0, 0, false}};
    Start();
    CGainDlg& strip = view->MasterStrip();
    for (const Case& c : cases) {
        Mixer().SetCheck(c.mixer);
        g_nFlags[kFlagDataLocked] = c.locked;
        view->ShowLockState(c.locked);
        EXPECT_EQ(view->MixPage().isVisible(), c.shown) << c.mixer << c.locked;
        EXPECT_EQ(view->MixPage().isVisibleTo(view->Control(1368)), c.mixer && !c.locked);
        // The master strip stays, in the face of the lock.
        EXPECT_TRUE(strip.isVisible());
        EXPECT_EQ(strip.BackgroundId(), c.locked ? 1212 : 1153);
    }
}

TEST_F(ViewMixPage, SelectingAnOutputReskinsTheColumnsAndReselectingRepaintsNothing) {
    Start();
    view->ShowMixPage(1);
    Deliver();
    PaintCounter counter;
    for (int i = 0; i < 12; ++i) {
        Column(i).installEventFilter(&counter);
    }
    view->MixPage().installEventFilter(&counter);
    EXPECT_TRUE(Column(0).IsLit());

    Post(WM_MIX_SELECT_CHANNEL, 0, 0);  // the current one
    EXPECT_TRUE(counter.paints.empty());

    Post(WM_STRIP_SELECT, 5, 0);
    EXPECT_EQ(g_nCurOutput, 5);
    EXPECT_FALSE(Column(0).IsLit());
    EXPECT_TRUE(Column(5).IsLit());
    EXPECT_GE(counter.paints[&Column(0)], 1);
    EXPECT_GE(counter.paints[&Column(5)], 1);
    // The columns show their skins: the lit background where the current
    // output's column stands, the plain one elsewhere.
    const QImage shot = view->MixPage().grab().toImage();
    const QImage lit = ResourceStore::Instance().Bitmap(1172).toImage();
    const QImage plain = ResourceStore::Instance().Bitmap(995).toImage();
    const QPoint inside(3, 437);  // below the last row's controls
    ASSERT_NE(lit.pixelColor(inside), plain.pixelColor(inside));
    EXPECT_EQ(shot.pixelColor(view->StripRects()[5].topLeft() + inside), lit.pixelColor(inside));
    EXPECT_EQ(shot.pixelColor(view->StripRects()[0].topLeft() + inside), plain.pixelColor(inside));

    for (const int bad : {-1, 12}) {
        Post(WM_MIX_SELECT_CHANNEL, bad, 0);
    }
    EXPECT_EQ(g_nCurOutput, 5);
    EXPECT_TRUE(Column(5).IsLit());
}

// An output strip's mix-input switch: the column's row shows the
// remembered level or 0, the one store of levels takes it, and the model
// the level or 0; the row's key stays as it is.
TEST_F(ViewMixPage, AStripsMixInputSwitchShowsTheRowAndWritesTheModel) {
    Out(2).SetMixIn(12, 57);
    Start();
    struct Case {
        int k, on;
        int shown, remembered, model;
        int key;  // the row's key, untouched
    };
    const Case cases[] = {
        {9, 1, 100, 100, 100, 0},  // remembered 0: on at 100
        {12, 0, 0, 57, 0, 1},      // off: 0, the level kept
        {12, 1, 57, 57, 57, 1},    // on again: the kept level
        {16, 0, 0, 0, 0, 0},
        {7, 1, 100, 100, 100, 0},
    };
    for (const Case& c : cases) {
        Post(WM_STRIP_MIX_INPUT_FIRST + static_cast<std::uint32_t>(c.k - 1), 2, c.on);
        CRouteMixCom& column = Column(2);
        EXPECT_EQ(column.Edit(c.k).GetValue(), c.shown) << c.k << c.on;
        EXPECT_EQ(column.Spin(c.k).GetPos(), c.shown);
        EXPECT_EQ(column.Fader(c.k).GetValue(), c.shown);
        EXPECT_EQ(column.RememberedLevel(c.k), c.remembered);
        EXPECT_EQ(view->Strips().m_nMixLevel[static_cast<std::size_t>(c.k - 1)], c.remembered);
        EXPECT_EQ(ModelMix(2, c.k), c.model);
        EXPECT_EQ(column.Button(c.k).GetCheck(), c.key);
    }
    // Outputs outside 0..11 touch nothing.
    const auto levels = view->Strips().m_nMixLevel;
    for (const int bad : {-1, 12}) {
        Post(WM_STRIP_MIX_INPUT_FIRST + 9, bad, 1);
    }
    EXPECT_EQ(view->Strips().m_nMixLevel, levels);
    EXPECT_TRUE(ask.Boxes().empty());
}

// A position pick on a strip ends in the position's default mix on that
// output's column and in the model; WM_APPLY_POSITION_MIX does the same
// alone, and a code above 30 there writes the remembered levels back.
TEST_F(ViewMixPage, APositionPickAppliesThePositionsDefaultMix) {
    Start();
    const auto expectMix = [&](int output, int code) {
        const MixLevels& mix = g_DefaultMix[static_cast<std::size_t>(code)];
        for (int k = 1; k <= 16; ++k) {
            const int level = mix[static_cast<std::size_t>(k - 1)];
            EXPECT_EQ(Column(output).Edit(k).GetValue(), level) << output << " " << k;
            EXPECT_EQ(Column(output).Button(k).GetCheck(), level ? 1 : 0);
            EXPECT_EQ(ModelMix(output, k), level);
        }
    };
    Post(WM_STRIP_POSITION, 3, 24);  // the subwoofer: both sides
    expectMix(3, 24);
    EXPECT_EQ(ModelMix(3, 1), 100);
    EXPECT_EQ(ModelMix(3, 3), 0);

    Post(WM_APPLY_POSITION_MIX, 6, 3);  // front-left woofer: rows 1, 11, 13, 15
    expectMix(6, 3);
    EXPECT_EQ(ModelMix(6, 11), 100);
    EXPECT_EQ(ModelMix(6, 12), 0);

    Post(WM_STRIP_MIX_INPUT_FIRST + 10, 6, 0);  // row 11 off, its level kept
    EXPECT_EQ(ModelMix(6, 11), 0);
    Post(WM_APPLY_POSITION_MIX, 6, 31);
    EXPECT_EQ(ModelMix(6, 11), 100);
    EXPECT_EQ(Column(6).Edit(11).GetValue(), 100);

    // A strip position outside 0..30 is refused before the mix.
    Post(WM_STRIP_POSITION, 6, 31);
    expectMix(6, 3);
    Post(WM_APPLY_POSITION_MIX, 12, 3);  // no such output
    EXPECT_TRUE(ask.Boxes().empty());
}

// A refresh reloads every column and the master level; mix bytes out of
// range in two columns show limited with one box, after the refresh.
TEST_F(ViewMixPage, RefreshAllPagesReloadsTheColumnsWithOneBoxForLevelsOutOfRange) {
    Start();
    view->MixPage();  // made before the refresh, as once it was shown
    Out(1).SetMixIn(3, 44);
    Out(5).SetMixIn(2, 150);
    Out(9).SetMixIn(16, 150);
    {
        std::lock_guard lock(g_ModelMutex);
        g_InputBlock[0] = 1;
        g_InputBlock[3] = 80;
    }
    view->RefreshAllPages();
    EXPECT_TRUE(ask.Boxes().empty());  // not inside the refresh
    QCoreApplication::processEvents();
    EXPECT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(Column(1).Edit(3).GetValue(), 44);
    EXPECT_EQ(Column(5).Edit(2).GetValue(), 100);
    EXPECT_EQ(Column(9).Fader(16).GetValue(), 100);
    EXPECT_EQ(ModelMix(5, 2), 150);  // shown limited, not written
    EXPECT_EQ(view->MasterStrip().GetFaderValue(), 66);
    EXPECT_EQ(g_InputBlock[3], 80);
}

TEST_F(ViewMixPage, TheLanguageSwitchReachesTheColumnsAndTheStrip) {
    Start();
    CGainDlg& strip = view->MasterStrip();
    strip.SetFaderValue(0);
    EXPECT_EQ(strip.SpareBackground(), 1153);
    EXPECT_EQ(strip.LevelEdit().text(), QStringLiteral("OFF"));
    EXPECT_EQ(Column(0).Edit(1).toolTip(), QStringLiteral("Hi.Level1"));
    view->ToggleLanguage(1);
    EXPECT_EQ(strip.SpareBackground(), 739);
    EXPECT_EQ(strip.BackgroundId(), 739);
    EXPECT_EQ(strip.LevelEdit().text(), QStringLiteral("关闭"));
    EXPECT_EQ(Column(0).Edit(1).toolTip(), QStringLiteral("高电平1"));
    EXPECT_EQ(Column(11).Fader(16).toolTip(), QStringLiteral("蓝牙右"));
    view->ToggleLanguage(1);
    EXPECT_EQ(strip.SpareBackground(), 1153);
    EXPECT_EQ(strip.LevelEdit().text(), QStringLiteral("OFF"));
    EXPECT_EQ(Column(0).Edit(1).toolTip(), QStringLiteral("Hi.Level1"));
}

// --- The master gain strip ---

TEST_F(ViewMasterStrip, StandsAtTheLowerLeftWithTheStoredLevelOfTheCurrentSource) {
    g_InputBlock[0] = 1;
    g_InputBlock[3] = 45;
    g_MasterBlock[6] = 0;
    Start();
    CGainDlg& strip = view->MasterStrip();
    EXPECT_EQ(strip.parentWidget(), view.get());
    EXPECT_EQ(strip.geometry(), QRect(6, 516, 94, 203));
    EXPECT_TRUE(strip.isVisible());
    EXPECT_EQ(strip.GetFaderValue(), 45);
    EXPECT_EQ(strip.MuteButton().GetCheck(), 1);
    EXPECT_EQ(strip.Fader().GetRangeMax(), 66);
}

// ShowMasterLevel, as the link's status handler calls it: the stored level
// of the current source, limited to 0..66 without a box, and the mute key
// checked exactly while the master is off.
TEST_F(ViewMasterStrip, ShowMasterLevelShowsTheCurrentSourcesLevelAndTheMute) {
    Start();
    struct Case {
        int source, byte, stored, masterOn;
        int shown, muted;
    };
    const Case cases[] = {
        {0, 2, 30, 1, 30, 0}, {1, 3, 61, 0, 61, 1}, {2, 4, 80, 1, 66, 0},
        {3, 5, 0, 0, 0, 1},   {5, 7, 12, 1, 12, 0}, {4, 6, 50, 1, 0, 0},
    };
    LinkView& linkView = *view;
    for (const Case& c : cases) {
        {
            std::lock_guard lock(g_ModelMutex);
            g_InputBlock[0] = static_cast<std::uint8_t>(c.source);
            g_InputBlock[static_cast<std::size_t>(c.byte)] = static_cast<std::uint8_t>(c.stored);
            g_MasterBlock[6] = static_cast<std::uint8_t>(c.masterOn);
        }
        linkView.ShowMasterLevel();
        EXPECT_EQ(view->MasterStrip().GetFaderValue(), c.shown) << c.source;
        EXPECT_EQ(view->MasterStrip().LevelEdit().GetValue(), c.shown);
        EXPECT_EQ(view->MasterStrip().MuteButton().GetCheck(), c.muted) << c.source;
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(ask.Boxes().empty());
}

// The strip's level change reaches the view's handler: a new level is
// stored and un-mutes; the same level stores nothing; every report holds
// the device's status for a while. Without a link nothing is queued.
TEST_F(ViewMasterStrip, ALevelChangeIsStoredOnceAndUnmutes) {
    g_InputBlock[0] = 1;
    g_InputBlock[3] = 60;
    g_MasterBlock[6] = 0;
    Start();
    CGainDlg& strip = view->MasterStrip();
    ASSERT_EQ(strip.MuteButton().GetCheck(), 1);
    EXPECT_FALSE(view->Controller().StatusHold().IsHeld());

    QTest::keyClick(&strip.Fader(), Qt::Key_Up);  // the fader posts its level
    Deliver();
    EXPECT_EQ(g_InputBlock[3], 61);
    EXPECT_EQ(g_MasterBlock[6], 1);
    EXPECT_EQ(strip.MuteButton().GetCheck(), 0);
    EXPECT_TRUE(view->Controller().StatusHold().IsHeld());
    EXPECT_EQ(g_nFlags[kFlagMasterRequest], 0);  // not linked: no request
    EXPECT_EQ(view->Controller().PendingPackets(), 0);

    g_MasterBlock[6] = 0;
    strip.MuteButton().SetCheck(1);
    Post(WM_MASTER_LEVEL_CHANGED, CGainDlg::kId, 61);  // the level it shows
    EXPECT_EQ(g_MasterBlock[6], 0);                     // nothing changed
    EXPECT_EQ(strip.MuteButton().GetCheck(), 1);

    // Source 4 keeps no level: a level other than 0 un-mutes, stores nothing.
    const auto block = g_InputBlock;
    g_InputBlock[0] = 4;
    strip.SetFaderValue(30);
    Post(WM_MASTER_LEVEL_CHANGED, CGainDlg::kId, 30);
    EXPECT_EQ(g_MasterBlock[6], 1);
    for (std::size_t i = 1; i < block.size(); ++i) {
        EXPECT_EQ(g_InputBlock[i], block[i]) << i;
    }
}

TEST_F(ViewMasterStrip, TheMuteKeyHoldsTheStatusAndWritesTheMasterOnByte) {
    g_MasterBlock[6] = 1;
    Start();
    CGainDlg& strip = view->MasterStrip();
    strip.Receiver().SendMessage(WM_COMMAND, CGainDlg::kIdMute, 0);
    EXPECT_EQ(g_MasterBlock[6], 0);
    EXPECT_EQ(strip.MuteButton().GetCheck(), 1);
    EXPECT_TRUE(view->Controller().StatusHold().IsHeld());
    strip.Receiver().SendMessage(WM_COMMAND, CGainDlg::kIdMute, 0);
    EXPECT_EQ(g_MasterBlock[6], 1);
    EXPECT_EQ(strip.MuteButton().GetCheck(), 0);
}

}  // namespace

// In a mix cell Tab commits what was typed, as Enter and Esc do, limited to
// 0..100: the cell then shows the level the row took, never the typed text.
// Tab leaves the focus on the column (it walks to no other control), Enter
// and Esc with the view.
TEST_F(ViewMixPage, TabEnterAndEscCommitATypedLevelLimitedToItsRange) {
    Start();
    view->ShowMixPage(1);
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    struct Case {
        Qt::Key key;
        const char* typed;
        int level;
    };
    const Case cases[] = {
        {Qt::Key_Tab, "1e9", 100},    {Qt::Key_Tab, "515", 100},    {Qt::Key_Backtab, "-3", 0},
        {Qt::Key_Tab, "42", 42},      {Qt::Key_Return, "515", 100}, {Qt::Key_Enter, "1e9", 100},
        {Qt::Key_Escape, "250", 100},
    };
    CRouteMixCom& column = Column(2);
    CNumEdit& edit = column.Edit(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.typed << " then key " << c.key);
        Column(7).Edit(9).setFocus();  // from somewhere else
        Deliver();
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
        QTest::keyClick(&edit, c.key);
        Deliver();
        const bool tab = c.key == Qt::Key_Tab || c.key == Qt::Key_Backtab;
        EXPECT_TRUE(tab ? column.hasFocus() : view->hasFocus());
        EXPECT_EQ(edit.text().toStdString(), std::to_string(c.level));
        EXPECT_EQ(column.Fader(5).GetValue(), c.level);
        EXPECT_EQ(ModelMix(2, 5), c.level);
    }
    EXPECT_TRUE(ask.Boxes().empty());
}
