/*
 * Tests CComBoxBtn, a button that drops a CDropListBox inside a CDropWnd, along with the placement
 * function DropListRect and CDropListBox's groups and headings. ComboTest fills the combo on the
 * ControlPageTest page and opens it with a press and a release. It reads picks back from the
 * page's records, where each pick is a posted WM_COMBO_SELECT carrying the list id and the picked
 * row. The tests cover placement in the work area, picks by mouse, key and wheel, headings, the
 * ink of each row, and the highlight text colour.
 */
#include "controls/ComBoxBtn.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "ControlPageTest.h"
#include "SendMouse.h"
#include "controls/ControlMessages.h"
#include "controls/DropListBox.h"
#include "controls/DropWnd.h"
#include "platform/qt/ResourceStore.h"

namespace {

constexpr int kListId = 2815;

// Worked case: a button at y 100 and 19 high has its last row at 118. A list that opens below
// starts on that row and is one pixel taller than asked (42 becomes 43). At y 560 that would run
// past 600, so the list goes above with its exact height: 518 to 559, ending just over the button.
// At y 538 the list spans 556 to 598 and still fits.
TEST(DropListRect, OpensBelowOverTheLastRowOrAboveAtTheBottom) {
    const QRect work(0, 0, 800, 600);
    struct Case {
        QRect button;
        int height;
        QRect list;
    };
    const Case cases[] = {
        {{100, 100, 75, 19}, 42, {100, 118, 75, 43}},    // 3 rows of 14
        {{100, 100, 75, 19}, 130, {100, 118, 75, 131}},  // 20 rows: the cap
        {{100, 560, 75, 19}, 42, {100, 518, 75, 42}},    // no room below
        {{100, 538, 75, 19}, 42, {100, 556, 75, 43}},    // just fits
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DropListRect(c.button, 75, c.height, work), c.list) << c.button.y();
    }
}

