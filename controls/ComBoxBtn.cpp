/*
 * Runs a skinned combo button: SkinButton draws the face image of the current state and PaintFace
 * writes the current item's text over it, narrowed to fit left of the arrow. A CDropWnd child
 * holds the list; a left press opens it, and its Picked signal returns to OnPick, which shows the
 * text and posts WM_COMBO_SELECT. SetCurSel and the wheel go through Select, which keeps the
 * list's current row, its remembered pick and the face text in step. Before CreateDropList the
 * list functions do nothing or return -1 (GetCount 0).
 */
#include "controls/ComBoxBtn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>

#include <algorithm>

#include "controls/ControlMessages.h"
#include "controls/DropListBox.h"
#include "controls/DropWnd.h"
#include "platform/core/MessageTarget.h"
#include "platform/qt/FittedFont.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/SkinLook.h"

namespace {

constexpr int kFontHeight = 14;
constexpr int kMaxListHeight = 130;
constexpr int kWheelNotch = 120;
constexpr int kTextLeft = 5;
constexpr int kTextRight = 20;  // the arrow of the face

}  // namespace

CComBoxBtn::CComBoxBtn(MessageTarget* owner, int id, QWidget* parent)
    : SkinButton(owner, id, ResKind::Bitmap, parent),
      m_ownFont(ArialFont(kFontHeight)),
      m_normalFont(&m_ownFont),
      m_hoverFont(&m_ownFont) {}

void CComBoxBtn::SetBitmaps(int normalId, int hoverId) {
    const QPixmap face = Image(normalId);
    // Nothing changes when both ids match and the button already has the normal face's size (or
    // that image is missing); otherwise a loaded face resizes the button.
    if (normalId == m_normalFace && hoverId == m_hoverFace &&
        (face.isNull() || face.size() == size())) {
        return;
    }
    m_normalFace = normalId;
    m_hoverFace = hoverId;
    if (!face.isNull()) {
        resize(face.size());
    }
    update();
}

bool CComBoxBtn::CreateDropList(int listId) {
    // A second call drops the old list and its items; the new one is as wide as the button now,
    // and later resizes of the button leave it so.
    if (m_drop) {
        m_drop->deleteLater();
    }
    m_listWidth = width();
    m_drop = new CDropWnd(this);
    m_drop->List()->SetFont(*m_normalFont, kFontHeight);
    connect(m_drop, &CDropWnd::Picked, this, &CComBoxBtn::OnPick);
    m_listId = listId;
    return true;
}

int CComBoxBtn::AddString(const QString& text) {
    return m_drop ? m_drop->List()->AddString(text) : -1;
}

int CComBoxBtn::InsertString(int index, const QString& text) {
    return m_drop ? m_drop->List()->InsertString(index, text) : -1;
}

void CComBoxBtn::ResetContent() {
    if (m_drop) {
        m_drop->List()->ResetContent();
    }
}

void CComBoxBtn::Select(int index) {
    if (!m_drop) {
        return;
    }
    CDropListBox* list = m_drop->List();
    list->setCurrentRow(index);
    // The face and the list's remembered pick always name the same item.
    list->SetPick(index);
    setText(list->Text(index));
}

void CComBoxBtn::SetCurSel(int index) {
    if (!m_drop) {
        return;
    }
    const CDropListBox* list = m_drop->List();
    if (list->currentRow() == index && list->GetPick() == index && text() == list->Text(index)) {
        return;
    }
    Select(index);
    update();
}

int CComBoxBtn::GetCurSel() const {
    return m_drop ? m_drop->List()->currentRow() : -1;
}

int CComBoxBtn::GetCount() const {
    return m_drop ? m_drop->List()->count() : 0;
}

void CComBoxBtn::SetHighlight(int on) {
    if ((on != 0) != m_highlight) {
        m_highlight = on != 0;
        update();
    }
}

void CComBoxBtn::SetTextColors(const QColor& normal, const QColor& hover) {
    m_normalText = normal;
    m_hoverText = hover;
}

void CComBoxBtn::SetFonts(const QFont* normal, const QFont* hover) {
    m_normalFont = normal ? normal : &m_ownFont;
    m_hoverFont = hover ? hover : &m_ownFont;
}

bool CComBoxBtn::IsListShown() const {
    return m_drop && m_drop->IsShown();
}

int CComBoxBtn::ChosenId() const {
    if (ShowsDisabled(*this)) {
        return m_disabledFace;
    }
    return m_hover ? m_hoverFace : m_normalFace;
}

