/*
 * Paints a flat drop button by hand and runs its drop list: Create sets colours, font and list id,
 * makes a fresh CDropWnd as wide as the button is then, and watches its events. A left press opens
 * the list below; the event filter closes it once the pointer is off both, and a pick posts
 * WM_COMBO_SELECT and, with m_showPick set, becomes the caption. Hover follows the pointer only
 * while the list is closed.
 */
#include "controls/DropBtn.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <algorithm>

#include "controls/ControlMessages.h"
#include "controls/DropListBox.h"
#include "controls/DropWnd.h"
#include "platform/core/MessageTarget.h"
#include "platform/qt/ProgramStyle.h"

namespace {

constexpr int kFontHeight = 15;
constexpr int kTextLeft = 5;

}  // namespace

CDropBtn::CDropBtn(QWidget* parent) : QAbstractButton(parent), m_font(ArialFont(kFontHeight)) {
    setMouseTracking(true);
}

bool CDropBtn::Create(const Params& params) {
    setText(params.text);
    m_owner = params.owner;
    m_listId = params.listId;
    // Each colour left unset takes its default, so a later Create without it resets it.
    m_faceColour = params.face.value_or(kDefaultFace);
    m_hoverColour = params.hover.value_or(kDefaultHover);
    m_arrowColour = params.arrow.value_or(kDefaultArrow);
    m_textColour = params.textColour.value_or(kDefaultText);
    m_font = params.font ? *params.font : ArialFont(kFontHeight);
    m_listWidth = width();
    if (m_drop) {
        m_drop->deleteLater();
    }
    m_drop = new CDropWnd(this);
    m_drop->List()->SetFont(m_font, QFontMetrics(m_font).height());
    // Tracking gives the filter moves with no button held, which the close-on-leave check needs.
    m_drop->setMouseTracking(true);
    m_drop->installEventFilter(this);
    connect(m_drop, &CDropWnd::Picked, this, &CDropBtn::OnPick);
    update();
    return true;
}

int CDropBtn::AddString(const QString& text) {
    return m_drop ? m_drop->List()->AddString(text) : -1;
}

bool CDropBtn::IsListShown() const {
    return m_drop && m_drop->IsShown();
}

void CDropBtn::SetHover(bool hover) {
    if (hover != m_hover) {
        m_hover = hover;
        repaint();
    }
}

void CDropBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(FaceColor());
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    painter.setFont(m_font);
    const QFontMetrics metrics(m_font);
    // The arrow is sized from the width of 'M'. Example: m 12, a 20-high button and a 17-pixel
    // line give offset 1 and y 6, so the triangle spans y 6 to 12 and ends 5 pixels from the right
    // edge.
    const int m = metrics.horizontalAdvance(QLatin1Char('M'));
    const int offset = (height() - metrics.height()) / 2;
    const int x = width() - m - 5;
    const int y = metrics.height() / 3 + offset;
    painter.setPen(m_arrowColour);
    painter.setBrush(m_arrowColour);
    painter.drawPolygon(QPolygon({QPoint(x, y), QPoint(x + m - 1, y), QPoint(x + m / 2, y + m / 2)}));

    // The box ends 5 pixels before the arrow and never goes negative; longer text ends in an
    // ellipsis.
    const QRect box(kTextLeft, 0, std::max(0, width() - m - 10 - kTextLeft), height());
    painter.setPen(m_textColour);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     metrics.elidedText(text(), Qt::ElideRight, box.width()));
}

void CDropBtn::mouseMoveEvent(QMouseEvent* event) {
    if (!IsListShown()) {
        SetHover(rect().contains(event->position().toPoint()));
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CDropBtn::leaveEvent(QEvent* event) {
    if (!IsListShown()) {
        SetHover(false);
    }
    QAbstractButton::leaveEvent(event);
}

void CDropBtn::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractButton::mousePressEvent(event);
        return;
    }
    m_hover = false;
    // A press with the list already open leaves it open; the event filter closes it.
    if (m_drop && !m_drop->IsShown()) {
        OpenList();
    }
    update();
    event->accept();
}

void CDropBtn::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();  // the list opens on the press; a release does nothing
}

void CDropBtn::OpenList() {
    const CDropListBox* list = m_drop->List();
    int height = kMaxListHeight;
    if (list->count() > 0) {
        height = std::min(height, list->count() * list->RowHeight());
    }
    // From the button's last pixel row down, always below it.
    const QPoint corner = mapToGlobal(QPoint(0, this->height() - 1));
    // The extra pixel makes up for the row the list shares with the button: 3 rows of 16 give a
    // 49-high rect.
    m_dropRect = QRect(corner, QSize(m_listWidth, height + 1));
    m_drop->ShowAt(m_dropRect);
}

void CDropBtn::focusInEvent(QFocusEvent* event) {
    // Focus arriving while the list is open goes on to the list so keys reach it.
    if (IsListShown()) {
        m_drop->List()->setFocus();
    }
    QAbstractButton::focusInEvent(event);
}

bool CDropBtn::eventFilter(QObject* watched, QEvent* event) {
    // The open list has the pointer's moves: it closes once the pointer has
    // left both it and the button.
    if (watched == m_drop && event->type() == QEvent::MouseMove) {
        const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        const bool onButton = rect().contains(mapFromGlobal(at));
        if (!onButton && !m_drop->frameGeometry().contains(at)) {
            m_drop->hide();
            SetHover(false);
        }
    }
    return QAbstractButton::eventFilter(watched, event);
}

void CDropBtn::OnPick(int row) {
    if (m_showPick) {
        setText(m_drop->List()->Text(row));
        repaint();
    }
    if (m_owner) {
        m_owner->PostMessage(WM_COMBO_SELECT, m_listId, row);
    }
    // The pick is remembered whether or not the caption shows it.
    m_drop->List()->SetPick(row);
}
