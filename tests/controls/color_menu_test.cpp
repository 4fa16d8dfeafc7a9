/*
 * Tests CColorMenu's owner-drawn items: the fixed size MeasureItem reports, the two looks DrawItem
 * paints, and how such items sit in a shown menu next to ordinary actions. DrawnItem paints one
 * item into an offscreen image of the measured size. The last test pops the menu up beside a stock
 * QMenu, so that plain item heights can be compared with a stock menu's.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>

#include "controls/ColorMenu.h"

namespace {

QImage DrawnItem(const CColorMenu& menu, bool selected) {
    QImage image(CColorMenu::MeasureItem(), QImage::Format_RGB32);
    // Magenta is not an expected colour, so any pixel DrawItem leaves unpainted fails the colour
    // checks below.
    image.fill(Qt::magenta);
    QPainter painter(&image);
    menu.DrawItem(painter, image.rect(), selected);
    return image;
}

}  // namespace

TEST(ColorMenu, OwnerDrawnItemsMeasureOneMenuBar) {
    EXPECT_EQ(CColorMenu::MeasureItem(), QSize(150, 20));
}

// Selected: blue-grey inside a one-pixel dark blue frame; otherwise the
// window colour all over; never any text.
TEST(ColorMenu, BothLooksOfAnItem) {
    CColorMenu menu;
    const QImage selected = DrawnItem(menu, true);
    // The four corners of the 150 x 20 item, plus midpoints of the top and left edges, such as
    // (75, 0) and (0, 10). With a one-pixel frame these are all frame pixels.
    for (const QPoint edge : {QPoint(0, 0), QPoint(149, 0), QPoint(0, 19), QPoint(149, 19),
                              QPoint(75, 0), QPoint(0, 10)}) {
        EXPECT_EQ(selected.pixelColor(edge), CColorMenu::kSelectedFrame) << edge.x() << "," << edge.y();
    }
    // (1, 1) and (148, 18) are the first pixels inside the frame at opposite corners, so the frame
    // is exactly one pixel wide.
    for (const QPoint inside : {QPoint(1, 1), QPoint(75, 10), QPoint(148, 18)}) {
        EXPECT_EQ(selected.pixelColor(inside), CColorMenu::kSelectedFill);
    }
    const QImage plain = DrawnItem(menu, false);
    // The plain look is checked against the menu's own palette, not a fixed colour.
    const QColor window = menu.palette().color(QPalette::Window);
    for (const QPoint at : {QPoint(0, 0), QPoint(75, 10), QPoint(149, 19)}) {
        EXPECT_EQ(plain.pixelColor(at), window);
    }
}

// In a shown menu the owner-drawn items are 150 x 20 and painted by the
// menu; the plain items beside them keep the look and size of any menu's.
TEST(ColorMenu, ShownBesidePlainItems) {
    CColorMenu menu;
    QAction* first = menu.AddOwnerDrawItem(1);
    QAction* plain = menu.addAction(QStringLiteral("A"));
    QAction* second = menu.AddOwnerDrawItem(2);
    // A stock QMenu holding the same text gives the height that a plain item must match.
    QMenu reference;
    QAction* referencePlain = reference.addAction(QStringLiteral("A"));
    menu.popup(QPoint(100, 100));
    // Popped up at separate points so the two menus do not cover each other.
    reference.popup(QPoint(400, 100));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reference));

    EXPECT_TRUE(menu.IsOwnerDrawn(first));
    EXPECT_FALSE(menu.IsOwnerDrawn(plain));
    // The id given to AddOwnerDrawItem is kept in the action's data.
    EXPECT_EQ(second->data().toInt(), 2);
    EXPECT_EQ(menu.actionGeometry(first).size(), QSize(150, 20));
    EXPECT_EQ(menu.actionGeometry(second).size(), QSize(150, 20));
    EXPECT_EQ(menu.actionGeometry(plain).height(), reference.actionGeometry(referencePlain).height());
    EXPECT_EQ(plain->text(), QStringLiteral("A"));

    // The active action is drawn selected, so the grab shows the selected look on first and the
    // plain look on second.
    menu.setActiveAction(first);
    const QImage shot = menu.grab().toImage();
    const QRect selected = menu.actionGeometry(first);
    const QRect other = menu.actionGeometry(second);
    EXPECT_EQ(shot.pixelColor(selected.topLeft()), CColorMenu::kSelectedFrame);
    EXPECT_EQ(shot.pixelColor(selected.center()), CColorMenu::kSelectedFill);
    EXPECT_EQ(shot.pixelColor(other.center()), menu.palette().color(QPalette::Window));
    menu.hide();
    reference.hide();
}
