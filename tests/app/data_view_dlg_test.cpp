// The parameter table: its texts in both languages, its layout in the
// template's units, its list's looks, FillList on the start-up model and
// the command that ends it; the view's runner.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <memory>

#include "app/DataViewDlg.h"
#include "model/KTV_Data.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/app/view_fixture.h"

namespace {

// The table over the document's preset model as start-up leaves it.
class DataViewDlg : public QuietViewTest<> {
protected:
    // Open builds a new dialog over the fixture document's model with no parent and destroys any
    // earlier one, so each call starts from the unfilled state the constructor leaves.
    CDataViewDlg& Open() {
        dialog = std::make_unique<CDataViewDlg>(&doc->m_KTVData, nullptr);
        return *dialog;
    }
    // Filled is Open followed by FillList; calling it again after changing g_bChinese rebuilds the
    // table in the other language.
    CDataViewDlg& Filled() {
        Open().FillList();
        return *dialog;
    }
    // A missing item yields an empty string, so an absent cell and a cell with empty text compare
    // the same in every check below.
    std::string Cell(int row, int column) const {
        const QTableWidgetItem* item = dialog->List().item(row, column);
        return item ? item->text().toStdString() : std::string();
    }
    // The rows of a column from row on that hold a text.
    int TextsFrom(int row, int column) const {
        // Counts from row to the last row, so with 174 rows TextsFrom(53, 1) looks at rows 53 to
        // 173 of column 1 and returns 0 when the column ends at row 52.
        int count = 0;
        for (int r = row; r < dialog->List().rowCount(); ++r) {
            count += Cell(r, column).empty() ? 0 : 1;
        }
        return count;
    }
    // The dialog is released before the base teardown runs, while the document whose model it
    // points into is still held by the fixture.
    void TearDown() override {
        dialog.reset();
        QuietViewTest<>::TearDown();
    }

