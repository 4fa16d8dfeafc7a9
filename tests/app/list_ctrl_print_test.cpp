// List printing: the page layout on numbers, the job's pages, and the
// parameter table printed through the print dialog into a PDF, read back
// with pdfinfo and pdftotext.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QTableWidget>

#include <memory>

#include "app/DataViewDlg.h"
#include "app/ListCtrlPrint.h"
#include "app/ListPrintLayout.h"
#include "model/KTV_Data.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ModalDialog.h"
#include "tests/app/external_tool.h"
#include "tests/support/KeptGlobals.h"
#include "tests/support/simlink/StartUp.h"
#include "tests/support/simlink/TempFolder.h"

namespace {

// What pdfinfo says of a PDF: its page count and title.
struct PdfInfo {
    int pages = -1;
    QString title;
};

PdfInfo ReadPdfInfo(const QString& path) {
    const QString text = QString::fromUtf8(ToolOutput(QStringLiteral("pdfinfo"), {path}));
    PdfInfo info;
    const auto pages = QRegularExpression(QStringLiteral("^Pages:\\s*(\\d+)$"),
                                          QRegularExpression::MultilineOption)
                           .match(text);
    const auto title = QRegularExpression(QStringLiteral("^Title:\\s*(.*)$"),
                                          QRegularExpression::MultilineOption)
                           .match(text);
    if (pages.hasMatch()) {
        info.pages = pages.captured(1).toInt();
    }
    if (title.hasMatch()) {
        info.title = title.captured(1).trimmed();
    }
    return info;
}

// The text of one page of a PDF, in reading order.
QString PageText(const QString& path, int page) {
    const QString n = QString::number(page);
    return QString::fromUtf8(ToolOutput(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-f"), n, QStringLiteral("-l"), n, path, QStringLiteral("-")}));
}

// The parameter table of the start-up model, filled; jobs printed through
// the print dialog into PDF files of a folder of their own.
class ListCtrlPrint : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        model = StartUpModel();
        dialog = std::make_unique<CDataViewDlg>(model.get(), nullptr);
        dialog->FillList();
    }
    void TearDown() override { g_bChinese = 0; }

    QString Pdf(const char* name) const {
        return QString::fromStdString(folder.path + "/") + QLatin1String(name);
    }
    // Runs print with the dialog answered: a PDF at path, pages from..to
    // (0: all of them), last page first when reversed.
    template <class Print>
    int PrintToPdf(Print print, const QString& path, int from = 0, int to = 0,
                   bool reversed = false) {
        ModalHandler handler([&](QDialog& shown) {
            auto& ask = static_cast<QPrintDialog&>(shown);
            EXPECT_TRUE(ask.testOption(QAbstractPrintDialog::PrintToFile));
            EXPECT_TRUE(ask.testOption(QAbstractPrintDialog::PrintPageRange));
            QPrinter* printer = ask.printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(path);
            if (from > 0) {
                printer->setPrintRange(QPrinter::PageRange);
                printer->setFromTo(from, to);
            }
            if (reversed) {
                printer->setPageOrder(QPrinter::LastPageFirst);
            }
            shown.done(QDialog::Accepted);
        });
        const int result = print();
        EXPECT_EQ(handler.Count(), 1);
        return result;
    }
    // A job over the table with the texts the table prints with.
    void SetUpJob(CListCtrlPrint& job) const {
        job.SetList(&dialog->List());
        job.SetTexts(QStringLiteral("This is the report of the file\r\nMultiline!\r\n"),
                     QStringLiteral("Just a huar for the footers\r\neventually multiline too .."),
                     QStringLiteral("Page %d of %d"));
    }

    ScriptedAsk ask;
    TempFolder folder;
    std::unique_ptr<CKTV_Data> model;
    std::unique_ptr<CDataViewDlg> dialog;
};

TEST_F(ListCtrlPrint, PagesHoldTheRowsBetweenTenMillimetreMargins) {
    // A4 at 600 dots per inch: 10 mm is 236.2 pixels.
    ListPrintMetrics m;
    m.pageWidth = 4960;
    m.dpiX = m.dpiY = 600;
    m.headerHeight = 300;
    m.titleHeight = 100;
    m.footerHeight = 200;
    m.rowHeight = 99;  // rows every 100 pixels
    m.columnWidths = {110, 90, 90, 80, 80, 80, 80, 80, 80, 80};
    struct Case {
        int pageHeight;
        int rows;
        int rowsPerPage;
        int pages;
    };
    // The rows' room is the page height less 236 + 300 + 100 above and
    // 236 + 200 below; one row of it stays free.
    const Case cases[] = {
        {7016, 174, 58, 3},  // exactly three pages full: no fourth
        {7016, 175, 58, 4},
        {7016, 0, 58, 1},
        {1372, 3, 2, 2},
        {1322, 3, 1, 3},  // room for two rows: one a page
        {1222, 3, 1, 3},  // room for one row: still one a page
        {1122, 3, 1, 3},  // room for none
        {900, 3, 1, 3},   // the margins overlap
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pageHeight << " high, " << c.rows << " rows");
        m.pageHeight = c.pageHeight;
        m.rowCount = c.rows;
        const ListPrintLayout layout = LayOutListPrint(m);
        EXPECT_EQ(layout.rowsPerPage, c.rowsPerPage);
        EXPECT_EQ(layout.pages, c.pages);
    }

