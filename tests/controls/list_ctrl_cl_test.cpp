#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <utility>

#include "SendMouse.h"
#include "controls/ColorListCtrl.h"
#include "controls/HeaderCtrlCl.h"
#include "controls/ListCtrlCl.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/support/KeptGlobals.h"

namespace {

const QColor kGrey{0x80, 0x80, 0x80};

// Pixels of image inside rect that pass test.
int Count(const QImage& image, const QRect& rect, const std::function<bool(QColor)>& test) {
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            n += test(image.pixelColor(x, y)) ? 1 : 0;
        }
    }
    return n;
}

// The channel-map list: four columns (the last right-aligned), eight rows of
// 18 pixels, white text on grey, in a window with an edit after it.
class ListCtrlClTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        CreateProgramFonts();
        window.resize(320, 260);
        list->setGeometry(10, 10, 240, 200);
        other->setGeometry(10, 220, 80, 20);
        list->InsertColumn(0, QStringLiteral("Channel"), LVCFMT_CENTER, 60);
        list->InsertColumn(1, QStringLiteral("Map"), LVCFMT_LEFT, 60);
        list->InsertColumn(2, QStringLiteral("Edit"), LVCFMT_CENTER, 50);
        list->InsertColumn(3, QStringLiteral("Gain"), LVCFMT_RIGHT, 60);
        list->SetRowHeight(18);
        list->SetDefaultTextColor(Qt::white);
        list->SetBkColor(kGrey);
        for (int row = 0; row < 8; ++row) {
            list->InsertItem(row, QStringLiteral("CH%1").arg(row + 1));
            list->SetItemText(row, 3, QStringLiteral("-6"));
        }
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QRect Cell(int row, int column) const {
        return list->visualRect(list->model()->index(row, column));
    }
    QImage Cells() const { return list->viewport()->grab().toImage(); }
    QColor Corner(int row, int column) const { return Cells().pixelColor(Cell(row, column).topLeft()); }
    QImage HeaderShot() const { return list->Header().viewport()->grab().toImage(); }

    QWidget window;
    CListCtrlCl* list = new CListCtrlCl(&window);
    QLineEdit* other = new QLineEdit(&window);
};

}  // namespace

TEST(ListCtrlCl, HeaderGradientLosesItsStepEachRow) {
    struct Case {
        int row;
        QColor colour;
    };
    const Case cases[] = {{0, {180, 179, 179}}, {1, {177, 176, 176}}, {59, {3, 2, 2}},
                          {60, {0, 0, 0}},      {61, {0, 0, 0}}};
    for (const Case& c : cases) {
        EXPECT_EQ(CHeaderCtrlCl::GradientRow(180, 179, 179, 3, c.row), c.colour) << c.row;
    }
    EXPECT_EQ(CHeaderCtrlCl::GradientRow(10, 300, 20, 0, 5), QColor(10, 255, 20));
}

// Column rules: the first wins; a cell rule wins over them; one marked cell
// at a time; a selected row shows the highlight under the rule's text colour.
TEST_F(ListCtrlClTest, CellColoursFollowTheRules) {
    list->SetColBkColor(1, Qt::red);
    list->SetColBkColor(1, Qt::green);
    list->SetCellBkColor(3, 2, kGrey.darker());
    list->SetCellBkColor(3, 5, kGrey.darker());
    list->SetColBkColor(3, Qt::blue);
    list->SetColTextColor(0, Qt::yellow);
    list->SetCellTextColor(0, 4, Qt::red);
    EXPECT_EQ(Corner(0, 1), QColor(Qt::red));
    EXPECT_EQ(Corner(6, 1), QColor(Qt::red));
    EXPECT_EQ(Corner(2, 3), QColor(Qt::blue));
    EXPECT_EQ(Corner(5, 3), kGrey.darker());
    EXPECT_EQ(Corner(5, 2), kGrey);
    EXPECT_EQ(list->CellTextColor(0, 1), QColor(Qt::yellow));
    EXPECT_EQ(list->CellTextColor(0, 4), QColor(Qt::red));
    EXPECT_EQ(list->CellTextColor(2, 4), QColor(Qt::white));

    list->SelectAndShow(4);
    const QImage shot = Cells();
    const QColor highlight = list->palette().color(QPalette::Highlight);
    EXPECT_EQ(shot.pixelColor(Cell(4, 0).topLeft()), highlight);
    EXPECT_EQ(shot.pixelColor(Cell(4, 3).topLeft()), highlight);
    const auto reddish = [](QColor c) { return c.red() > 200 && c.green() < 70 && c.blue() < 70; };
    EXPECT_GT(Count(shot, Cell(4, 0), reddish), 0);
}

