// The output page's two child panels: the delay-unit button panel and the
// curve selector.
#include <QDialog>
#include <QKeyEvent>

#include "controls/BitButton.h"
#include "controls/FontStatic.h"
#include "graph_fixture.h"
#include "pages/output/Changnal_Line.h"
#include "pages/output/DelayDlg.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/ResourceStore.h"

namespace {

using ButtonPanelTest = OutputPageTest;

// Checks the panel's place on the page, the three unit keys' rectangles, and that the reset, lock
// and link keys are both hidden and disabled. Check returns an empty result for the art list the
// panel names.
TEST_F(ButtonPanelTest, ThePanelAndItsKeysSitWhereTheTemplatePutsThem) {
    CDelayDlg& panel = page->ButtonPanel();
    EXPECT_EQ(panel.parentWidget(), page.get());
    EXPECT_EQ(panel.geometry(), QRect(5, 333, 93, 111));
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.MsButton().geometry(), QRect(14, 24, 74, 22));
    EXPECT_EQ(panel.CmButton().geometry(), QRect(14, 54, 74, 22));
    EXPECT_EQ(panel.InchButton().geometry(), QRect(14, 86, 74, 22));
    for (CBitButton* hidden :
         {&panel.ResetMapButton(), &panel.MapLockButton(), &panel.LinkButton()}) {
        EXPECT_TRUE(hidden->isHidden()) << hidden->Id();
        EXPECT_FALSE(hidden->isEnabled()) << hidden->Id();
    }
    EXPECT_TRUE(ResourceStore::Instance().Check(CDelayDlg::Art()).empty());
}

// A press selects one unit and clears the other two, swapping the faces of the keys that change.
// Every press, including a repeat of the key already selected, adds one "unit" entry to the view's
// record. The last number is 1 for milliseconds, 2 for centimetres and 3 for inches.
TEST_F(ButtonPanelTest, OneUnitAtATimeAndARepeatedPressTellsTheStripsAgain) {
    CDelayDlg& panel = page->ButtonPanel();
    EXPECT_EQ(panel.MsButton().ChosenId(), 4322);  // chosen: the blue face
    EXPECT_EQ(panel.CmButton().ChosenId(), 4323);
    EXPECT_EQ(panel.InchButton().ChosenId(), 4326);

    QTest::mouseClick(&panel.CmButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ((std::array{panel.MsSelected(), panel.CmSelected(), panel.InchSelected()}),
              (std::array{0, 1, 0}));
    EXPECT_EQ(panel.CmButton().ChosenId(), 4325);
    EXPECT_EQ(panel.MsButton().ChosenId(), 4320);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"unit 0 2"}));

    QTest::mouseClick(&panel.CmButton(), Qt::LeftButton);
    Settle();
    EXPECT_EQ(view.calls, (std::vector<std::string>{"unit 0 2", "unit 0 2"}));
    EXPECT_EQ(panel.CmSelected(), 1);

    // The slots are called directly with only one Settle after both, and each still adds its own
    // entry. The inch call and the millisecond call become entries three and four, so the last
    // entry is "unit 0 1".
    panel.OnInch();
    panel.OnMs();
    Settle();
    EXPECT_EQ((std::array{panel.MsSelected(), panel.CmSelected(), panel.InchSelected()}),
              (std::array{1, 0, 0}));
    EXPECT_EQ(view.calls.back(), "unit 0 1");
    EXPECT_EQ(view.calls.size(), 4u);
}

// The inch selection survives both language switches, and only the keys' faces change. Neither
// switch adds an entry, so the record still holds just the one "unit 0 3" from the inch press.
TEST_F(ButtonPanelTest, ALanguageSwitchKeepsTheUnit) {
    CDelayDlg& panel = page->ButtonPanel();
    panel.OnInch();
    Settle();
    g_bChinese = 1;
    page->SetLanguage();
    EXPECT_EQ(panel.InchSelected(), 1);
    EXPECT_EQ(panel.InchButton().ChosenId(), 4338);
    EXPECT_EQ(panel.MsButton().ChosenId(), 4330);
    g_bChinese = 0;
    page->SetLanguage();
    EXPECT_EQ(panel.InchButton().ChosenId(), 4328);
    EXPECT_EQ(view.calls, (std::vector<std::string>{"unit 0 3"}));
}