    m.pageHeight = 7016;
    const ListPrintLayout layout = LayOutListPrint(m);
    EXPECT_EQ(layout.left, 236);
    EXPECT_EQ(layout.top, 236);
    EXPECT_EQ(layout.right, 4960 - 236);
    EXPECT_EQ(layout.bottom, 7016 - 236);
    EXPECT_EQ(layout.titleTop, 536);
    EXPECT_EQ(layout.rowsTop, 636);
    EXPECT_EQ(layout.rowPitch, 100);
    EXPECT_EQ(layout.footerTop, 6580);
    // Running widths scaled to the 4488 pixels between the margins and
    // truncated: 110 / 850 of them is 580.8.
    ASSERT_EQ(layout.columnX.size(), 11u);
    EXPECT_EQ(layout.columnX[0], 236);
    EXPECT_EQ(layout.columnX[1], 236 + 580);
    EXPECT_EQ(layout.columnX[2], 236 + 1056);
    EXPECT_EQ(layout.columnX[3], 236 + 1531);  // 1531.2
    EXPECT_EQ(layout.columnX[4], 236 + 1953);  // 1953.6
    EXPECT_EQ(layout.columnX[10], 4724);
}

TEST_F(ListCtrlPrint, ColumnsAllWithoutWidthShareThePage) {
    ListPrintMetrics m;
    m.pageWidth = 4960;
    m.pageHeight = 7016;
    m.dpiX = m.dpiY = 600;
    m.columnWidths = {0, 0, 0, 0};
    EXPECT_EQ(LayOutListPrint(m).columnX, (std::vector<int>{236, 1358, 2480, 3602, 4724}));
    m.columnWidths = {0};
    EXPECT_EQ(LayOutListPrint(m).columnX, (std::vector<int>{236, 4724}));
}

TEST_F(ListCtrlPrint, APageRangeStaysWithinTheJobsPages) {
    struct Case {
        int first;
        int last;
        int maxPage;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {1, 3, 3, {1, 2, 3}},      {2, 99, 3, {2, 3}},   {3, 1, 3, {3, 2, 1}},
        {99, 2, 3, {3, 2}},        {1, 0xFFFF, 2, {1, 2}}, {0, 0, 1, {1}},
        {5, 5, 3, {3}},            {1, 4, 0, {1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPrinterJob::PageSequence(c.first, c.last, c.maxPage), c.pages)
            << c.first << ".." << c.last << " of " << c.maxPage;
    }
}

TEST_F(ListCtrlPrint, NoRowsOrColumnsPrintNothingAndAskNothing) {
    QTableWidget noRows(0, 3);
    QTableWidget noColumns(3, 0);
    for (const QTableWidget* list : {&noRows, &noColumns, static_cast<QTableWidget*>(nullptr)}) {
        CListCtrlPrint job;
        job.SetList(list);
        ModalHandler handler([](QDialog& shown) { shown.done(QDialog::Accepted); });
        EXPECT_EQ(job.DoPrint(), 0);
        EXPECT_EQ(handler.Count(), 0);
    }
    // The table as it opens.
    CDataViewDlg empty(model.get(), nullptr);
    ModalHandler handler([](QDialog& shown) { shown.done(QDialog::Accepted); });
    empty.OnCommand(CDataViewDlg::kIdPrint);
    EXPECT_EQ(handler.Count(), 0);
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST_F(ListCtrlPrint, TheTablePrintsPageByPageAsLaidOut) {
    CListCtrlPrint job;
    SetUpJob(job);
    const QString path = Pdf("table.pdf");
    ASSERT_EQ(PrintToPdf([&] { return job.DoPrint(); }, path), 1);
    const int pages = job.Layout().pages;
    ASSERT_GE(pages, 2);
    EXPECT_EQ(pages, (CDataViewDlg::kRows + job.Layout().rowsPerPage - 1) / job.Layout().rowsPerPage);
    const PdfInfo info = ReadPdfInfo(path);
    EXPECT_EQ(info.pages, pages);
    EXPECT_EQ(info.title, QStringLiteral("senza nome"));
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST_F(ListCtrlPrint, EachPageCarriesHeaderTitlesRowsAndFooter) {
    const QString path = Pdf("report.pdf");
    PrintToPdf(
        [&] {
            dialog->OnCommand(CDataViewDlg::kIdPrint);
            return 1;
        },
        path);
    const int pages = ReadPdfInfo(path).pages;
    ASSERT_GE(pages, 2);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const QString text = PageText(path, page);
        for (const char* expected :
             {"This is the report of the file", "Multiline!", "Args", "CH1", "CH6",
              "Just a huar for the footers", "eventually multiline too .."}) {
            EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected;
        }
        EXPECT_TRUE(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)));
    }
    const QString first = PageText(path, 1);
    EXPECT_TRUE(first.contains(QLatin1String("EQ1 Type")));
    EXPECT_TRUE(first.contains(QLatin1String("Lo_Shf")));  // the microphone's first band
    EXPECT_TRUE(PageText(path, pages).contains(QLatin1String("Release")));
}

