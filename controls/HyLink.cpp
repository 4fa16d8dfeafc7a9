/*
 * Draws a link label and, on a left press, opens its text as a web address, but only when the
 * style has SS_NOTIFY, an opener was given and IsWebAddress accepts the text. Hover is tracked
 * from mouse moves and leave events and only changes the pen colour. The text's layout comes from
 * CTransparentStatic's helpers for the same style.
 */
#include "controls/HyLink.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <algorithm>

#include "controls/TransparentStatic.h"

bool OpenUrlWithDesktop(const std::string& url) {
    // StrictMode makes QUrl treat malformed input as invalid instead of correcting it.
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(url), QUrl::StrictMode));
}

bool IsWebAddress(const QString& text) {
    // Any space or control character anywhere rejects the text, so surrounding blanks and embedded
    // line breaks fail before parsing.
    const bool blank = std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control;
    });
    if (text.isEmpty() || blank) {
        return false;
    }
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    // Text without a scheme parses as relative and fails, as does any scheme other than http or
    // https, or an address with an empty host.
    return url.isValid() && !url.isRelative() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

CHyLink::CHyLink(const UrlOpener& opener, QWidget* parent, unsigned style)
    : QWidget(parent), m_opener(opener), m_style(style) {
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
}

void CHyLink::SetText(const QString& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    update();
}

void CHyLink::ResetHover() {
    SetHover(false);
}

void CHyLink::SetHover(bool hover) {
    if (hover != m_hover) {
        m_hover = hover;
        repaint();
    }
}

void CHyLink::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    painter.setPen(TextColor());
    painter.drawText(rect(), CTransparentStatic::DrawFlagsOf(m_style),
                     CTransparentStatic::ShownText(m_text, m_style, fontMetrics(), width()));
}

void CHyLink::mouseMoveEvent(QMouseEvent* event) {
    // Moves arrive without a pressed button because the constructor turns mouse tracking on.
    SetHover(rect().contains(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void CHyLink::leaveEvent(QEvent* event) {
    SetHover(false);
    QWidget::leaveEvent(event);
}

void CHyLink::mousePressEvent(QMouseEvent* event) {
    // Without SS_NOTIFY, or for other buttons, the base class gets the press and nothing is
    // opened.
    if (event->button() != Qt::LeftButton || !(m_style & SS_NOTIFY)) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    // The repaint happens even when nothing is opened, and the opener's result is not checked.
    repaint();
    if (m_opener && IsWebAddress(m_text)) {
        m_opener(m_text.toStdString());
    }
}

void CHyLink::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!(m_style & SS_NOTIFY)) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    // The press before it has opened the link already.
    event->accept();
}
