/*
 * Prints a QTableWidget through the CPrinterJob hooks in order. OnPreparePrinting copies the
 * column data, OnBeginPrinting makes printer-resolution fonts and measures texts for
 * LayOutListPrint, OnPrint draws one page from that layout, and OnEndPrinting drops the fonts.
 * Cells are read from the list while each page prints, so rows removed after preparation print
 * blank.
 */
#include "app/ListCtrlPrint.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QTableWidget>

#include <algorithm>

#include "platform/qt/ProgramStyle.h"

namespace {

// Faces and point sizes of the body, the header and the footer.
constexpr int kBodyPoints = 8;
constexpr int kHeaderPoints = 12;
constexpr int kFooterPoints = 6;
// Added to the measured height of a body and a header line.
constexpr int kLineExtra = 4;
// The widest page text the header must make room for.
constexpr int kWidestPage = 0xFFFF;

// Word wrap is used both when measuring and when drawing, so the heights measured in
// OnBeginPrinting match what is drawn.
constexpr int kWrap = Qt::TextWordWrap;

// A face at a point size on a printer of dpi.
QFont PrinterFont(bool serif, int points, int dpi) {
    // Starts from the program's Arial font. For serif, the family list is tried in order, with the
    // style hint as the last resort.
    QFont font = ArialFont(1);
    if (serif) {
        font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                          QStringLiteral("WenQuanYi Micro Hei")});
        font.setStyleHint(QFont::Serif);
    }
    // Converts points to pixels at the printer's dpi, never below 1. For example, 8 points at 600
    // dpi gives 8*600/72 = 66 pixels by integer division.
    font.setPixelSize(std::max(points * dpi / 72, 1));
    return font;
}

// The extent of "X": its advance and the font's line height.
QSize CharSize(const QFont& font, QPaintDevice* device) {
    const QFontMetrics metrics(font, device);
    return {metrics.horizontalAdvance(QLatin1Char('X')), metrics.height()};
}

QString LineBreaks(QString text) {
    // Only "\r\n" pairs are rewritten; a lone "\r" stays.
    return text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
}

// format with its first "%d" the page and its second the count; the format
// is the program's own, but nothing else of it is read as a directive.
QString PageOf(QString format, int page, int count) {
    // Each pass replaces the leftmost remaining "%d", so "Page %d of %d" with 2 and 5 gives "Page
    // 2 of 5". A third "%d" is left untouched, and a format without one comes back unchanged.
    for (const int number : {page, count}) {
        const qsizetype at = format.indexOf(QLatin1String("%d"));
        if (at < 0) {
            break;
        }
        format.replace(at, 2, QString::number(number));
    }
    return format;
}

int TextHeight(const QFont& font, QPaintDevice* device, int width, const QString& text) {
    // Returns the height of the text wrapped to width; the 2^20 height only bounds the rect so
    // nothing is cut off.
    return QFontMetrics(font, device).boundingRect(QRect(0, 0, width, 1 << 20), kWrap, text).height();
}

int TextWidth(const QFont& font, QPaintDevice* device, const QString& text) {
    return QFontMetrics(font, device).boundingRect(QRect(0, 0, 1 << 20, 1 << 20), kWrap, text).width();
}

}  // namespace

void CListCtrlPrint::SetTexts(QString header, QString footer, QString pageFormat) {
    m_strHeader = LineBreaks(std::move(header));
    m_strFooter = LineBreaks(std::move(footer));
    m_strPageFormat = std::move(pageFormat);
}

bool CListCtrlPrint::OnPreparePrinting(PrintJobInfo& info, bool preview) {
    info.minPage = 1;
    // With no list, rows or columns it returns before touching the column data, so an earlier
    // job's copy stays.
    if (!m_pList || m_pList->rowCount() <= 0 || m_pList->columnCount() <= 0) {
        return false;
    }
    m_columnWidths.clear();
    m_columnFormats.clear();
    m_columnTitles.clear();
    for (int c = 0; c < m_pList->columnCount(); ++c) {
        const QTableWidgetItem* title = m_pList->horizontalHeaderItem(c);
        m_columnWidths.push_back(m_pList->columnWidth(c));
        // Only the horizontal alignment bits are kept, and PrintTitles and PrintRows add
        // AlignVCenter themselves. A column without a header item gets 0 and an empty title.
        m_columnFormats.push_back(title ? title->textAlignment() & Qt::AlignHorizontal_Mask : 0);
        m_columnTitles.push_back(title ? title->text().left(kMaxTitle) : QString());
    }
    m_nRows = m_pList->rowCount();
    return CPrinterJob::OnPreparePrinting(info, preview);
}

