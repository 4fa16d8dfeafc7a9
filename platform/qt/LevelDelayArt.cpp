/*
 * Paints the level and delay page's images into an ArtEntry's width by height: the page
 * background, the fader scale tracks, the speaker position plates, a locked source key and the
 * family link keys. Each public painter works from the entry's size and, where it shows words,
 * from the entry's lines. The file-local helpers draw the sunken bays, the car outline, the small
 * padlock and the plate body that the public painters share. The templates are defined here and
 * built only through the explicit instantiations at the end, so a new slot geometry or look needs
 * a line there.
 */
#include "platform/qt/LevelDelayArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>

#include "platform/qt/ProgramStyle.h"

namespace {

using art::kAmber;
using art::kCyan;
using art::kEdgeDark;
using art::kEdgeLight;
using art::kText;
using art::kTextDim;

// Where the page's controls stand (pixels): the master fader at 351, the
// input faders from 531 (their slots 47 in), the output columns from 483,
// each 60 wide; the car's speaker keys between x 104 and 342.
constexpr qreal kMasterLeft = 318;
// Left edges of the four input fader columns, each kColumnWidth wide. Each input caption sits 10
// pixels wider on each side, so it stays centred on its column.
constexpr qreal kInputFaderX[] = {531, 650, 768, 887};
// Left edges of the eight output columns. Output caption k spans kOutputColumnX[k] - 6 to + 66,
// for example 477 to 549 for the first.
constexpr qreal kOutputColumnX[] = {483, 576, 671, 765, 858, 953, 1046, 1140};
constexpr qreal kColumnWidth = 60;

// A sunken bay behind a group of controls.
void Bay(QPainter& p, const QRectF& r) {
    QPainterPath path;
    path.addRoundedRect(r, 6, 6);
    // The fill is darkest at the top, so the bay reads as sunken. The faint line one pixel under
    // its bottom edge, 6 pixels in from each end, is its lit lower lip.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x15, 0x17, 0x1B));
    g.setColorAt(1, QColor(0x1C, 0x1F, 0x24));
    p.fillPath(path, g);
    p.setPen(QPen(kEdgeDark, 1));
    p.drawPath(path);
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    p.drawLine(r.bottomLeft() + QPointF(6, 1), r.bottomRight() + QPointF(-6, 1));
}

// The car seen from above, front at the top, between the speaker keys.
void Car(QPainter& p) {
    // Spans x 101 to 344 and y 254 to 604; the 56-pixel corner radius rounds the nose and the
    // tail.
    const QRectF body(101, 254, 243, 350);
    QPainterPath car;
    car.addRoundedRect(body, 56, 56);
    p.setPen(QPen(kEdgeLight, 2));
    p.setBrush(QColor(0x1E, 0x22, 0x28));
    p.drawPath(car);
    p.setPen(QPen(QColor(255, 255, 255, 28), 1));
    p.setBrush(Qt::NoBrush);
    // Bonnet, windscreen, rear window.
    p.drawArc(QRectF(121, 268, 203, 60), 20 * 16, 140 * 16);
    p.drawLine(QPointF(131, 386), QPointF(314, 386));
    p.drawLine(QPointF(131, 540), QPointF(314, 540));
    p.setPen(QPen(kEdgeDark, 1));
    // x 222.5 is the body's centre (101 + 243 / 2), set on a half pixel so the 1-pixel line stays
    // sharp. It runs between the windscreen line at 386 and the rear window line at 540.
    p.drawLine(QPointF(222.5, 392), QPointF(222.5, 534));
}

// A small padlock of the colour in r.
void SmallPadlock(QPainter& p, const QRectF& r, const QColor& colour) {
    // save and restore leave the caller's pen and brush as they were.
    p.save();
    // The stroke scales with the lock and is never under 1 pixel: an 8-pixel lock gets 8 / 6 =
    // 1.33.
    p.setPen(QPen(colour, std::max<qreal>(1, r.width() / 6)));
    p.setBrush(Qt::NoBrush);
    const QRectF shackle(r.left() + r.width() * 0.2, r.top(), r.width() * 0.6, r.height() * 0.7);
    // The upper half of an ellipse 60% as wide as r and 70% as tall, so its ends sit 35% down. The
    // body starts below that, at 42%.
    p.drawArc(shackle, 0, 180 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.42, r.width(), r.height() * 0.58),
                      1.5, 1.5);
    p.restore();
}

void Plate(QPainter& p, const QRectF& r, const QColor& rim) {
    QPainterPath path;
    // Inset by half a pixel so the 1-pixel rim falls on whole pixels inside the image.
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x24, 0x29, 0x30));
    g.setColorAt(1, QColor(0x14, 0x16, 0x1A));
    p.fillPath(path, g);
    p.setPen(QPen(rim, 1));
    p.drawPath(path);
}

}  // namespace