    // Null until the first Open; Cell and TextsFrom read the dialog Open made last.
    std::unique_ptr<CDataViewDlg> dialog;
};

// The texts are checked right after construction and before FillList, so the dialog picks its
// language when it is built.
TEST_F(DataViewDlg, OpensWithTheTextsOfItsLanguage) {
    struct Label {
        int row;
        const char* text;
    };
    struct Case {
        int chinese;
        const char* caption;
        const char* print;
        const char* exportText;
        const char* args;
        // Non-empty labels: English gives 31 * 4 + 15 = 139, Chinese 15 * 4 + 1 + 15 = 76.
        int labelled;  // rows with a label
        std::vector<Label> labels;
    };
    // Rows listed with an empty text are gaps between groups; checking them pins where each
    // group's labels stop.
    const Case cases[] = {
        {0,
         "Report",
         "Print",
         "Export Excel",
         "Args",
         31 * 4 + 15,
         {{0, "EQ1 Type"},   {1, "EQ1 Gain"},   {2, "EQ1 Freq"},  {3, "EQ1 Q"},    {4, ""},
          {70, "EQ15 Type"}, {71, "EQ15Gain"},  {72, "EQ15req"},  {73, "EQ15Q"},  {75, "EQ16 Type"},
          {76, "EQ16 Gain"}, {147, "EQ30req"},  {153, "EQ31Q"},   {155, "HPF_Type"},
          {157, "HPF_Oct"},  {158, ""},         {161, "LPF_Oct"}, {163, "POL"},   {166, "IN L"},
          {168, "Mute"},     {169, ""},         {170, "Threshold"}, {171, "Attach"},
          {172, "Release"},  {173, ""}}},
        {1,
         "参数值显示",
         "打印",
         "导出Excel",
         "参数",
         15 * 4 + 1 + 15,
         {{0, "均衡1类型"},  {3, "均衡1Q值"},   {4, ""},          {5, "均衡2类型"}, {10, "均衡3类型"},
          {13, "均衡3宽度"}, {14, "均衡3Q值"},  {15, ""},         {16, "均衡4类型"}, {70, ""},
          {74, "均衡15Q值"}, {75, ""},          {76, "低切类型"}, {78, "低切斜率"}, {80, "高切类型"},
          {84, "相  位"},    {85, "延  时"},    {86, "增益"},     {87, "输入左"},   {89, "静  音"},
          {91, "限幅电平"},  {92, "响应时间"},  {93, "释放时间"}, {94, ""},         {95, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        // Set before Open because the constructor reads the global to choose its texts.
        g_bChinese = c.chinese;
        const CDataViewDlg& table = Open();
        EXPECT_EQ(table.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(table.PrintButton().text().toStdString(), c.print);
        EXPECT_EQ(table.ExportButton().text().toStdString(), c.exportText);
        // Headings has one entry per column: the argument heading, CH1 to CH6, then empty entries
        // for the remaining columns.
        EXPECT_EQ(table.Headings()[0].toStdString(), c.args);
        EXPECT_EQ(table.Headings()[1], QStringLiteral("CH1"));
        EXPECT_EQ(table.Headings()[6], QStringLiteral("CH6"));
        EXPECT_TRUE(std::all_of(table.Headings().begin() + 7, table.Headings().end(),
                                [](const QString& h) { return h.isEmpty(); }));
        EXPECT_EQ(std::count_if(table.Labels().begin(), table.Labels().end(),
                                [](const QString& l) { return !l.isEmpty(); }),
                  c.labelled);
        for (const Label& l : c.labels) {
            // at() throws rather than reading past the end if Labels is shorter than a listed row,
            // which fails the test cleanly.
            EXPECT_EQ(table.Labels().at(static_cast<std::size_t>(l.row)).toStdString(), l.text)
                << "row " << l.row;
        }
        // Chinese labels stop at row 94, while English ones run to row 173, so every entry from 95
        // on must be empty.
        if (c.chinese) {  // nothing past the 95 Chinese rows
            EXPECT_TRUE(std::all_of(table.Labels().begin() + 95, table.Labels().end(),
                                    [](const QString& l) { return l.isEmpty(); }));
        }
        // It opens empty.
        EXPECT_EQ(table.List().rowCount(), 0);
        // Until FillList runs, the list has no columns either, even though Headings and Labels are
        // already built.
        EXPECT_EQ(table.List().columnCount(), 0);
    }
}

// Per the test's name, each size is twice a template unit; for example the list's 14, 42, 730 x
// 436 is 7, 21, 365 x 218 in units.
TEST_F(DataViewDlg, LaidOutInTwoPixelsAUnit) {
    const CDataViewDlg& table = Open();
    EXPECT_EQ(table.size(), QSize(754, 494));
    EXPECT_EQ(table.PrintButton().geometry(), QRect(32, 14, 100, 24));
    EXPECT_EQ(table.ExportButton().geometry(), QRect(260, 14, 100, 24));
    EXPECT_EQ(table.List().geometry(), QRect(14, 42, 730, 436));
    EXPECT_EQ(table.font(), ArialFont(16));
    EXPECT_EQ(table.List().font(), ArialFont(16));
}

// Blue on a pale blue, ruled, no row headings, whole rows selected, and
// column dividers the user cannot drag.
TEST_F(DataViewDlg, TheListsLooksAndFixedColumns) {
    // Filled and shown so that rows and header sections exist to measure and drag.
    CDataViewDlg& table = Filled();
    table.show();
    QTableWidget& list = table.List();
    EXPECT_EQ(list.palette().color(QPalette::Base), QColor(247, 247, 255));
    EXPECT_EQ(list.palette().color(QPalette::Text), QColor(0, 0, 255));
    EXPECT_TRUE(list.showGrid());
    EXPECT_FALSE(list.verticalHeader()->isVisible());
    // Every row is set to 18 pixels; row 0 stands for them all.
    EXPECT_EQ(list.rowHeight(0), 18);
    EXPECT_EQ(list.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(list.editTriggers(), QAbstractItemView::NoEditTriggers);

    QHeaderView& header = *list.horizontalHeader();
    // Header section positions are only meaningful once the window is mapped, so the drag waits
    // for exposure.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    // The last pixel of section 0, where a resizable header would start a resize: a section at 0
    // that is 110 wide gives x = 109.
    const int divider = header.sectionViewportPosition(0) + header.sectionSize(0) - 1;
    const QPoint grab(divider, header.height() / 2);
    QTest::mousePress(header.viewport(), Qt::LeftButton, {}, grab);
    // The 40-pixel move to the right is sent as a raw event with the left button held, between the
    // press and the release.
    QMouseEvent drag(QEvent::MouseMove, QPointF(grab + QPoint(40, 0)),
                     header.viewport()->mapToGlobal(QPointF(grab + QPoint(40, 0))),
                     Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(header.viewport(), &drag);
    QTest::mouseRelease(header.viewport(), Qt::LeftButton, {}, grab + QPoint(40, 0));
    // Still 110, the width FillList gives column 0, so the drag changed nothing.
    EXPECT_EQ(list.columnWidth(0), 110);
    for (int c = 0; c < list.columnCount(); ++c) {
        EXPECT_EQ(header.sectionResizeMode(c), QHeaderView::Fixed);
    }
}

TEST_F(DataViewDlg, FillListListsTheStartUpModel) {
    // Output 3 with a polarity and a release that are not the defaults.
    doc->m_KTVData.GetOutData(2)->SetPhase(1);
    doc->m_KTVData.GetOutData(2)->SetRelease(2);
    const CDataViewDlg& table = Filled();
    const QTableWidget& list = table.List();
    // Ten columns: the labels, then one column for each channel block checked below.
    ASSERT_EQ(list.columnCount(), 10);
    ASSERT_EQ(list.rowCount(), 174);
    const int widths[] = {110, 90, 90, 80, 80, 80, 80, 80, 80, 80};
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(list.columnWidth(c), widths[c]) << c;
        // Header texts come from Headings, so columns 7 to 9 get the empty headings.
        EXPECT_EQ(list.horizontalHeaderItem(c)->text(), table.Headings()[static_cast<std::size_t>(c)]);
        EXPECT_EQ(list.horizontalHeaderItem(c)->textAlignment(), Qt::AlignCenter);
    }
    for (int r = 0; r < 174; ++r) {
        // Column 0 repeats Labels row for row, including the empty gap rows.
        EXPECT_EQ(list.item(r, 0)->text(), table.Labels()[static_cast<std::size_t>(r)]);
    }
    struct Expect {
        int row;
        int column;
        const char* text;
    };
    // Each column fills from row 0 down; the TextsFrom checks after the loop prove where each one
    // ends: row 52 for the microphone, 37 for music input 1, 28 for the effect and 27 for output
    // 3.
    const Expect cells[] = {
        // The microphone: a low shelf in four cells, then peaking bands in
        // five, a high shelf, the crossovers, gain, on, level, threshold.
        {0, 1, "Lo_Shf"}, {1, 1, "0.0dB"}, {2, 1, "20Hz"}, {3, 1, "6dB/Oct"}, {4, 1, "PEQ"},
        {7, 1, "0.65Oct"}, {8, 1, "2.201"}, {39, 1, "Hi_Shf"}, {42, 1, "6dB/Oct"},
        {43, 1, "Bessel"}, {47, 1, "20000Hz"}, {49, 1, "-20.0dB"}, {50, 1, "On"},
        {52, 1, "-80.0dBu"},
        // Music input 1: seven bands, gain, on, threshold.
        {30, 2, "PEQ"}, {35, 2, "-15.0dB"}, {37, 2, "-80.0dBu"},
        // The effect block: three bands, the crossovers without slopes.
        {12, 6, "10000Hz"}, {15, 6, "Bessel"}, {18, 6, "20000Hz"}, {21, 6, "168ms"},
        // Output 1: six bands; output 3: three.
        {27, 7, "63Hz"}, {30, 7, "Bessel"}, {33, 7, "Pol+"},
        {12, 9, "32Hz"}, {15, 9, "Bessel"}, {16, 9, "70Hz"}, {17, 9, "12dB/Oct"},
        {18, 9, "Pol-"}, {24, 9, "On"}, {27, 9, "Atk * 6"},
    };
    for (const Expect& e : cells) {
        EXPECT_EQ(Cell(e.row, e.column), e.text) << "row " << e.row << ", column " << e.column;
    }
    EXPECT_EQ(TextsFrom(53, 1), 0);
    EXPECT_EQ(TextsFrom(38, 2), 0);
    EXPECT_EQ(TextsFrom(29, 6), 0);
    EXPECT_EQ(TextsFrom(28, 9), 0);

    // In Chinese the kinds and families are Chinese.
    g_bChinese = 1;
    // Filled makes a new dialog, so the labels and the kind and family texts are all rebuilt in
    // Chinese.
    Filled();
    EXPECT_EQ(Cell(0, 0), "均衡1类型");
    EXPECT_EQ(Cell(0, 1), "低架");
    EXPECT_EQ(Cell(43, 1), "贝塞尔");
    EXPECT_EQ(Cell(18, 9), "反相");
}

TEST_F(DataViewDlg, TheViewsRunnerOpensItEmptyOverTheViewsModel) {
    CVeltroView& shown = MakeView();
    // The handler runs while the dialog is modal: it checks the dialog's state, then ends it with
    // the close command.
    ModalHandler handler([&](QDialog& opened) {
        auto& table = static_cast<CDataViewDlg&>(opened);
        EXPECT_EQ(table.parentWidget(), nullptr);
        EXPECT_EQ(table.Model(), shown.Model());
        EXPECT_EQ(table.View(), &shown);
        EXPECT_EQ(table.List().rowCount(), 0);
        EXPECT_EQ(table.List().columnCount(), 0);
        table.OnCommand(CDataViewDlg::kIdClose);
    });
    // The runner reports Accepted because kIdClose ends the dialog with OK.
    EXPECT_EQ(shown.RunDataViewDlg(), QDialog::Accepted);
    EXPECT_EQ(handler.Count(), 1);
}

TEST_F(DataViewDlg, Command1368EndsItWithOk) {
    CDataViewDlg& table = Filled();
    ModalHandler handler([](QDialog& shown) {
        auto& opened = static_cast<CDataViewDlg&>(shown);
        // An unknown command id is ignored and leaves the dialog open.
        opened.OnCommand(4321);  // no such command
        EXPECT_TRUE(opened.isVisible());
        opened.OnCommand(CDataViewDlg::kIdClose);
    });
    // RunModal returns once the handler's close command ends the dialog.
    EXPECT_EQ(RunModal(table), QDialog::Accepted);
    EXPECT_EQ(handler.Count(), 1);
}

}  // namespace