QColor CComBoxBtn::ShownTextColor() const {
    if (ShowsDisabled(*this)) {
        return m_disabledText;
    }
    if (m_hover) {
        return m_hoverText;
    }
    return m_highlight ? m_highlightColour : m_normalText;
}

QRect CComBoxBtn::TextBox() const {
    return rect().adjusted(kTextLeft, 0, -kTextRight, 0);
}

// Disabled, the face keeps the button's own font.
const QFont& CComBoxBtn::TextFont() const {
    return ShowsDisabled(*this) ? font() : (m_hover ? *m_hoverFont : *m_normalFont);
}

QFont CComBoxBtn::ShownFont() const {
    return FittedFont(TextFont(), text(), TextBox().width());
}

void CComBoxBtn::PaintFace(QPainter& painter) {
    SkinButton::PaintFace(painter);
    if (text().isEmpty()) {
        return;
    }
    painter.setFont(ShownFont());
    painter.setPen(ShownTextColor());
    painter.drawText(TextBox(), Qt::AlignCenter | Qt::TextSingleLine, text());
}

void CComBoxBtn::PointerMoved(QMouseEvent* event) {
    if (!m_hover) {
        m_hover = true;
        Refresh();
    }
    // Hover is set on any move, but only a move to a new point notifies the owner.
    if (!m_moveNotify.IsNewPoint(event->position().toPoint())) {
        return;
    }
    if (IsListShown()) {
        if (!m_drop->List()->hasFocus()) {
            // With the list open the owner gets -1 in place of key flags, and only while the list
            // lacks the focus, which it then receives.
            MoveNotifier::Send(m_owner, m_id, -1);
            m_drop->List()->setFocus();
        }
    } else if (!hasFocus()) {
        MoveNotifier::Send(m_owner, m_id, MouseKeyFlags(*event));
    }
}

void CComBoxBtn::PointerLeft() {
    m_hover = false;
    Refresh();
}

void CComBoxBtn::OpenList() {
    const QRect button(mapToGlobal(QPoint(0, 0)), size());
    const QRect work = screen()->availableGeometry();
    const CDropListBox* list = m_drop->List();
    int height = kMaxListHeight;
    // Example: 5 rows of 18 pixels give 90, under the 130 cap; 10 such rows stay at 130, and an
    // empty list also opens 130 high.
    if (list->count() > 0 && list->count() * list->RowHeight() < height) {
        height = list->count() * list->RowHeight();
    }
    m_dropRect = DropListRect(button, m_listWidth, height, work);
    m_drop->ShowAt(m_dropRect);
}

void CComBoxBtn::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        SkinButton::mousePressEvent(event);
        return;
    }
    // Hover is dropped on a left press; with the list open, the press closes it unless it lands
    // inside the list's last rectangle.
    m_hover = false;
    setFocus(Qt::MouseFocusReason);
    if (m_drop) {
        if (!m_drop->IsShown()) {
            OpenList();
        } else if (!m_dropRect.contains(event->globalPosition().toPoint())) {
            m_drop->hide();
        }
    }
    Refresh();
}

void CComBoxBtn::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();  // the list opens on the press; a release does nothing
}

void CComBoxBtn::OnPick(int row) {
    setText(m_drop->List()->Text(row));
    m_hover = true;
    // repaint rather than update so the picked text shows before the message is posted.
    repaint();
    PostSelect(row);
    m_drop->List()->SetPick(row);
}

void CComBoxBtn::PostSelect(int index) {
    if (m_owner) {
        m_owner->PostMessage(WM_COMBO_SELECT, m_listId, index);
    }
}

void CComBoxBtn::wheelEvent(QWheelEvent* event) {
    event->accept();
    const int count = GetCount();
    if (count == 0) {
        return;
    }
    // Deltas add up within one notch either way, so a partial touchpad sum waits for more and a
    // fast spin moves one item per event. Example: selection 3 and -120 select 4, +120 select 2;
    // with none selected (-1) either way selects 0, and at an end the same item is chosen again.
    m_wheel = std::clamp(m_wheel + event->angleDelta().y(), -kWheelNotch, kWheelNotch);
    const int selection = GetCurSel();
    int index = 0;
    if (m_wheel == -kWheelNotch) {
        index = std::min(selection + 1, count - 1);
    } else if (m_wheel == kWheelNotch) {
        index = std::max(selection - 1, 0);
    } else {
        return;
    }
    SetCurSel(index);
    // Posted even when the index stays the same.
    PostSelect(index);
    m_wheel = 0;
}

void CComBoxBtn::focusOutEvent(QFocusEvent* event) {
    // Losing the focus clears hover so the face returns to its normal image.
    m_hover = false;
    update();
    SkinButton::focusOutEvent(event);
}
