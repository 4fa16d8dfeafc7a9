#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "platform/qt/ResourceStore.h"

class QPainter;

// The drawing steps the images share: panels, recesses, keys, captions.
namespace art {

inline const QColor kBodyTop{0x2A, 0x2E, 0x35};
inline const QColor kBodyBottom{0x15, 0x17, 0x1B};
inline const QColor kRecess{0x14, 0x16, 0x1A};
inline const QColor kEdgeDark{0x0B, 0x0C, 0x0E};
inline const QColor kEdgeLight{0x44, 0x4A, 0x54};
inline const QColor kText{0xD8, 0xDD, 0xE4};
inline const QColor kTextDim{0x86, 0x8E, 0x9A};
inline const QColor kCyan{0x35, 0xC2, 0xE8};
inline const QColor kAmber{0xF2, 0xA3, 0x3A};

// The entry's words, one per line.
QStringList Lines(const ArtEntry& e);
// c with the given alpha.
QColor Faded(const QColor& c, int alpha);
// Vertical gradient with faint horizontal grain, like brushed aluminium.
void BrushedPanel(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom);
// A sunken area: dark fill, shadow on top, light on the bottom edge.
void Recess(QPainter& p, const QRectF& r, qreal radius);
// A sunken place for a control: dark, rounded, with a light lower edge.
void Well(QPainter& p, const QRectF& r);
// A panel screw centred on c.
void Screw(QPainter& p, QPointF c);
// An amber padlock in r.
void Padlock(QPainter& p, const QRectF& r);
// A small rounded key body: brushed face, dark rim, light top edge.
void KeyBody(QPainter& p, const QRectF& r, const QColor& top, const QColor& bottom,
             const QColor& rim);
// A key face: brushed body, amber when on, cyan rim on hover.
void KeyFace(QPainter& p, const QRectF& r, bool on, bool hover);
// A round lamp with a soft glow when lit.
void Lamp(QPainter& p, QPointF c, qreal radius, const QColor& colour, bool lit);
// A fader cap across r: metal with a grip line along its middle, across the
// travel (horizontal line for vertical faders, vertical for horizontal ones).
void Cap(QPainter& p, const QRectF& r, bool acrossIsHorizontal, const QColor& line,
         const QColor& light, const QColor& dark, const QColor& rim);
// Bold Arial text of the cell height in r.
void Caption(QPainter& p, const QRectF& r, const QString& text, int cell, const QColor& colour,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
// The largest bold Arial (cell height) at which every line fits the box.
QFont FittingFont(const QStringList& lines, const QSizeF& box);

}  // namespace art