class ComboTest : public ControlPageTest {
protected:
    // SetCurSel(0) runs before the page is shown, so every test starts with item 0 on the face;
    // the wheel and key tests step from there.
    void Fill(int rows, int buttonY = 10) {
        combo.move(20, buttonY);
        combo.SetBitmaps(701, 702);
        combo.CreateDropList(kListId);
        combo.ResetContent();
        for (int i = 0; i < rows; ++i) {
            combo.AddString(QStringLiteral("item %1").arg(i));
        }
        combo.SetCurSel(0);
        ShowPage();
    }
    void PlaceWindow(int y) {
        const QRect work = window.screen()->availableGeometry();
        // A negative y puts the window 60 pixels above the bottom of the work area, leaving too
        // little room below for a long list.
        window.move(work.left() + 50, y < 0 ? work.bottom() - 60 : work.top() + y);
    }
    void Open() {
        // The release carries LeftButton as the button with no buttons held. The assert stops a
        // test here rather than let it go on against a closed list.
        SendMouse(&combo, QEvent::MouseButtonPress, {10, 10});
        SendMouse(&combo, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
        ASSERT_TRUE(combo.IsListShown());
    }
    CDropListBox* List() const { return combo.DropWnd()->List(); }
    QPoint RowCentre(int row) const { return List()->visualItemRect(List()->item(row)).center(); }
    // The delta goes in the vertical angle, where 120 is one notch. TheWheelStepsOneItemPerNotch
    // shows that two half notches add up to one step.
    void Wheel(int delta) {
        QWheelEvent event(QPointF(10, 10), combo.mapToGlobal(QPointF(10, 10)), {}, {0, delta},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&combo, &event);
    }
    // Each WM_COMBO_SELECT record must have been posted, not sent, and must carry kListId as
    // wParam. The lParam of each, the picked row, is collected in order.
    std::vector<std::intptr_t> Selections() const {
        std::vector<std::intptr_t> picks;
        for (const PageStub::Record& r : page.records) {
            if (r.message.msg == WM_COMBO_SELECT) {
                EXPECT_FALSE(r.sent);
                EXPECT_EQ(r.message.wParam, kListId);
                picks.push_back(r.message.lParam);
            }
        }
        return picks;
    }

    CComBoxBtn combo{&page, 2824, &window};
};

TEST_F(ComboTest, OpensUnderTheButtonInsideTheWorkArea) {
    PlaceWindow(20);
    Fill(3);
    EXPECT_EQ(combo.size(), QSize(75, 19));
    Open();
    const QRect button(combo.mapToGlobal(QPoint(0, 0)), combo.size());
    const QRect list = combo.DropWnd()->geometry();
    // The list starts on the button's last pixel row, and its bottom 42 rows lower makes it 43
    // high, as in DropListRect's first case.
    EXPECT_EQ(list.top(), button.bottom());
    EXPECT_EQ(list.bottom(), button.bottom() + 42);
    EXPECT_EQ(list.width(), 75);
    EXPECT_TRUE(combo.screen()->availableGeometry().contains(list));
    combo.DropWnd()->hide();
}

TEST_F(ComboTest, NearTheBottomTheLongListOpensAbove) {
    PlaceWindow(-1);
    // Twenty rows with the button at y 40, in a window near the bottom, leave no room below. The
    // list opens above, capped at 130 pixels, and needs its scroll bar.
    Fill(20, 40);
    Open();
    const QRect button(combo.mapToGlobal(QPoint(0, 0)), combo.size());
    const QRect list = combo.DropWnd()->geometry();
    EXPECT_EQ(list.height(), 130);
    EXPECT_EQ(list.bottom() + 1, button.top());
    EXPECT_TRUE(combo.screen()->availableGeometry().contains(list));
    EXPECT_TRUE(List()->verticalScrollBar()->isVisible());
    combo.DropWnd()->hide();
}

TEST_F(ComboTest, APickShowsTheItemAndReportsItsIndex) {
    Fill(3);
    Open();
    SendMouse(List()->viewport(), QEvent::MouseMove, RowCentre(1), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(List()->currentRow(), 1);  // hover selects, picks nothing
    EXPECT_TRUE(Selections().empty());
    // A press alone picks row 2, closes the list, and moves both the face text and the current
    // selection.
    SendMouse(List()->viewport(), QEvent::MouseButtonPress, RowCentre(2));
    EXPECT_FALSE(combo.IsListShown());
    EXPECT_EQ(Selections(), (std::vector<std::intptr_t>{2}));
    EXPECT_EQ(combo.text(), QStringLiteral("item 2"));
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(List()->GetPick(), 2);
}

TEST_F(ComboTest, APressOnTheButtonClosesTheOpenList) {
    Fill(3);
    Open();
    // A click on the button while the list is open closes it without reporting a pick.
    QTest::mouseClick(&combo, Qt::LeftButton, {}, {10, 5});
    EXPECT_FALSE(combo.IsListShown());
    EXPECT_TRUE(Selections().empty());
}

TEST_F(ComboTest, KeysPickOnlyWithThePointerOverTheList) {
    Fill(3);
    Open();
    // With the pointer 50 pixels past the list's corner, a key only closes the list.
    QCursor::setPos(combo.DropWnd()->geometry().bottomRight() + QPoint(50, 50));
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_FALSE(combo.IsListShown());
    EXPECT_TRUE(Selections().empty());
    EXPECT_EQ(combo.GetCurSel(), 0);  // back to the remembered pick

    Open();
    // With the pointer over the list, Down moves from row 0 to row 1 and reports it.
    QCursor::setPos(combo.DropWnd()->geometry().center());
    QTest::keyClick(List(), Qt::Key_Down);
    EXPECT_EQ(Selections(), (std::vector<std::intptr_t>{1}));
}

TEST_F(ComboTest, TheWheelStepsOneItemPerNotch) {
    Fill(3);
    // One half notch reports nothing; the second completes the notch and steps to item 1.
    Wheel(-60);
    EXPECT_TRUE(Selections().empty());
    Wheel(-60);
    EXPECT_EQ(Selections(), (std::vector<std::intptr_t>{1}));
    EXPECT_EQ(combo.text(), QStringLiteral("item 1"));
    page.records.clear();
    Wheel(-120);
    Wheel(-120);  // the last item stays, and is reported again
    EXPECT_EQ(Selections(), (std::vector<std::intptr_t>{2, 2}));
    // A positive notch steps back up, from item 2 to item 1.
    Wheel(120);
    EXPECT_EQ(combo.GetCurSel(), 1);

    // The face and the list agree: closing the list without a pick keeps
    // the item the wheel chose.
    Open();
    // Hovering row 2 moves the list's current row. Hiding the window without a pick must still
    // leave the face and the selection on item 1.
    SendMouse(List()->viewport(), QEvent::MouseMove, RowCentre(2), Qt::NoButton, Qt::NoButton);
    combo.DropWnd()->hide();
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.text(), QStringLiteral("item 1"));

    // With no items, a full notch reports nothing.
    combo.ResetContent();
    page.records.clear();
    Wheel(-120);
    EXPECT_TRUE(Selections().empty());
}

TEST(CDropListBox, GroupsAndHeadings) {
    CDropListBox list;
    list.AddItem(QStringLiteral("Inputs"), 1, Qt::gray, Qt::white);
    list.AddItem(QStringLiteral("AUX"), 1, Qt::white, Qt::black);
    // Going from group 1 to group 3 skips a group, so the row is refused with -1. Outputs still
    // lands at row 2, which shows that nothing was added.
    EXPECT_EQ(list.AddItem(QStringLiteral("skips a group"), 3, Qt::white, Qt::white), -1);
    list.AddItem(QStringLiteral("Outputs"), 2, Qt::gray, Qt::white);
    list.AddItem(QStringLiteral("Sub"), 2, Qt::white, Qt::black);
    EXPECT_TRUE(list.IsHeading(0));
    EXPECT_FALSE(list.IsHeading(1));
    EXPECT_TRUE(list.IsHeading(2));
    // A heading takes its group along, and stops at the next heading.
    EXPECT_EQ(list.DeleteString(0), 2);
    EXPECT_EQ(list.Text(0), QStringLiteral("Outputs"));
    EXPECT_EQ(list.DeleteString(0), 0);  // the last group goes to the end
    // DeleteString on an empty list returns -1.
    EXPECT_EQ(list.DeleteString(0), -1);

    // This drop window has no owner and reports picks only through its Picked signal.
    CDropWnd drop(nullptr);
    drop.List()->AddItem(QStringLiteral("Inputs"), 1, Qt::gray, Qt::white);
    drop.List()->AddItem(QStringLiteral("AUX"), 1, Qt::white, Qt::black);
    int picked = -1;
    QObject::connect(&drop, &CDropWnd::Picked, [&](int row) { picked = row; });
    drop.ShowAt({100, 100, 75, 40});
    const QRect heading = drop.List()->visualItemRect(drop.List()->item(0));
    SendMouse(drop.List()->viewport(), QEvent::MouseButtonPress, heading.center());
    EXPECT_EQ(picked, -1);  // a heading is never a pick
    EXPECT_TRUE(drop.IsShown());
    drop.hide();
}

// A row is its font's cell high (14 pixels), which the font's line passes by
// a pixel: every row shows all the ink of its text, an underscore or a
// descender included, and nothing of it reaches the next row.
TEST_F(ComboTest, DropListRowsShowTheirTextsWhole) {
    const QStringList texts = {QStringLiteral("Link_Ril"), QStringLiteral("Butter_W"),
                               QStringLiteral("Bessel"), QStringLiteral("Gypsy"),
                               QStringLiteral("12dB/Oct")};
    combo.move(20, 10);
    combo.SetBitmaps(701, 702);
    combo.CreateDropList(kListId);
    for (const QString& text : texts) {
        combo.AddString(text);
    }
    ShowPage();
    Open();
    CDropListBox& list = *List();
    list.setCurrentRow(-1);  // no highlight: one background everywhere
    const QImage shot = list.viewport()->grab().toImage();
    const QColor back = list.Background();
    // Counts the pixels in an area that differ from the list's background.
    const auto ink = [&](const QImage& image, const QRect& area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                n += image.pixelColor(x, y) != back ? 1 : 0;
            }
        }
        return n;
    };
    for (int row = 0; row < texts.size(); ++row) {
        SCOPED_TRACE(texts[row].toStdString());
        const QRect band = list.visualItemRect(list.item(row));
        ASSERT_EQ(band.height(), 14);
        // The text alone, with room around it.
        QImage alone(shot.width(), band.height() + 20, shot.format());
        alone.fill(back);
        QPainter painter(&alone);
        painter.setFont(list.RowFont(row));
        painter.setPen(Qt::white);
        // The text is drawn 10 pixels down in an image 20 pixels taller than a row, so ink that
        // spills past a row's height is still counted. Equal counts mean the row shows all of its
        // ink and none of it leaks out.
        painter.drawText(QRect(4, 10, list.RowTextWidth(), band.height()),
                         Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, texts[row]);
        painter.end();
        // More than 20 pixels of ink proves the reference text was actually drawn.
        EXPECT_GT(ink(alone, alone.rect()), 20);
        EXPECT_EQ(ink(shot, band), ink(alone, alone.rect()));
    }
}

TEST(CComBoxBtn, DefaultFacesAreInTheArt) {
    // An empty result from Check is the passing case.
    EXPECT_TRUE(ResourceStore::Instance().Check(kComboFaceArt).empty());
}

TEST_F(ComboTest, TheBootSourceListShowsWhetherItIsTheCurrentSource) {
    CComBoxBtn boot(&page, 2822, &window);
    Fill(3);
    // SetHighlight(1) turns boot's text red and SetHighlight(0) turns it back to white, while the
    // other combo stays white throughout.
    boot.SetHighlight(1);
    EXPECT_EQ(boot.ShownTextColor(), QColor(Qt::red));
    EXPECT_EQ(combo.ShownTextColor(), QColor(Qt::white));
    boot.SetHighlight(0);
    EXPECT_EQ(boot.ShownTextColor(), QColor(Qt::white));
}

}  // namespace
