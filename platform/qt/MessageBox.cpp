/*
 * Shows a fixed-size modal message with one or two buttons and keeps the user's answer in
 * m_nResult. Construction lays out the widgets in dialog units and records the text, type, caption
 * and code through Store. Nothing reaches the widgets until the first show, when setVisible calls
 * OnInitDialog once to set the text, caption, button labels and an optional time-out. A button
 * click, Escape or close through reject, or the timer each set m_nResult from the type's button
 * set, unless an icon bit is set, and then end the dialog.
 */
#include "platform/qt/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "platform/core/Ask.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/QtText.h"
#include "res/ProgramTexts.h"

namespace {

// This is the only timer id armed, and OnTimer ignores any other id.
constexpr int kTimerId = 300;

// Labels of the OK and Cancel buttons by button set; "" keeps a button's label.
struct ButtonLabels {
    unsigned set;
    TextPair ok;
    TextPair cancel;
};
// Looked up by exact button set in OnInitDialog. An empty label leaves the constructor's label,
// which only the hidden button of the OK and Quit sets keeps.
constexpr ButtonLabels kLabels[] = {
    {MB_OK, {"OK", "确定"}, {"", ""}},
    {MB_OKCANCEL, {"OK", "确定"}, {"Cancel", "取消"}},
    {MB_YESNO, {"YES", "是"}, {"NO", "否"}},
    {MB_QUIT, {"", ""}, {"Quit", "退出"}},
};

// The caption of the fixed-language codes, or nullptr.
const char* FixedCaption(int code) {
    // Checked after the 2000 and 2001 captions, so these codes override the given caption. Being
    // negative, they never start the timer.
    switch (code) {
        case -2:
            return "提示";
        case -3:
            return "Prompting";
        case -4:
            return "警告";
        case -5:
            return "Warning";
        default:
            return nullptr;
    }
}

}  // namespace

CMessageBox::CMessageBox(std::string_view text, unsigned type, std::string_view caption, int code,
                         QWidget* parent)
    : CMessageBox(parent) {
    Store(text, type, caption, code);
}

// A null parent falls back to the active window.
CMessageBox::CMessageBox(QWidget* parent)
    : QDialog(parent ? parent : QApplication::activeWindow()),
      m_btnCancel(new QPushButton(QStringLiteral("Cancel"), this)),
      m_btnOK(new QPushButton(QStringLiteral("OK"), this)),
      m_textStatic(new QLabel(this)),
      m_timers([this](int id) { OnTimer(id); }) {
    const DialogUnits du(9);
    setFont(du.Font());
    setFixedSize(du.Size(183, 78));
    m_btnOK->setGeometry(du.Rect(37, 56, 50, 14));
    m_btnOK->setDefault(true);
    m_btnCancel->setGeometry(du.Rect(101, 56, 50, 14));
    m_textStatic->setGeometry(du.Rect(-1, 25, 184, 27));
    m_textStatic->setWordWrap(true);
    m_textStatic->setTextFormat(Qt::PlainText);
    connect(m_btnOK, &QPushButton::clicked, this, &CMessageBox::OnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &CMessageBox::OnCancel);
    // Gives every member a value; the delegating constructor then calls Store again with the real
    // message.
    Store({}, MB_OK, {}, 0);
}

void CMessageBox::SetMessage(std::string_view text, unsigned type, std::string_view, int code) {
    Store(text, type, g_strProductName, code);
}

void CMessageBox::Store(std::string_view text, unsigned type, std::string_view caption, int code) {
    m_text = text;
    m_type = type;
    m_caption = caption;
    m_code = code;
    // Presets the answer for a box ended without a button: MB_OK starts at IDOK, MB_OKCANCEL at
    // IDCANCEL.
    m_nResult = ButtonSet() == MB_OK ? IDOK : IDCANCEL;
}

bool CMessageBox::HasIcon() const {
    return (m_type & MB_ICONMASK) != 0;
}

unsigned CMessageBox::ButtonSet() const {
    return m_type & MB_BUTTONMASK;
}

QString CMessageBox::Text() const {
    return m_textStatic->text();
}

