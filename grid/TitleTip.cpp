/*
 * Shows a cell's full text in a frameless window over the cell. Create ties the window to the
 * grid. Show maps the rectangles to screen coordinates and shows the tip only when the padded text
 * overflows, then grabs the mouse and filters every key press of the application; Hide undoes the
 * filter and the grab. While the tip shows, presses and moves out of the hover rectangle hide it
 * and are posted on to the widget below, and key presses go to the grid.
 */
#include "grid/TitleTip.h"

#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "grid/GridCtrl.h"

CTitleTip::CTitleTip() {
    // Showing never activates the tip and it never takes the focus, so the grid or its editor
    // keeps the keyboard.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

CTitleTip::~CTitleTip() {
    if (m_hasCapture) {
        releaseMouse();
    }
}

bool CTitleTip::Create(CGridCtrl* parent) {
    if (!parent) {
        return false;
    }
    m_parent = parent;
    // A window of its own above the grid's, which goes with the grid.
    setParent(parent, Qt::ToolTip | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    return true;
}

void CTitleTip::Show(const QRect& titleRect, const QString& text, int xOffset,
                     const QRect* hoverRect, const QFont* font) {
    if (!HasWindow() || titleRect.isEmpty()) {
        return;
    }
    const QWidget* client = m_parent->viewport();
    const QRect hover = hoverRect ? *hoverRect : titleRect;
    // Taken even when the tip is not then shown, so a visible tip follows the grid's latest hover
    // rectangle.
    m_hoverRect = QRect(client->mapToGlobal(hover.topLeft()), hover.size());
    if (isVisible() || !QApplication::focusWidget()) {
        return;
    }
    const QRect screenTitle(client->mapToGlobal(titleRect.topLeft()), titleRect.size());
    m_text = QLatin1Char(' ') + text + QLatin1Char(' ');
    m_font = font ? *font : m_parent->GetFont();
    const int width = QFontMetrics(m_font).horizontalAdvance(m_text);
    const int left = screenTitle.left() + xOffset;
    // xOffset counts on both sides. Example: cell left 100, width 80, xOffset 3, padded text 90
    // wide: right is 196, past the limit 177, so the tip shows at 103, 93 wide; a text 60 wide
    // gives 166 and no tip.
    const int right = left + width + xOffset;
    // Only a text that does not fit its cell shows.
    if (right <= screenTitle.left() + screenTitle.width() - xOffset) {
        return;
    }
    setGeometry(left, screenTitle.top(), right - left, screenTitle.height());
    show();
    raise();
    update();
    // With the grab every mouse event comes here, including moves outside the tip.
    grabMouse();
    m_hasCapture = true;
    // Keys go to the focused widget, not to the tip: while the tip shows, a
    // key press anywhere hides it first.
    qApp->installEventFilter(this);
}

void CTitleTip::Hide() {
    if (!HasWindow()) {
        return;
    }
    qApp->removeEventFilter(this);
    if (m_hasCapture) {
        releaseMouse();
        m_hasCapture = false;
    }
    hide();
}

QWidget* CTitleTip::WidgetBelow(QPoint global) const {
    QWidget* below = QApplication::widgetAt(global);
    if (!below || below == this) {
        below = m_parent->viewport();
    }
    return below;
}

void CTitleTip::PassPress(const QMouseEvent& e) {
    const QPoint global = e.globalPosition().toPoint();
    QWidget* below = WidgetBelow(global);
    // Posted rather than sent, so it arrives after the tip has hidden and let go of the mouse; the
    // position is remapped to the target.
    QCoreApplication::postEvent(
        below, new QMouseEvent(e.type(), below->mapFromGlobal(global), global, e.button(),
                               e.buttons(), e.modifiers()));
}

bool CTitleTip::event(QEvent* e) {
    switch (e->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(e);
            const Qt::MouseButton button = mouse->button();
            if (button == Qt::LeftButton || button == Qt::RightButton ||
                button == Qt::MiddleButton) {
                Hide();
                PassPress(*mouse);
                return true;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyRelease:
            // Other input while no widget has the focus only hides the tip.
            if (!QApplication::focusWidget()) {
                Hide();
                return true;
            }
            break;
        default:
            break;
    }
    return QWidget::event(e);
}

bool CTitleTip::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && isVisible()) {
        const auto* key = static_cast<const QKeyEvent*>(e);
        Hide();
        // The key goes to the grid whatever widget it was meant for, and returning true keeps it
        // from its first target.
        QCoreApplication::postEvent(
            m_parent, new QKeyEvent(QEvent::KeyPress, key->key(), key->modifiers(), key->text(),
                                    key->isAutoRepeat(), static_cast<quint16>(key->count())));
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

void CTitleTip::mouseMoveEvent(QMouseEvent* e) {
    const QPoint global = e->globalPosition().toPoint();
    // Moves inside the hover rectangle keep the tip, even beyond the tip's own edges.
    if (m_hoverRect.contains(global)) {
        return;
    }
    Hide();
    QWidget* below = WidgetBelow(global);
    QCoreApplication::postEvent(
        below, new QMouseEvent(QEvent::MouseMove, below->mapFromGlobal(global), global,
                               Qt::NoButton, e->buttons(), e->modifiers()));
}

// The tip's colours, a one-pixel border, the text at the top left inside it.
void CTitleTip::paintEvent(QPaintEvent*) {
    QPainter dc(this);
    dc.fillRect(rect(), palette().color(QPalette::ToolTipBase));
    dc.setPen(palette().color(QPalette::ToolTipText));
    // Shrunk by one pixel so the right and bottom border lines fall inside the widget.
    dc.drawRect(rect().adjusted(0, 0, -1, -1));
    dc.setFont(m_font);
    dc.drawText(rect().adjusted(1, 1, -1, -1), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                m_text);
}
