/*
 * Paints the program's images from an ArtEntry: its width and height set the canvas, and its text
 * supplies the words, split into lines and read by position. Each recipe fills the whole canvas
 * with the shared helpers and places its features at fixed pixel offsets that match the widgets
 * laid over the image, so a moved control needs matching numbers here. Recipes with several looks
 * are templates on Look, chosen at compile time, and since they are defined only here, other files
 * can use just the looks instantiated at the end.
 */
#include "platform/qt/ArtRecipes.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>

#include <algorithm>

#include "platform/qt/ProgramStyle.h"

namespace art {

namespace {

// Five level bars: the mark of the program, in the logo and the icon.
void Bars(QPainter& p, const QRectF& r) {
    // Bars stand on r's bottom with heights as fractions of r's height. Four gaps of width / 15
    // plus five bars fill r exactly: for r 26 wide the gap is about 1.73 and each bar about 3.81.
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
        // Each bar gets an amber cap a third of its width tall, but never under one pixel, so
        // small icons still show it.
        p.fillRect(QRectF(bar.left(), bar.top(), w, std::max<qreal>(1, w / 3)), kAmber);
    }
}

// Shared by the plain and locked main backgrounds; the two differ only in the badge drawn when
// locked is true.
void DrawMain(QPainter& p, const ArtEntry& e, bool locked) {
    const QRectF all(0, 0, e.width, e.height);
    BrushedPanel(p, all, kBodyTop, kBodyBottom);

    // The window shows all but its outer 2 pixels; frame what is seen.
    const QRectF seen = all.adjusted(2, 2, -2, -2);
    p.setPen(QPen(kEdgeLight, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the 1-pixel frame on whole pixels just inside seen.
    p.drawRect(seen.adjusted(0.5, 0.5, -0.5, -0.5));

    // Header.
    const QRectF header(seen.left() + 1, seen.top() + 1, seen.width() - 2, 56);
    // The header starts 1 pixel inside the frame and is 56 pixels tall; the dark line and the dim
    // cyan line under it form a groove.
    BrushedPanel(p, header, QColor(0x33, 0x38, 0x40), QColor(0x22, 0x26, 0x2C));
    p.setPen(QPen(kEdgeDark, 1));
    p.drawLine(header.bottomLeft(), header.bottomRight());
    p.setPen(QPen(kCyan.darker(200), 1));
    p.drawLine(header.bottomLeft() + QPointF(0, 1), header.bottomRight() + QPointF(0, 1));

    // The logo mark is a fixed 26-pixel square left of the name.
    Bars(p, QRectF(22, 17, 26, 26));
    QFont logo = ArialFont(26, 700);
    logo.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(logo);
    p.setPen(kText);
    p.drawText(QRectF(58, 8, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("CORVANE"));
    const QStringList lines = Lines(e);
    p.setFont(ArialFont(11));
    p.setPen(kTextDim);
    p.drawText(QRectF(59, 37, 230, 14), Qt::AlignLeft | Qt::AlignVCenter, lines.value(0));
    // The labels of the two source lists, left of them.
    p.setFont(ArialFont(11, 700));
    p.drawText(QRectF(766, 12, 56, 19), Qt::AlignRight | Qt::AlignVCenter, lines.value(2));
    p.drawText(QRectF(766, 35, 56, 19), Qt::AlignRight | Qt::AlignVCenter, lines.value(3));

    // The page area (its tab control sits at (1, 62), 1280 x 449, and draws
    // its own frame) and the strip bay below it.
    Recess(p, QRectF(5, 66, e.width - 10, 441), 4);
    // The strip bay takes the rest of the height below y 513, less a 4-pixel margin at the bottom.
    Recess(p, QRectF(4, 513, e.width - 8, e.height - 517), 4);
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5.5, 515.5, 95, 205), 3, 3);  // master strip
    // Twelve strip outlines 92 wide on a 97-pixel pitch from x 110.5, so the last spans 1177.5 to
    // 1269.5; the master strip outline sits left of them.
    for (int i = 0; i < 12; ++i) {
        p.drawRoundedRect(QRectF(110.5 + 97 * i, 515.5, 92, 211), 3, 3);
    }

    if (locked) {
        // Over the page area, which a locked view hides.
        const QRectF badge(e.width / 2.0 - 130, 250, 260, 44);
        // The 260-pixel badge is centred horizontally on the canvas; its text starts 46 pixels in,
        // right of the padlock.
        QPainterPath path;
        path.addRoundedRect(badge, 8, 8);
        p.fillPath(path, QColor(0xF2, 0xA3, 0x3A, 36));
        p.setPen(QPen(kAmber, 1));
        p.drawPath(path);
        Padlock(p, QRectF(badge.left() + 16, badge.top() + 10, 18, 24));
        p.setFont(ArialFont(18, 700));
        p.setPen(kAmber);
        p.drawText(badge.adjusted(46, 0, -10, 0), Qt::AlignLeft | Qt::AlignVCenter, lines.value(1));
    }

    // Screws sit 10 pixels in from each side at the header's vertical centre, drawn last so
    // nothing covers them.
    Screw(p, QPointF(10, header.center().y()));
    Screw(p, QPointF(e.width - 10, header.center().y()));
}

// Unlike Lines, keeps the whole text as one string, newlines included.
QString Words(const ArtEntry& e) {
    return QString::fromUtf8(e.text.data(), static_cast<qsizetype>(e.text.size()));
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
    // The corner radius is a fifth of the width, so the rounding scales with the icon's size.
    path.addRoundedRect(r.adjusted(1, 1, -1, -1), e.width / 5.0, e.width / 5.0);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x3A, 0x40, 0x49));
    g.setColorAt(1, kBodyBottom);
    p.fillPath(path, g);
    p.setPen(QPen(kEdgeDark, 1));
    p.drawPath(path);
    // The bars fill the middle 60 percent, inset by a fifth of the size on each side.
    Bars(p, r.adjusted(e.width * 0.2, e.height * 0.2, -e.width * 0.2, -e.height * 0.2));
}