void art::LevelDelayBackground(QPainter& p, const ArtEntry& e) {
    const QRectF all(0, 0, e.width, e.height);
    QLinearGradient body(all.topLeft(), all.bottomLeft());
    body.setColorAt(0, QColor(0x26, 0x2A, 0x31));
    body.setColorAt(1, QColor(0x17, 0x19, 0x1D));
    p.fillRect(all, body);
    p.setPen(QPen(kEdgeLight, 1));
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    // value(i) gives an empty string past the end, so an entry with fewer than nine lines draws
    // empty captions rather than failing.
    const QStringList words = Lines(e);
    const auto word = [&](int i) { return words.value(i); };
    constexpr Qt::Alignment kCentre = Qt::AlignCenter;
    constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;

    // Title.
    Caption(p, QRectF(16, 10, 290, 28), word(0), 20, kText, kLeft);
    p.setPen(QPen(kCyan.darker(200), 1));
    // The half-pixel y keeps the 1-pixel underline on a single pixel row.
    p.drawLine(QPointF(16, 42.5), QPointF(300, 42.5));

    // Master and inputs.
    Bay(p, QRectF(kMasterLeft, 3, 120, 205));
    Caption(p, QRectF(kMasterLeft, 4, 120, 16), word(1), 11, kAmber, kCentre);
    Bay(p, QRectF(496, 3, 746, 205));
    for (int k = 0; k < 4; ++k) {
        // Caption k is word(2) followed by k + 1, from 1 to 4, in an 80-pixel box: 521 to 601 for
        // the first input.
        Caption(p, QRectF(kInputFaderX[k] - 10, 4, kColumnWidth + 20, 16),
                word(2) + QString::number(k + 1), 11, kAmber, kCentre);
    }

    // Outputs 1 to 8.
    Bay(p, QRectF(442, 214, 800, 432));
    Caption(p, QRectF(450, 216, 200, 16), word(3), 11, kAmber, kLeft);
    for (int k = 0; k < 8; ++k) {
        Caption(p, QRectF(kOutputColumnX[k] - 6, 240, kColumnWidth + 12, 16),
                word(4) + QString::number(k + 1), 11, kText, kCentre);
    }

    // Delays on the car, the unit keys at its lower right.
    Bay(p, QRectF(6, 214, 432, 432));
    Caption(p, QRectF(14, 216, 200, 16), word(5), 11, kAmber, kLeft);
    Car(p);
    // The front caption sits above the car's top at 254, the rear one below its bottom at 604, and
    // the unit words at the bay's lower right.
    Caption(p, QRectF(160, 236, 125, 16), word(6), 10, kTextDim, kCentre);
    Caption(p, QRectF(160, 628, 125, 16), word(7), 10, kTextDim, kCentre);
    Caption(p, QRectF(347, 546, 75, 16), word(8), 10, kTextDim, kCentre);
}

// The template arguments fix the slot's centre x and the thumb's travel, from Top (0 dB) down to
// Bottom (OFF).
template <int SlotX, int Top, int Bottom>
void art::LevelTrack(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    p.fillRect(r, QColor(0x1B, 0x1E, 0x23));
    QPainterPath slot;
    // The slot runs 4 pixels past each end of the travel, so a thumb at either limit still sits
    // inside it.
    slot.addRoundedRect(QRectF(SlotX - 2.5, Top - 4, 5, Bottom - Top + 8), 2.5, 2.5);
    p.fillPath(slot, art::kRecess);
    p.setPen(QPen(kEdgeDark, 1));
    p.drawPath(slot);
    // 0 dB at the top, one tick per 10 dB, OFF at the bottom.
    const auto rowOf = [](int db) { return Top + (Bottom - Top) * -db / 60.0; };
    // Draws seven ticks, 0 to -60 in steps of 10. rowOf is linear, so for <47, 15, 118> the -30 dB
    // tick falls at 15 + 103 * 30 / 60 = 66.5.
    for (int db = 0; db >= -60; db -= 10) {
        const qreal y = rowOf(db);
        p.setPen(QPen(db == 0 ? kAmber : kTextDim.darker(120), 1));
        p.drawLine(QPointF(SlotX - 11, y), QPointF(SlotX - 6, y));
        p.setFont(ArialFont(db == -60 ? 8 : 9));
        p.setPen(db == 0 ? kAmber : kTextDim);
        const QString label = db == -60 ? QStringLiteral("OFF") : QString::number(db);
        // Labels are right-aligned to end 12 pixels left of the slot centre, in a 12-pixel row
        // centred on the tick. The -60 label reads OFF in a smaller font.
        p.drawText(QRectF(0, y - 6, SlotX - 12, 12), Qt::AlignRight | Qt::AlignVCenter, label);
    }
}

void art::PositionPlate(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    Plate(p, r, Faded(kCyan, 150));
    const QStringList lines = Lines(e);
    // The font is chosen so every line fits in the plate less a 3 by 1 pixel margin.
    p.setFont(art::FittingFont(lines, r.adjusted(3, 1, -3, -1).size()));
    p.setPen(kText);
    p.drawText(r, Qt::AlignCenter, lines.join(u'\n'));
}

