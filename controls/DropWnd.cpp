/*
 * Places and runs the popup that hosts a CDropListBox: DropListRect computes its screen rectangle,
 * ShowAt shows it, and the list's SelChange becomes hiding and, for a pointer pick, the Picked
 * signal. m_picking tells hideEvent whether to keep the new row or put back the remembered pick.
 */
#include "controls/DropWnd.h"

#include <QCursor>
#include <QMouseEvent>

#include "controls/DropListBox.h"

QRect DropListRect(const QRect& button, int width, int height, const QRect& workArea) {
    // Bottoms here are exclusive: one past the last row.
    const int buttonBottom = button.y() + button.height();
    int top = buttonBottom - 1;  // over the button's last pixel row
    int bottom = buttonBottom + height;
    // Example: a button at y 100 and 20 high, a list 100 high, a work area ending at 768: top 119,
    // bottom 220, so the rect is 101 high; had 220 passed 768, the list would span 0 to 100,
    // ending where the button starts.
    if (bottom > workArea.y() + workArea.height()) {
        bottom = button.y();
        top = bottom - height;
    }
    return {button.x(), top, width, bottom - top};
}

CDropWnd::CDropWnd(QWidget* button)
    : QWidget(button, Qt::Popup | Qt::FramelessWindowHint),
      m_button(button),
      m_list(new CDropListBox(this)) {
    connect(m_list, &CDropListBox::SelChange, this, &CDropWnd::OnSelChange);
}

void CDropWnd::ShowAt(const QRect& rect) {
    setGeometry(rect);
    show();
    m_list->setFocus(Qt::PopupFocusReason);
}

void CDropWnd::OnSelChange(bool byMouse) {
    const int row = m_list->currentRow();
    if (row < 0 || m_list->IsHeading(row)) {
        return;
    }
    // A key pick counts only while the pointer is over the popup; otherwise the popup still hides
    // but hideEvent restores the remembered pick.
    const bool pointerOver = byMouse || frameGeometry().contains(QCursor::pos());
    // Set around hide() because hideEvent runs inside it and must keep the picked row.
    m_picking = pointerOver;
    hide();
    m_picking = false;
    if (pointerOver) {
        emit Picked(row);
    }
}

void CDropWnd::mousePressEvent(QMouseEvent* event) {
    if (rect().contains(event->position().toPoint())) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->globalPosition().toPoint();
    const bool onButton = m_button && m_button->rect().contains(m_button->mapFromGlobal(at));
    // Qt replays a press that closes a popup to the widget under the pointer; turning the replay
    // off for a press on the button keeps it from reopening the list.
    setAttribute(Qt::WA_NoMouseReplay, onButton);
    hide();
}

void CDropWnd::resizeEvent(QResizeEvent*) {
    // The list always fills the popup, following each change of its size.
    m_list->setGeometry(rect());
}

void CDropWnd::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!m_picking) {
        m_list->setCurrentRow(m_list->GetPick());
    }
}
