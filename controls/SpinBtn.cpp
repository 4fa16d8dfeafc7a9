/*
 * A strip split into a left arrow end, a middle and a right arrow end, drawing one of four bitmaps
 * for its zone state. While active, moves update the zone. A left press sets m_pressed, emits
 * Pressed and starts the single-shot m_hover timer. When that timer fires during the press,
 * m_repeat calls StepByZone every 100 ms, emitting Stepped(-1) or Stepped(+1) by zone. Each move
 * restarts m_hover at 1 ms, so repeating starts almost at once after a move but 1000 ms after a
 * still press. Release, leaving, or moving off an arrow end while held stops both timers.
 */
#include "controls/SpinBtn.h"
#include "platform/qt/SkinLook.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {

constexpr int kRepeatMs = 100;
constexpr int kRestMs = 1000;  // a press held still starts repeating after this
constexpr int kMovedMs = 1;    // after a move, at once
const QColor kDisabledText(0x9B, 0x9B, 0x9B);

}  // namespace

CSpinBtn::CSpinBtn(int id, QWidget* parent) : QWidget(parent), m_id(id) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    m_hover.setSingleShot(true);
    // The repeat starts only while the press lasts and only if it is not already running.
    connect(&m_hover, &QTimer::timeout, this, [this] {
        if (m_pressed && !m_repeat.isActive()) {
            m_repeat.start(kRepeatMs);
        }
    });
    connect(&m_repeat, &QTimer::timeout, this, &CSpinBtn::StepByZone);
}

void CSpinBtn::SetBitmaps(int normal, int leftLit, int middle, int rightLit) {
    ResourceStore& store = ResourceStore::Instance();
    // The order matches the Zone values, which index m_images.
    m_images = {store.Bitmap(normal), store.Bitmap(leftLit), store.Bitmap(middle),
                store.Bitmap(rightLit)};
    if (!m_images[0].isNull()) {
        resize(m_images[0].size());
    }
    // Each arrow end takes width / 5.5: a width of 93 gives m_left 16 and m_right 76. A null first
    // image keeps the current width.
    const double end = width() / 5.5;
    m_left = static_cast<int>(end);
    m_right = static_cast<int>(width() - end);
}

void CSpinBtn::SetActive(int on) {
    const int zone = on ? kMiddle : kInactive;
    // On selects the middle zone and off selects inactive, and the call skips when neither field
    // changes.
    if ((on ? 1 : 0) == m_active && zone == m_zone) {
        return;
    }
    m_active = on ? 1 : 0;
    m_zone = zone;
    update();
}

void CSpinBtn::SetText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    update();
}

int CSpinBtn::ZoneAt(QPoint p) const {
    // A point outside the widget reads as inactive.
    if (p.y() < 0 || p.y() >= height() || p.x() < 0 || p.x() >= width()) {
        return kInactive;
    }
    if (p.x() >= m_left && p.x() < m_right) {
        return kMiddle;
    }
    // At width 93, x 10 falls in the left end and x 80 in the right.
    return p.x() < m_left ? kLeftEnd : kRightEnd;
}

void CSpinBtn::SetZone(int zone) {
    if (zone == m_zone) {
        return;
    }
    // Leaving an arrow end while held ends the repeat until the next press.
    if (m_pressed && (m_zone == kLeftEnd || m_zone == kRightEnd)) {
        m_pressed = 0;
        StopRepeat();
    }
    // Entering an arrow end from the middle keeps the press, so a press begun in the middle starts
    // repeating once the pointer reaches an arrow.
    m_zone = zone;
    update();
}

void CSpinBtn::StepByZone() {
    // An inactive strip steps nothing, even if a timer fires.
    if (!m_active) {
        return;
    }
    if (m_zone == kLeftEnd) {
        emit Stepped(-1);
    } else if (m_zone == kRightEnd) {
        emit Stepped(+1);
    }
}

void CSpinBtn::StopRepeat() {
    m_hover.stop();
    m_repeat.stop();
}

void CSpinBtn::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect r = rect();
    const QPalette colours = ShownPalette(*this);
    // A disabled strip draws no bitmap, only the button colour and grey text.
    if (ShowsDisabled(*this)) {
        painter.fillRect(r, colours.color(QPalette::Button));
        painter.setPen(kDisabledText);
        painter.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_text);
        return;
    }
    const QPixmap& image = m_images[m_zone];
    if (image.isNull()) {
        painter.fillRect(r, colours.color(QPalette::Button));
    } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(r, image);
    }
    if (!m_text.isEmpty()) {
        painter.setPen(Qt::white);
        // Trimming 5 px off the bottom raises the text above the strip's centre.
        painter.drawText(r.adjusted(0, 0, 0, -5), Qt::AlignCenter | Qt::TextSingleLine, m_text);
    }
}

void CSpinBtn::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_pressed = 1;
    // An inactive strip still emits Pressed but starts no timer.
    if (m_active) {
        m_hover.start(kRestMs);
    }
    emit Pressed();
}

void CSpinBtn::mouseMoveEvent(QMouseEvent* event) {
    if (!m_active) {
        SetZone(kInactive);
        return;
    }
    SetZone(ZoneAt(event->position().toPoint()));
    // When no press is held, the timeout finds m_pressed clear and starts nothing.
    m_hover.start(kMovedMs);
}

void CSpinBtn::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        m_pressed = 0;
        StopRepeat();
    }
}

void CSpinBtn::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // This override does not forward to mousePressEvent, so the second press of a double click
        // emits no Pressed and starts no timer.
        StepByZone();
    }
}

void CSpinBtn::leaveEvent(QEvent*) {
    m_pressed = 0;
    StopRepeat();
    // The zone falls back to what SetActive would give.
    m_zone = m_active ? kMiddle : kInactive;
    update();
}

void CSpinBtn::wheelEvent(QWheelEvent* event) {
    event->accept();  // the wheel steps nothing, and goes no further
}