void AboutPicture(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    BrushedPanel(p, r, QColor(0x33, 0x38, 0x40), kBodyBottom);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // The mark is a square half the image height, vertically centred then raised 4 pixels; the
    // name and words start 10 pixels right of it.
    const qreal mark = e.height * 0.5;
    Bars(p, QRectF(14, (e.height - mark) / 2 - 4, mark, mark));
    QFont logo = ArialFont(24, 700);
    logo.setLetterSpacing(QFont::AbsoluteSpacing, 3);
    p.setFont(logo);
    p.setPen(kText);
    const qreal left = 24 + mark;
    p.drawText(QRectF(left, 6, e.width - left - 8, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("CORVANE"));
    p.setFont(ArialFont(11));
    p.setPen(kTextDim);
    p.drawText(QRectF(left + 1, 36, e.width - left - 8, 16), Qt::AlignLeft | Qt::AlignVCenter,
               Words(e));
    p.setPen(QPen(kCyan.darker(160), 1));
    p.drawLine(QPointF(1, e.height - 1.5), QPointF(e.width - 1, e.height - 1.5));
}

void AdvancedPanel(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    BrushedPanel(p, r, kBodyTop, kBodyBottom);
    p.setPen(QPen(kEdgeLight, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // The dialog's rows: an edit at x 190..290 and its spin up to 306, 24
    // pixels high, from these tops.
    constexpr qreal kRowTop[] = {26, 72, 118, 164};
    const QStringList labels = Lines(e);
    // Each of the four rows gets a groove above it (all but the first), the label from line i, a
    // recess 4 pixels wider than the edit and spin at each side and 2 taller above and below, and
    // a cyan tick at the left margin.
    for (int i = 0; i < 4; ++i) {
        const qreal top = kRowTop[i];
        if (i > 0) {
            p.setPen(QPen(QColor(0, 0, 0, 90), 1));
            p.drawLine(QPointF(14, top - 11.5), QPointF(e.width - 14, top - 11.5));
            p.setPen(QPen(QColor(255, 255, 255, 16), 1));
            p.drawLine(QPointF(14, top - 10.5), QPointF(e.width - 14, top - 10.5));
        }
        p.setFont(ArialFont(15));
        p.setPen(kText);
        p.drawText(QRectF(22, top, 160, 24), Qt::AlignLeft | Qt::AlignVCenter, labels.value(i));
        Recess(p, QRectF(186, top - 2, 124, 28), 4);
        p.setPen(QPen(kCyan.darker(170), 1));
        p.drawLine(QPointF(14, top + 2), QPointF(14, top + 22));
    }
}

void LightPanel(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xF2, 0xF3, 0xF8));
    g.setColorAt(1, QColor(0xDC, 0xDE, 0xE8));
    p.fillRect(r, g);
    // A 3-pixel cyan band runs across the top over the light vertical gradient.
    p.fillRect(QRectF(0, 0, e.width, 3), kCyan.darker(115));
    p.setPen(QPen(QColor(0xB8, 0xBC, 0xC8), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

template <Look L>
void ComboFace(QPainter& p, const ArtEntry& e) {
    // Hover is the only look that changes anything; Normal and any other look draw the plain face.
    const bool hover = L == Look::Hover;
    const QRectF r(0, 0, e.width, e.height);
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, hover ? QColor(0x26, 0x2D, 0x36) : QColor(0x1C, 0x20, 0x26));
    g.setColorAt(1, hover ? QColor(0x18, 0x1D, 0x24) : kRecess);
    p.fillPath(path, g);
    p.setPen(QPen(hover ? Faded(kCyan, 200) : kEdgeLight, 1));
    p.drawPath(path);
    // The arrow zone at the right.
    const qreal zone = e.width - 17.5;
    // Ending in .5 centres the 1-pixel divider on a pixel; with the faint line right of it, it
    // forms a groove 17.5 pixels from the right edge.
    p.setPen(QPen(QColor(0, 0, 0, 140), 1));
    p.drawLine(QPointF(zone, 3), QPointF(zone, e.height - 3));
    p.setPen(QPen(QColor(255, 255, 255, 20), 1));
    p.drawLine(QPointF(zone + 1, 3), QPointF(zone + 1, e.height - 3));
    // The downward triangle is centred 9 pixels right of the divider, one pixel below the middle.
    const QPointF c(zone + 9, e.height / 2.0 + 1);
    QPolygonF arrow;
    arrow << c + QPointF(-4, -2.5) << c + QPointF(4, -2.5) << c + QPointF(0, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(hover ? kCyan : kTextDim);
    p.drawPolygon(arrow);
}

// Draws the master fader's background: a slot over the thumb's travel with a dB scale on both
// sides.
void MasterFaderTrack(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x20, 0x23, 0x29));
    g.setColorAt(1, QColor(0x17, 0x19, 0x1D));
    p.fillRect(r, g);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // The thumb travels at x 33..51; its centre runs from y 14 to y 100.
    constexpr qreal kSlotX = 42;
    constexpr qreal kTop = 14;
    constexpr qreal kBottom = 100;
    // The slot extends 4 pixels past each end of the centre's travel.
    Recess(p, QRectF(kSlotX - 2.5, kTop - 4, 5, kBottom - kTop + 8), 2.5);
    // dB scale: +6 at the top, one step per dB, OFF at the bottom.
    const auto rowOf = [&](int db) { return kTop + (kBottom - kTop) * (6 - db) / 66.0; };
    // rowOf maps +6 dB to kTop and -60 dB to kBottom over 66 steps: 0 dB lands at 14 + 86 * 6 /
    // 66, about 21.8, and -60 at 100.
    p.setPen(QPen(kTextDim.darker(130), 1));
    // Minor ticks go at -55, -45 and so on to -5, the multiples of 5 that are not multiples of 10;
    // -55 % 10 is -5 in C++, so the test holds for negatives.
    for (int db = -55; db < 6; db += 5) {
        if (db % 10 != 0) {
            p.drawLine(QPointF(29, rowOf(db)), QPointF(32, rowOf(db)));
        }
    }
    p.setFont(ArialFont(9));
    for (int db : {6, 0, -10, -20, -30, -40, -50, -60}) {
        const qreal y = rowOf(db);
        // +6 and 0 are major marks: amber, with a longer tick on the right of the slot.
        const bool major = db >= 0;
        p.setPen(QPen(major ? kAmber : kTextDim, 1));
        p.drawLine(QPointF(26, y), QPointF(32, y));
        p.drawLine(QPointF(52, y), QPointF(major ? 58 : 56, y));
        if (db == 6) {
            // Too close to 0 for a label on the left: it goes right.
            p.drawText(QRectF(59, y - 6, 20, 12), Qt::AlignLeft | Qt::AlignVCenter,
                       QStringLiteral("+6"));
            continue;
        }
        // The -60 mark is labelled OFF instead of its number.
        const QString label = db == -60 ? QStringLiteral("OFF") : QString::number(db);
        p.drawText(QRectF(1, y - 6, 24, 12), Qt::AlignRight | Qt::AlignVCenter, label);
    }
    // The unit label sits right of the slot on the bottom row, level with OFF.
    p.setPen(kTextDim);
    p.setFont(ArialFont(9, 700));
    p.drawText(QRectF(59, kBottom - 6, 20, 12), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("dB"));
}

// Grey and Active have their own colours; every other look, Normal included, takes the bright
// metal of the last branch.
template <Look L>
void FaderCap(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    if constexpr (L == Look::Grey) {
        Cap(p, r, true, QColor(0x70, 0x74, 0x7A), QColor(0x5A, 0x5D, 0x62),
            QColor(0x3E, 0x40, 0x44), QColor(0x2A, 0x2C, 0x30));
    } else if constexpr (L == Look::Active) {
        Cap(p, r, true, kCyan, QColor(0xC8, 0xCE, 0xD6), QColor(0x6C, 0x74, 0x7E),
            kCyan.darker(130));
    } else {
        Cap(p, r, true, QColor(0xF4, 0xF6, 0xF8), QColor(0xB4, 0xBA, 0xC2),
            QColor(0x5E, 0x64, 0x6C), kEdgeDark);
    }
}

template <Look L>
void TextKey(QPainter& p, const ArtEntry& e) {
    // On and OnHover light the key amber; Hover and OnHover brighten it.
    const bool on = L == Look::On || L == Look::OnHover;
    const bool hover = L == Look::Hover || L == Look::OnHover;
    const QRectF r(0, 0, e.width, e.height);
    KeyFace(p, r, on, hover);
    // The font cell is the key height less 5, but at least 9: a 20-pixel key gets 15.
    p.setFont(ArialFont(std::max(9, e.height - 5), 700));
    p.setPen(on ? (hover ? kAmber.lighter(125) : kAmber) : (hover ? kText : kTextDim));
    p.drawText(r, Qt::AlignCenter, Words(e));
}

template <Look L>
void GlassKey(QPainter& p, const ArtEntry& e) {
    const QRectF r = QRectF(0, 0, e.width, e.height).adjusted(0.5, 0.5, -0.5, -0.5);
    // Half the inset height as corner radius makes the ends full semicircles, giving a pill shape.
    const qreal radius = e.height / 2.0 - 0.5;
    QPainterPath path;
    path.addRoundedRect(r, radius, radius);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    if constexpr (L == Look::On) {
        g.setColorAt(0, Faded(kCyan, 220));
        g.setColorAt(1, Faded(kCyan.darker(170), 200));
    } else {
        // Off looks share a grey glass; Hover makes it more opaque, alpha 170 against 120.
        g.setColorAt(0, QColor(0x50, 0x58, 0x64, L == Look::Hover ? 170 : 120));
        g.setColorAt(1, QColor(0x10, 0x12, 0x16, L == Look::Hover ? 170 : 120));
    }
    p.fillPath(path, g);
    // Only Normal has a faint white rim; Hover and On get a cyan one.
    p.setPen(QPen(L == Look::Normal ? QColor(255, 255, 255, 60) : Faded(kCyan, 230), 1));
    p.drawPath(path);
    p.setFont(ArialFont(std::max(10, e.height - 7), 700));
    // On puts near-black text on the cyan fill.
    p.setPen(L == Look::On ? QColor(0x08, 0x1A, 0x22) : (L == Look::Hover ? kCyan : kText));
    p.drawText(r, Qt::AlignCenter, Words(e));
}

// Draws a stepper strip with an arrow in each end.
template <Look L>
void StepStrip(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x22, 0x26, 0x2C));
    g.setColorAt(1, kRecess);
    p.fillRect(r, g);
    p.setPen(QPen(kEdgeDark, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
    // The arrow ends take a little under a fifth of the width each.
    const QColor lit(0xE8, 0x3A, 0x3A);
    const QColor plain = L == Look::Hover ? QColor(Qt::white) : kTextDim;
    // On lights the left, downward arrow red and OnHover the right, upward one; Hover whitens both
    // arrows, while in On and OnHover the unlit arrow stays dim.
    const QColor down = L == Look::On ? lit : plain;
    const QColor up = L == Look::OnHover ? lit : plain;
    // Each end is width / 5.5 wide: a 110-pixel strip gets 20-pixel ends, with the arrows centred
    // in them and seams at their inner edges.
    const qreal end = e.width / 5.5;
    const qreal mid = e.height / 2.0;
    p.setPen(Qt::NoPen);
    QPolygonF left;
    left << QPointF(end / 2 - 4, mid - 2.5) << QPointF(end / 2 + 4, mid - 2.5)
         << QPointF(end / 2, mid + 2.5);
    p.setBrush(down);
    p.drawPolygon(left);
    const qreal rx = e.width - end / 2;
    QPolygonF right;
    right << QPointF(rx - 4, mid + 2.5) << QPointF(rx + 4, mid + 2.5) << QPointF(rx, mid - 2.5);
    p.setBrush(up);
    p.drawPolygon(right);
    // Seams between the arrow ends and the middle.
    p.setPen(QPen(QColor(0, 0, 0, 140), 1));
    p.drawLine(QPointF(end, 3), QPointF(end, e.height - 3));
    p.drawLine(QPointF(e.width - end, 3), QPointF(e.width - end, e.height - 3));
}

namespace {

// A strip's or panel's dark brushed body inside a light edge.
void DarkPanel(QPainter& p, const QRectF& r) {
    BrushedPanel(p, r, QColor(0x2C, 0x31, 0x38), kBodyBottom);
    p.setPen(QPen(kEdgeLight, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace

// Draws one channel strip's backing behind the controls listed below.
void StripPanel(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    DarkPanel(p, r);
    // The strip's controls (pixels): select 9,6 56x15; position 11,44 63x15;
    // fader 1,71; level edit 46,75 35x14; phase edit 46,101 35x13;
    // polarity 46,125; on/off 46,153; delay edit 38,188 42x13.
    p.setPen(QPen(kCyan.darker(170), 1));
    // Cyan rules run under the select control and above the delay label.
    p.drawLine(QPointF(6, 24.5), QPointF(e.width - 6, 24.5));
    p.drawLine(QPointF(6, 169.5), QPointF(e.width - 6, 169.5));
    // Each recess is one pixel larger than its edit on the left and top, framing the level, phase
    // and delay edits.
    for (const QRectF& well :
         {QRectF(45, 74, 37, 15), QRectF(45, 100, 37, 15), QRectF(37, 187, 44, 15)}) {
        Recess(p, well, 2);
    }
    const QStringList labels = Lines(e);
    p.setFont(ArialFont(11, 700));
    p.setPen(kTextDim);
    p.drawText(QRectF(4, 28, e.width - 8, 14), Qt::AlignCenter, labels.value(0));
    p.drawText(QRectF(43, 61, 42, 13), Qt::AlignCenter, labels.value(1));
    p.drawText(QRectF(43, 89, 42, 11), Qt::AlignCenter, labels.value(2));
    p.drawText(QRectF(37, 172, 44, 14), Qt::AlignCenter, labels.value(3));
}

// Draws a strip's level fader background: the slot and a scale to its right.
void LevelFaderTrack(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    p.fillRect(r, QColor(0x1B, 0x1E, 0x23));
    // The thumb (18 x 30) hangs 6 pixels from the left; its centre runs from
    // y 21 (0 dB) to y 77 (-60 dB, off).
    constexpr qreal kSlotX = 15;
    constexpr qreal kTop = 21;
    constexpr qreal kBottom = 77;
    Recess(p, QRectF(kSlotX - 2.5, kTop - 4, 5, kBottom - kTop + 8), 2.5);
    // Maps 0 dB to y 21 and -60 to y 77 linearly: -20 dB lands at 21 + 56 * 20 / 60, about 39.7.
    const auto rowOf = [&](int db) { return kTop + (kBottom - kTop) * -db / 60.0; };
    // Labels every 20 dB ("0" in amber), short ticks between them.
    for (int db = 0; db >= -60; db -= 10) {
        // In steps of 10 dB, -10, -30 and -50 get short ticks only; 0, -20, -40 and -60 get
        // labels, with OFF in a smaller font.
        const qreal y = rowOf(db);
        if (db % 20 != 0) {
            p.setPen(QPen(kTextDim.darker(130), 1));
            p.drawLine(QPointF(26, y), QPointF(29, y));
            continue;
        }
        p.setFont(ArialFont(db == -60 ? 8 : 9));
        p.setPen(db == 0 ? kAmber : kTextDim);
        const QString label = db == -60 ? QStringLiteral("OFF") : QString::number(db);
        p.drawText(QRectF(23, y - 5, 17, 10), Qt::AlignRight | Qt::AlignVCenter, label);
    }
}

// Draws a key that is locked: a dull body with a faint hatch.
void DimKey(QPainter& p, const ArtEntry& e) {
    KeyBody(p, QRectF(0, 0, e.width, e.height), QColor(0x26, 0x29, 0x2E), QColor(0x1C, 0x1E, 0x22),
            QColor(0x3A, 0x3E, 0x45));
    // A hatch says it is locked.
    p.save();
    // Clipping 2 pixels inside keeps the hatch off the rim; restore removes the clip again.
    p.setClipRect(QRectF(2, 2, e.width - 4, e.height - 4));
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    // Each line rises at 45 degrees from the bottom edge at x to the top at x + height; starting
    // at x = -height covers the left corner, and lines repeat every 6 pixels.
    for (int x = -e.height; x < e.width; x += 6) {
        p.drawLine(QPointF(x, e.height), QPointF(x + e.height, 0));
    }
    p.restore();
}

template <Look L>
void PanelKey(QPainter& p, const ArtEntry& e) {
    const bool on = L == Look::On || L == Look::OnHover;
    const bool hover = L == Look::Hover || L == Look::OnHover;
    const QRectF r(0, 0, e.width, e.height);
    if (on) {
        KeyBody(p, r, hover ? QColor(0x6A, 0x48, 0x1A) : QColor(0x52, 0x38, 0x14),
                QColor(0x26, 0x1B, 0x0A), kAmber.darker(hover ? 100 : 125));
    } else {
        KeyBody(p, r, hover ? QColor(0x46, 0x4C, 0x56) : QColor(0x34, 0x39, 0x41),
                QColor(0x1A, 0x1D, 0x22), hover ? Faded(kCyan, 170) : kEdgeDark);
    }
    const QStringList lines = Lines(e);
    // A label of two or more lines uses size 10 instead of 11.
    p.setFont(ArialFont(lines.size() > 1 ? 10 : 11, 700));
    p.setPen(on ? (hover ? kAmber.lighter(125) : kAmber) : (hover ? QColor(Qt::white) : kText));
    // The lines are rejoined with newlines and centred in the key, inset 2 pixels at the sides and
    // 1 at the top.
    p.drawText(r.adjusted(2, 1, -2, 0), Qt::AlignCenter, lines.join(u'\n'));
}

template <Look L>
void LinkKey(QPainter& p, const ArtEntry& e) {
    // The lamp is always lit, green when linked and red otherwise; the body never turns amber.
    const bool linked = L == Look::On || L == Look::OnHover;
    const bool hover = L == Look::Hover || L == Look::OnHover;
    const QRectF r(0, 0, e.width, e.height);
    KeyBody(p, r, hover ? QColor(0x46, 0x4C, 0x56) : QColor(0x34, 0x39, 0x41),
            QColor(0x1A, 0x1D, 0x22), hover ? Faded(kCyan, 170) : kEdgeDark);
    const QColor lamp = linked ? QColor(0x3A, 0xE0, 0x6A) : QColor(0xE8, 0x3A, 0x3A);
    // The lamp is centred 13 pixels in with radius 4; the words are centred in the space from x
    // 22.
    Lamp(p, QPointF(13, e.height / 2.0), 4, lamp, true);
    p.setFont(ArialFont(11, 700));
    p.setPen(hover ? QColor(Qt::white) : kText);
    p.drawText(r.adjusted(22, 1, -4, 0), Qt::AlignCenter, Words(e));
}

template <Look L>
void LinkBadge(QPainter& p, const ArtEntry& e) {
    const bool linked = L == Look::On;
    const QRectF r(0, 0, e.width, e.height);
    Recess(p, r.adjusted(0.5, 0.5, -0.5, -0.5), 4);
    const qreal cy = e.height / 2.0;
    // Unlinked, each ring moves 1.5 pixels outward and a red slash crosses the middle; linked, the
    // rings draw cyan at their home spots.
    const qreal gap = linked ? 0 : 3;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(linked ? kCyan : kTextDim.darker(120), 2));
    p.drawEllipse(QRectF(3 - gap / 2, cy - 3.5, 9, 7));
    p.drawEllipse(QRectF(e.width - 12 + gap / 2, cy - 3.5, 9, 7));
    if (!linked) {
        p.setPen(QPen(QColor(0xE8, 0x3A, 0x3A), 1.5));
        p.drawLine(QPointF(e.width / 2.0 - 2, cy - 5), QPointF(e.width / 2.0 + 2, cy + 5));
    }
}

template <Look L>
void WindowKey(QPainter& p, const ArtEntry& e) {
    const bool hover = L == Look::Hover;
    const bool close = e.text == "close";
    const QRectF r(0, 0, e.width, e.height);
    KeyBody(p, r,
            hover ? (close ? QColor(0xB8, 0x30, 0x30) : QColor(0x50, 0x57, 0x62))
                  : QColor(0x34, 0x39, 0x41),
            hover && close ? QColor(0x70, 0x18, 0x18) : QColor(0x1A, 0x1D, 0x22), kEdgeDark);
    p.setPen(QPen(hover ? QColor(Qt::white) : kText, 1.6));
    const QPointF c = r.center();
    if (close) {
        p.drawLine(c + QPointF(-4, -4), c + QPointF(4, 4));
        p.drawLine(c + QPointF(-4, 4), c + QPointF(4, -4));
    } else {
        p.drawLine(c + QPointF(-4, 4), c + QPointF(4, 4));
    }
}

template <Look L>
void PresetDisplay(QPainter& p, const ArtEntry& e) {
    // On shows a lighter face and a cyan tab label.
    const bool named = L == Look::On;
    const QRectF r(0, 0, e.width, e.height);
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, named ? QColor(0xDC, 0xE8, 0xEC) : QColor(0xC4, 0xCE, 0xD3));
    g.setColorAt(1, named ? QColor(0xB8, 0xCA, 0xD1) : QColor(0xA4, 0xAF, 0xB5));
    p.fillPath(path, g);
    p.setPen(QPen(kEdgeDark, 1));
    p.drawPath(path);
    // The label tab: the name starts 50 pixels in.
    const QRectF tab(1, 1, 46, e.height - 2);
    p.fillRect(tab, QColor(0x2A, 0x2E, 0x35));
    p.setFont(ArialFont(10, 700));
    p.setPen(named ? kCyan : kTextDim);
    p.drawText(tab, Qt::AlignCenter, Words(e));
}

// Draws the output page: title bar, crossover column, band rows with a fader scale, and a car
// outline between two captions.
void OutputPageBackground(QPainter& p, const ArtEntry& e) {
    const QRectF all(0, 0, e.width, e.height);
    BrushedPanel(p, all, QColor(0x26, 0x2A, 0x31), QColor(0x17, 0x19, 0x1D));
    const QStringList words = Lines(e);
    const auto word = [&](int i) { return words.value(i); };

    // Title bar, with the three keys at its right.
    Bars(p, QRectF(12, 8, 16, 16));
    Caption(p, QRectF(34, 4, 300, 24), word(0), 17, kText);
    p.setPen(QPen(kCyan.darker(220), 1));
    p.drawLine(QPointF(6, 30.5), QPointF(e.width - 6, 30.5));

    // Crossover column: high pass over low pass.
    Recess(p, QRectF(6, 34, 98, 296), 5);
    // Each section shows its title in amber and two dim captions 39 and 84 pixels below it; the
    // sections start at y 33 and 202, split by a rule at 192.5.
    const auto section = [&](qreal top, const QString& title) {
        Caption(p, QRectF(12, top, 90, 14), title, 12, kAmber);
        Caption(p, QRectF(14, top + 39, 80, 12), word(3), 10, kTextDim);
        Caption(p, QRectF(14, top + 84, 80, 12), word(6), 10, kTextDim);
    };
    section(33, word(1));
    section(202, word(2));
    p.setPen(QPen(kEdgeLight, 1));
    p.drawLine(QPointF(12, 192.5), QPointF(98, 192.5));
    // One recessed field per section at 88 and 257, 55 pixels below each section top, between its
    // two captions.
    for (qreal y : {88.0, 257.0}) {
        Recess(p, QRectF(18, y, 74, 18), 3);
    }

    // Band rows: captions at the left, a dark strip per row of edits.
    Recess(p, QRectF(106, 246, e.width - 112, 202), 5);
    // Each band row gets a dark strip 1092 pixels long from x 144 behind its edits, with its
    // caption in the 34 pixels left of it.
    const struct {
        qreal y;
        int word;
    } rows[] = {{267, 3}, {290, 4}, {311, 5}};
    for (const auto& row : rows) {
        p.fillRect(QRectF(144, row.y, 1092, 14), QColor(0x0C, 0x0E, 0x11));
        Caption(p, QRectF(110, row.y - 1, 34, 16), word(row.word), 10, kTextDim);
    }
    // Fader scale: +12, 0 and -12 dB at the thumb centre's travel.
    p.setFont(ArialFont(10, 700));
    p.setPen(kTextDim);
    // Scale marks at y 346, 378 and 410; the 0 line draws brighter, alpha 26 against 12, across
    // the same 144 to 1236 span as the rows.
    for (const auto& [y, text] : {std::pair{346.0, "+12"}, {378.0, "0"}, {410.0, "-12"}}) {
        p.drawText(QRectF(108, y - 7, 32, 14), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromLatin1(text));
        p.setPen(QPen(QColor(255, 255, 255, y == 378.0 ? 26 : 12), 1));
        p.drawLine(QPointF(144, y + 0.5), QPointF(1236, y + 0.5));
        p.setPen(kTextDim);
    }
    Caption(p, QRectF(110, 428, 34, 16), QStringLiteral("BY"), 10, kTextDim);

    // The car, seen from above, front to the left, under the strips.
    const QRectF body(360, 462, 560, 186);
    // The body is a rounded rectangle 560 by 186 from 360, 462; the door line at x 620 spans its
    // full height, and the captions sit left and right of it.
    QPainterPath car;
    car.addRoundedRect(body, 70, 70);
    p.setPen(QPen(kEdgeLight, 2));
    p.setBrush(QColor(0x1C, 0x20, 0x26));
    p.drawPath(car);
    p.setPen(QPen(QColor(255, 255, 255, 30), 1));
    p.setBrush(QColor(0x2A, 0x30, 0x38));
    p.drawRoundedRect(QRectF(440, 486, 60, 138), 16, 16);  // windscreen
    p.drawRoundedRect(QRectF(800, 494, 44, 122), 14, 14);  // rear window
    p.setPen(QPen(kEdgeDark, 1));
    p.drawLine(QPointF(620, 462), QPointF(620, 648));  // doors
    Caption(p, QRectF(300, 540, 56, 30), word(8), 11, kTextDim);
    Caption(p, QRectF(926, 540, 60, 30), word(9), 11, kTextDim);
}

template <Look L>
void EqFaderTrack(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    p.fillRect(r, QColor(0x18, 0x1B, 0x20));
    // The thumb centre runs from y 16 to y e.height - 16.
    const QRectF slot(e.width / 2.0 - 2, 12, 4, e.height - 24);
    Recess(p, slot, 2);
    // Lit adds a faint cyan line down the slot; any other look leaves it plain.
    if (L == Look::Lit) {
        p.setPen(QPen(Faded(kCyan, 120), 1));
        p.drawLine(QPointF(slot.center().x(), slot.top() + 2),
                   QPointF(slot.center().x(), slot.bottom() - 2));
    }
    p.setPen(QPen(kTextDim.darker(140), 1));
    for (int i = 0; i <= 8; ++i) {
        // Nine ticks spread evenly over the thumb's travel, from 16 to height - 16, the middle one
        // (i = 4) longer: for height 112 they fall at 16, 26 and so on to 96.
        const qreal y = 16 + (e.height - 32) * i / 8.0;
        const qreal len = i == 4 ? 5 : 3;
        p.drawLine(QPointF(1, y), QPointF(1 + len, y));
        p.drawLine(QPointF(e.width - 2 - len, y), QPointF(e.width - 2, y));
    }
}

template <Look L>
void FitKey(QPainter& p, const ArtEntry& e) {
    const bool on = L == Look::On || L == Look::OnHover;
    const bool hover = L == Look::Hover || L == Look::OnHover;
    const QRectF r(0, 0, e.width, e.height);
    KeyFace(p, r, on, hover);
    const QStringList lines = Lines(e);
    // The font comes from FittingFont over the key less 3 pixels per side and 1 at top and bottom.
    p.setFont(FittingFont(lines, r.adjusted(3, 1, -3, -1).size()));
    p.setPen(on ? (hover ? kAmber.lighter(125) : kAmber) : (hover ? kText : kTextDim));
    p.drawText(r, Qt::AlignCenter, lines.join(u'\n'));
}

template <Look L>
void SpeakerKey(QPainter& p, const ArtEntry& e) {
    const QRectF r = QRectF(0, 0, e.width, e.height).adjusted(1, 1, -1, -1);
    // The light centre sits a sixth of the size up and left of centre, with a reach of 0.7 of the
    // width.
    QRadialGradient g(r.center() - QPointF(r.width() / 6, r.height() / 6), r.width() * 0.7);
    // On rims amber, Hover cyan, any other look light grey; the inner ring repeats the rim colour
    // at alpha 120.
    const QColor rim = L == Look::On ? kAmber : (L == Look::Hover ? kCyan : kEdgeLight);
    g.setColorAt(0, L == Look::On ? QColor(0x6A, 0x48, 0x1A, 235) : QColor(0x4A, 0x50, 0x5A, 220));
    g.setColorAt(1, QColor(0x12, 0x14, 0x18, 220));
    p.setPen(QPen(rim, 1.5));
    p.setBrush(g);
    p.drawEllipse(r);
    p.setPen(QPen(Faded(rim, 120), 1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(r.center(), r.width() / 4, r.height() / 4);
    const QStringList lines = Lines(e);
    // The text must fit a box 4 pixels in from the sides and 5 from the top and bottom of the
    // circle's square.
    p.setFont(FittingFont(lines, r.adjusted(4, 5, -4, -5).size()));
    p.setPen(L == Look::On ? kAmber.lighter(130) : kText);
    p.drawText(r, Qt::AlignCenter, lines.join(u'\n'));
}

// The output page's button panel: its heading (the words) over the three
// unit keys, which stand at y 24, 54 and 86.
void UnitPanel(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    DarkPanel(p, r);
    const QStringList words = Lines(e);
    // FittingFont gets the word list and an 18-pixel-high box; the words are then drawn joined by
    // spaces.
    p.setFont(FittingFont(words, QSizeF(e.width - 8, 18)));
    p.setPen(kTextDim);
    p.drawText(QRectF(4, 2, e.width - 8, 19), Qt::AlignCenter, words.join(u' '));
    p.setPen(QPen(kCyan.darker(170), 1));
    p.drawLine(QPointF(6, 21.5), QPointF(e.width - 6, 21.5));
}

// The curve selector's column behind its twelve keys.
void CurveColumn(QPainter& p, const ArtEntry& e) {
    // Only the dark panel; the keys are drawn over it.
    const QRectF r(0, 0, e.width, e.height);
    DarkPanel(p, r);
}

namespace {

// Each output's own colour on the curve selector (output 1 first).
QColor OutputColour(int output) {
    static const QColor kColours[] = {
        {0xE8, 0x4A, 0x4A}, {0xF2, 0x8C, 0x28}, {0xF2, 0xD0, 0x2E}, {0x8C, 0xD8, 0x3A},
        {0x2E, 0xC4, 0x6A}, {0x2E, 0xC8, 0xC0}, {0x35, 0xA8, 0xE8}, {0x4A, 0x6A, 0xF0},
        {0x8A, 0x5A, 0xF0}, {0xC8, 0x50, 0xE0}, {0xE8, 0x5A, 0xA8}, {0xB8, 0xB8, 0xB8},
    };
    // Out-of-range outputs clamp to the ends: -1 gives the first colour, 20 the last.
    return kColours[std::clamp(output, 0, 11)];
}

}  // namespace

template <Look L>
void CurveKey(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    const QString words = Words(e);
    // Drops the first two characters and reads the rest as a 1-based output number; if that is not
    // a number, toInt gives 0, so index -1 clamps to the first colour.
    const QColor own = OutputColour(words.mid(2).toInt() - 1);
    if constexpr (L == Look::On) {
        // On builds the body from the output's colour: darkened faces and a full-colour rim.
        KeyBody(p, r, own.darker(190), own.darker(320), own);
    } else {
        KeyBody(p, r, L == Look::Hover ? QColor(0x3C, 0x42, 0x4B) : QColor(0x30, 0x35, 0x3C),
                QColor(0x1A, 0x1D, 0x22), kEdgeDark);
    }
    p.setFont(ArialFont(11, 700));
    p.setPen(L == Look::On ? own.lighter(140) : (L == Look::Hover ? kCyan : kTextDim));
    p.drawText(r, Qt::AlignCenter, words);
}

// Draws a delay strip's backing behind the controls listed below.
void DelayStripPanel(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    DarkPanel(p, r);
    // The strip's controls (pixels): group keys 16/40/65 x 11/36 19x21;
    // select 15,60 56x15; edits 10,99 / 10,131 / 10,167 38x15; plus 79,98
    // 16x18; fader 79,116 14x62; minus 78,178 16x18.
    p.setPen(QPen(kCyan.darker(170), 1));
    p.drawLine(QPointF(6, 88.5), QPointF(e.width - 6, 88.5));
    const QStringList labels = Lines(e);
    p.setFont(ArialFont(12, 700));
    for (int i = 0; i < 3; ++i) {
        // Each recess is one pixel bigger than its 38 by 15 edit, with line i's label to the right
        // of it.
        const qreal top = i == 0 ? 99 : (i == 1 ? 131 : 167);
        Recess(p, QRectF(9, top - 1, 40, 17), 2);
        p.setPen(kTextDim);
        p.drawText(QRectF(50, top, 28, 15), Qt::AlignLeft | Qt::AlignVCenter, labels.value(i));
    }
    // The fader's slot runs on between plus and minus.
    p.fillRect(QRectF(77, 96, 20, 102), QColor(0, 0, 0, 50));
}

// Draws the delay page: the reset key's shelf, a rule, and bays for twelve strips in two rows of
// six.
void DelayPanel(QPainter& p, const ArtEntry& e) {
    const QRectF all(0, 0, e.width, e.height);
    BrushedPanel(p, all, kBodyTop, kBodyBottom);
    p.setPen(QPen(kEdgeLight, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));
    // The reset key's shelf (the key: 430,34 100x28) and a rule under it.
    Recess(p, QRectF(424, 28, 112, 40), 4);
    p.setPen(QPen(kCyan.darker(170), 1));
    p.drawLine(QPointF(40, 78.5), QPointF(e.width - 40, 78.5));
    // A sunken bay behind each strip (104 x 201 at 50 + 149 k, 90 or 300).
    for (int i = 0; i < 12; ++i) {
        // Strip i sits in column i % 6 at x 50 + 149 * column, at y 90 for the first six and 300
        // for the rest, so i = 7 lands at 199, 300; each bay reaches 3 pixels beyond its strip.
        const QRectF strip(50 + 149 * (i % 6), i < 6 ? 90 : 300, 104, 201);
        Recess(p, strip.adjusted(-3, -3, 3, 3), 4);
    }
}

void DelayFaderTrack(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    p.fillRect(r, QColor(0x1B, 0x1E, 0x23));
    // The thumb's centre runs from y 21 (the top, 20 ms) to y 41 (0).
    Recess(p, QRectF(e.width / 2.0 - 2, 16, 4, 30), 2);
    p.setPen(QPen(kAmber, 1));
    // Short marks at the left edge: amber at the top of the travel, dim at the bottom.
    p.drawLine(QPointF(1, 21.5), QPointF(3, 21.5));
    p.setPen(QPen(kTextDim.darker(130), 1));
    p.drawLine(QPointF(1, 41.5), QPointF(3, 41.5));
}

// The templates are defined only in this file, so other files can use just these looks; a new look
// for a recipe needs its line here.
template void ComboFace<Look::Normal>(QPainter&, const ArtEntry&);
template void ComboFace<Look::Hover>(QPainter&, const ArtEntry&);
template void FaderCap<Look::Normal>(QPainter&, const ArtEntry&);
template void FaderCap<Look::Active>(QPainter&, const ArtEntry&);
template void FaderCap<Look::Grey>(QPainter&, const ArtEntry&);
template void TextKey<Look::Normal>(QPainter&, const ArtEntry&);
template void TextKey<Look::Hover>(QPainter&, const ArtEntry&);
template void TextKey<Look::On>(QPainter&, const ArtEntry&);
template void TextKey<Look::OnHover>(QPainter&, const ArtEntry&);
template void StepStrip<Look::Normal>(QPainter&, const ArtEntry&);
template void StepStrip<Look::Hover>(QPainter&, const ArtEntry&);
template void StepStrip<Look::On>(QPainter&, const ArtEntry&);
template void StepStrip<Look::OnHover>(QPainter&, const ArtEntry&);
template void GlassKey<Look::Normal>(QPainter&, const ArtEntry&);
template void GlassKey<Look::Hover>(QPainter&, const ArtEntry&);
template void GlassKey<Look::On>(QPainter&, const ArtEntry&);
template void PanelKey<Look::Normal>(QPainter&, const ArtEntry&);
template void PanelKey<Look::Hover>(QPainter&, const ArtEntry&);
template void PanelKey<Look::On>(QPainter&, const ArtEntry&);
template void PanelKey<Look::OnHover>(QPainter&, const ArtEntry&);
template void LinkKey<Look::Normal>(QPainter&, const ArtEntry&);
template void LinkKey<Look::Hover>(QPainter&, const ArtEntry&);
template void LinkKey<Look::On>(QPainter&, const ArtEntry&);
template void LinkKey<Look::OnHover>(QPainter&, const ArtEntry&);
template void LinkBadge<Look::Normal>(QPainter&, const ArtEntry&);
template void LinkBadge<Look::On>(QPainter&, const ArtEntry&);
template void WindowKey<Look::Normal>(QPainter&, const ArtEntry&);
template void WindowKey<Look::Hover>(QPainter&, const ArtEntry&);
template void PresetDisplay<Look::Normal>(QPainter&, const ArtEntry&);
template void PresetDisplay<Look::On>(QPainter&, const ArtEntry&);

template void EqFaderTrack<Look::Normal>(QPainter&, const ArtEntry&);
template void EqFaderTrack<Look::Lit>(QPainter&, const ArtEntry&);
template void FitKey<Look::Normal>(QPainter&, const ArtEntry&);
template void FitKey<Look::Hover>(QPainter&, const ArtEntry&);
template void FitKey<Look::On>(QPainter&, const ArtEntry&);
template void FitKey<Look::OnHover>(QPainter&, const ArtEntry&);
template void SpeakerKey<Look::Normal>(QPainter&, const ArtEntry&);
template void SpeakerKey<Look::Hover>(QPainter&, const ArtEntry&);
template void SpeakerKey<Look::On>(QPainter&, const ArtEntry&);
template void CurveKey<Look::Normal>(QPainter&, const ArtEntry&);
template void CurveKey<Look::Hover>(QPainter&, const ArtEntry&);
template void CurveKey<Look::On>(QPainter&, const ArtEntry&);

}  // namespace art
