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
// Every image is drawn on a thread of its own, one that has drawn nothing
// before: a thread's font state keeps traces of what it drew (text drawn
// narrowed moves later outlines of the same face by a 64th of a pixel), so
// an image drawn on the GUI thread would differ by what the program showed
// earlier. The first image can be drawn ahead while the window is still
// being made: the first paint then only composites it.
class OutlinedTextImage {
public:
    OutlinedTextImage(QColor stroke, QColor fill) : m_stroke(stroke), m_fill(fill) {}
    // Waits for an image drawn ahead.
    ~OutlinedTextImage();
    OutlinedTextImage(const OutlinedTextImage&) = delete;
    OutlinedTextImage& operator=(const OutlinedTextImage&) = delete;

    // Draws text with its baseline starting at origin (device-independent
    // pixels of p), rendering it again, and waiting for that, only when
    // something it depends on changed. makeFont runs on the GUI thread and
    // on the drawing's thread, so that the font drawn with shares nothing
    // with the GUI thread's fonts.
    void Draw(QPainter& p, const QPointF& origin, const std::function<QFont()>& makeFont,
              const QString& text);
    // Starts drawing the image Draw would draw for these. Does nothing while
    // a drawing is under way or when the image is kept already. GUI thread.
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
    // Starts Render on a new thread, with the font makeFont makes there.
    void RenderApart(const QPointF& origin, std::function<QFont()> makeFont, const QString& text,
                     qreal ratio);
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
