#include "platform/qt/ArtRecipes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>

#include "platform/qt/ProgramStyle.h"

namespace art {

namespace {

QStringList Lines(const ArtEntry& e) {
    return QString::fromUtf8(e.text.data(), static_cast<qsizetype>(e.text.size())).split(u'\n');
}

// Vertical gradient with faint horizontal grain, like brushed aluminium.
void BrushedPanel(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
    // One-pixel rows (fillRect: far cheaper than stroking lines).
    unsigned seed = 0x9E3779B9u;
    for (int y = static_cast<int>(r.top()); y < static_cast<int>(r.bottom()); ++y) {
        seed = seed * 1664525u + 1013904223u;
        const int alpha = static_cast<int>((seed >> 24) % 10);
        p.fillRect(QRectF(r.left(), y, r.width(), 1), QColor(255, 255, 255, alpha));
    }
}

// A sunken area: dark fill, shadow on top, light on the bottom edge.
void Recess(QPainter& p, const QRectF& r, qreal radius) {
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    p.fillPath(path, kRecess);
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
    p.drawLine(r.bottomLeft() + QPointF(radius, 1), r.bottomRight() + QPointF(-radius, 1));
}

void Screw(QPainter& p, QPointF c) {
    QRadialGradient g(c - QPointF(1.5, 1.5), 5);
    g.setColorAt(0, QColor(0x9A, 0xA1, 0xAB));
    g.setColorAt(1, QColor(0x3A, 0x3F, 0x47));
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(g);
    p.drawEllipse(c, 4, 4);
    p.setPen(QPen(QColor(0x22, 0x25, 0x2A), 1.2));
    p.drawLine(c + QPointF(-2.5, 1.5), c + QPointF(2.5, -1.5));
}

// Five level bars: the mark of the program, in the logo and the icon.
void Bars(QPainter& p, const QRectF& r) {
    static constexpr double kLevels[] = {0.45, 0.8, 1.0, 0.65, 0.35};
    const qreal gap = r.width() / 15;
    const qreal w = (r.width() - 4 * gap) / 5;
    for (int i = 0; i < 5; ++i) {
        const qreal h = r.height() * kLevels[i];
        const QRectF bar(r.left() + i * (w + gap), r.bottom() - h, w, h);
        QLinearGradient g(bar.bottomLeft(), bar.topLeft());
        g.setColorAt(0, kCyan.darker(160));
        g.setColorAt(1, kCyan);
        p.fillRect(bar, g);
        p.fillRect(QRectF(bar.left(), bar.top(), w, std::max<qreal>(1, w / 3)), kAmber);
    }
}

void Padlock(QPainter& p, const QRectF& r) {
    p.save();
    p.setPen(QPen(kAmber, r.width() / 7));
    p.setBrush(Qt::NoBrush);
    const QRectF shackle(r.left() + r.width() * 0.22, r.top(), r.width() * 0.56, r.height() * 0.7);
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

void DrawMain(QPainter& p, const ArtEntry& e, bool locked) {
    const QRectF all(0, 0, e.width, e.height);
    BrushedPanel(p, all, kBodyTop, kBodyBottom);

    // The window shows all but its outer 2 pixels; frame what is seen.
    const QRectF seen = all.adjusted(2, 2, -2, -2);
    p.setPen(QPen(kEdgeLight, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(seen.adjusted(0.5, 0.5, -0.5, -0.5));

    // Header.
    const QRectF header(seen.left() + 1, seen.top() + 1, seen.width() - 2, 56);
    BrushedPanel(p, header, QColor(0x33, 0x38, 0x40), QColor(0x22, 0x26, 0x2C));
    p.setPen(QPen(kEdgeDark, 1));
    p.drawLine(header.bottomLeft(), header.bottomRight());
    p.setPen(QPen(kCyan.darker(200), 1));
    p.drawLine(header.bottomLeft() + QPointF(0, 1), header.bottomRight() + QPointF(0, 1));

    Bars(p, QRectF(22, 17, 26, 26));
    QFont logo = ArialFont(26, 700);
    logo.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(logo);
    p.setPen(kText);
    p.drawText(QRectF(58, 8, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CORVANE"));
    const QStringList lines = Lines(e);
    p.setFont(ArialFont(13));
    p.setPen(kTextDim);
    p.drawText(QRectF(59, 36, 400, 16), Qt::AlignLeft | Qt::AlignVCenter, lines.value(0));

    if (locked) {
        const QRectF badge(header.right() - 220, header.top() + 14, 196, 28);
        QPainterPath path;
        path.addRoundedRect(badge, 6, 6);
        p.fillPath(path, QColor(0xF2, 0xA3, 0x3A, 36));
        p.setPen(QPen(kAmber, 1));
        p.drawPath(path);
        Padlock(p, QRectF(badge.left() + 10, badge.top() + 5, 14, 18));
        p.setFont(ArialFont(15, 700));
        p.setPen(kAmber);
        p.drawText(badge.adjusted(32, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, lines.value(1));
    }

    // Page area and strip bay.
    Recess(p, QRectF(8, 66, e.width - 16, 440), 6);
    Recess(p, QRectF(4, 511, e.width - 8, e.height - 515), 4);
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5.5, 515.5, 95, 205), 3, 3);  // master strip
    for (int i = 0; i < 12; ++i) {
        p.drawRoundedRect(QRectF(110.5 + 97 * i, 515.5, 92, 211), 3, 3);
    }

    Screw(p, QPointF(10, header.center().y()));
    Screw(p, QPointF(e.width - 10, header.center().y()));
}

}  // namespace

void MainBackground(QPainter& p, const ArtEntry& e) {
    DrawMain(p, e, false);
}

void MainBackgroundLocked(QPainter& p, const ArtEntry& e) {
    DrawMain(p, e, true);
}

void AppIcon(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    QPainterPath path;
    path.addRoundedRect(r.adjusted(1, 1, -1, -1), e.width / 5.0, e.width / 5.0);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x3A, 0x40, 0x49));
    g.setColorAt(1, kBodyBottom);
    p.fillPath(path, g);
    p.setPen(QPen(kEdgeDark, 1));
    p.drawPath(path);
    Bars(p, r.adjusted(e.width * 0.2, e.height * 0.2, -e.width * 0.2, -e.height * 0.2));
}

}  // namespace art
