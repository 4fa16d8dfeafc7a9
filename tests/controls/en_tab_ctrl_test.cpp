#include "controls/EnTabCtrl.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>

#include "controls/SkinButton.h"

namespace {

const QColor kParent{10, 20, 30};
const QColor kBack = FromColorRef(0xEEE4E3);

// The tab control as the main view sets it up, over a plainly painted parent.
class EnTabCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        parent.setAutoFillBackground(true);
        QPalette palette = parent.palette();
        palette.setColor(QPalette::Window, kParent);
        parent.setPalette(palette);
        parent.resize(320, 200);
        tabs.setGeometry(10, 10, 300, 180);
        tabs.SetBkgndColor(kBack);
        tabs.EnableDraw(2);
        CEnTabCtrl::EnableCustomLook(true, 0x1F);
        tabs.SetItemSize(QSize(-1, -20));
    }
    void TearDown() override { CEnTabCtrl::EnableCustomLook(false, 0); }

    // The control as it shows over its parent.
    QImage Shot() { return parent.grab(QRect(10, 10, 300, 180)).toImage(); }

    void MoveTo(const QPoint& point) {
        QMouseEvent move(QEvent::MouseMove, point, tabs.mapToGlobal(point), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&tabs, &move);
    }

    QWidget parent;
    CEnTabCtrl tabs{&parent};
};

TEST_F(EnTabCtrlTest, WithoutTabsOnlyTheTopStripAndTheMainBorderArePainted) {
    const QImage shot = Shot();
    const QColor white(255, 255, 255);
    const QColor dark(170, 171, 178);  // 0xB2ABAA
    EXPECT_EQ(DarkenColor(kBack, 0.75), dark);
    EXPECT_EQ(shot.pixelColor(150, 0), white);     // the border's top line over the strip
    EXPECT_EQ(shot.pixelColor(150, 1), kBack);     // the erased 2-pixel strip
    EXPECT_EQ(shot.pixelColor(0, 90), white);      // left
    EXPECT_EQ(shot.pixelColor(299, 90), dark);     // right
    EXPECT_EQ(shot.pixelColor(150, 179), dark);    // bottom
    EXPECT_EQ(shot.pixelColor(150, 2), kParent);   // the rest shows the parent
    EXPECT_EQ(shot.pixelColor(150, 90), kParent);
    EXPECT_EQ(shot.pixelColor(298, 178), kParent);
    EXPECT_EQ(tabs.CurrentItem(), 3);
}

TEST_F(EnTabCtrlTest, DrawModesOutsideZeroToTwoAreRefused) {
    EXPECT_FALSE(tabs.EnableDraw(3));
    EXPECT_FALSE(tabs.EnableDraw(-1));
    EXPECT_EQ(tabs.DrawMode(), 2);
    EXPECT_TRUE(tabs.EnableDraw(0));
    EXPECT_EQ(tabs.DrawMode(), 0);
}

TEST_F(EnTabCtrlTest, TheHandNeverShowsOverTheSelectedTabOrTabThree) {
    for (int i = 0; i < 5; ++i) {
        tabs.InsertItem(i, QStringLiteral("Tab %1").arg(i));
    }
    tabs.SetCurSel(1);
    const auto over = [&](int tab) {
        MoveTo(tabs.GetItemRect(tab).center());
        return tabs.ShowsHand();
    };
    EXPECT_TRUE(over(0));
    EXPECT_FALSE(over(1));
    EXPECT_TRUE(over(2));
    EXPECT_FALSE(over(3));
    EXPECT_TRUE(over(4));
    EXPECT_EQ(tabs.cursor().shape(), Qt::PointingHandCursor);
    MoveTo(QPoint(150, 150));  // over no tab
    EXPECT_FALSE(tabs.ShowsHand());
    EXPECT_EQ(tabs.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(EnTabCtrlTest, EnableCustomLookOffClearsEveryOption) {
    EXPECT_EQ(CEnTabCtrl::LookOptions(), 0x1F);
    CEnTabCtrl::EnableCustomLook(false, 0x1F);
    EXPECT_EQ(CEnTabCtrl::LookOptions(), 0);
}

TEST_F(EnTabCtrlTest, ATabTextTooLongForItsBoxIsShortenedWithAnEllipsis) {
    tabs.SetItemSize(QSize(90, 28));
    tabs.InsertItem(0, QStringLiteral("A tab text far too long for ninety pixels"));
    tabs.InsertItem(1, QStringLiteral("Ok"));
    (void)Shot();
    const QString shown = tabs.GetItemText(0);
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LT(shown.size(), 20);
    EXPECT_EQ(tabs.GetItemText(1), QStringLiteral("Ok"));
}

TEST_F(EnTabCtrlTest, TabColoursFollowTheLookOptions) {
    struct Case {
        int options;
        bool selected;
        QColor expected;
    };
    const QColor face = kButtonFace;
    const Case cases[] = {
        {0x1F, true, QColor(0, 0, 0)},                       // lighten (0, 1.9) stays black
        {0x05, true, LightenColor(face, 1.4)},               // selection without colour
        {0x01, true, face},                                  // plain selected
        {0x1F, false, kBack},                                // current item 3, coloured
        {0x11, false, DarkenColor(face, 0.9)},               // back tabs without colour
        {0x00, false, DarkenColor(face, 0.9)},               // not flat
        {0x01, false, kBack},                                // flat: the background colour
        {0x03, false, kBack},
    };
    for (const Case& c : cases) {
        CEnTabCtrl::EnableCustomLook(true, c.options);
        EXPECT_EQ(tabs.GetTabColor(c.selected), c.expected) << c.options << " " << c.selected;
    }
    EXPECT_EQ(tabs.GetTabTextColor(true), QColor(0xE5, 0, 0));
    EXPECT_EQ(tabs.GetTabTextColor(false), QColor(0xE5, 0xE5, 0xE5));
    // Once another tab was drawn, the coloured back tabs are the blue.
    CEnTabCtrl::EnableCustomLook(true, 0x1F);
    tabs.InsertItem(0, QStringLiteral("A"));
    tabs.InsertItem(1, QStringLiteral("B"));
    tabs.SetCurSel(1);
    (void)Shot();
    EXPECT_EQ(tabs.CurrentItem(), 1);  // the selected tab is drawn last
    EXPECT_EQ(tabs.GetTabColor(false), QColor(114, 151, 199));  // darken (0xDEA87F, 0.9)
}

TEST_F(EnTabCtrlTest, BordersOfTabsByTheirIds) {
    for (int i = 0; i < 10; ++i) {
        tabs.InsertItem(i, QString());
    }
    tabs.SetItemSize(QSize(28, 24));
    tabs.SetCurSel(9);
    const QImage shot = Shot();
    // Back tab 2: light left edge, dark right edge (its colour is the blue).
    const QColor blue = DarkenColor(FromColorRef(0xDEA87F), 0.9);
    const QRect two = tabs.GetItemRect(2);
    EXPECT_EQ(shot.pixelColor(two.x(), two.y() + 10), LightenColor(blue, 1.5));
    EXPECT_EQ(shot.pixelColor(two.right(), two.y() + 10), DarkenColor(blue, 0.75));
    // Tab 3 has no border: its fill reaches its edges.
    const QRect three = tabs.GetItemRect(3);
    EXPECT_NE(shot.pixelColor(three.x(), three.y() + 10), LightenColor(kBack, 1.5));
}

}  // namespace
