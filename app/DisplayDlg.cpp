/*
 * Shows a packet batch's progress in a top-most window. The link worker moves the shared
 * TransferProgressState. A 200 ms timer runs Step, which blinks the label and in factory-reset
 * mode advances the position itself, then FollowProgress, which copies the state onto the bar.
 * ShowProgress disables a window and HideProgress enables the same one, since both ask
 * WindowToDisable, which depends on m_disableOther and m_factoryReset; those flags are cleared
 * only after the re-enable.
 */
#include "app/DisplayDlg.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

#include "app/ShellGlobals.h"
#include "controls/FontStatic.h"
#include "controls/GradientProgressCtrl.h"
#include "platform/core/TextTable.h"
#include "platform/core/TransferProgress.h"
#include "platform/core/TransferProgressState.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/QtText.h"

namespace {

constexpr int kTimerId = 8;
const QColor kBackground{229, 229, 229};
const QColor kNavy{0, 0, 128};
const QColor kRed{255, 0, 0};

constexpr TextPair kCaptionTransfer{"Data transmission", "数据传输"};
constexpr TextPair kCaptionReset{"Advanced", "高级"};
constexpr TextPair kLabelReset{"Load factory defaults", "正在恢复出厂设置"};
constexpr TextPair kLabelTransferEnd{"End of data transmission", "数据传输结束"};
constexpr TextPair kLabelResetEnd{"Load factory default success", "恢复出厂设置成功"};

}  // namespace

CDisplayDlg::CDisplayDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      m_pParent(parent),
      m_state(std::make_shared<TransferProgressState>()),
      m_progress(new CGradientProgressCtrl(this)),
      m_label(new CFontStatic(this)),
      m_timers([this](int id) { OnTimer(id); }) {
    const DialogUnits du(10);
    setFont(du.Font());
    setFixedSize(du.Size(191, 50));
    setWindowTitle(QStringLiteral("Data transmission"));
    m_label->setGeometry(du.Rect(22, 10, 136, 12));
    // The bar has a one-pixel border inside its template rectangle.
    m_progressFrame = du.Rect(22, 30, 136, 10);
    m_progress->setGeometry(m_progressFrame.adjusted(1, 1, -1, -1));

    m_label->SetFontStyle(QString(), 18, kNavy, 0x21);
    m_label->SetBkColor(QColor(230, 230, 230));
    m_strChinese = QStringLiteral("数据正在传输中");
    m_strEnglish = QStringLiteral("Data transmission");
}

CDisplayDlg::~CDisplayDlg() {
    TransferProgress* mine = m_state.get();
    // Clears the global progress pointer only while it still holds this window's state, so a
    // pointer set by another window stays.
    g_pTransferProgress.compare_exchange_strong(mine, nullptr);
    if (g_pDisplayDlg == this) {
        g_pDisplayDlg = nullptr;
    }
}

QWidget* CDisplayDlg::WindowToDisable() const {
    if (m_disableOther == 0) {
        return m_pParent;
    }
    // Either dialog pointer can be null; callers then skip the enable or disable step.
    return m_factoryReset ? g_pAdvSetingDlg : g_pProgramDlg;
}

void CDisplayDlg::ShowProgress(int disableOther) {
    m_disableOther = disableOther;
    if (m_factoryReset) {
        setWindowTitle(Text(kCaptionReset));
        m_label->SetText(Text(kLabelReset));
    } else {
        m_label->SetText(g_bChinese ? m_strChinese : m_strEnglish);
        setWindowTitle(Text(kCaptionTransfer));
    }
    if (QWidget* other = WindowToDisable()) {
        other->setEnabled(false);
    }
    // The first busy tick flips this to 0, turning the label red. It then alternates navy and red
    // every 200 ms.
    m_blinkPhase = 1;
    FollowProgress();
    if (m_pParent) {
        // Centres the window over the parent in screen coordinates.
        const QPoint centre = m_pParent->mapToGlobal(m_pParent->rect().center());
        move(centre - QPoint(width() / 2, height() / 2));
    }
    show();
    raise();
    m_timers.SetTimer(kTimerId, 200);
}

void CDisplayDlg::HideProgress() {
    m_timers.KillTimer(kTimerId);
    if (QWidget* other = WindowToDisable()) {
        other->setEnabled(true);
    }
    m_disableOther = 0;
    m_factoryReset = 0;
    m_blinkPhase = 0;
    hide();
}

void CDisplayDlg::BeginFactoryReset(int) {
    m_factoryReset = 1;
    // Step fills this fixed 0..110 range, and FollowProgress hands it to the bar at once.
    m_state->SetRange(0, 110);
    FollowProgress();
}

void CDisplayDlg::Close() {
    m_timers.KillTimer(kTimerId);
    hide();
    // deleteLater runs the destructor after the current event, and the destructor then clears the
    // global pointers.
    deleteLater();
}

void CDisplayDlg::OnTimer(int id) {
    if (id != kTimerId) {
        return;
    }
    Step();
    FollowProgress();
}

void CDisplayDlg::Step() {
    const int upper = m_state->GetUpper();
    if (g_bTransferBusy) {
        m_blinkPhase = !m_blinkPhase;
        m_label->SetTextColor(m_blinkPhase ? kNavy : kRed);
        if (m_factoryReset) {
            m_counter = m_state->GetPos();
            // While busy, the reset bar creeps one step per tick but stops two short of the top:
            // with upper 110 it halts at 108.
            if (m_counter < upper - 2) {
                ++m_counter;
            }
            m_state->SetPos(m_counter);
        }
        return;
    }
    // Once the transfer ends, a reset bar first jumps to upper, then counts one per tick. With
    // upper 110 the counter goes from 110 to 121 over 11 ticks, and the tick that finds 121 above
    // 120 hides the window, so the full bar holds for about 2.2 s.
    if (!m_factoryReset) {
        m_label->SetText(Text(kLabelTransferEnd));
        HideProgress();
    } else if (m_counter > upper + 10) {
        m_label->SetText(Text(kLabelResetEnd));
        HideProgress();
    } else if (m_counter < upper) {
        m_counter = upper;
        m_state->SetPos(m_counter);
    } else {
        ++m_counter;
    }
}

// The bar takes a new range only when it changed, since a new range starts
// the bar at its lower bound.
void CDisplayDlg::FollowProgress() {
    const int lower = m_state->GetLower();
    const int upper = m_state->GetUpper();
    if (m_progress->GetLower() != lower || m_progress->GetUpper() != upper) {
        m_progress->SetRange(lower, upper);
    }
    m_progress->SetPos(m_state->GetPos());
}

void CDisplayDlg::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    p.setPen(QColor(100, 100, 100));
    // The frame sits one pixel outside the bar; shrinking the rectangle by one keeps the pen's
    // outline inside m_progressFrame.
    p.drawRect(m_progressFrame.adjusted(0, 0, -1, -1));
}

// Enter and Esc only take the focus: they never end this window.
void CDisplayDlg::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        setFocus();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDisplayDlg::closeEvent(QCloseEvent* event) {
    // Ignoring the request keeps the close box and the system close from hiding the window.
    event->ignore();
}
