#include "platform/qt/PhaseDialogArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include "platform/qt/ArtRecipes.h"
#include "platform/qt/ProgramStyle.h"

namespace {

// The dialog's places (pixels): polarity key 113,98 42x18; the angle and
// frequency edits 316,98 and 581,98, 50x13; the polarity indicator at 11,132
// and the frequency fader at 476,134 (channels 200 wide), the angle fader at
// 234,132 (224 wide). A thumb is 20 wide; its centre runs from 37 pixels
// into the channel over 152 pixels (angle, 0..360 degrees) or 125 pixels
// (frequency, 20..20000 Hz).
constexpr qreal kAngleLeft = 234 + 37;
constexpr qreal kAngleTravel = 152;
constexpr qreal kFreqLeft = 476 + 37;
constexpr qreal kFreqTravel = 125;
constexpr qreal kScaleTop = 170;  // label row over the thumbs (their row starts at 194)

struct Bay {
    qreal left, right;
};
constexpr Bay kBays[] = {{6, 220}, {228, 466}, {472, 676}};

// A tick and its label, centred on x.
void Mark(QPainter& p, qreal x, const QString& label) {
    p.setPen(art::kTextDim);
    p.drawText(QRectF(x - 20, kScaleTop, 40, 14), Qt::AlignCenter, label);
    p.setPen(QPen(art::kCyan.darker(150), 1));
    p.drawLine(QPointF(x, kScaleTop + 16), QPointF(x, kScaleTop + 21));
}

}  // namespace

void art::PhasePanel(QPainter& p, const ArtEntry& e) {
    const QRectF all(0, 0, e.width, e.height);
    QLinearGradient body(all.topLeft(), all.bottomLeft());
    body.setColorAt(0, kBodyTop);
    body.setColorAt(1, kBodyBottom);
    p.fillRect(all, body);
    p.setPen(QPen(kEdgeLight, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(all.adjusted(0.5, 0.5, -0.5, -0.5));

    // The heading band (the dialog writes "CHn  name" at 280,40).
    p.setPen(QPen(kCyan.darker(170), 1));
    p.drawLine(QPointF(16, 66.5), QPointF(e.width - 16, 66.5));

    const QStringList titles =
        QString::fromUtf8(e.text.data(), static_cast<qsizetype>(e.text.size())).split(u'\n');
    for (std::size_t i = 0; i < std::size(kBays); ++i) {
        const QRectF bay(kBays[i].left, 76, kBays[i].right - kBays[i].left, 170);
        QPainterPath path;
        path.addRoundedRect(bay, 5, 5);
        p.fillPath(path, QColor(0, 0, 0, 46));
        p.setPen(QPen(QColor(255, 255, 255, 16), 1));
        p.drawPath(path);
        p.setFont(ArialFont(14, 700));
        p.setPen(kText);
        p.drawText(QRectF(bay.left() + 12, 98, 90, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   titles.value(static_cast<int>(i)));
    }
    Well(p, QRectF(313.5, 96.5, 55, 17));
    Well(p, QRectF(578.5, 96.5, 55, 17));

    p.setFont(ArialFont(11));
    for (int degrees = 0; degrees <= 360; degrees += 90) {
        Mark(p, kAngleLeft + kAngleTravel * degrees / 360.0,
             QString::number(degrees) + QChar(0x00B0));
    }
    const struct {
        int hz;
        const char* label;
    } freqs[] = {{20, "20"}, {5000, "5k"}, {10000, "10k"}, {15000, "15k"}, {20000, "20k"}};
    for (const auto& f : freqs) {
        Mark(p, kFreqLeft + kFreqTravel * (f.hz - 20) / 19980.0, QString::fromLatin1(f.label));
    }
}

void art::PhaseTrack(QPainter& p, const ArtEntry& e) {
    constexpr qreal kRow = 62;
    // A faint shade over the whole fader; the scale under it shows through.
    QPainterPath shade;
    shade.addRoundedRect(QRectF(0.5, 0.5, e.width - 1, e.height - 1), 5, 5);
    p.fillPath(shade, QColor(0, 0, 0, 36));
    const QRectF row(0, kRow, e.width, e.height - kRow);
    QPainterPath back;
    back.addRoundedRect(row.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    p.fillPath(back, QColor(0x1B, 0x1E, 0x23));
    const QRectF slot(30, kRow + 11, e.width - 60, 6);
    QPainterPath groove;
    groove.addRoundedRect(slot, 3, 3);
    p.fillPath(groove, kRecess);
    p.setPen(QPen(kEdgeDark, 1));
    p.drawPath(groove);
    p.setPen(QPen(QColor(255, 255, 255, 18), 1));
    p.drawLine(QPointF(slot.left() + 3, slot.bottom() + 1), QPointF(slot.right() - 3, slot.bottom() + 1));
}
