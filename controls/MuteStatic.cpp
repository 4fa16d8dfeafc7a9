/*
 * Paints the indicator as a filled rectangle with centred text. Each setter changes a pair of
 * values and repaints at once, but only when something differs.
 */
#include "controls/MuteStatic.h"

#include <QPainter>

#include "platform/qt/ProgramStyle.h"

CMuteStatic::CMuteStatic(QWidget* parent) : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
}

void CMuteStatic::SetTextColors(const QColor& on, const QColor& off) {
    if (on == m_textColourOn && off == m_textColourOff) {
        return;
    }
    m_textColourOn = on;
    m_textColourOff = off;
    // repaint() draws at once, before returning, rather than scheduling a later paint.
    repaint();
}

void CMuteStatic::SetBkColors(const QColor& on, const QColor& off) {
    if (on == m_bkOn && off == m_bkOff) {
        return;
    }
    m_bkOn = on;
    m_bkOff = off;
    repaint();
}

void CMuteStatic::SetTexts(const QString& on, const QString& off) {
    if (on == m_textOn && off == m_textOff) {
        return;
    }
    m_textOn = on;
    m_textOff = off;
    repaint();
}

void CMuteStatic::SetState(int state) {
    if (state == m_state) {
        return;
    }
    m_state = state;
    repaint();
}

void CMuteStatic::SetTextFont(int height, int weight) {
    if (height == m_fontHeight && weight == m_fontWeight) {
        return;
    }
    m_fontHeight = height;
    m_fontWeight = weight;
    repaint();
}

void CMuteStatic::SetLanguage(int flag) {
    m_language = flag;
    // Resets any texts set by SetTexts to the defaults; the flag is only stored.
    m_textOn = QStringLiteral("On");
    m_textOff = QStringLiteral("OFF");
}

void CMuteStatic::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), ShownBkColor());
    // The font is rebuilt from the stored height and weight on every paint.
    p.setFont(ArialFont(m_fontHeight, m_fontWeight));
    p.setPen(ShownTextColor());
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, ShownText());
}
