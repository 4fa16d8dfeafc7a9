/*
 * Draws a label's text in Arial at a stored pixel height, fitted to the label's width when on one
 * line, with a blink mode that swaps the pen between red and near-white on a one-second timer.
 * Setters store state and mostly skip work when nothing changes. paintEvent reads everything
 * through ShownFont, ShownColor and TextAlignment, so those three decide what is seen. The timer
 * callback is wired in the constructor, so StartBlink only arms the timer, and StopBlink must kill
 * it and redraw to bring back the normal colour.
 */
#include "controls/FontStatic.h"

#include <QPainter>

#include "platform/qt/FittedFont.h"
#include "platform/qt/ProgramStyle.h"

namespace {

// Timer id given to m_timers; OnTimer ignores any other id.
constexpr int kBlinkTimer = 1001;
const QColor kBlinkRed{255, 0, 0};
const QColor kBlinkWhite{0xFA, 0xFA, 0xFA};

}  // namespace

CFontStatic::CFontStatic(QWidget* parent)
    : QWidget(parent), m_timers([this](int id) { OnTimer(id); }) {}

// The height is stored even when the colour matches and the method returns early, but then no
// update is requested, so the new height waits for the next paint.
void CFontStatic::SetFontStyle(const QString&, int height, const QColor& colour, unsigned style) {
    m_height = height;
    if (colour == m_textColour) {
        return;
    }
    m_textColour = colour;
    // All three flags are cleared first so that exactly one ends up set; e.g. style 0xA0 has both
    // 0x20 and 0x80 and gives centre, because 0x20 is tested first.
    m_centre = m_left = m_right = false;
    if (style & 0x20) {
        m_centre = true;
    } else if (style & 0x80) {
        m_right = true;
    } else if (style & 0x40) {
        m_left = true;
    } else {
        m_centre = true;
    }
    update();
}

void CFontStatic::SetTextColor(const QColor& colour) {
    if (colour == m_textColour) {
        return;
    }
    m_textColour = colour;
    repaint();
}

void CFontStatic::SetBkColor(const QColor& colour) {
    // Returns early only when the colour is unchanged and filling is already on, so a first call
    // with the default colour still turns the fill on.
    if (colour == m_bkColour && m_fillBackground) {
        return;
    }
    m_bkColour = colour;
    m_fillBackground = true;
    repaint();
}

void CFontStatic::SetText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    update();
}

void CFontStatic::SetFontSize(int height) {
    if (height == m_height) {
        return;
    }
    m_height = height;
    update();
}

void CFontStatic::SetNumberFormat(int, int, int offset, const QString& unit) {
    m_numberOffset = offset;
    m_numberUnit = unit;
}

void CFontStatic::SetNumber(int value) {
    // E.g. with offset 10 and unit " dB", SetNumber(25) shows "15 dB"; SetText then skips the
    // repaint if that text is already shown.
    SetText(QString::number(value - m_numberOffset) + m_numberUnit);
}

void CFontStatic::StartBlink() {
    m_blinking = true;
    // Each start begins on red; the first tick, a second later, turns the text near-white.
    m_blinkPhase = false;
    m_timers.SetTimer(kBlinkTimer, 1000);
}

void CFontStatic::StopBlink() {
    m_blinking = false;
    m_blinkPhase = false;
    m_timers.KillTimer(kBlinkTimer);
    Redraw();
}

void CFontStatic::OnTimer(int id) {
    if (id == kBlinkTimer) {
        m_blinkPhase = !m_blinkPhase;
        Redraw();
    }
}

QColor CFontStatic::ShownColor() const {
    if (!m_blinking) {
        return m_textColour;
    }
    return m_blinkPhase ? kBlinkWhite : kBlinkRed;
}

Qt::Alignment CFontStatic::TextAlignment() const {
    // Wrapped text ignores the side flags and sits top-left. Left is tested before right, so if
    // both are on, left wins.
    if (m_bWordWrap) {
        return Qt::AlignLeft | Qt::AlignTop;
    }
    if (m_left) {
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
    if (m_right) {
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignHCenter | Qt::AlignVCenter;
}

QFont CFontStatic::ShownFont() const {
    const QFont font = ArialFont(m_height);
    return m_bWordWrap ? font : FittedFont(font, m_text, width());
}

void CFontStatic::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_fillBackground) {
        p.fillRect(rect(), m_bkColour);
    }
    p.setFont(ShownFont());
    p.setPen(ShownColor());
    const int flags = TextAlignment() | (m_bWordWrap ? Qt::TextWordWrap : Qt::TextSingleLine);
    p.drawText(rect(), flags, m_text);
}
