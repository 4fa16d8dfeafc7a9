/*
 * Draws a caption centred on a flat face, in a colour picked by ShownColor from the blink state.
 * StartBlink arms a repeating timer in WindowTimers. Each tick flips m_phase and repaints only the
 * caption's rectangle, which CaptionRect measures with the same font, box and flags that
 * paintEvent draws with. StopBlink kills the timer and repaints the whole face in the steady
 * colour.
 */
#include "controls/Show_Link.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kBlinkTimer = 1000;
constexpr int kBlinkMs = 1001;
constexpr int kRightGap = 19;  // the caption is centred left of this strip
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextSingleLine;

}  // namespace

CShow_Link::CShow_Link(QWidget* parent)
    : QAbstractButton(parent), m_timers([this](int id) { OnTimer(id); }) {
    setFocusPolicy(Qt::NoFocus);
}

void CShow_Link::StartBlink() {
    m_blinking = true;
    // Resetting the phase means a restart while already blinking also begins in the off colour.
    m_phase = false;
    m_timers.SetTimer(kBlinkTimer, kBlinkMs);
}

void CShow_Link::StopBlink() {
    m_blinking = false;
    m_phase = false;
    m_timers.KillTimer(kBlinkTimer);
    repaint();
}

QColor CShow_Link::ShownColor() const {
    if (!m_blinking) {
        return m_textColour;
    }
    return m_phase ? m_blinkOn : m_blinkOff;
}

void CShow_Link::OnTimer(int id) {
    if (id == kBlinkTimer) {
        m_phase = !m_phase;
        repaint(CaptionRect());  // a blink changes nothing else
    }
}

QRect CShow_Link::TextBox() const {
    QRect box = rect();
    // The caption is centred in the face minus a 19-pixel strip on the right: on a 100-pixel face,
    // the box ends at x = 80.
    box.setRight(box.right() - kRightGap);
    return box;
}

QRect CShow_Link::CaptionRect() const {
    // Measures with the font paintEvent uses, so the partial repaint covers exactly the drawn
    // glyphs.
    const QFontMetrics metrics(m_font ? *m_font : font());
    const QRect caption = metrics.boundingRect(TextBox(), kTextFlags, text());
    // Two pixels around for glyphs that reach past their advance.
    return caption.adjusted(-2, -2, 2, 2).intersected(rect());
}

void CShow_Link::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), m_face);
    painter.setPen(ShownColor());
    painter.setFont(m_font ? *m_font : font());
    painter.drawText(TextBox(), kTextFlags, text());
}
