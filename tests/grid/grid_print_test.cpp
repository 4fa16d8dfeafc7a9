// Printing: the pagination, the pages with their header, headings and
// footer, a real print job into a PDF file and the print dialog.
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

#include "GridTest.h"
#include "PageRecorder.h"
#include "grid/GridPagination.h"
#include "platform/qt/ModalDialog.h"

namespace {

// Adds print helpers to GridTest's grid and host. Every test prints onto the one recorder page
// below, and PrintAll resets that page before each job.
class GridPrint : public GridTest {
protected:
    // "No." and "Name" headings over rows numbered from 1, each 20 high; the
    // host's title is the window title of the header.
    void Presets(CGridCtrl& g, int rows) {
        host.setWindowTitle(QStringLiteral("Preset list"));
        Bind(g, QRect(0, 0, 300, 200));
        // One row and one column are fixed. Row 0 holds the headings that every page repeats, and
        // column 0 holds each row's number.
        g.SetColumnCount(2);
        g.SetFixedColumnCount(1);
        g.SetRowCount(1);
        g.SetFixedRowCount(1);
        g.SetColumnWidth(0, 40);
        g.SetColumnWidth(1, 120);
        g.SetRowHeight(0, 20);
        g.SetItemText(0, 0, QStringLiteral("No."));
        g.SetItemText(0, 1, QStringLiteral("Name"));
        AddRows(g, rows);
    }
    static void AddRows(CGridCtrl& g, int rows) {
        // New rows start after the existing ones, so calling this after Presets numbers them on
        // from 1: row r gets the number r and the text "Preset r".
        const int first = g.GetRowCount();
        g.SetRowCount(first + rows);
        for (int row = first; row < g.GetRowCount(); ++row) {
            g.SetRowHeight(row, 20);
            g.SetItemText(row, 0, QString::number(row));
            g.SetItemText(row, 1, QStringLiteral("Preset %1").arg(row));
        }
    }
    // The page height the grid's pagination uses on the recorder's page.
    static int PageHeight(CGridCtrl& g, PageRecorder& paper) {
        // A print job with no pages. OnBeginPrinting works out the page height for this painter's
        // device, and the height is read back after OnEndPrinting has ended the job.
        QPainter dc(&paper);
        GridPrintInfo info;
        g.OnBeginPrinting(dc, info);
        g.OnEndPrinting(dc, info);
        return g.GetPrintPageHeight();
    }
    // Prints every page on the recorder as a print job would; the page
    // count.
    static int PrintAll(CGridCtrl& g, PageRecorder& paper) {
        // Resets the recorder to a single empty page, so texts from an earlier job do not mix into
        // this one.
        paper.pages.assign(1, {});
        QPainter dc(&paper);
        GridPrintInfo info;
        // The loop below relies on OnBeginPrinting having filled minPage and maxPage from the
        // pagination.
        info.rectDraw = QRect(0, 0, paper.width(), paper.height());
        g.OnBeginPrinting(dc, info);
        for (int page = info.minPage; page <= info.maxPage; ++page) {
            // The first page already exists, so only later pages open a new one. The zero-based
            // index given to Texts and Where is therefore one less than the printed page number.
            if (page > info.minPage) {
                paper.NewPage();
            }
            info.currentPage = page;
            g.OnPrint(dc, info);
        }
        g.OnEndPrinting(dc, info);
        // maxPage serves as the page count, which holds while pages are numbered from 1.
        return info.maxPage;
    }
    // Matches a whole drawn text rather than a substring, so "Preset 1" does not match "Preset
    // 10".
    static bool Has(const PageRecorder& paper, std::size_t page, const QString& text) {
        const std::vector<QString> texts = paper.Texts(page);
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    PageRecorder paper{QSize(4960, 7016)};  // A4 at 600 dots per inch
};

TEST_F(GridPrint, RowsSplitIntoPagesByTheirRunningHeight) {
    struct Case {
        std::vector<int> heights;
        int pageHeight;
        std::vector<int> firstRows;
    };
    // A row opens a new page when adding it would make the running height pass the page height.
    // For {30, 40, 40}: 30 + 40 + 40 = 110 passes 100, so row 2 starts page 2. For {30, 150, 30}:
    // 180 breaks before row 1, and 150 + 30 breaks before row 2. No rows still gives one page.
    const Case cases[] = {
        {{30, 40, 40}, 100, {0, 2}},
        {{50, 50, 1}, 100, {0, 2}},  // 100 fits, 101 breaks
        {{50, 50}, 100, {0}},
        {{150, 30}, 100, {0, 1}},  // a taller row alone on the first page
        {{30, 150, 30}, 100, {0, 1, 2}},
        {{100, 100, 100}, 100, {0, 1, 2}},
        {{}, 100, {0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PageFirstRows(c.heights, c.pageHeight), c.firstRows)
            << ::testing::PrintToString(c.heights);
    }
}

TEST_F(GridPrint, EveryPageHasItsHeaderHeadingsRowsAndFooter) {
    Presets(grid, 0);
    // Treats the page height as room for body rows only, each 20 high. The guard makes sure each
    // page holds enough rows for the first and last row checks to differ.
    const int perPage = PageHeight(grid, paper) / 20;
    ASSERT_GT(perPage, 3);
    // Two full pages plus one row, so the third page carries only the last row.
    AddRows(grid, 2 * perPage + 1);
    ASSERT_EQ(PrintAll(grid, paper), 3);
    for (std::size_t page = 0; page < 3; ++page) {
        const int first = static_cast<int>(page) * perPage + 1;
        // GetRowCount() - 1 is the number of the last row, because row 0 holds the headings.
        const int last = std::min(first + perPage - 1, grid.GetRowCount() - 1);
        SCOPED_TRACE(page + 1);
        // The header holds the program's title beside the window title, and both must repeat on
        // every page.
        EXPECT_TRUE(Has(paper, page, QStringLiteral("Corvane")));
        EXPECT_TRUE(Has(paper, page, QStringLiteral("Preset list")));
        EXPECT_TRUE(Has(paper, page, QStringLiteral("No.")));
        EXPECT_TRUE(Has(paper, page, QStringLiteral("Name")));
        EXPECT_TRUE(Has(paper, page, QStringLiteral("Page %1 of 3").arg(page + 1)));
        EXPECT_TRUE(Has(paper, page, QStringLiteral("Preset %1").arg(first)));
        EXPECT_TRUE(Has(paper, page, QStringLiteral("Preset %1").arg(last)));
        // Rows next to the page's range must not appear on it. On page 1, first - 1 gives "Preset
        // 0", which no row has.
        EXPECT_FALSE(Has(paper, page, QStringLiteral("Preset %1").arg(last + 1)));
        EXPECT_FALSE(Has(paper, page, QStringLiteral("Preset %1").arg(first - 1)));
        // Top to bottom: header, headings, rows, footer.
        const qreal title = paper.Where(page, QStringLiteral("Corvane")).y();
        const qreal heading = paper.Where(page, QStringLiteral("Name")).y();
        const qreal row = paper.Where(page, QStringLiteral("Preset %1").arg(first)).y();
        const qreal footer = paper.Where(page, QStringLiteral("Page %1 of 3").arg(page + 1)).y();
        EXPECT_LT(title, heading);
        EXPECT_LT(heading, row);
        EXPECT_LT(row, footer);
        EXPECT_LT(footer, 7016);
    }
    // The program's title right of the window's.
    EXPECT_GT(paper.Where(0, QStringLiteral("Corvane")).x(),
              paper.Where(0, QStringLiteral("Preset list")).x());
}

// A row taller than a page prints at the top of a page of its own, cut at
// its bottom, instead of never.
TEST_F(GridPrint, ARowTallerThanAPagePrintsAtTheTopOfItsPage) {
    Presets(grid, 3);
    const int pageHeight = PageHeight(grid, paper);
    // Row 2 is taller than the page, so it cannot share a page with row 1, and row 3 cannot fit
    // below it. Each row gets a page of its own.
    grid.SetRowHeight(2, pageHeight + 50);
    ASSERT_EQ(PrintAll(grid, paper), 3);
    EXPECT_TRUE(Has(paper, 0, QStringLiteral("Preset 1")));
    EXPECT_TRUE(Has(paper, 1, QStringLiteral("Preset 2")));
    EXPECT_TRUE(Has(paper, 2, QStringLiteral("Preset 3")));

    // Now the tall row is the first body row. It must open page 1 itself, and rows 2 and 3 follow
    // on page 2.
    grid.SetRowHeight(1, pageHeight + 50);
    grid.SetRowHeight(2, 20);
    ASSERT_EQ(PrintAll(grid, paper), 2);  // no empty first page
    EXPECT_TRUE(Has(paper, 0, QStringLiteral("Preset 1")));
    EXPECT_TRUE(Has(paper, 1, QStringLiteral("Preset 2")));
}

TEST_F(GridPrint, AGridWithoutRowsPrintsOnePageOfHeadings) {
    Presets(grid, 0);
    ASSERT_EQ(PrintAll(grid, paper), 1);
    EXPECT_TRUE(Has(paper, 0, QStringLiteral("Corvane")));
    EXPECT_TRUE(Has(paper, 0, QStringLiteral("No.")));
    EXPECT_TRUE(Has(paper, 0, QStringLiteral("Page 1 of 1")));

    // A grid never bound to a window, with no cells, still prints one page with its footer.
    CGridCtrl empty;  // no rows or columns at all
    ASSERT_EQ(PrintAll(empty, paper), 1);
    EXPECT_TRUE(Has(paper, 0, QStringLiteral("Page 1 of 1")));
}

// Records the headings each page of a print job draws.
class HeadingsGrid : public CGridCtrl {
public:
    // Holds one set per page, at index currentPage - 1. PrintColumnHeadings grows the vector
    // before that page's heading cells draw.
    std::vector<std::set<QString>> headings;  // per page
    // Counts calls to OnBeginPrinting, so a cancelled dialog can be shown to start no job.
    int jobs = 0;

    void OnBeginPrinting(QPainter& dc, GridPrintInfo& info) override {
        ++jobs;
        CGridCtrl::OnBeginPrinting(dc, info);
    }
    void PrintColumnHeadings(QPainter& dc, GridPrintInfo& info) override {
        // Uses resize rather than push_back, which relies on pages numbered from 1, each printing
        // its headings once. The last set then belongs to the page being printed.
        headings.resize(static_cast<std::size_t>(info.currentPage));
        CGridCtrl::PrintColumnHeadings(dc, info);
    }
    bool DrawFixedCell(QPainter& dc, int row, int col, QRect rect, bool erase) override {
        // Fixed cells drawn before the first page's headings are dropped. Later ones go into the
        // set of the page being printed.
        if (!headings.empty()) {
            headings.back().insert(GetItemText(row, col));
        }
        return CGridCtrl::DrawFixedCell(dc, row, col, rect, erase);
    }
};

// Counts page objects in the PDF's raw bytes, where the lookahead skips the /Pages tree node. It
// returns -1 when the file cannot be opened, so a missing file fails the comparison.
int PdfPageCount(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    // Latin-1 maps each byte to one character, so binary streams cannot break the decoding.
    const QString pdf = QString::fromLatin1(file.readAll());
    return static_cast<int>(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

TEST_F(GridPrint, SixtyRowsPrintToAPdfPageByPage) {
    HeadingsGrid g;
    Presets(g, 60);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("grid.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    ASSERT_TRUE(g.PrintJob(printer));

    // The page count from the headings hook is checked against the PDF's own page objects and
    // against PageFirstRows.
    const int pages = static_cast<int>(g.headings.size());
    ASSERT_GT(pages, 2);
    EXPECT_EQ(PdfPageCount(path), pages);
    for (const std::set<QString>& heading : g.headings) {
        EXPECT_EQ(heading, (std::set<QString>{QStringLiteral("No."), QStringLiteral("Name")}));
    }
    // The pagination of the grid's units on this paper.
    std::vector<int> heights(60, 20);
    // All 60 body rows are 20 high, so PageFirstRows on the height the job used must give the same
    // number of pages.
    EXPECT_EQ(pages, static_cast<int>(PageFirstRows(heights, g.GetPrintPageHeight()).size()));
}

TEST_F(GridPrint, PrintAsksForAPrinterFirst) {
    HeadingsGrid g;
    Presets(g, 5);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("asked.pdf"));
    {
        // Handles the dialog that Print opens. It checks that the print-to-file, selection,
        // page-range and current-page options are off, then cancels.
        ModalHandler cancel([](QDialog& dialog) {
            auto& ask = static_cast<QPrintDialog&>(dialog);
            EXPECT_FALSE(ask.testOption(QAbstractPrintDialog::PrintToFile));
            EXPECT_FALSE(ask.testOption(QAbstractPrintDialog::PrintSelection));
            EXPECT_FALSE(ask.testOption(QAbstractPrintDialog::PrintPageRange));
            EXPECT_FALSE(ask.testOption(QAbstractPrintDialog::PrintCurrentPage));
            dialog.reject();
        });
        g.Print();
        EXPECT_EQ(cancel.Count(), 1);
    }
    // The cancelled dialog started no print job.
    EXPECT_EQ(g.jobs, 0);
    {
        // Points the dialog's printer at a PDF file and accepts. Print then runs one job, and five
        // rows fit on a single page.
        ModalHandler print([&](QDialog& dialog) {
            QPrinter* printer = static_cast<QPrintDialog&>(dialog).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            dialog.done(QDialog::Accepted);
        });
        g.Print();
    }
    EXPECT_EQ(g.jobs, 1);
    EXPECT_EQ(PdfPageCount(path), 1);
}

}  // namespace
