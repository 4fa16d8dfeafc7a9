// The output page's keyboard walk: the ring of band edits and crossover
// edits in both directions and both EQ modes, Enter, the view's Tab, and the
// pointer moved off the graph.
#include <QCursor>
#include <QKeyEvent>

#include "controls/FontStatic.h"
#include "controls/XPButton.h"
#include "graph_fixture.h"

namespace {

// Walk tests on the graph page fixture; each check reads the application's focus widget together
// with the band editor's highlighted label and the graph's selected handle, which every step is
// expected to keep in step.
class PageWalkTest : public GraphPageTest {
protected:
    // Switches output 1 to EQ mode 1 under the model lock, then refreshes the page so the band
    // editor rebuilds from the model; the assertion stops the GEQ tests early if the mode button
    // did not follow.
    void Geq() {
        {
            std::lock_guard lock(g_ModelMutex);
            Out(0).SetEqMode(1);
        }
        page->RefreshChannel();
        ASSERT_EQ(page->Bands().EqModeButton().GetCheck(), 1);
    }
    static QWidget* Focused() { return QApplication::focusWidget(); }
    // Band b is selected: its label red and the graph holding it.
    void ExpectSelected(int b, const std::string& where) const {
        EXPECT_EQ(page->Bands().HighlightedLabel(), &page->Bands().Label(b)) << where;
        EXPECT_EQ(G().SelectHandle(), b) << where;
    }
    // None of the hidden edits ever has the focus.
    void ExpectNoHiddenFocus() const {
        EXPECT_NE(Focused(), &page->LevelEdit());
        for (int u = 0; u < 3; ++u) {
            EXPECT_NE(Focused(), &page->DelayEdit(u));
        }
    }
};

// From 5199 the walk lands on band 0's frequency with no label highlighted and no handle selected;
// from first + b of a row it reaches that row's edit of band b + 1, and first + 30 wraps to band 0
// of the next row: frequency, then Q, then gain.
TEST_F(PageWalkTest, ThePeqRingWalksEveryFrequencyQAndGainThenTheCrossovers) {
    page->FocusNextField(5199);
    EXPECT_EQ(Focused(), &page->Bands().FreqEdit(0));
    EXPECT_EQ(page->Bands().HighlightedLabel(), nullptr);
    EXPECT_EQ(G().SelectHandle(), -1);
    // Each row pairs the id that the walk leaves at band 0 with the editor getter for that row, so
    // one loop checks all three rows through a member-function pointer.
    const struct {
        int first;
        CNumEdit& (OutputBandEditor::*edit)(int) const;
    } rows[] = {
        {5200, &OutputBandEditor::FreqEdit}, {4500, &OutputBandEditor::QEdit}, {5000, &OutputBandEditor::GainEdit}};
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        for (int b = 0; b < 30; ++b) {
            page->FocusNextField(rows[r].first + b);
            EXPECT_EQ(Focused(), &((page->Bands()).*rows[r].edit)(b + 1)) << rows[r].first + b;
            ExpectSelected(b + 1, std::to_string(rows[r].first + b));
        }
        // After the last row's band 30 the ring goes to the crossover instead, checked below.
        if (r + 1 < std::size(rows)) {
            page->FocusNextField(rows[r].first + 30);
            EXPECT_EQ(Focused(), &((page->Bands()).*rows[r + 1].edit)(0));
            ExpectSelected(0, std::to_string(rows[r].first + 30));
        }
    }
    page->FocusNextField(5030);
    EXPECT_EQ(Focused(), &page->Crossover().HpfFreqEdit());
    EXPECT_EQ(G().SelectHandle(), CFStatic::kHighPassHandle);
    page->FocusNextField(1004);
    EXPECT_EQ(Focused(), &page->Crossover().LpfFreqEdit());
    EXPECT_EQ(G().SelectHandle(), CFStatic::kLowPassHandle);
    // A focus mark on band 4's Q edit must be gone once the walk wraps from the low-pass edit back
    // to band 0's frequency.
    page->Bands().SetFocusMark(4, COutputDlg::kMarkQ, 1);
    page->FocusNextField(1005);
    EXPECT_EQ(page->Bands().MarkedEdit(), nullptr);  // the selection was cleared on the way
    EXPECT_EQ(Focused(), &page->Bands().FreqEdit(0));
    ExpectSelected(0, "1005");
    ExpectNoHiddenFocus();
}