void art::NoPositionPlate(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    Plate(p, r, kEdgeDark);
    // A speaker, crossed out.
    const QPointF c = r.center();
    // Everything scales with the height. For height 24, s is 8: the cone spans x c-8 to c+4 and y
    // c-8 to c+8, and the strike runs from (c-10.4, c+8.8) to (c+10.4, c-8.8).
    const qreal s = e.height / 3.0;
    QPolygonF cone;
    cone << QPointF(c.x() - s, c.y() - s / 2) << QPointF(c.x() - s / 3, c.y() - s / 2)
         << QPointF(c.x() + s / 2, c.y() - s) << QPointF(c.x() + s / 2, c.y() + s)
         << QPointF(c.x() - s / 3, c.y() + s / 2) << QPointF(c.x() - s, c.y() + s / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(kTextDim.darker(140));
    p.drawPolygon(cone);
    p.setPen(QPen(Faded(QColor(0xE8, 0x3A, 0x3A), 200), 1.5));
    p.drawLine(QPointF(c.x() - s * 1.3, c.y() + s * 1.1),
               QPointF(c.x() + s * 1.3, c.y() - s * 1.1));
}

void art::LockedSourceKey(QPainter& p, const ArtEntry& e) {
    TextKey<Look::On>(p, e);
    // The lock is at most 8 pixels, or 6 less than the key height on shorter keys, so a 12-pixel
    // key gets 6. It sits 3 pixels from the right edge, centred vertically.
    const qreal size = std::min<qreal>(8, e.height - 6);
    SmallPadlock(p, QRectF(e.width - size - 3, (e.height - size) / 2, size, size), kCyan);
}

template <art::Look L>
void art::FamilyLink(QPainter& p, const ArtEntry& e) {
    // The Lit looks mean linked. Hover and pressed only change the colour, and hover wins when
    // both could apply.
    const bool linked = L == Look::Lit || L == Look::LitHover || L == Look::LitOn;
    const bool hover = L == Look::Hover || L == Look::LitHover;
    const bool pressed = L == Look::On || L == Look::LitOn;
    QColor colour = linked ? kAmber : kTextDim;
    if (hover) {
        colour = linked ? kAmber.lighter(125) : kCyan;
    } else if (pressed) {
        colour = kCyan.lighter(120);
    }
    // A square image counts as upright.
    const bool upright = e.height >= e.width;
    const QRectF r = QRectF(0, 0, e.width, e.height).adjusted(1, 1, -1, -1);
    // The bracket along the keys.
    p.setPen(QPen(Faded(colour, 200), 1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const QPointF c = r.center();
    // thick is the inset image's short side, the one across the bracket.
    const qreal thick = upright ? r.width() : r.height();
    if (upright) {
        p.drawLine(QPointF(c.x(), r.top() + 1), QPointF(c.x(), r.bottom() - 1));
        p.drawLine(QPointF(r.left() + 2, r.top() + 1), QPointF(r.right() - 2, r.top() + 1));
        p.drawLine(QPointF(r.left() + 2, r.bottom() - 1), QPointF(r.right() - 2, r.bottom() - 1));
    } else {
        p.drawLine(QPointF(r.left() + 1, c.y()), QPointF(r.right() - 1, c.y()));
        p.drawLine(QPointF(r.left() + 1, r.top() + 2), QPointF(r.left() + 1, r.bottom() - 2));
        p.drawLine(QPointF(r.right() - 1, r.top() + 2), QPointF(r.right() - 1, r.bottom() - 2));
    }
    // The chain link in the middle: closed when linked, apart when not.
    const qreal across = thick - 2;
    // Each link is a pill 2 pixels narrower than the bracket and 1.5 times as long as it is wide.
    const qreal along = across * 1.5;
    // Linked pills overlap by a third of their length; apart ones leave a fifth between them. With
    // across 10, along is 15 and the centres sit at ±5 (an overlap of 5) or at ±9 (a gap of 3).
    const qreal gap = linked ? -along / 3 : along / 5;
    p.setPen(QPen(colour, 1.8));
    // The nearly opaque dark fill hides the bracket's spine inside each link.
    p.setBrush(QColor(0x14, 0x16, 0x1A, 230));
    for (int side : {-1, 1}) {
        const qreal offset = side * (along + gap) / 2;
        const QRectF link =
            upright ? QRectF(c.x() - across / 2, c.y() + offset - along / 2, across, along)
                    : QRectF(c.x() + offset - along / 2, c.y() - across / 2, along, across);
        p.drawRoundedRect(link, across / 2, across / 2);
    }
}

// The two slot geometries in use; a new geometry needs its own line here.
template void art::LevelTrack<47, 15, 118>(QPainter&, const ArtEntry&);
template void art::LevelTrack<44, 19, 182>(QPainter&, const ArtEntry&);
// One instantiation for each of the six looks a link key is drawn in.
template void art::FamilyLink<art::Look::Normal>(QPainter&, const ArtEntry&);
template void art::FamilyLink<art::Look::Hover>(QPainter&, const ArtEntry&);
template void art::FamilyLink<art::Look::On>(QPainter&, const ArtEntry&);
template void art::FamilyLink<art::Look::Lit>(QPainter&, const ArtEntry&);
template void art::FamilyLink<art::Look::LitHover>(QPainter&, const ArtEntry&);
template void art::FamilyLink<art::Look::LitOn>(QPainter&, const ArtEntry&);
