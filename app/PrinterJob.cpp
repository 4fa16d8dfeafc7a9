/*
 * Runs a print job. DoPrint sets up a high-resolution printer and lets OnPreparePrinting, by
 * default the print dialog, accept or end the job. PrintOn then begins a painter, calls
 * OnBeginPrinting, prints each page of the chosen range through OnPrint and finishes with
 * OnEndPrinting. Failures other than a user abort are reported with one message box.
 */
#include "app/PrinterJob.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <utility>

#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"

namespace {

constexpr TextPair kPrintError{"Print error!", "打印错误!"};

void ReportPrintError() {
    AfxMessageBox(Tr(kPrintError), MB_OK, g_bChinese ? -2 : -3);
}

}  // namespace

std::vector<int> CPrinterJob::PageSequence(int first, int last, int maxPage) {
    // A maxPage below 1 becomes 1, so the sequence is never empty; for example, first 3, last 1,
    // maxPage 2 gives 2, 1.
    maxPage = std::max(maxPage, 1);
    first = std::clamp(first, 1, maxPage);
    last = std::clamp(last, 1, maxPage);
    const int step = first <= last ? 1 : -1;
    std::vector<int> pages;
    // The loop returns only on reaching last, which the clamping and the step toward it guarantee.
    for (int page = first;; page += step) {
        pages.push_back(page);
        if (page == last) {
            return pages;
        }
    }
}

bool CPrinterJob::OnPreparePrinting(PrintJobInfo& info, bool preview) {
    return preview || DoPreparePrinting(info);
}

bool CPrinterJob::DoPreparePrinting(PrintJobInfo& info) {
    QPrintDialog dialog(info.printer);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setMinMax(info.minPage, info.maxPage);
    return RunModal(dialog) == QDialog::Accepted;
}

int CPrinterJob::DoPrint() {
    QPrinter printer(QPrinter::HighResolution);
    PrintJobInfo info;
    info.printer = &printer;
    if (!OnPreparePrinting(info, false)) {
        return 0;
    }
    m_bUserAbort = false;
    if (PrintOn(printer, info)) {
        return 1;
    }
    // A job stopped by SetUserAbort ends silently with 0.
    if (!m_bUserAbort) {
        ReportPrintError();
    }
    return 0;
}

bool CPrinterJob::PrintOn(QPrinter& printer, PrintJobInfo& info) {
    info.printer = &printer;
    printer.setDocName(m_strTitle);
    QPainter dc;
    if (!dc.begin(&printer)) {
        return false;
    }
    info.rectDraw = QRect(0, 0, printer.width(), printer.height());
    OnBeginPrinting(dc, info);
    // A range the dialog left open runs to the job's last page.
    const bool range = printer.printRange() == QPrinter::PageRange;
    int first = range && printer.fromPage() > 0 ? printer.fromPage() : info.minPage;
    int last = range && printer.toPage() > 0 ? printer.toPage() : info.maxPage;
    if (printer.pageOrder() == QPrinter::LastPageFirst) {
        std::swap(first, last);
    }
    bool printed = true;
    bool started = false;
    for (int page : PageSequence(first, last, info.maxPage)) {
        // newPage is called only between pages, so the first page uses the page opened by
        // QPainter::begin.
        if (started && !printer.newPage()) {
            printed = false;
            break;
        }
        started = true;
        info.currentPage = page;
        // save and restore keep one page's painter state from carrying into the next page.
        dc.save();
        OnPrint(dc, info);
        dc.restore();
        if (m_bUserAbort) {
            printed = false;
            break;
        }
    }
    // An incomplete job is aborted before OnEndPrinting, which still runs on every path once begin
    // has succeeded.
    if (!printed) {
        printer.abort();
    }
    OnEndPrinting(dc, info);
    // end is called even after an abort, and both its result and the printer's error state decide
    // the outcome.
    printed = dc.end() && printed;
    return printed && printer.printerState() != QPrinter::Error;
}
