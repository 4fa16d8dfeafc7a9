/*
 * Paints the backgrounds of the advanced window, the preset panel and its password dialog, and a
 * dimmed key face, from an ArtEntry's size and words. Each panel first lays a gradient body, then
 * bays or a title band, then labels and wells at the rectangles of the layout namespaces, so the
 * art lines up with the controls placed at the same coordinates. Labels take the words from
 * Lines(e) in a fixed order.
 */
#include "platform/qt/AdvancedArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>

#include "platform/qt/ArtRecipes.h"
#include "platform/qt/ProgramStyle.h"

namespace {

void Body(QPainter& p, const QRectF& r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, art::kBodyTop);
    g.setColorAt(1, art::kBodyBottom);
    p.fillRect(r, g);
    p.setPen(QPen(art::kEdgeLight, 1));
    p.setBrush(Qt::NoBrush);
    // The half-pixel inset keeps the one-pixel edge inside r.
    p.drawRect(r.adjusted(0.5, 0.5, -0.5, -0.5));
}

void Bay(QPainter& p, const QRectF& r) {
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // The translucent black darkens whatever the body painted beneath, rather than covering it.
    p.fillPath(path, QColor(0, 0, 0, 45));
    p.setPen(QPen(QColor(255, 255, 255, 20), 1));
    p.drawPath(path);
}

void Label(QPainter& p, const QRectF& r, const QString& text, Qt::Alignment align) {
    p.setFont(ArialFont(14));
    p.setPen(art::kText);
    // Vertical centring is always added to the horizontal alignment passed in.
    p.drawText(r, align | Qt::AlignVCenter, text);
}

// The title band of the panel and its password dialog, the product name at
// its left.
void TitleBand(QPainter& p, const QRectF& r, const QString& name) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x33, 0x38, 0x40));
    g.setColorAt(1, QColor(0x22, 0x26, 0x2C));
    p.fillRect(r, g);
    p.setPen(QPen(art::kCyan.darker(200), 1));
    // For a band at y 1 of height 27 the bottom is 28, so the offset puts the rule on pixel row
    // 28, just under the band.
    p.drawLine(r.bottomLeft() + QPointF(0, 0.5), r.bottomRight() + QPointF(0, 0.5));
    p.setFont(ArialFont(15, 700));
    p.setPen(art::kCyan);
    p.drawText(r.adjusted(12, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, name);
}

}  // namespace

void art::AdvancedSetingPanel(QPainter& p, const ArtEntry& e) {
    using namespace advanced_layout;
    Body(p, QRectF(0, 0, e.width, e.height));
    for (const QRect& bay : kBays) {
        Bay(p, bay);
    }
    const QStringList words = Lines(e);
    // Each call of beside consumes the next word through line++, so the calls below must run in
    // the words' order: address, port, source, the five field rows, then the four limiter rows.
    // Past the end, value gives an empty string and the label draws nothing.
    int line = 0;
    const auto beside = [&](const QRect& field) {
        // The label runs from kLabelLeft to 4 pixels short of the field; for kAddress that is x
        // 20, width 126 - 20 - 4 = 102.
        Label(p, QRectF(kLabelLeft, field.top(), field.left() - kLabelLeft - 4, field.height()),
              words.value(line++), Qt::AlignLeft);
    };
    beside(kAddress);
    beside(kPort);
    beside(kSource);
    // The source field gets a label here but no well.
    Well(p, QRectF(kAddress).adjusted(-2, -2, 2, 2));
    Well(p, QRectF(kPort).adjusted(-2, -2, 2, 2));
    for (int row = 0; row < kFieldRows; ++row) {
        const QRect field = FieldRow(row);
        beside(field);
        // The well is widened by kSpinWidth to cover the edit and its spin: FieldRow(0) {126, 120,
        // 100, 22} gives a well from x 124 to 244 and y 118 to 144.
        Well(p, QRectF(field).adjusted(-2, -2, kSpinWidth + 2, 2));
    }
    for (int row = 0; row < kLimiterRows; ++row) {
        const QRect field = LimiterRow(row);
        // The label sits 20 pixels above its field and is 18 high: LimiterRow(0) at top 36 puts it
        // at y 16 to 34.
        Label(p, QRectF(field.left(), field.top() - 20, field.width() + kSpinWidth, 18),
              words.value(line++), Qt::AlignLeft);
        Well(p, QRectF(field).adjusted(-2, -2, kSpinWidth + 2, 2));
    }
}

void art::PresetPanel(QPainter& p, const ArtEntry& e) {
    using namespace preset_panel_layout;
    const QRectF all(0, 0, e.width, e.height);
    Body(p, all);
    const QStringList words = Lines(e);
    // The band is inset one pixel inside the body's edge and ends at kTitleHeight.
    TitleBand(p, QRectF(1, 1, e.width - 2, kTitleHeight - 1), words.value(0));
    // The compact entry has a single word, so it gets the title band and no shelf.
    if (words.size() < 2) {
        return;
    }
    // The shelf the preset keys stand on, its label under the first.
    const QRect first = Preset(0);
    const QRect last = Preset(5);
    // Preset(0) is at x 120 and Preset(5)'s right pixel is 461, so the shelf spans x 114 with
    // width 461 - 120 + 13 = 354, y 34 and height 36 + 32 = 68.
    Bay(p, QRectF(first.left() - 6, first.top() - 6, last.right() - first.left() + 13,
                  first.height() + 32));
    p.setFont(ArialFont(12, 700));
    p.setPen(art::kTextDim);
    // The label starts 4 pixels under the first key's bottom pixel (75), at y 79, and ends at 97,
    // inside the shelf's bottom at 102.
    p.drawText(QRectF(first.left(), first.bottom() + 4, last.right() - first.left(), 18),
               Qt::AlignCenter, words.value(1));
}

void art::PasswordPanel(QPainter& p, const ArtEntry& e) {
    using namespace password_layout;
    Body(p, QRectF(0, 0, e.width, e.height));
    // With no words the title band is drawn without a name.
    TitleBand(p, QRectF(1, 1, e.width - 2, kTitleHeight - 1), Lines(e).value(0));
    Well(p, QRectF(kEdit).adjusted(-3, -3, 3, 3));
}

void art::DimWordKey(QPainter& p, const ArtEntry& e) {
    const QRectF r(0, 0, e.width, e.height);
    QPainterPath path;
    path.addRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 2.5, 2.5);
    p.fillPath(path, QColor(0x26, 0x29, 0x2E));
    p.setPen(QPen(QColor(0x3A, 0x3E, 0x45), 1));
    p.drawPath(path);
    // The font size is the height less 8, held between 9 and 13: a 22-high key gives 14, clamped
    // to 13.
    p.setFont(ArialFont(std::max(9, std::min(e.height - 8, 13)), 700));
    p.setPen(QColor(0x5C, 0x62, 0x6B));
    // Several words show as centred lines, one per word.
    p.drawText(r, Qt::AlignCenter, Lines(e).join(u'\n'));
}
