/*
 * Paints the lock picture page: a rounded dark well, a large amber padlock and two lines of the
 * entry's text below it. LockPicture sizes the padlock from the image height and places the text
 * from the padlock's bottom, so the whole layout scales with the entry's height.
 */
#include "platform/qt/LockPictureArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include "platform/qt/ArtRecipes.h"
#include "platform/qt/ProgramStyle.h"

namespace {

// A padlock in r: the shackle over the top third, the body below it with
// its keyhole.
void LargePadlock(QPainter& p, const QRectF& r) {
    // The body takes the lower 58%. The shackle legs stop one pixel inside it, so the body, drawn
    // after, covers their round-capped ends.
    const qreal bodyTop = r.top() + r.height() * 0.42;
    const QRectF body(r.left(), bodyTop, r.width(), r.bottom() - bodyTop);
    const qreal inset = r.width() * 0.2;
    QPainterPath shackle;
    shackle.moveTo(r.left() + inset, bodyTop + 1);
    shackle.lineTo(r.left() + inset, r.top() + r.width() * 0.3);
    // Starts at 9 o'clock and sweeps 180 degrees clockwise over 12 to 3 o'clock. The ellipse is
    // width * 0.6 tall, so its top touches r.top and the legs meet it at width * 0.3.
    shackle.arcTo(QRectF(r.left() + inset, r.top(), r.width() - 2 * inset, r.width() * 0.6), 180,
                  -180);
    shackle.lineTo(r.right() - inset, bodyTop + 1);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(art::kTextDim, r.width() * 0.09, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(shackle);

    QLinearGradient g(body.topLeft(), body.bottomLeft());
    g.setColorAt(0, art::kAmber.lighter(115));
    g.setColorAt(1, art::kAmber.darker(150));
    QPainterPath face;
    face.addRoundedRect(body, r.width() * 0.08, r.width() * 0.08);
    p.fillPath(face, g);
    p.setPen(QPen(art::kEdgeDark, 1.5));
    p.drawPath(face);

    // The keyhole is a round head 42% down the body, with a slot 7% of the body's width hanging
    // 30% of its height below the head.
    const QPointF hole(body.center().x(), body.top() + body.height() * 0.42);
    p.setPen(Qt::NoPen);
    p.setBrush(art::kEdgeDark);
    p.drawEllipse(hole, body.width() * 0.09, body.width() * 0.09);
    p.drawRect(QRectF(hole.x() - body.width() * 0.035, hole.y(), body.width() * 0.07,
                      body.height() * 0.3));
}

}  // namespace

void art::LockPicture(QPainter& p, const ArtEntry& e) {
    const QRectF all(0, 0, e.width, e.height);
    QLinearGradient g(all.topLeft(), all.bottomLeft());
    g.setColorAt(0, kRecess);
    g.setColorAt(1, kBodyBottom);
    QPainterPath well;
    well.addRoundedRect(all.adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    p.fillPath(well, g);
    p.setPen(QPen(kEdgeDark, 1));
    p.drawPath(well);

    const qreal size = e.height * 0.4;
    // The padlock is 40% of the height tall and three quarters of that wide, centred, with its top
    // 14% down. For a 400-pixel page it is 160 by 120, from y 56 to 216.
    LargePadlock(p, QRectF((e.width - size * 0.75) / 2, e.height * 0.14, size * 0.75, size));

    const QStringList lines =
        QString::fromUtf8(e.text.data(), static_cast<qsizetype>(e.text.size())).split('\n');
    // The text starts 18 pixels under the padlock (234 in the example), and the second line starts
    // 46 pixels below that.
    const qreal top = e.height * 0.14 + size + 18;
    p.setFont(ArialFont(30, 700));
    p.setPen(kAmber);
    p.drawText(QRectF(0, top, e.width, 40), Qt::AlignCenter, lines.value(0));
    p.setFont(ArialFont(16));
    p.setPen(kTextDim);
    p.drawText(QRectF(0, top + 46, e.width, 24), Qt::AlignCenter, lines.value(1));
}
