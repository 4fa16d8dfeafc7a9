/*
 * Holds the drawing steps the image recipes share: the shared colours, a splitter for an entry's
 * text, and helpers that paint bevelled panels, sunken areas, keys, lamps, fader caps and captions
 * into a caller's QPainter at the rectangle or point given. No helper keeps state between calls.
 * Several leave the painter's pen, brush or font changed on return; only Padlock restores the full
 * painter state, and Recess restores it only around its clipped shade.
 */
#include "platform/qt/ArtPainting.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

#include "platform/qt/ProgramStyle.h"

namespace art {

// Decodes the bytes as UTF-8 and splits at each newline; empty text gives one empty string, and
// callers read lines with value(i), which yields an empty string past the end of the list.
QStringList Lines(const ArtEntry& e) {
    return QString::fromUtf8(e.text.data(), static_cast<qsizetype>(e.text.size())).split(u'\n');
}

QColor Faded(const QColor& c, int alpha) {
    return QColor(c.red(), c.green(), c.blue(), alpha);
}

void BrushedPanel(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
    // One-pixel rows (fillRect: far cheaper than stroking lines).
    unsigned seed = 0x9E3779B9u;
    // The seed is the same on every call, so each panel gets the same sequence of row alphas from
    // its first row; each row's alpha is the top byte of a linear congruential step modulo 10, so
    // 0 to 9.
    for (int y = static_cast<int>(r.top()); y < static_cast<int>(r.bottom()); ++y) {
        seed = seed * 1664525u + 1013904223u;
        const int alpha = static_cast<int>((seed >> 24) % 10);
        p.fillRect(QRectF(r.left(), y, r.width(), 1), QColor(255, 255, 255, alpha));
    }
}

void Recess(QPainter& p, const QRectF& r, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, kRecess);
    // Clipping keeps the 10-pixel top shade, alpha 120 fading to clear, inside the rounded
    // corners; restore drops the clip again before the rim is stroked.
    p.save();
    p.setClipPath(path);
    QLinearGradient shade(r.topLeft(), r.topLeft() + QPointF(0, 10));
    shade.setColorAt(0, QColor(0, 0, 0, 120));
    shade.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(r.left(), r.top(), r.width(), 10), shade);
    p.restore();
    p.setPen(QPen(kEdgeDark, 1));
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    // The highlight lies one pixel below the bottom edge, inset by the radius at each end so it
    // misses the corners.
    p.drawLine(r.bottomLeft() + QPointF(radius, 1), r.bottomRight() + QPointF(-radius, 1));
}

void Well(QPainter& p, const QRectF& r) {
    QPainterPath path;
    path.addRoundedRect(r, 3, 3);
    p.fillPath(path, kRecess);
    p.setPen(QPen(kEdgeDark, 1));
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 255, 255, 20), 1));
    p.drawLine(r.bottomLeft() + QPointF(3, 1), r.bottomRight() + QPointF(-3, 1));
}

void Screw(QPainter& p, QPointF c) {
    // The light centre sits 1.5 pixels up and left of c, which lights the head from the upper
    // left; pen and brush stay set afterwards.
    QRadialGradient g(c - QPointF(1.5, 1.5), 5);
    g.setColorAt(0, QColor(0x9A, 0xA1, 0xAB));
    g.setColorAt(1, QColor(0x3A, 0x3F, 0x47));
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(g);
    p.drawEllipse(c, 4, 4);
    p.setPen(QPen(QColor(0x22, 0x25, 0x2A), 1.2));
    p.drawLine(c + QPointF(-2.5, 1.5), c + QPointF(2.5, -1.5));
}

void Padlock(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(QPen(kAmber, r.width() / 7));
    p.setBrush(Qt::NoBrush);
    const QRectF shackle(r.left() + r.width() * 0.22, r.top(), r.width() * 0.56, r.height() * 0.7);
    // Angles are in sixteenths of a degree, so this draws the upper half of the shackle's ellipse.
    p.drawArc(shackle, 0, 180 * 16);
    p.drawLine(QPointF(shackle.left(), shackle.center().y()),
               QPointF(shackle.left(), r.top() + r.height() * 0.5));
    p.drawLine(QPointF(shackle.right(), shackle.center().y()),
               QPointF(shackle.right(), r.top() + r.height() * 0.5));
    p.setPen(Qt::NoPen);
    p.setBrush(kAmber);
    const QRectF body(r.left(), r.top() + r.height() * 0.45, r.width(), r.height() * 0.55);
    p.drawRoundedRect(body, 2, 2);
    p.setBrush(kRecess);
    p.drawEllipse(QPointF(body.center().x(), body.center().y() - 1), r.width() / 10,
                  r.width() / 10);
    p.restore();
}

