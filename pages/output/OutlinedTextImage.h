#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>

#include <functional>
#include <future>
#include <vector>

class QPainter;

// A text drawn as an outline widening in seven soft strokes and then filled:
// fourteen path strokes that the graph would pay on every paint. It is drawn
// once into an image for each text, place, font and pixel ratio, and
// composited from there; the last two are kept, one for each language.
//
// The first image can be drawn ahead, on a thread of its own, while the
// window is still being made: the first paint then only composites it.
class OutlinedTextImage {
public:
    OutlinedTextImage(QColor stroke, QColor fill) : m_stroke(stroke), m_fill(fill) {}
    // Waits for an image drawn ahead.
    ~OutlinedTextImage();
    OutlinedTextImage(const OutlinedTextImage&) = delete;
    OutlinedTextImage& operator=(const OutlinedTextImage&) = delete;

    // Draws text with its baseline starting at origin (device-independent
    // pixels of p), rendering it again only when something it depends on changed.
    void Draw(QPainter& p, const QPointF& origin, const QFont& font, const QString& text);
    // Starts drawing, on a thread of its own, the image Draw would draw for
    // these; makeFont runs on that thread, so that the font it makes shares
    // nothing with the GUI thread's fonts. Does nothing while a drawing is
    // under way or when the image is kept already. GUI thread.
    void DrawAhead(const QPointF& origin, std::function<QFont()> makeFont, const QString& text,
                   qreal ratio);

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
    // Keeps a drawing drawn ahead, if one was started.
    void CollectAhead();
    void Keep(Drawn drawn);
    std::vector<Drawn>::iterator Find(const QPointF& origin, const QFont& font,
                                      const QString& text, qreal ratio);

    QColor m_stroke;
    QColor m_fill;
    std::vector<Drawn> m_drawn;  // the last used first
    std::future<Drawn> m_ahead;  // the drawing under way, if any
};
