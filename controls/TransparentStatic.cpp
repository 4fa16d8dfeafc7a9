/*
 * Draws one string in a colour of its own over whatever lies beneath, laid out by a static style
 * word. Each setter stores its value and asks for a repaint only when it changes. paintEvent turns
 * the style into Qt draw flags with DrawFlagsOf and shortens the text with ShownText to the
 * widget's current width.
 */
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

int CTransparentStatic::DrawFlagsOf(unsigned style) {
    int flags = 0;
    // Example: SS_CENTER alone gives AlignHCenter, TextShowMnemonic and TextWordWrap, so '&'
    // underlines the next letter and long text wraps.
    if (style & SS_RIGHT) {
        flags |= Qt::AlignRight;
    }
    if (style & SS_CENTER) {
        flags |= Qt::AlignHCenter;
    }
    if (style & SS_CENTERIMAGE) {
        flags |= Qt::AlignVCenter | Qt::TextSingleLine;
    }
    if (!(style & SS_NOPREFIX)) {
        flags |= Qt::TextShowMnemonic;
    }
    // No ellipsis, no vertical centring and neither of the two type bits: wrap.
    if ((style & 0xC20C) == 0) {
        flags |= Qt::TextWordWrap;
    }
    return flags;
}

QString CTransparentStatic::ShownText(const QString& text, unsigned style,
                                      const QFontMetrics& metrics, int width) {
    if (!(style & SS_WORDELLIPSIS)) {
        return text;
    }
    // Either ellipsis bit turns eliding on. Only the path bit on its own cuts in the middle, so
    // SS_ENDELLIPSIS and SS_WORDELLIPSIS both cut at the right.
    const Qt::TextElideMode mode =
        (style & SS_WORDELLIPSIS) == SS_PATHELLIPSIS ? Qt::ElideMiddle : Qt::ElideRight;
    return metrics.elidedText(text, mode, width);
}

void CTransparentStatic::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(m_textColour);
    // Only the text is painted; no background is filled.
    p.drawText(rect(), DrawFlags(), ShownText(m_text, m_style, fontMetrics(), width()));
}