void KeyBody(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom,
             const QColor& rim) {
    QPainterPath path;
    // The half-pixel inset puts the 1-pixel rim on pixel centres, so it draws sharp instead of
    // spread over two rows.
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillPath(path, g);
    p.setPen(QPen(rim, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.drawLine(QPointF(r.left() + 2.5, r.top() + 1.5), QPointF(r.right() - 2.5, r.top() + 1.5));
}

void KeyFace(QPainter& p, const QRectF& r, bool on, bool hover) {
    if (on) {
        // darker(100) returns the colour unchanged, so hovering an on key brightens its rim from a
        // darker amber to full amber.
        KeyBody(p, r, hover ? QColor(0x7A, 0x52, 0x1C) : QColor(0x5E, 0x3F, 0x16),
                QColor(0x2E, 0x20, 0x0C), kAmber.darker(hover ? 100 : 130));
    } else {
        KeyBody(p, r, hover ? QColor(0x46, 0x4C, 0x56) : QColor(0x32, 0x37, 0x3E),
                QColor(0x1A, 0x1D, 0x22), hover ? Faded(kCyan, 160) : kEdgeDark);
    }
}

void Caption(QPainter& p, const QRectF& r, const QString& text, int cell, const QColor& colour,
             Qt::Alignment align) {
    p.setFont(ArialFont(cell, 700));
    p.setPen(colour);
    p.drawText(r, align, text);
}

QFont FittingFont(const QStringList& lines, const QSizeF& box) {
    // The first candidate is the box height per line less 2, but at least 8: a 30-pixel box with
    // two lines starts at 13. The lines' total height may exceed the box by 2 pixels; each line's
    // width must fit.
    int cell = std::max(8, static_cast<int>(box.height() / lines.size()) - 2);
    for (; cell > 7; --cell) {
        const QFontMetricsF m(ArialFont(cell, 700));
        bool fits = m.height() * lines.size() <= box.height() + 2;
        for (const QString& line : lines) {
            fits = fits && m.horizontalAdvance(line) <= box.width();
        }
        if (fits) {
            break;
        }
    }
    // When no size from the first candidate down to 8 fits, the loop stops at 7 and that size is
    // returned anyway.
    return ArialFont(cell, 700);
}

void Lamp(QPainter& p, QPointF c, qreal radius, const QColor& colour, bool lit) {
    if (lit) {
        // The glow, 2.2 times the radius, is drawn first so the body covers its middle and only
        // the fading halo shows.
        QRadialGradient glow(c, radius * 2.2);
        glow.setColorAt(0, QColor(colour.red(), colour.green(), colour.blue(), 150));
        glow.setColorAt(1, QColor(colour.red(), colour.green(), colour.blue(), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(c, radius * 2.2, radius * 2.2);
    }
    QRadialGradient g(c - QPointF(radius / 3, radius / 3), radius * 1.4);
    g.setColorAt(0, lit ? colour.lighter(160) : QColor(0x4A, 0x50, 0x58));
    g.setColorAt(1, lit ? colour : QColor(0x22, 0x25, 0x2A));
    p.setPen(QPen(kEdgeDark, 0.8));
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
}

void Cap(QPainter& p, const QRectF& r, bool acrossIsHorizontal, const QColor& line,
         const QColor& light, const QColor& dark, const QColor& rim) {
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    QLinearGradient g(acrossIsHorizontal ? r.topLeft() : r.topLeft(),
                      acrossIsHorizontal ? r.bottomLeft() : r.topRight());
    g.setColorAt(0, light);
    g.setColorAt(0.45, dark);
    g.setColorAt(0.55, dark.darker(115));
    g.setColorAt(1, light.darker(140));
    p.fillPath(path, g);
    p.setPen(QPen(rim, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    const QPointF c = r.center();
    p.setPen(QPen(line, 2));
    if (acrossIsHorizontal) {
        p.drawLine(QPointF(r.left() + 2, c.y()), QPointF(r.right() - 2, c.y()));
        p.setPen(QPen(QColor(0, 0, 0, 90), 1));
        // A faint grip line is drawn only while it stays more than 2 pixels inside the cap: at
        // height 14 the limit is 14 / 2 - 2 = 5, so only the lines at plus and minus 3.5 appear.
        for (qreal dy : {-6.0, -3.5, 3.5, 6.0}) {
            if (std::abs(dy) < r.height() / 2 - 2) {
                p.drawLine(QPointF(r.left() + 3, c.y() + dy), QPointF(r.right() - 3, c.y() + dy));
            }
        }
    } else {
        p.drawLine(QPointF(c.x(), r.top() + 2), QPointF(c.x(), r.bottom() - 2));
    }
}

}  // namespace art