// In GEQ mode only gain edits are in the ring: 4999 starts at gain 0, 5000 + b reaches gain b + 1,
// 5030 leaves for the high-pass edit, and from low-pass the ring returns to gain 0, not a
// frequency; going back from gain 0 reaches low-pass.
TEST_F(PageWalkTest, TheGeqRingStaysOnTheGains) {
    Geq();
    page->FocusNextField(4999);
    EXPECT_EQ(Focused(), &page->Bands().GainEdit(0));
    ExpectSelected(0, "start");
    for (int b = 0; b < 30; ++b) {
        page->FocusNextField(5000 + b);
        EXPECT_EQ(Focused(), &page->Bands().GainEdit(b + 1));
        ExpectSelected(b + 1, std::to_string(5000 + b));
    }
    page->FocusNextField(5030);
    EXPECT_EQ(Focused(), &page->Crossover().HpfFreqEdit());
    page->FocusNextField(1004);
    EXPECT_EQ(Focused(), &page->Crossover().LpfFreqEdit());
    page->FocusNextField(1005);
    EXPECT_EQ(Focused(), &page->Bands().GainEdit(0));
    ExpectSelected(0, "1005");
    page->FocusPreviousField(5000);
    EXPECT_EQ(Focused(), &page->Crossover().LpfFreqEdit());
    EXPECT_EQ(G().SelectHandle(), CFStatic::kLowPassHandle);
    ExpectNoHiddenFocus();
}

// Backward from band 0's frequency reaches low-pass, then high-pass; from high-pass the walk
// clears a mark on band 4's gain and lands on gain 30, then climbs the same band through Q 30 and
// frequency 30; from 5213 it goes to frequency 12.
TEST_F(PageWalkTest, BackwardTheSameRingTurnsTheOtherWay) {
    page->FocusPreviousField(5200);
    EXPECT_EQ(Focused(), &page->Crossover().LpfFreqEdit());
    EXPECT_EQ(G().SelectHandle(), CFStatic::kLowPassHandle);
    page->FocusPreviousField(1005);
    EXPECT_EQ(Focused(), &page->Crossover().HpfFreqEdit());
    EXPECT_EQ(G().SelectHandle(), CFStatic::kHighPassHandle);
    page->Bands().SetFocusMark(4, COutputDlg::kMarkGain, 1);
    page->FocusPreviousField(1004);
    EXPECT_EQ(page->Bands().MarkedEdit(), nullptr);
    EXPECT_EQ(Focused(), &page->Bands().GainEdit(30));
    ExpectSelected(30, "1004");
    page->FocusPreviousField(5000);
    EXPECT_EQ(Focused(), &page->Bands().QEdit(30));
    ExpectSelected(30, "5000");
    page->FocusPreviousField(4500);
    EXPECT_EQ(Focused(), &page->Bands().FreqEdit(30));
    page->FocusPreviousField(5213);
    EXPECT_EQ(Focused(), &page->Bands().FreqEdit(12));
    ExpectSelected(12, "5213");
    ExpectNoHiddenFocus();
}

// The hidden edits stay stops of the ring that the walk passes over.
TEST_F(PageWalkTest, AWalkFromAHiddenStopMovesOnToTheNextVisibleOne) {
    // Forward from 4002 reaches high-pass; from 4010, 4011 and 4012 it reaches band 0's frequency;
    // backward from 4002 gives gain 30 and from 4010 low-pass.
    page->FocusNextField(4002);
    EXPECT_EQ(Focused(), &page->Crossover().HpfFreqEdit());
    EXPECT_EQ(G().SelectHandle(), CFStatic::kHighPassHandle);
    for (int id : {4010, 4011, 4012}) {
        page->FocusNextField(id);
        EXPECT_EQ(Focused(), &page->Bands().FreqEdit(0)) << id;
        ExpectSelected(0, std::to_string(id));
    }
    page->FocusPreviousField(4002);
    EXPECT_EQ(Focused(), &page->Bands().GainEdit(30));
    ExpectSelected(30, "back from 4002");
    page->FocusPreviousField(4010);
    EXPECT_EQ(Focused(), &page->Crossover().LpfFreqEdit());
    // An id outside the ring moves nothing.
    page->FocusNextField(1976);
    EXPECT_EQ(Focused(), &page->Crossover().LpfFreqEdit());
    ExpectNoHiddenFocus();
}

// Enter goes down one band: frequency 11 to Q 11, Q 11 to gain 11, and gain 11 to frequency 12;
// from 5030 it reaches high-pass, and 1005 wraps to band 0's frequency.
TEST_F(PageWalkTest, EnterGoesDownTheBandThenToTheNextOne) {
    page->OnFieldNextRow(5211);
    EXPECT_EQ(Focused(), &page->Bands().QEdit(11));
    ExpectSelected(11, "5211");
    page->OnFieldNextRow(4511);
    EXPECT_EQ(Focused(), &page->Bands().GainEdit(11));
    ExpectSelected(11, "4511");
    page->OnFieldNextRow(5011);
    EXPECT_EQ(Focused(), &page->Bands().FreqEdit(12));
    ExpectSelected(12, "5011");
    page->OnFieldNextRow(5030);
    EXPECT_EQ(Focused(), &page->Crossover().HpfFreqEdit());
    page->OnFieldNextRow(1005);
    EXPECT_EQ(Focused(), &page->Bands().FreqEdit(0));
    ExpectNoHiddenFocus();
}

