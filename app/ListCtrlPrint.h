#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

#include "app/ListPrintLayout.h"
#include "app/PrinterJob.h"

class QTableWidget;

// Prints a list page by page: on each page a header (the page text, "Page 1
// of 3" by its format, on the right, the header text left of it), the
// column titles boxed in a frame, the page's rows ruled as a grid (the last
// page filled up with empty ruled rows) and the footer text at the bottom.
// Columns keep their proportions, alignments and titles (up to 128
// characters) from the list's header and fill the width between 10 mm
// margins. "\r\n" in a text breaks the line. The list is read while the job
// runs; it must outlive the job.
class CListCtrlPrint : public CPrinterJob {
public:
    static constexpr int kMaxTitle = 128;

    void SetList(const QTableWidget* list) { m_pList = list; }
    // pageFormat: its first "%d" becomes the page, its second the count.
    void SetTexts(QString header, QString footer, QString pageFormat);

    // The layout of the job being printed (after OnBeginPrinting).
    const ListPrintLayout& Layout() const { return m_layout; }

protected:
    // Fails with no list, no row or no column; takes the columns, then runs
    // the dialog.
    bool OnPreparePrinting(PrintJobInfo& info, bool preview) override;
    // The fonts at the printer's resolution, their measures, the layout.
    void OnBeginPrinting(QPainter& dc, PrintJobInfo& info) override;
    void OnPrint(QPainter& dc, PrintJobInfo& info) override;
    void OnEndPrinting(QPainter& dc, PrintJobInfo& info) override;

private:
    void PrintHeader(QPainter& dc, int page) const;
    void PrintTitles(QPainter& dc) const;
    void PrintRows(QPainter& dc, int page) const;
    void PrintFooter(QPainter& dc) const;
    QString PageText(int page) const;
    QString CellText(int row, int column) const;

    const QTableWidget* m_pList = nullptr;
    // Taken from the list's header by OnPreparePrinting.
    std::vector<int> m_columnWidths;
    std::vector<int> m_columnFormats;  // horizontal alignment flags
    QStringList m_columnTitles;
    int m_nRows = 0;

    QString m_strHeader;
    QString m_strFooter;
    QString m_strPageFormat;

    // Made by OnBeginPrinting for the printer of the job.
    QFont m_fontBody;
    QFont m_fontHeader;
    QFont m_fontFooter;
    QSize m_charBody;
    QSize m_charHeader;
    ListPrintLayout m_layout;
};
