/*
 * Builds the monitor dialog in fixed pixel geometry, with every child parented to it. Both logs
 * take their appends through one Append helper.
 */
#include "app/LockDataDlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include <string>

#include "platform/qt/ProgramStyle.h"
#include "res/TextFormat.h"

CLockDataDlg* g_pLockDataDlg = nullptr;

namespace {

// All child geometries below are laid out within this fixed size; the bottom row ends at 356 of
// 364 pixels.
constexpr QSize kDialogSize{520, 364};

QPlainTextEdit* Log(QWidget* parent, const QRect& where) {
    auto* log = new QPlainTextEdit(parent);
    log->setGeometry(where);
    log->setReadOnly(true);
    return log;
}

QLabel* Label(QWidget* parent, const QString& text, const QRect& where) {
    auto* label = new QLabel(text, parent);
    label->setGeometry(where);
    return label;
}

}  // namespace

// Qt deletes each child with the dialog. m_clock is held by reference, so the clock must outlive
// the dialog.
CLockDataDlg::CLockDataDlg(QWidget* parent, const Clock& clock)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_clock(clock),
      m_written(Log(this, {12, 30, 496, 130})),
      m_read(Log(this, {12, 192, 496, 130})),
      m_btnClear(new QPushButton(QStringLiteral("Clear"), this)),
      m_small1(new QLineEdit(this)),
      m_small2(new QLineEdit(this)) {
    setFixedSize(kDialogSize);
    setFont(ArialFont(14));
    setWindowTitle(QStringLiteral("Lock"));
    // The labels are not kept; the dialog owns them as children.
    Label(this, QStringLiteral("写数据"), {12, 8, 200, 20});
    Label(this, QStringLiteral("读数据"), {12, 170, 200, 20});
    m_small1->setGeometry(12, 332, 80, 22);
    m_small2->setGeometry(100, 332, 80, 22);
    m_btnClear->setGeometry(428, 330, 80, 26);
    // Clear is not auto-default, so Enter in the dialog does not press it.
    m_btnClear->setAutoDefault(false);
    connect(m_btnClear, &QPushButton::clicked, this, &CLockDataDlg::OnClear);
}

void CLockDataDlg::ShowCleared() {
    OnClear();
    show();
}

void CLockDataDlg::OnClear() {
    m_written->clear();
    m_read->clear();
}

void CLockDataDlg::AppendWritten(std::string_view text, bool timed, bool newline) {
    Append(*m_written, text, timed, newline);
}

void CLockDataDlg::AppendRead(std::string_view text, bool timed, bool newline) {
    Append(*m_read, text, timed, newline);
}

void CLockDataDlg::Append(QPlainTextEdit& log, std::string_view text, bool timed, bool newline) {
    std::string line(text);
    if (timed) {
        line += " (" + FormatElapsedSeconds(m_clock.Now().time_since_epoch()) + ")";
    }
    if (newline) {
        line += "\n";
    }
    // Text is inserted at a cursor moved to the end, so it joins the last line instead of starting
    // a new block. Pieces appended without newline therefore run together.
    QTextCursor end = log.textCursor();
    end.movePosition(QTextCursor::End);
    end.insertText(QString::fromStdString(line));
    log.setTextCursor(end);
    log.verticalScrollBar()->setValue(log.verticalScrollBar()->maximum());
}
