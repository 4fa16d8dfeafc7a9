/*
 * Tests CDropBtn, a button set up through Create with a Params struct, which opens a CDropListBox
 * in a CDropWnd below itself. DropBtnTest creates the button with kListId and the text "Pick",
 * adds rows and shows the page. Picks are read back as posted WM_COMBO_SELECT records. The checks
 * cover the list's height and place, the face and hover colours, whether the picked row's text is
 * shown, and closing once the pointer leaves both the button and the list.
 */
#include <gtest/gtest.h>

#include <QScreen>
#include <QTest>

#include <vector>

#include "ControlPageTest.h"
#include "SendMouse.h"
#include "controls/ControlMessages.h"
#include "controls/DropBtn.h"
#include "controls/DropListBox.h"
#include "controls/DropWnd.h"

namespace {

constexpr int kListId = 7;

class DropBtnTest : public ControlPageTest {
protected:
    // The owner, listId and text fields always overwrite the caller's Params, so a caller's Params
    // supplies only the other fields, such as colours.
    void Make(int rows, CDropBtn::Params params = {}) {
        button.setGeometry(20, 10, 90, 20);
        params.owner = &page;
        params.listId = kListId;
        params.text = QStringLiteral("Pick");
        ASSERT_TRUE(button.Create(params));
        for (int i = 0; i < rows; ++i) {
            button.AddString(QStringLiteral("row %1").arg(i));
        }
        ShowPage();
    }
    void Open() {
        SendMouse(&button, QEvent::MouseButtonPress, {10, 10});
        SendMouse(&button, QEvent::MouseButtonRelease, {10, 10}, Qt::LeftButton, Qt::NoButton);
        ASSERT_TRUE(button.IsListShown());
    }
    CDropListBox* List() const { return button.DropWnd()->List(); }
    QPoint RowCentre(int row) const { return List()->visualItemRect(List()->item(row)).center(); }

    CDropBtn button{&window};
};

}  // namespace

// A short list as high as its rows, a long one 100 pixels; both below the
// button from its last pixel row, even at the bottom of the screen.
TEST_F(DropBtnTest, OpensBelowAtMostAHundredPixels) {
    struct Case {
        int rows;
        int windowY;
        int height;
    };
    const QRect work = window.screen()->availableGeometry();
    // The row height comes from a throwaway button created with empty Params, so the expected
    // heights follow the list's real RowHeight.
    const int rowHeight = [] {
        CDropBtn probe;
        probe.Create({});
        return probe.DropWnd()->List()->RowHeight();
    }();
    // Three rows open at their natural height; twenty rows are capped at 100 pixels, even with the
    // window 60 pixels above the bottom of the work area.
    const Case cases[] = {{3, 20, 3 * rowHeight}, {20, 20, 100}, {20, work.height() - 60, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        window.move(work.left() + 50, work.top() + c.windowY);
        Make(c.rows);
        Open();
        const QRect face(button.mapToGlobal(QPoint(0, 0)), button.size());
        const QRect list = button.DropWnd()->geometry();
        EXPECT_EQ(list.top(), face.bottom());
        // One pixel more, because the list starts on the face's last pixel row.
        EXPECT_EQ(list.height(), c.height + 1);
        EXPECT_EQ(list.width(), 90);
        button.DropWnd()->hide();
    }
}

TEST_F(DropBtnTest, APickShowsTheRowAndIsPosted) {
    Make(3);
    EXPECT_EQ(button.FaceColor(), CDropBtn::kDefaultFace);
    SendMouse(&button, QEvent::MouseMove, {10, 10}, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(button.FaceColor(), CDropBtn::kDefaultHover);
    Open();
    // Opening the list clears the button's hover state.
    EXPECT_FALSE(button.IsHover());
    SendMouse(List()->viewport(), QEvent::MouseButtonPress, RowCentre(2));
    EXPECT_FALSE(button.IsListShown());
    ASSERT_EQ(page.Posted(WM_COMBO_SELECT), 1);
    EXPECT_EQ(page.records.back().message.wParam, kListId);
    EXPECT_EQ(page.records.back().message.lParam, 2);
    EXPECT_EQ(button.text(), QStringLiteral("row 2"));
    EXPECT_EQ(List()->GetPick(), 2);

    // With SetShowPick(false), a pick is still posted, but the face keeps showing row 2.
    button.SetShowPick(false);
    Open();
    SendMouse(List()->viewport(), QEvent::MouseButtonPress, RowCentre(0));
    EXPECT_EQ(page.Posted(WM_COMBO_SELECT), 2);
    EXPECT_EQ(button.text(), QStringLiteral("row 2"));
}

TEST_F(DropBtnTest, TheListClosesWhenThePointerLeavesBoth) {
    CDropBtn::Params colours;
    colours.face = QColor(Qt::white);
    colours.hover = QColor(Qt::yellow);
    Make(3, colours);
    EXPECT_EQ(button.FaceColor(), QColor(Qt::white));
    Open();
    const QRect list = button.DropWnd()->geometry();
    // The move is sent to the drop window itself and carries a global position, so the window
    // judges by global point whether the pointer is over the button or the list.
    const auto move = [&](QPoint global) {
        QMouseEvent event(QEvent::MouseMove, button.DropWnd()->mapFromGlobal(global), global,
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button.DropWnd(), &event);
    };
    move(button.mapToGlobal(QPoint(5, 5)));  // over the button
    EXPECT_TRUE(button.IsListShown());
    // Forty pixels past the list's corner is outside both the button and the list, so the list
    // closes and nothing is posted.
    move(list.bottomRight() + QPoint(40, 40));
    EXPECT_FALSE(button.IsListShown());
    EXPECT_TRUE(page.records.empty());
}