void CMessageBox::setVisible(bool visible) {
    // OnInitDialog runs only on the first show, so Store or SetMessage must come before it; later
    // calls change the members but not the widgets.
    if (visible && !m_initialised) {
        m_initialised = true;
        OnInitDialog();
    }
    QDialog::setVisible(visible);
}

void CMessageBox::OnInitDialog() {
    m_textStatic->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_textStatic->setText(::Text(m_text));
    setWindowTitle(::Text(m_caption));
    // With code 2000 the caption is Prompting, and since the code is positive the box also closes
    // itself after 2000 ms.
    if (m_code == 2000) {
        setWindowTitle(::Text(Tr(g_strPrompting)));
    } else if (m_code == 2001) {
        setWindowTitle(::Text(Tr(g_strWarning)));
    }
    // Only a positive code is a time-out; a negative one only picks a caption.
    if (m_code > 0) {
        m_timers.SetTimer(kTimerId, m_code);
    }
    if (const char* fixed = FixedCaption(m_code)) {
        setWindowTitle(QString::fromUtf8(fixed));
    }
    // A type with any icon bit keeps the English labels and both buttons. The click handlers then
    // leave m_nResult as Store preset it.
    if (HasIcon()) {
        return;
    }
    for (const ButtonLabels& labels : kLabels) {
        if (labels.set != ButtonSet()) {
            continue;
        }
        if (!labels.ok.en.empty()) {
            m_btnOK->setText(::Text(Tr(labels.ok)));
        }
        if (!labels.cancel.en.empty()) {
            m_btnCancel->setText(::Text(Tr(labels.cancel)));
        }
    }
    // A one-button set hides the other button and centres the remaining one. MB_QUIT also moves
    // the default to Cancel, so Enter still ends the box.
    if (ButtonSet() == MB_OK) {
        m_btnCancel->hide();
        CentreButton(m_btnOK);
    } else if (ButtonSet() == MB_QUIT) {
        m_btnOK->hide();
        CentreButton(m_btnCancel);
        m_btnCancel->setDefault(true);
    }
}

void CMessageBox::CentreButton(QPushButton* button) {
    button->move((width() - button->width()) / 2, button->y());
}

void CMessageBox::OnOK() {
    if (!HasIcon()) {
        switch (ButtonSet()) {
            case MB_OK:
            case MB_OKCANCEL:
                m_nResult = IDOK;
                break;
            case MB_YESNO:
                m_nResult = IDYES;
                break;
            case MB_QUIT:
                // For MB_QUIT the OK button is hidden, so reaching OK still answers Cancel.
                m_nResult = IDCANCEL;
                break;
            default:
                break;
        }
    }
    QDialog::accept();
}

void CMessageBox::OnCancel() {
    if (!HasIcon()) {
        switch (ButtonSet()) {
            case MB_OK:
                // The OK box's hidden Cancel is still reached through Escape or the close button,
                // and it answers OK.
                m_nResult = IDOK;
                break;
            case MB_OKCANCEL:
            case MB_QUIT:
                m_nResult = IDCANCEL;
                break;
            case MB_YESNO:
                m_nResult = IDNO;
                break;
            default:
                break;
        }
    }
    QDialog::reject();
}

void CMessageBox::reject() {
    // Escape and closing the window come through reject, so they answer like the Cancel button.
    OnCancel();
}

void CMessageBox::OnTimer(int id) {
    if (id != kTimerId) {
        return;
    }
    // Killed first so the box ends only once. The answer comes from DefaultAnswer for the type,
    // and the dialog ends through accept.
    m_timers.KillTimer(kTimerId);
    if (!HasIcon() && (ButtonSet() == MB_OK || ButtonSet() == MB_OKCANCEL ||
                       ButtonSet() == MB_YESNO || ButtonSet() == MB_QUIT)) {
        m_nResult = DefaultAnswer(m_type);
    }
    QDialog::accept();
}

int MessageBoxWithTimeout(QWidget*, std::string_view text, std::string_view, unsigned type, int,
                          int milliseconds) {
    return AfxMessageBox(text, type, milliseconds);
}