TEST_F(ListCtrlPrint, AChosenRangeIsLimitedToTheJobsPages) {
    CListCtrlPrint job;
    SetUpJob(job);
    const QString path = Pdf("range.pdf");
    ASSERT_EQ(PrintToPdf([&] { return job.DoPrint(); }, path, 2, 99), 1);
    const int pages = job.Layout().pages;
    ASSERT_EQ(ReadPdfInfo(path).pages, pages - 1);
    EXPECT_TRUE(PageText(path, 1).contains(QStringLiteral("Page 2 of %1").arg(pages)));
    EXPECT_TRUE(PageText(path, pages - 1).contains(QStringLiteral("Page %1 of %1").arg(pages)));

    const QString reversed = Pdf("reversed.pdf");
    ASSERT_EQ(PrintToPdf([&] { return job.DoPrint(); }, reversed, 0, 0, true), 1);
    ASSERT_EQ(ReadPdfInfo(reversed).pages, pages);
    EXPECT_TRUE(PageText(reversed, 1).contains(QStringLiteral("Page %1 of %1").arg(pages)));
    EXPECT_TRUE(PageText(reversed, pages).contains(QStringLiteral("Page 1 of %1").arg(pages)));
}

// Posts a message while it prints its first page and records, page by
// page, whether the message has run; may abort after the first page.
class PostingPrint : public CListCtrlPrint {
public:
    static constexpr std::uint32_t kMessage = 0x0400 + 77;

    explicit PostingPrint(MessageReceiver& target) : m_target(target) {}

    bool abortAfterFirst = false;
    bool ran = false;
    std::vector<bool> ranBeforePage;

protected:
    void OnPrint(QPainter& dc, PrintJobInfo& info) override {
        if (ranBeforePage.empty()) {
            m_target.PostMessage(kMessage);
        }
        ranBeforePage.push_back(ran);
        CListCtrlPrint::OnPrint(dc, info);
        if (abortAfterFirst) {
            SetUserAbort();
        }
    }

private:
    MessageReceiver& m_target;
};

// The job lets nothing else of the program run while it prints: a message
// posted meanwhile (a click on Print or Export, a close) waits for its end.
TEST_F(ListCtrlPrint, AMessagePostedDuringTheJobRunsAfterIt) {
    MessageReceiver receiver;
    PostingPrint job(receiver);
    receiver.OnMessage(PostingPrint::kMessage, [&](std::intptr_t, std::intptr_t) { job.ran = true; });
    SetUpJob(job);
    ASSERT_EQ(PrintToPdf([&] { return job.DoPrint(); }, Pdf("posted.pdf")), 1);
    ASSERT_GE(job.ranBeforePage.size(), 2u);
    EXPECT_EQ(job.ranBeforePage, std::vector<bool>(job.ranBeforePage.size(), false));
    EXPECT_FALSE(job.ran);
    QCoreApplication::processEvents();
    EXPECT_TRUE(job.ran);
}

TEST_F(ListCtrlPrint, AnAbortEndsTheJobAfterItsPageWithoutABox) {
    MessageReceiver receiver;
    PostingPrint job(receiver);
    job.abortAfterFirst = true;
    SetUpJob(job);
    EXPECT_EQ(PrintToPdf([&] { return job.DoPrint(); }, Pdf("aborted.pdf")), 0);
    EXPECT_EQ(job.ranBeforePage.size(), 1u);
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST_F(ListCtrlPrint, APrinterThatCannotStartFailsWithABox) {
    QFile blocker(QString::fromStdString(folder.path + "/blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    struct Case {
        int chinese;
        const char* text;
        int code;
    };
    for (const Case c : {Case{0, "Print error!", -3}, Case{1, "打印错误!", -2}}) {
        g_bChinese = c.chinese;
        ask.Clear();
        CListCtrlPrint job;
        SetUpJob(job);
        EXPECT_EQ(PrintToPdf([&] { return job.DoPrint(); }, Pdf("blocker/table.pdf")), 0);
        ASSERT_EQ(ask.Boxes().size(), 1u);
        EXPECT_EQ(ask.Boxes()[0].text, c.text);
        EXPECT_EQ(ask.Boxes()[0].type, MB_OK);
        EXPECT_EQ(ask.Boxes()[0].code, c.code);
    }
}

}  // namespace