// Return and Escape sent to a focused unit key are accepted and move the focus to the panel
// itself. The panel stays visible, and no unit entry is recorded for either key.
TEST_F(ButtonPanelTest, EnterAndEscapeTakeTheFocusToThePanelAndGoNoFurther) {
    CDelayDlg& panel = page->ButtonPanel();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        panel.CmButton().setFocus();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&panel.CmButton(), &press);
        EXPECT_TRUE(press.isAccepted());
        EXPECT_TRUE(panel.hasFocus()) << key;
        EXPECT_TRUE(panel.isVisible());
    }
    Settle();
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(ButtonPanelTest, TheHiddenKeysFollowTheFlagsAndRunTheMapCommands) {
    CDelayDlg& panel = page->ButtonPanel();
    g_bLinkActive = 1;
    g_bOutputMapLocked = 1;
    // RefreshPage copies both global flags onto the hidden keys' checks, whether they turn a check
    // on or off.
    page->RefreshPage();
    EXPECT_EQ(panel.LinkButton().GetCheck(), 1);
    EXPECT_EQ(panel.MapLockButton().GetCheck(), 1);
    g_bLinkActive = 0;
    g_bOutputMapLocked = 0;
    page->RefreshPage();
    EXPECT_EQ(panel.LinkButton().GetCheck(), 0);
    EXPECT_EQ(panel.MapLockButton().GetCheck(), 0);

    int resets = 0;
    int answer = 0;
    // The first callable runs on reset. The other two return the same answer, so one assignment
    // drives both the lock and the link key. A zero low byte leaves each check as it was: 0 stays
    // 0, and 0x100 leaves the lock key at 1. The value 0x101 turns both checks on.
    panel.SetMapCommands({[&] { ++resets; }, [&] { return answer; }, [&] { return answer; }});
    panel.OnResetMap();
    EXPECT_EQ(resets, 1);
    panel.OnMapLock();
    panel.OnLRLink();
    EXPECT_EQ(panel.MapLockButton().GetCheck(), 0);
    EXPECT_EQ(panel.LinkButton().GetCheck(), 0);
    answer = 0x101;  // only the low byte counts
    panel.OnMapLock();
    panel.OnLRLink();
    EXPECT_EQ(panel.MapLockButton().GetCheck(), 1);
    EXPECT_EQ(panel.LinkButton().GetCheck(), 1);
    answer = 0x100;
    panel.OnMapLock();
    EXPECT_EQ(panel.MapLockButton().GetCheck(), 1);
}

// On the page the hidden keys run the page's own map commands: the reset
// dialog, the lock question, the link toggle.
TEST_F(ButtonPanelTest, OnThePageTheHiddenKeysRunThePagesMapCommands) {
    CDelayDlg& panel = page->ButtonPanel();
    ModalHandler reset([](QDialog& dialog) { dialog.reject(); });
    panel.OnResetMap();
    EXPECT_EQ(reset.Count(), 1);

    g_bOutputMapLocked = 1;
    g_bLinkActive = 1;
    page->RefreshPage();
    // Answering no leaves the global lock flag and the key's check at 1. The question is still
    // shown, so two presses record two identical boxes.
    ask.Answer(IDNO);
    panel.OnMapLock();
    EXPECT_EQ(g_bOutputMapLocked, 1);
    EXPECT_EQ(panel.MapLockButton().GetCheck(), 1);
    ask.Answer(IDYES);
    panel.OnMapLock();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Whether unlocked output map?",
                                                 "Whether unlocked output map?"}));
    EXPECT_EQ(g_bOutputMapLocked, 0);
    EXPECT_EQ(panel.MapLockButton().GetCheck(), 0);

    panel.OnLRLink();
    EXPECT_EQ(g_bLinkActive, 0);
    EXPECT_EQ(panel.LinkButton().GetCheck(), 0);
    // Both globals go back to 0, so tests that follow start unlocked and unlinked.
    g_bOutputMapLocked = 0;
    g_bLinkActive = 0;
}

using CurveSelectorTest = GraphPageTest;