// Real keys in gain edit 3 must post the walk: in PEQ, Enter reaches frequency 4 and Tab reaches
// gain 4; in GEQ both reach gain 4. Settle lets the posted step run before the focus is read.
TEST_F(PageWalkTest, KeysInABandEditPostTheWalk) {
    struct Case {
        const char* name;
        bool geq;
        int key;
        int to;  // the gain edit after band 4's gain edit in GEQ, or band 5's frequency
    };
    for (const Case c :
         {Case{"Enter PEQ", false, Qt::Key_Return, 5204}, Case{"Tab PEQ", false, Qt::Key_Tab, 5004},
          Case{"Enter GEQ", true, Qt::Key_Return, 5004},
          Case{"Tab GEQ", true, Qt::Key_Tab, 5004}}) {
        // Geq() changes the model and nothing switches it back, so the PEQ cases must stay before
        // the GEQ ones.
        if (c.geq) {
            Geq();
        }
        page->Bands().GainEdit(3).setFocus();
        QTest::keyClick(&page->Bands().GainEdit(3), static_cast<Qt::Key>(c.key));
        Settle();
        // A target of 5200 or more is read as a frequency edit and anything lower as a gain edit,
        // by subtracting that row's base: 5204 gives frequency 4, 5004 gives gain 4.
        CNumEdit& expected =
            c.to >= 5200 ? page->Bands().FreqEdit(c.to - 5200) : page->Bands().GainEdit(c.to - 5000);
        EXPECT_EQ(Focused(), &expected) << c.name;
    }
}

// The main view sees every key first and takes the focus on Enter (an edit
// commits as it loses it): the page still walks from the edit the key was for.
TEST_F(PageWalkTest, EnterWalksAlsoWhenTheViewTookTheFocusFirst) {
    // Stands in for the main view: an application filter sees each Return press before the edit
    // does, moves the focus to the page, and returns false so the key still reaches the edit.
    struct ViewKeys final : QObject {
        explicit ViewKeys(QWidget& view) : m_view(view) {}
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return) {
                m_view.setFocus(Qt::OtherFocusReason);
            }
            return false;
        }
        QWidget& m_view;
    } viewKeys(*page);
    qApp->installEventFilter(&viewKeys);
    page->Bands().GainEdit(3).setFocus();
    QTest::keyClick(&page->Bands().GainEdit(3), Qt::Key_Return);
    // Removed right after the click, before viewKeys leaves scope, so no later event reaches a
    // destroyed filter.
    qApp->removeEventFilter(&viewKeys);
    Settle();
    // The result matches the PEQ Enter case without the filter: gain 3 leads to frequency 4.
    EXPECT_EQ(Focused(), &page->Bands().FreqEdit(4));
    ExpectSelected(4, "Enter");
}

// With the page focused, Tab clears the mark on gain 7 and posts a walk to band 0's frequency with
// nothing highlighted; after Geq() the same Tab starts at gain 0 with band 0 selected.
TEST_F(PageWalkTest, TabWithoutAnEditStartsAtBandOne) {
    page->Bands().SetFocusMark(7, COutputDlg::kMarkGain, 1);
    page->setFocus();
    page->OnTabKey();
    EXPECT_EQ(page->Bands().MarkedEdit(), nullptr);
    Settle();
    EXPECT_EQ(Focused(), &page->Bands().FreqEdit(0));
    EXPECT_EQ(page->Bands().HighlightedLabel(), nullptr);

    // An edit's own Tab is the page's key handling's: nothing more is posted.
    page->Bands().GainEdit(6).setFocus();
    page->OnTabKey();
    Settle();
    EXPECT_EQ(Focused(), &page->Bands().GainEdit(6));

    Geq();
    page->setFocus();
    page->OnTabKey();
    Settle();
    EXPECT_EQ(Focused(), &page->Bands().GainEdit(0));
    ExpectSelected(0, "GEQ start");
}

// A pointer resting on the graph goes to just below its bottom-left corner,
// wherever the graph is on the screen now.
TEST_F(PageWalkTest, AStepMovesThePointerOffTheGraphWhereItIsNow) {
    // Settle lets the move take effect before the graph's centre is mapped to screen coordinates.
    page->move(page->pos() + QPoint(37, 23));
    Settle();
    const QPoint inside = G().mapToGlobal(G().rect().center());
    QCursor::setPos(inside);
    // Where setPos has no effect the pointer checks would prove nothing, so the test is skipped.
    if (QCursor::pos() != inside) {
        GTEST_SKIP() << "the platform places no pointer";
    }
    // A forward step from 5200 with the pointer inside the graph puts the pointer at the graph's
    // bottom-left corner in global coordinates and focuses frequency 1.
    page->OnFieldStep(5200, kFieldForward);
    EXPECT_EQ(QCursor::pos(), G().mapToGlobal(QPoint(0, G().height())));
    EXPECT_EQ(Focused(), &page->Bands().FreqEdit(1));

    // With the pointer outside the graph a step leaves it where it is; only the focus moves, back
    // to frequency 0.
    const QPoint outside = G().mapToGlobal(QPoint(-20, -20));
    QCursor::setPos(outside);
    page->OnFieldStep(5201, kFieldBackward);
    EXPECT_EQ(QCursor::pos(), outside);
    EXPECT_EQ(Focused(), &page->Bands().FreqEdit(0));
}

}  // namespace
