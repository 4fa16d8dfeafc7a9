#include "controls/TransparentStatic.h"

#include <QFontMetrics>
#include <QPainter>

CTransparentStatic::CTransparentStatic(QWidget* parent, unsigned style)
    : QWidget(parent), m_style(style) {}

void CTransparentStatic::SetStyle(unsigned style) {
    if (style == m_style) {
        return;
    }
    m_style = style;
    update();
}

void CTransparentStatic::SetTextColor(const QColor& colour) {
    if (colour == m_textColour) {
        return;
    }
    m_textColour = colour;
    update();
}

void CTransparentStatic::SetText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    update();
}

int CTransparentStatic::DrawFlags() const {
    int flags = 0;
    if (m_style & SS_RIGHT) {
        flags |= Qt::AlignRight;
    }
    if (m_style & SS_CENTER) {
        flags |= Qt::AlignHCenter;
    }
    if (m_style & SS_CENTERIMAGE) {
        flags |= Qt::AlignVCenter | Qt::TextSingleLine;
    }
    if (!(m_style & SS_NOPREFIX)) {
        flags |= Qt::TextShowMnemonic;
    }
    // No ellipsis, no vertical centring and neither of the two type bits: wrap.
    if ((m_style & 0xC20C) == 0) {
        flags |= Qt::TextWordWrap;
    }
    return flags;
}

void CTransparentStatic::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(m_textColour);
    QString text = m_text;
    if (m_style & SS_WORDELLIPSIS) {
        const Qt::TextElideMode mode =
            (m_style & SS_WORDELLIPSIS) == SS_PATHELLIPSIS ? Qt::ElideMiddle : Qt::ElideRight;
        text = fontMetrics().elidedText(text, mode, width());
    }
    p.drawText(rect(), DrawFlags(), text);
}
