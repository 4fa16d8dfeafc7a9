#pragma once

#include <QRect>
#include <QString>

#include <vector>

class QPainter;
class QPrinter;

// The state of one print job that its steps share: the printer, the page
// rectangle in device pixels, the job's pages and the page being printed.
struct PrintJobInfo {
    QPrinter* printer = nullptr;
    QRect rectDraw;
    int minPage = 1;
    int maxPage = 0xFFFF;  // unknown until OnBeginPrinting
    int currentPage = 1;
};

// A print job outside any view: the print dialog, then the chosen printer's
// pages one by one through the virtual steps a kind of job fills in. The
// dialog offers a page range and printing to a file (its own PDF output).
// The job dispatches no events while it prints, so nothing else of the
// program runs in between; GUI thread only.
class CPrinterJob {
public:
    CPrinterJob() = default;
    virtual ~CPrinterJob() = default;
    CPrinterJob(const CPrinterJob&) = delete;
    CPrinterJob& operator=(const CPrinterJob&) = delete;

    // Runs the whole job: preparation (the dialog), then the pages on the
    // chosen printer. 1 when every chosen page was printed; 0 when there was
    // nothing to print, the dialog was cancelled or the job was aborted, and
    // 0 after "Print error!" when the printer failed to start or lost a page.
    int DoPrint();

    // Stops the job after the page being printed.
    void SetUserAbort() { m_bUserAbort = true; }

    // The pages from first to last, each limited to 1..maxPage, counting
    // down when first is past last.
    static std::vector<int> PageSequence(int first, int last, int maxPage);

protected:
    virtual void OnPrint(QPainter& dc, PrintJobInfo& info) {}
    virtual void OnEndPrinting(QPainter& dc, PrintJobInfo& info) {}
    virtual void OnBeginPrinting(QPainter& dc, PrintJobInfo& info) {}
    // false ends the job before anything is printed; the base runs the
    // dialog unless preview.
    virtual bool OnPreparePrinting(PrintJobInfo& info, bool preview);
    // The print dialog for info's printer and pages: true for OK.
    bool DoPreparePrinting(PrintJobInfo& info);

private:
    // Prints the job's pages on printer as it is set up (range, page order):
    // true when every page went out. Reports nothing.
    bool PrintOn(QPrinter& printer, PrintJobInfo& info);

    // The document name the printer is given.
    QString m_strTitle = QStringLiteral("senza nome");
    bool m_bUserAbort = false;
};
