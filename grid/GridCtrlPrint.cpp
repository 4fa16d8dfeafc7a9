// Printing of CGridCtrl: the pages of the whole grid, each with a header,
// the fixed rows and a footer, drawn in the grid's own units scaled to the
// printer's page.
#include <QFontMetrics>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdint>
#include <ctime>

#include "grid/GridCtrl.h"
#include "grid/GridPagination.h"
#include "grid/GridText.h"
#include "grid/GridTexts.h"
#include "platform/qt/ModalDialog.h"
#include "res/ProgramTexts.h"

namespace {

constexpr unsigned kDtLeft = 0x0000;
constexpr unsigned kDtCenter = 0x0001;
constexpr unsigned kDtRight = 0x0002;
constexpr unsigned kOneLine = DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;

// The printer font: a serif face with the metrics of Times New Roman, 9 of
// the grid's units high.
constexpr int kPrinterFontHeight = 9;
const char* const kPrinterFace = "Liberation Serif";

// a x b / c, rounded, without overflow.
int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = (product >= 0) == (c > 0) ? c / 2 : -c / 2;
    return static_cast<int>((product + half) / c);
}

void OffsetWindowOrg(QPainter& dc, int dx, int dy) {
    QRect window = dc.window();
    window.translate(dx, dy);
    dc.setWindow(window);
}

// The current date and time in the form of the C library's "%c".
QString DateAndTime() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[128] = {};
    std::strftime(text, sizeof text, "%c", &local);
    return QString::fromLocal8Bit(text);
}

QFont BoldCopy(const QFont& font) {
    QFont bold = font;
    bold.setWeight(QFont::Bold);
    return bold;
}

void DrawText(QPainter& dc, const QString& text, const QRect& rect, unsigned format) {
    DrawGridText(dc, text, rect.left(), rect.top(), rect.left() + rect.width(),
                 rect.top() + rect.height(), format);
}

}  // namespace

void CGridCtrl::Print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (RunModal(dialog) != QDialog::Accepted) {
        return;
    }
    PrintJob(printer);
}

bool CGridCtrl::PrintJob(QPrinter& printer) {
    printer.setDocName(QString::fromUtf8(g_strProductName.data(),
                                         static_cast<qsizetype>(g_strProductName.size())));
    QPainter dc;
    if (!dc.begin(&printer)) {
        return false;
    }
    GridPrintInfo info;
    info.rectDraw = QRect(0, 0, printer.width(), printer.height());
    OnBeginPrinting(dc, info);
    bool printing = true;
    for (int page = info.minPage; page <= info.maxPage && printing; ++page) {
        if (page > info.minPage) {
            printing = printer.newPage();
        }
        if (printing) {
            info.currentPage = page;
            OnPrint(dc, info);
        }
    }
    OnEndPrinting(dc, info);
    if (!printing) {
        printer.abort();
    }
    dc.end();
    return printing;
}

// The printer font and its character size; one page as wide as every column
// and eight characters, as high as the paper's proportions make it; the
// rows split into pages.
void CGridCtrl::OnBeginPrinting(QPainter& dc, GridPrintInfo& info) {
    m_PrinterFont = QFont(QString::fromLatin1(kPrinterFace));
    m_PrinterFont.setPixelSize(kPrinterFontHeight);
    m_PrinterFont.setWeight(QFont::Normal);
    const QFontMetrics metrics(m_PrinterFont, dc.device());
    const QString letters =
        QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ").left(52);
    m_CharSize = QSize(metrics.horizontalAdvance(letters) / 52, metrics.height());
    m_PaperSize = QSize(dc.device()->width(), dc.device()->height());
    const int width = GetTotalWidth() + 8 * m_CharSize.width();
    m_LogicalPageSize = QSize(width, MulDiv(width, m_PaperSize.height(), m_PaperSize.width()));
    // Two lines each for the header and the footer, one gap under the
    // header and one above the footer.
    m_nPageHeight = m_LogicalPageSize.height() - GetFixedRowHeight() - 6 * m_CharSize.height();
    info.maxPage = static_cast<int>(PrintPageFirstRows().size());
    info.currentPage = 1;
}

std::vector<int> CGridCtrl::PrintPageFirstRows() const {
    std::vector<int> heights;
    for (int row = m_nFixedRows; row < m_nRows; ++row) {
        heights.push_back(GetRowHeight(row));
    }
    std::vector<int> firstRows = PageFirstRows(heights, m_nPageHeight);
    for (int& row : firstRows) {
        row += m_nFixedRows;
    }
    return firstRows;
}

