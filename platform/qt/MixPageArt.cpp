/*
 * Paints the mix page's images: the page back with its row guides, each output's mix column back,
 * the horizontal level tracks tinted by source group, the fader caps, the mix keys, the master
 * strip back and the mute key. Looks and groups are template arguments resolved at compile time,
 * and only the explicit instantiations at the end are built. Row positions are kept in step by
 * hand: kMixRowTops places the column bands and edit fields, and kRowLines in MixPageBack draws
 * its guides between those rows.
 */
#include "platform/qt/MixPageArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "platform/qt/ProgramStyle.h"

namespace art {

namespace {

// A horizontal mix-row track; its ticks and lit groove in the accent of its
// source group.
void DrawMixTrack(QPainter& p, const ArtEntry& e, bool lit, const QColor& accent) {
    const QRectF r(0, 0, e.width, e.height);
    p.fillRect(r, lit ? QColor(0x1A, 0x22, 0x2A) : QColor(0x18, 0x1A, 0x1E));
    // The thumb centre runs from x 12 to x 43.
    const QRectF slot(10, e.height / 2.0 - 2, 35, 4);
    // The slot reaches 2 pixels past the thumb's travel at each end, 4 pixels tall and centred on
    // the image height.
    Recess(p, slot, 2);
    // Only a lit track gets the groove line in its group's accent.
    if (lit) {
        p.setPen(QPen(Faded(accent, 90), 1));
        p.drawLine(QPointF(slot.left() + 2, slot.center().y()),
                   QPointF(slot.right() - 2, slot.center().y()));
    }
    p.setPen(QPen(lit ? Faded(accent, 120) : accent.darker(260), 1));
    // Five ticks at both the top and bottom edges, 31 / 4 = 7.75 apart: at x 12, 19.75, 27.5,
    // 35.25 and 43, the travel's ends and quarters.
    for (int i = 0; i <= 4; ++i) {
        const qreal x = 12 + 31 * i / 4.0;
        p.drawLine(QPointF(x, 1), QPointF(x, 3));
        p.drawLine(QPointF(x, e.height - 3), QPointF(x, e.height - 1));
    }
}

// Accents of the source groups: high-level, AUX, S/PDIF, Bluetooth.
const QColor kGroupAccent[4] = {kCyan, QColor(0x5C, 0xD6, 0x7A), kAmber, QColor(0x6A, 0x9C, 0xFF)};

// Row tops in a mix column, for its row bands.
constexpr int kMixRowTops[16] = {6,   32,  60,  86,  114, 140, 168, 194,
                                 224, 251, 279, 305, 335, 362, 393, 420};

}  // namespace

// Draws group 0's track; any look other than Lit draws unlit.
template <Look L>
void MixTrack(QPainter& p, const ArtEntry& e) {
    DrawMixTrack(p, e, L == Look::Lit, kGroupAccent[0]);
}

// Group indexes kGroupAccent; groups 1 to 3 are instantiated, while group 0 goes through MixTrack.
template <Look L, int Group>
void MixGroupTrack(QPainter& p, const ArtEntry& e) {
    DrawMixTrack(p, e, L == Look::Lit, kGroupAccent[Group]);
}

template <Look L>
void MixColumnBack(QPainter& p, const ArtEntry& e) {
    const bool lit = L == Look::Lit;
    const QRectF r(0, 0, e.width, e.height);
    BrushedPanel(p, r, lit ? QColor(0x2C, 0x36, 0x42) : QColor(0x25, 0x28, 0x2E),
                 lit ? QColor(0x18, 0x20, 0x2A) : QColor(0x17, 0x19, 0x1D));
    // A faint band behind every other row, the lit column's tinted.
    for (int k = 0; k < 16; k += 2) {
        // Bands on rows 0, 2, up to 14, each starting 5 pixels above the row's top and 24 pixels
        // tall: row 0's band spans y 1 to 25.
        p.fillRect(QRectF(1, kMixRowTops[k] - 5, e.width - 2, 24),
                   lit ? Faded(kCyan, 14) : QColor(255, 255, 255, 7));
    }
    // The level edit's field between key and track, as wide as the edit:
    // "100" in the rows' font and the caret.
    for (int k = 0; k < 16; ++k) {
        // One field per row, from x 22 to 46 and a pixel above the row's top; it is darker on the
        // lit column.
        p.fillRect(QRectF(22, kMixRowTops[k] - 1, 24, 16), QColor(0, 0, 0, lit ? 90 : 70));
    }
    p.setPen(QPen(lit ? Faded(kCyan, 200) : kEdgeDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // The lit column gets a second, fainter cyan border one pixel inside the first.
    if (lit) {
        p.setPen(QPen(Faded(kCyan, 60), 1));
        p.drawRect(r.adjusted(1.5, 1.5, -1.5, -1.5));
    }
}

void MixPageBack(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    BrushedPanel(p, r, QColor(0x22, 0x25, 0x2B), QColor(0x14, 0x16, 0x19));
    // The label column left of the first output's column.
    Recess(p, QRectF(4, 4, 98, e.height - 8), 4);
    // A guide line under each row and its label, across the whole matrix:
    // midway to the next row, the rows where the mix columns place them.
    constexpr qreal kRowLines[16] = {30.5,  58.5,  85.5,  112.5, 140.5, 166.5, 192.5, 221.5,
                                     250.5, 279.5, 306.5, 333.5, 361.5, 390.5, 419.5, 442.5};
    // Even rows' lines are slightly brighter than odd ones; the half-pixel y values keep the
    // 1-pixel lines sharp.
    for (int k = 0; k < 16; ++k) {
        const qreal y = kRowLines[k];
        p.setPen(QPen(QColor(255, 255, 255, k % 2 ? 10 : 16), 1));
        p.drawLine(QPointF(8, y), QPointF(e.width - 6, y));
    }
    p.setPen(QPen(kEdgeLight, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

template <Look L>
void MixCap(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    // Active and Lit get their own colour sets; every other look falls through to the last branch.
    if constexpr (L == Look::Active) {
        Cap(p, r, false, kCyan, QColor(0xD0, 0xD6, 0xDE), QColor(0x70, 0x78, 0x82),
            kCyan.darker(120));
    } else if constexpr (L == Look::Lit) {
        Cap(p, r, false, QColor(0xF4, 0xF6, 0xF8), QColor(0xC4, 0xCA, 0xD2),
            QColor(0x6A, 0x70, 0x78), kEdgeDark);
    } else {
        Cap(p, r, false, QColor(0xB0, 0xB4, 0xBA), QColor(0x8A, 0x8F, 0x96),
            QColor(0x4A, 0x4E, 0x54), kEdgeDark);
    }
}

template <Look L>
void MixKey(QPainter& p, const ArtEntry& e) {
    // Lit sets the rim, hover the face's top colour and On the lamp, each on its own, so LitHover
    // is a lit rim on the hover face.
    const bool lit = L == Look::Lit || L == Look::LitHover || L == Look::LitOn;
    const bool hover = L == Look::Hover || L == Look::LitHover;
    const bool on = L == Look::On || L == Look::LitOn;
    const QRectF r(0, 0, e.width, e.height);
    const QColor top = hover ? QColor(0x48, 0x4F, 0x59) : QColor(0x36, 0x3B, 0x43);
    KeyBody(p, r, top, QColor(0x1A, 0x1D, 0x22), lit ? Faded(kCyan, 170) : kEdgeDark);
    Lamp(p, r.center(), 3, kCyan, on);
}

// Locked turns the title amber, adds a padlock at the top right and washes the inside faintly
// amber.
template <bool Locked>
void MasterStripBack(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    BrushedPanel(p, r, QColor(0x2C, 0x30, 0x37), QColor(0x16, 0x18, 0x1C));
    p.setPen(QPen(kEdgeLight, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    const QStringList lines = Lines(e);
    // Title over the level, its field, and the mute key's words.
    p.setFont(ArialFont(13, 700));
    p.setPen(Locked ? kAmber : kCyan);
    p.drawText(QRectF(4, 6, e.width - 8, 18), Qt::AlignCenter, lines.value(0));
    // The recess for the level field, under the title.
    Recess(p, QRectF(21.5, 28.5, 34, 17), 3);
    p.setFont(ArialFont(11, 700));
    p.setPen(kTextDim);
    // The mute key's words, from x 48 at y 180.
    p.drawText(QRectF(48, 180, e.width - 50, 15), Qt::AlignLeft | Qt::AlignVCenter, lines.value(1));
    if (Locked) {
        Padlock(p, QRectF(e.width - 15, 8, 10, 13));
        p.fillRect(r.adjusted(1, 1, -1, -1), QColor(0xF2, 0xA3, 0x3A, 18));
    }
}

// The master mute key: a speaker, crossed out and lit amber while muted.
template <Look L>
void MuteKey(QPainter& p, const ArtEntry& e) {
    // Muted for On and OnHover. The ink is amber while muted, brighter on hover and dim otherwise.
    const bool on = L == Look::On || L == Look::OnHover;
    const bool hover = L == Look::Hover || L == Look::OnHover;
    const QRectF r(0, 0, e.width, e.height);
    KeyFace(p, r, on, hover);
    const QColor ink = on ? kAmber : (hover ? kText : kTextDim);
    const qreal cy = e.height / 2.0;
    QPolygonF speaker;
    // The speaker spans x 7 to 13 and is 10 pixels high at the cone's mouth, centred on the image
    // height.
    speaker << QPointF(7, cy - 2) << QPointF(9.5, cy - 2) << QPointF(13, cy - 5)
            << QPointF(13, cy + 5) << QPointF(9.5, cy + 2) << QPointF(7, cy + 2);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(speaker);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(Qt::NoBrush);
    // Muted draws a cross right of the cone; otherwise two sound arcs from -50 to 50 degrees.
    if (on) {
        p.drawLine(QPointF(15, cy - 3), QPointF(20, cy + 3));
        p.drawLine(QPointF(15, cy + 3), QPointF(20, cy - 3));
    } else {
        p.drawArc(QRectF(11, cy - 4, 6, 8), -50 * 16, 100 * 16);
        p.drawArc(QRectF(11, cy - 6.5, 9, 13), -50 * 16, 100 * 16);
    }
}

// Only these look and group combinations are compiled here.
template void MixTrack<Look::Normal>(QPainter&, const ArtEntry&);
template void MixTrack<Look::Lit>(QPainter&, const ArtEntry&);
template void MixGroupTrack<Look::Normal, 1>(QPainter&, const ArtEntry&);
template void MixGroupTrack<Look::Normal, 2>(QPainter&, const ArtEntry&);
template void MixGroupTrack<Look::Normal, 3>(QPainter&, const ArtEntry&);
template void MixGroupTrack<Look::Lit, 1>(QPainter&, const ArtEntry&);
template void MixGroupTrack<Look::Lit, 2>(QPainter&, const ArtEntry&);
template void MixGroupTrack<Look::Lit, 3>(QPainter&, const ArtEntry&);
template void MixColumnBack<Look::Normal>(QPainter&, const ArtEntry&);
template void MixColumnBack<Look::Lit>(QPainter&, const ArtEntry&);
template void MasterStripBack<false>(QPainter&, const ArtEntry&);
template void MasterStripBack<true>(QPainter&, const ArtEntry&);
template void MuteKey<Look::Normal>(QPainter&, const ArtEntry&);
template void MuteKey<Look::Hover>(QPainter&, const ArtEntry&);
template void MuteKey<Look::On>(QPainter&, const ArtEntry&);
template void MuteKey<Look::OnHover>(QPainter&, const ArtEntry&);
template void MixCap<Look::Normal>(QPainter&, const ArtEntry&);
template void MixCap<Look::Lit>(QPainter&, const ArtEntry&);
template void MixCap<Look::Active>(QPainter&, const ArtEntry&);
template void MixKey<Look::Normal>(QPainter&, const ArtEntry&);
template void MixKey<Look::Hover>(QPainter&, const ArtEntry&);
template void MixKey<Look::On>(QPainter&, const ArtEntry&);
template void MixKey<Look::Lit>(QPainter&, const ArtEntry&);
template void MixKey<Look::LitHover>(QPainter&, const ArtEntry&);
template void MixKey<Look::LitOn>(QPainter&, const ArtEntry&);

}  // namespace art