// Every key is 34×16 at x 4, and their ids follow kButtonIds in order. The tops step by 17, except
// from the fourth key to the fifth (53 to 69), which steps by 16.
TEST_F(CurveSelectorTest, TwelveKeysStackedInTheColumn) {
    CChangnal_Line& selector = page->CurveSelector();
    EXPECT_EQ(selector.parentWidget(), page.get());
    EXPECT_EQ(selector.geometry(), QRect(1223, 20, 46, 222));
    const int ys[] = {2, 19, 36, 53, 69, 86, 103, 120, 137, 154, 171, 188};
    for (int k = 0; k < CChangnal_Line::kOutputs; ++k) {
        EXPECT_EQ(selector.CurveButton(k).geometry(), QRect(4, ys[k], 34, 16)) << k;
        EXPECT_EQ(selector.CurveButton(k).Id(), CChangnal_Line::kButtonIds[std::size_t(k)]);
    }
    EXPECT_EQ(selector.CurveButton(5).ChosenId(), 984);
    EXPECT_TRUE(ResourceStore::Instance().Check(CChangnal_Line::Art()).empty());
}

TEST_F(CurveSelectorTest, CheckingCh3DrawsOutput3GreyBehindOutput1) {
    {
        // The band is edited under g_ModelMutex, and the inner scope releases it before the graph
        // is painted.
        std::lock_guard lock(g_ModelMutex);
        Band(2, 20).SetGainCode(320);  // output 3 rises near 2 kHz
        Band(2, 20).SetBandwidthCode(200);
    }
    // The graph is repainted before the grab, so the count reflects the current show flags. Only
    // pixels exactly equal to g_clrCurveOutline are counted, and rows and columns at the plot
    // rectangle's edges are left out. Raising output 3's band gives its curve a shape, so checking
    // key 2 adds more than 100 such pixels. Unchecking it restores the exact count taken before.
    const auto greyInPlot = [&] {
        G().repaint();
        const QImage shot = G().grab().toImage();
        const GraphRect& p = G().PlotRect();
        int n = 0;
        for (int y = p.top + 1; y < p.bottom - 1; ++y) {
            for (int x = p.left + 1; x < p.right - 1; ++x) {
                n += QColor(shot.pixel(x, y)) == g_clrCurveOutline ? 1 : 0;
            }
        }
        return n;
    };
    const int before = greyInPlot();
    CChangnal_Line& selector = page->CurveSelector();
    QTest::mouseClick(&selector.CurveButton(2), Qt::LeftButton);
    EXPECT_EQ(g_bShowCurve[2].load(), 1);
    EXPECT_EQ(selector.CurveButton(2).GetCheck(), 1);
    EXPECT_EQ(selector.CurveButton(2).ChosenId(), 977);
    EXPECT_GT(greyInPlot(), before + 100);

    QTest::mouseClick(&selector.CurveButton(2), Qt::LeftButton);
    EXPECT_EQ(g_bShowCurve[2].load(), 0);
    EXPECT_EQ(selector.CurveButton(2).GetCheck(), 0);
    EXPECT_EQ(greyInPlot(), before);
}

// The current output's own key sets its flag and reloads nothing; the flag
// draws that curve once another output is current.
TEST_F(CurveSelectorTest, TheCurrentOutputsKeyOnlySetsTheFlag) {
    // A highlighted band label marks whether a reload happened, since a reload clears it. Key 0
    // leaves label 6 highlighted, while key 3 clears it.
    page->Bands().HighlightBandLabel(6, 1);
    page->CurveSelector().OnCurveButton(0);
    EXPECT_EQ(g_bShowCurve[0].load(), 1);
    EXPECT_EQ(page->Bands().HighlightedLabel(), &page->Bands().Label(6));  // no reload cleared it
    page->CurveSelector().OnCurveButton(3);
    EXPECT_EQ(page->Bands().HighlightedLabel(), nullptr);  // another output's: a reload
    // Once output 2 is current and the channel is refreshed, the flag set earlier for output 1 is
    // still 1. Key 0 now shows it as checked.
    g_nCurOutput = 1;
    page->RefreshChannel();
    EXPECT_EQ(g_bShowCurve[0].load(), 1);
    EXPECT_EQ(page->CurveSelector().CurveButton(0).GetCheck(), 1);
}

// Return, Enter and Escape on a focused curve key hide neither panel. They also leave key 4's
// curve flag at 0.
TEST_F(CurveSelectorTest, EnterAndEscapeHideNeitherPanel) {
    CChangnal_Line& selector = page->CurveSelector();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        selector.CurveButton(4).setFocus();
        QTest::keyClick(&selector.CurveButton(4), key);
        Settle();
        EXPECT_TRUE(selector.isVisible()) << key;
        EXPECT_TRUE(page->ButtonPanel().isVisible()) << key;
    }
    EXPECT_EQ(g_bShowCurve[4].load(), 0);
}

}  // namespace