void CGridCtrl::OnPrint(QPainter& dc, GridPrintInfo& info) {
    const int cw = m_CharSize.width();
    const int ch = m_CharSize.height();
    const int width = m_LogicalPageSize.width();
    const int height = m_LogicalPageSize.height();
    dc.save();
    dc.setFont(m_PrinterFont);
    dc.setPen(QPen(Qt::black, 0));
    dc.setViewport(0, 0, m_PaperSize.width(), m_PaperSize.height());
    dc.setWindow(-4 * cw, 0, width, height);

    info.rectDraw = QRect(0, 0, width - 8 * cw, 2 * ch);
    PrintHeader(dc, info);
    OffsetWindowOrg(dc, 0, -2 * ch);
    OffsetWindowOrg(dc, 0, -ch);

    info.rectDraw.setHeight(GetFixedRowHeight());
    PrintColumnHeadings(dc, info);
    OffsetWindowOrg(dc, 0, -GetFixedRowHeight());

    const std::vector<int> firstRows = PrintPageFirstRows();
    const std::size_t page = static_cast<std::size_t>(info.currentPage - 1);
    if (info.currentPage >= 1 && page < firstRows.size()) {
        const int first = firstRows[page];
        const int last = page + 1 < firstRows.size() ? firstRows[page + 1] - 1 : m_nRows - 1;
        // A row taller than the page prints alone, cut at the page's bottom.
        dc.save();
        dc.setClipRect(QRect(-width, 0, 3 * width, m_nPageHeight));
        PrintRows(dc, first, last, false);
        dc.restore();
    }

    info.rectDraw.setHeight(2 * ch);
    dc.setWindow(-4 * cw, 2 * ch - height, width, height);
    PrintFooter(dc, info);
    dc.setWindow(0, 0, width, height);
    dc.restore();
}

void CGridCtrl::OnEndPrinting(QPainter&, GridPrintInfo&) {
    m_PrinterFont = QFont();
}

void CGridCtrl::PrintColumnHeadings(QPainter& dc, GridPrintInfo&) {
    dc.save();
    dc.setFont(m_PrinterFont);
    PrintRows(dc, 0, m_nFixedRows - 1, true);
    dc.restore();
}

// Rows first..last from the top, every column from the left, each cell as
// drawn on paper, with the grid lines.
void CGridCtrl::PrintRows(QPainter& dc, int firstRow, int lastRow, bool headings) {
    int bottom = -1;
    for (int row = firstRow; row <= lastRow; ++row) {
        const int top = bottom + 1;
        bottom = top + GetRowHeight(row) - 1;
        int right = -1;
        for (int col = 0; col < m_nCols; ++col) {
            const int left = right + 1;
            right = left + GetColumnWidth(col) - 1;
            const QRect cell(QPoint(left, top), QPoint(right, bottom));
            if (headings) {
                DrawFixedCell(dc, row, col, cell, false);
            } else {
                DrawCell(dc, row, col, cell, false);
            }
            PrintGridLines(dc, cell, row, col, row == firstRow);
        }
    }
}

void CGridCtrl::PrintGridLines(QPainter& dc, const QRect& cell, int row, int col,
                               bool firstPrintedRow) {
    if (m_nGridLines == 1 || m_nGridLines == 3) {
        const int from = col == 0 ? cell.left() : cell.left() - 1;
        dc.drawLine(from, cell.bottom(), cell.right(), cell.bottom());
        if (row == 0) {
            dc.drawLine(from, cell.top(), cell.right(), cell.top());
        }
    }
    if (m_nGridLines == 2 || m_nGridLines == 3) {
        const int from = firstPrintedRow ? cell.top() : cell.top() - 1;
        dc.drawLine(cell.right(), from, cell.right(), cell.bottom());
        if (col == 0) {
            dc.drawLine(cell.left(), from, cell.left(), cell.bottom());
        }
    }
}

// The program's title on the right, the window's in the middle, a line
// under both.
void CGridCtrl::PrintHeader(QPainter& dc, GridPrintInfo& info) {
    const QRect& rect = info.rectDraw;
    QString windowTitle;
    for (const QWidget* w = parentWidget(); w && windowTitle.isEmpty(); w = w->parentWidget()) {
        windowTitle = w->windowTitle();
    }
    dc.save();
    dc.setFont(BoldCopy(m_PrinterFont));
    dc.setPen(Qt::black);
    DrawText(
        dc,
        QString::fromUtf8(g_strProductName.data(), static_cast<qsizetype>(g_strProductName.size())),
        rect, kDtRight | kOneLine);
    DrawText(dc, windowTitle, rect, kDtCenter | kOneLine);
    dc.restore();
    dc.save();
    dc.setPen(QPen(Qt::black, 0));
    const int y = rect.top() + rect.height();
    dc.drawLine(rect.left(), y, rect.left() + rect.width(), y);
    dc.restore();
}

// A line over the footer, "Page n of m" on the left and the date and time
// on the right.
void CGridCtrl::PrintFooter(QPainter& dc, GridPrintInfo& info) {
    const QRect& rect = info.rectDraw;
    dc.drawLine(rect.left(), rect.top(), rect.left() + rect.width(), rect.top());
    const QRect text = rect.translated(0, m_CharSize.height() / 2);
    dc.save();
    dc.setFont(BoldCopy(m_PrinterFont));
    dc.setPen(Qt::black);
    DrawText(dc, QString::fromLatin1(kGridPageFooter).arg(info.currentPage).arg(info.maxPage), text,
             kDtLeft | DT_NOCLIP | kOneLine);
    DrawText(dc, DateAndTime(), text, kDtRight | DT_NOCLIP | kOneLine);
    dc.restore();
}