void CListCtrlPrint::OnBeginPrinting(QPainter& dc, PrintJobInfo& info) {
    QPaintDevice* device = dc.device();
    const int dpiX = device->logicalDpiX();
    const int dpiY = device->logicalDpiY();
    // All three fonts take the vertical dpi, since they are sized in pixel heights.
    m_fontBody = PrinterFont(false, kBodyPoints, dpiY);
    m_fontHeader = PrinterFont(false, kHeaderPoints, dpiY);
    m_fontFooter = PrinterFont(true, kFooterPoints, dpiY);
    // kLineExtra adds to the height only; the "X" width stays the unit for insets and gaps.
    m_charBody = CharSize(m_fontBody, device) + QSize(0, kLineExtra);
    m_charHeader = CharSize(m_fontHeader, device) + QSize(0, kLineExtra);

    ListPrintMetrics metrics;
    metrics.pageWidth = info.rectDraw.width();
    metrics.pageHeight = info.rectDraw.height();
    metrics.dpiX = dpiX;
    metrics.dpiY = dpiY;
    metrics.columnWidths = m_columnWidths;
    metrics.rowCount = m_nRows;
    metrics.rowHeight = m_charBody.height();
    metrics.titleHeight = m_charBody.height();
    // Gives the width between the margins, computed the same way LayOutListPrint does.
    const int width = metrics.pageWidth - 2 * MillimetresToPixels(metrics.marginMm, dpiX);
    // The page text is measured with both numbers at kWidestPage. This reserves room for the
    // widest page text, so the header text wraps in the same room on every page.
    const QString widestPage = PageOf(m_strPageFormat, kWidestPage, kWidestPage);
    const int pageWidth = TextWidth(m_fontHeader, device, widestPage);
    // One header character separates the header text from the page text. The width is at least 1
    // pixel, so a narrow page still gives a usable wrap width.
    const int headerWidth = std::max(width - pageWidth - m_charHeader.width(), 1);
    metrics.headerHeight =
        std::max(TextHeight(m_fontHeader, device, width, widestPage),
                 TextHeight(m_fontHeader, device, headerWidth, m_strHeader)) +
        m_charHeader.height() / 2;
    metrics.footerHeight = TextHeight(m_fontFooter, device, std::max(width, 1), m_strFooter);
    m_layout = LayOutListPrint(metrics);
    info.maxPage = m_layout.pages;
}

void CListCtrlPrint::OnPrint(QPainter& dc, PrintJobInfo& info) {
    // A pen width of 0 draws cosmetic one-pixel lines at any printer resolution.
    dc.setPen(QPen(Qt::black, 0));
    PrintHeader(dc, info.currentPage);
    PrintTitles(dc);
    PrintRows(dc, info.currentPage);
    PrintFooter(dc);
}

void CListCtrlPrint::OnEndPrinting(QPainter&, PrintJobInfo&) {
    // The fonts are reset so that each job builds them anew for its own printer.
    m_fontBody = m_fontHeader = m_fontFooter = QFont();
}

QString CListCtrlPrint::PageText(int page) const {
    return PageOf(m_strPageFormat, page, m_layout.pages);
}

QString CListCtrlPrint::CellText(int row, int column) const {
    // Rows past the list's current end, such as the fill rows of the last page, read as empty.
    const QTableWidgetItem* item = row < m_pList->rowCount() ? m_pList->item(row, column) : nullptr;
    return item ? item->text() : QString();
}

// The page text right-aligned, the header text in the room left of it.
void CListCtrlPrint::PrintHeader(QPainter& dc, int page) const {
    const ListPrintLayout& l = m_layout;
    const QRect band(l.left, l.top, l.right - l.left, l.titleTop - l.top);
    dc.setFont(m_fontHeader);
    const QString pageText = PageText(page);
    QRect used;
    dc.drawText(band, Qt::AlignRight | Qt::AlignTop | kWrap, pageText, &used);
    QRect left = band;
    // The header text ends one character left of where the page text landed, but never left of the
    // band's edge.
    left.setRight(std::max(used.left() - m_charHeader.width(), band.left()));
    dc.drawText(left, Qt::AlignLeft | Qt::AlignTop | kWrap, m_strHeader);
}

void CListCtrlPrint::PrintTitles(QPainter& dc) const {
    const ListPrintLayout& l = m_layout;
    const int height = l.rowsTop - l.titleTop;
    const int inset = m_charBody.width() / 2;
    dc.setFont(m_fontBody);
    dc.drawRect(l.left, l.titleTop, l.right - l.left, height);
    for (std::size_t c = 0; c + 1 < l.columnX.size(); ++c) {
        const QRect box(l.columnX[c], l.titleTop, l.columnX[c + 1] - l.columnX[c], height);
        dc.drawRect(box);
        dc.drawText(box.adjusted(inset, 0, -inset, 0), m_columnFormats[c] | Qt::AlignVCenter,
                    m_columnTitles[static_cast<int>(c)]);
    }
}

// The page's rows, each cell with its left and bottom lines and a closing
// line on the right; rows past the list's end stay empty.
void CListCtrlPrint::PrintRows(QPainter& dc, int page) const {
    const ListPrintLayout& l = m_layout;
    const int inset = m_charBody.width() / 2;
    // Pages split the rows evenly, so page 3 at 40 rows per page starts at list row 80.
    const int first = (page - 1) * l.rowsPerPage;
    dc.setFont(m_fontBody);
    int y = l.rowsTop;
    for (int i = 0; i < l.rowsPerPage; ++i, y += l.rowPitch) {
        const int bottom = y + l.rowPitch - 1;
        for (std::size_t c = 0; c + 1 < l.columnX.size(); ++c) {
            const int x0 = l.columnX[c];
            const int x1 = l.columnX[c + 1];
            const QRect cell(x0 + inset, y, x1 - x0 - 2 * inset, l.rowPitch - 1);
            dc.drawText(cell, m_columnFormats[c] | Qt::AlignVCenter,
                        CellText(first + i, static_cast<int>(c)));
            dc.drawLine(x0, y, x0, bottom);
            dc.drawLine(x0, bottom, x1, bottom);
        }
        dc.drawLine(l.right, y, l.right, bottom);
    }
    // After the loop, y is one pitch past the last row, so y - 1 is that row's bottom line, drawn
    // across the full width.
    dc.drawLine(l.left, y - 1, l.right, y - 1);
}

void CListCtrlPrint::PrintFooter(QPainter& dc) const {
    const ListPrintLayout& l = m_layout;
    dc.setFont(m_fontFooter);
    // The footer is bottom-aligned in the band the layout reserved between footerTop and the
    // bottom margin.
    dc.drawText(QRect(l.left, l.footerTop, l.right - l.left, l.bottom - l.footerTop),
                Qt::AlignLeft | Qt::AlignBottom | kWrap, m_strFooter);
}