TEST_F(ListCtrlClTest, RowsAndHeaderHaveTheirHeights) {
    for (int row = 0; row < 8; ++row) {
        EXPECT_EQ(Cell(row, 0).height(), 18);
    }
    CListCtrlCl fresh;
    const int standard = fresh.verticalHeader()->defaultSectionSize();
    fresh.SetRowHeight(0);
    EXPECT_EQ(fresh.verticalHeader()->defaultSectionSize(), standard);

    CHeaderCtrlCl& header = list->Header();
    const int base = header.sizeHint().height();
    list->SetHeaderHeight(1.3f);
    EXPECT_EQ(header.sizeHint().height(), static_cast<int>(static_cast<float>(base) * 1.3f));
    list->SetHeaderHeight(1.5f);
    list->resize(list->width() + 1, list->height());  // the next layout
    QTest::qWait(0);
    EXPECT_EQ(header.height(), static_cast<int>(static_cast<float>(base) * 1.5f));
}

// The first row is each column's top colour, one step less a row; each
// column's first pixel is left alone; captions are placed by their digit,
// the right one 3 pixels in.
TEST_F(ListCtrlClTest, HeaderPaintsItsGradientAndCaptions) {
    const QImage shot = HeaderShot();
    const CHeaderCtrlCl& header = list->Header();
    const int x = header.sectionViewportPosition(2) + 1;
    for (int row = 0; row < shot.height(); row += 5) {
        EXPECT_EQ(shot.pixelColor(x, row), CHeaderCtrlCl::GradientRow(180, 179, 179, 3, row)) << row;
    }
    const auto ink = [&](const QRect& box) {
        int n = 0;
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int px = box.left(); px <= box.right(); ++px) {
                n += shot.pixelColor(px, y) != CHeaderCtrlCl::GradientRow(180, 179, 179, 3, y);
            }
        }
        return n;
    };
    const int left = header.sectionViewportPosition(3);
    const int right = left + header.sectionSize(3) - 1;
    EXPECT_EQ(ink(QRect(QPoint(right - 2, 0), QPoint(right, shot.height() - 1))), 0);
    EXPECT_GT(ink(QRect(QPoint(right - 8, 0), QPoint(right - 3, shot.height() - 1))), 0);
    EXPECT_EQ(ink(QRect(QPoint(left + 1, 0), QPoint(left + 20, shot.height() - 1))), 0);
    // Past the last column: the same gradient.
    EXPECT_EQ(shot.pixelColor(right + 5, 0), QColor(180, 179, 179));

    // Cells of the right-aligned column end at its right edge.
    const QImage cells = Cells();
    const QRect gain = Cell(0, 3);
    const auto white = [](QColor c) { return c.lightness() > 200; };
    EXPECT_GT(Count(cells, gain.adjusted(gain.width() / 2, 0, 0, 0), white), 0);
    EXPECT_EQ(Count(cells, gain.adjusted(0, 0, -gain.width() / 2, 0), white), 0);

    // Without captions the header paints its gradient alone; the digits stay.
    EXPECT_TRUE(list->ClearColumnCaptions());
    list->Header().viewport()->repaint();
    const QImage bare = HeaderShot();
    int marks = 0;
    for (int y = 0; y < bare.height(); ++y) {
        for (int px = 1; px < bare.width(); ++px) {
            const bool divider = header.logicalIndexAt(px) != header.logicalIndexAt(px - 1);
            marks += !divider && px != right + 1 &&
                     bare.pixelColor(px, y) != CHeaderCtrlCl::GradientRow(180, 179, 179, 3, y);
        }
    }
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(header.Digits(), QStringLiteral("1012"));
    EXPECT_EQ(list->ColumnAlignment(3), Qt::AlignRight);
}

TEST_F(ListCtrlClTest, FontFollowsTheLanguage) {
    const auto ink = [&] {
        list->viewport()->repaint();
        return Count(Cells(), Cell(0, 0), [](QColor c) { return c.lightness() > 200; });
    };
    g_bChinese = 0;
    const int plain = ink();
    g_bChinese = 1;
    const int bold = ink();
    EXPECT_GT(plain, 0);
    EXPECT_GT(bold, plain);  // the bold face
}

