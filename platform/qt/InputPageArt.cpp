#include "platform/qt/InputPageArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/qt/ProgramStyle.h"

namespace art {

void InputPageBackground(QPainter& p, const ArtEntry& e) {
    const QRectF all(0, 0, e.width, e.height);
    BrushedPanel(p, all, QColor(0x26, 0x2A, 0x31), QColor(0x17, 0x19, 0x1D));
    const QStringList words = Lines(e);
    const auto word = [&](int i) { return words.value(i); };

    // The graph's bay and the band rows' bay, the label row lit so the
    // black band numbers read.
    Recess(p, QRectF(3, 11, 1024, 240), 5);
    Recess(p, QRectF(2, 274, 1026, 192), 5);
    QLinearGradient lit(QPointF(0, 279), QPointF(0, 295));
    lit.setColorAt(0, QColor(0xE2, 0xE6, 0xEC));
    lit.setColorAt(1, QColor(0xB8, 0xBE, 0xC8));
    p.fillRect(QRectF(30, 279, 994, 16), lit);
    // Row captions; in GEQ mode the gain row's caption key covers the first.
    for (const auto& [y, i] : {std::pair{302.0, 0}, {323.0, 1}, {344.0, 2}}) {
        Caption(p, QRectF(11, y - 1, 32, 14), word(i), 10, kTextDim);
    }

    // The right column: the mode keys, source and way, the EQ keys and the
    // mode's picture.
    Recess(p, QRectF(1130, 8, 144, 266), 5);
    Caption(p, QRectF(1130, 10, 144, 20), word(3), 11, kAmber, Qt::AlignCenter);
    Recess(p, QRectF(1136, 296, 140, 168), 5);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    Caption(p, QRectF(1142, 302, 100, 64), word(4), 10, kTextDim, right);
    Caption(p, QRectF(1142, 384, 100, 77), word(5), 10, kTextDim, right);
    Recess(p, QRectF(1108, 468, 60, 101), 4);
    Recess(p, QRectF(1104, 603, 141, 36), 4);

    // The layout keys' bay, left of the mode strip.
    Recess(p, QRectF(42, 470, 166, 160), 5);
    Caption(p, QRectF(42, 490, 166, 18), word(6), 11, kAmber, Qt::AlignCenter);
}

void InputFaderTrack(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    p.fillRect(r, QColor(0x18, 0x1B, 0x20));
    // The thumb (18 wide, 1 pixel from the right) centres 10 pixels from the
    // right edge; its centre runs from y 10 to y height - 10.
    const qreal cx = e.width - 10;
    Recess(p, QRectF(cx - 2, 4, 4, e.height - 8), 2);
    p.setPen(QPen(kTextDim.darker(140), 1));
    for (int i = 0; i <= 8; ++i) {
        const qreal y = 10 + (e.height - 20) * i / 8.0;
        const qreal len = i == 4 ? 5 : 3;
        p.drawLine(QPointF(cx - 9 - len, y), QPointF(cx - 9, y));
    }
}

namespace {

// The key colour behind the input page's thumbs.
const QColor kThumbKey(0xFF, 0x00, 0xFF);

}  // namespace

template <Look L>
void KeyedFaderCap(QPainter& p, const ArtEntry& e) {
    p.fillRect(QRectF(0, 0, e.width, e.height), kThumbKey);
    // The cap's round corners and a one-pixel rim stay key colour.
    p.save();
    p.setClipRect(QRectF(1, 1, e.width - 2, e.height - 2));
    FaderCap<L>(p, e);
    p.restore();
}

void DimWordsKey(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    KeyBody(p, r, QColor(0x26, 0x29, 0x2E), QColor(0x1C, 0x1E, 0x22), QColor(0x3A, 0x3E, 0x45));
    const QStringList lines = Lines(e);
    p.setFont(FittingFont(lines, r.adjusted(3, 1, -3, -1).size()));
    p.setPen(kTextDim.darker(150));
    p.drawText(r, Qt::AlignCenter, lines.join(u'\n'));
}

void LockedKey(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    KeyFace(p, r, true, false);
    const QStringList lines = Lines(e);
    const qreal lock = e.height * 0.5;
    const QRectF words = r.adjusted(3, 1, -lock - 6, -1);
    p.setFont(FittingFont(lines, words.size()));
    p.setPen(kAmber);
    p.drawText(words, Qt::AlignCenter, lines.join(u'\n'));
    Padlock(p, QRectF(e.width - lock - 5, (e.height - lock) / 2, lock * 0.8, lock));
}

void InputPanel(QPainter& p, const ArtEntry& e) {
    const QRectF r = QRectF(0, 0, e.width, e.height).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath panel;
    panel.addRoundedRect(r, 10, 10);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x30, 0x35, 0x3D));
    g.setColorAt(1, QColor(0x14, 0x16, 0x1A));
    p.fillPath(panel, g);
    p.setPen(QPen(kEdgeLight, 1));
    p.drawPath(panel);
    Screw(p, QPointF(14, 14));
    Screw(p, QPointF(e.width - 14, 14));
    Screw(p, QPointF(14, e.height - 14));
    Screw(p, QPointF(e.width - 14, e.height - 14));

    // The high-level block: a row of pins under its key.
    const QRectF block(88, 84, 86, 34);
    Recess(p, block, 4);
    for (int i = 0; i < 8; ++i) {
        const QPointF c(block.left() + 9 + i * 9.7, block.center().y());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xC8, 0xA4, 0x4A));
        p.drawEllipse(c, 2.6, 2.6);
    }
    // Jacks: a ring of the channel's colour around a pin.
    const auto jack = [&p](QPointF c, const QColor& ring) {
        QRadialGradient body(c - QPointF(3, 3), 16);
        body.setColorAt(0, QColor(0xC8, 0xCC, 0xD2));
        body.setColorAt(1, QColor(0x5A, 0x5F, 0x66));
        p.setPen(QPen(kEdgeDark, 1));
        p.setBrush(body);
        p.drawEllipse(c, 12, 12);
        p.setPen(QPen(ring, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 8, 8);
        p.setPen(Qt::NoPen);
        p.setBrush(kEdgeDark);
        p.drawEllipse(c, 3, 3);
    };
    // Six auxiliary jacks, left and right of each pair, under the AUX keys.
    const QColor left(0xE8, 0xE8, 0xE8);
    const QColor right(0xD8, 0x3A, 0x3A);
    for (qreal x : {298.0, 412.0, 526.0}) {
        jack(QPointF(x, 101), left);
        jack(QPointF(x + 26, 101), right);
    }
    jack(QPointF(659, 101), kAmber);  // the coaxial digital input
    // The phone's radio: a small aerial with its waves.
    const QPointF base(775, 114);
    p.setPen(QPen(kText, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(base, base - QPointF(0, 24));
    p.setPen(QPen(kCyan, 1.5));
    p.setBrush(Qt::NoBrush);
    for (qreal radius : {7.0, 13.0}) {
        p.drawArc(QRectF(base.x() - radius, base.y() - 24 - radius, 2 * radius, 2 * radius),
                  -40 * 16, 80 * 16);
        p.drawArc(QRectF(base.x() - radius, base.y() - 24 - radius, 2 * radius, 2 * radius),
                  140 * 16, 80 * 16);
    }
    p.setFont(ArialFont(10, 700));
    p.setPen(kTextDim);
    p.drawText(QRectF(20, 140, 300, 16), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromUtf8(e.text.data(), static_cast<qsizetype>(e.text.size())));
}

template void KeyedFaderCap<Look::Normal>(QPainter&, const ArtEntry&);
template void KeyedFaderCap<Look::Active>(QPainter&, const ArtEntry&);
template void KeyedFaderCap<Look::Grey>(QPainter&, const ArtEntry&);

}  // namespace art
