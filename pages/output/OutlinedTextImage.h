#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>

#include <vector>

class QPainter;

// A text drawn as an outline widening in seven soft strokes and then filled:
// fourteen path strokes that the graph would pay on every paint. It is drawn
// once into an image for each text, place, font and pixel ratio, and
// composited from there; the last two are kept, one for each language.
class OutlinedTextImage {
public:
    OutlinedTextImage(QColor stroke, QColor fill) : m_stroke(stroke), m_fill(fill) {}

    // Draws text with its baseline starting at origin (device-independent
    // pixels of p), rendering it again only when something it depends on changed.
    void Draw(QPainter& p, const QPointF& origin, const QFont& font, const QString& text);

private:
    struct Drawn {
        // What the image was drawn for.
        QPointF origin;
        QFont font;
        QString text;
        qreal ratio = 0;
        QImage image;
        QPoint topLeft;  // where the image's top-left pixel lands
    };
    static constexpr std::size_t kKept = 2;

    Drawn Render(const QPointF& origin, const QFont& font, const QString& text, qreal ratio) const;

    QColor m_stroke;
    QColor m_fill;
    std::vector<Drawn> m_drawn;  // the last used first
};