// The arrows, Home, End, Page Down and Delete do nothing; Page Up works;
// Tab leaves the list for the dialog's next control.
TEST_F(ListCtrlClTest, KeysThatMoveTheSelectionAreDropped) {
    list->setFocus();
    list->SelectAndShow(5);
    list->setCurrentCell(5, 0);
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End,
                              Qt::Key_PageDown, Qt::Key_Left, Qt::Key_Right, Qt::Key_Delete}) {
        QTest::keyClick(list, key);
        EXPECT_EQ(list->currentRow(), 5) << key;
        EXPECT_EQ(list->GetItemCount(), 8);
    }
    QTest::keyClick(list, Qt::Key_PageUp);
    EXPECT_EQ(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_TRUE(other->hasFocus());
}

TEST_F(ListCtrlClTest, DividersDoNotDragAndClicksNameTheRow) {
    QHeaderView* header = list->horizontalHeader();
    QWidget* strip = header->viewport();
    const int divider = header->sectionViewportPosition(0) + header->sectionSize(0) - 1;
    SendMouse(strip, QEvent::MouseButtonPress, {divider, 5});
    SendMouse(strip, QEvent::MouseMove, {divider + 30, 5});
    SendMouse(strip, QEvent::MouseButtonRelease, {divider + 30, 5}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(header->sectionSize(0), 60);

    int clicked = -1;
    QObject::connect(list, &ReportList::Clicked, [&](int row) { clicked = row; });
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, Cell(3, 1).center());
    EXPECT_EQ(clicked, 3);
    EXPECT_EQ(list->currentRow(), 3);
}

// The list's and the header's font height and width are kept as given
// (12 x 0 and 15 x 0 until then); the cells and the captions keep the list
// font, so nothing drawn changes.
TEST_F(ListCtrlClTest, FontSizesAreKeptAndDrawNothingElse) {
    EXPECT_EQ(std::pair(list->FontHeight(), list->FontWidth()), std::pair(12, 0));
    EXPECT_EQ(std::pair(list->Header().FontHeight(), list->Header().FontWidth()), std::pair(15, 0));
    const QImage cells = Cells();
    const QImage captions = HeaderShot();
    struct Case {
        int height;
        int width;
    };
    for (const Case& c : {Case{20, 8}, Case{9, 0}, Case{0, 0}, Case{-3, 40}}) {
        list->SetFontHW(c.height, c.width);
        list->SetHeaderFontHW(c.height + 1, c.width + 1);
        EXPECT_EQ(std::pair(list->FontHeight(), list->FontWidth()), std::pair(c.height, c.width));
        EXPECT_EQ(std::pair(list->Header().FontHeight(), list->Header().FontWidth()),
                  std::pair(c.height + 1, c.width + 1));
        list->viewport()->repaint();
        list->Header().viewport()->repaint();
        EXPECT_EQ(Cells(), cells) << c.height;
        EXPECT_EQ(HeaderShot(), captions) << c.height;
    }
}

// Later rules of a cell win; deleting a row takes its rules and leaves the
// later rows' rules on their numbers.
TEST(ColorListCtrl, RulesColourCellsByNumber) {
    CColorListCtrl list;
    list.resize(200, 150);
    list.InsertColumn(0, QStringLiteral("A"), 80);
    list.InsertColumn(1, QStringLiteral("B"), 80);
    for (int row = 0; row < 5; ++row) {
        list.InsertItem(row, QString::number(row));
    }
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const auto corner = [&](int row, int column) {
        return list.viewport()->grab().toImage().pixelColor(
            list.visualRect(list.model()->index(row, column)).topLeft());
    };
    const QColor window = list.palette().color(QPalette::Base);
    list.SetItemColor(1, 1, Qt::black, Qt::red);
    list.SetItemColor(1, 1, Qt::black, Qt::green);
    EXPECT_EQ(corner(1, 1), QColor(Qt::green));
    EXPECT_EQ(corner(1, 0), window);

    list.SetRowColor(2, Qt::black, Qt::yellow);
    list.SetItemColor(3, 0, Qt::white, Qt::blue);
    EXPECT_TRUE(list.DeleteItem(2));
    EXPECT_EQ(list.rowCount(), 4);
    EXPECT_EQ(list.GetItemText(3, 0), QStringLiteral("4"));  // row 4 moved up
    EXPECT_EQ(corner(2, 0), window);                          // row 2's rules went
    EXPECT_EQ(corner(3, 0), QColor(Qt::blue));                // row 3's stayed on number 3
    EXPECT_FALSE(list.DeleteItem(9));

    CColorListCtrl empty;
    empty.SetRowColor(0, Qt::black, Qt::red);  // no columns, no rules
    EXPECT_TRUE(empty.Colors().empty());
    list.DeleteAllItems();
    EXPECT_EQ(list.rowCount(), 0);
    EXPECT_TRUE(list.Colors().empty());
}
