/*
 * Keeps outlined-text images ready to composite. Draw first takes in any drawing started ahead,
 * then looks for a kept image with the same origin, font, text and pixel ratio. On a miss it
 * starts Render on a fresh thread and waits for it; on a hit it moves that image to the front.
 * m_drawn holds at most kKept images, most recently used first, and Keep drops the last one.
 * m_ahead is the single drawing in flight, shared by DrawAhead, Draw and the destructor.
 */
#include "pages/output/OutlinedTextImage.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kStrokes = 7;  // pen widths 1..7
// Half the widest pen and a pixel of anti-aliasing on each side.
constexpr int kMargin = kStrokes / 2 + 2;

}  // namespace

OutlinedTextImage::~OutlinedTextImage() {
    // The render lambda captures this and reads m_stroke and m_fill, so the drawing has to finish
    // before the object goes away.
    if (m_ahead.valid()) {
        m_ahead.wait();
    }
}

void OutlinedTextImage::Draw(QPainter& p, const QPointF& origin,
                             const std::function<QFont()>& makeFont, const QString& text) {
    // Collecting first lets a drawing started by DrawAhead count as kept in the lookup below, and
    // leaves m_ahead empty for a new drawing.
    CollectAhead();
    // A painter with no device is taken to have a ratio of 1.0.
    const qreal ratio = p.device() ? p.device()->devicePixelRatioF() : 1.0;
    auto it = Find(origin, makeFont(), text, ratio);
    if (it == m_drawn.end()) {
        // On a miss the drawing is started apart and waited for at once; Keep puts it at the
        // front, so front() below is the new image.
        RenderApart(origin, makeFont, text, ratio);
        CollectAhead();
    } else if (it != m_drawn.begin()) {
        // Brings the found entry to the front: with [A, B] and B found, the list becomes [B, A],
        // so Keep later evicts the one used least recently.
        std::rotate(m_drawn.begin(), it, it + 1);
    }
    p.drawImage(m_drawn.front().topLeft, m_drawn.front().image);
}

void OutlinedTextImage::DrawAhead(const QPointF& origin, std::function<QFont()> makeFont,
                                  const QString& text, qreal ratio) {
    if (m_ahead.valid()) {
        return;
    }
    // Kept fonts are compared by what they ask for, which is the same on
    // either thread.
    if (Find(origin, makeFont(), text, ratio) != m_drawn.end()) {
        return;
    }
    RenderApart(origin, std::move(makeFont), text, ratio);
}

// std::async with launch::async runs each call on a thread of its own.
// Render reads only the colours, which no one changes.
void OutlinedTextImage::RenderApart(const QPointF& origin, std::function<QFont()> makeFont,
                                    const QString& text, qreal ratio) {
    // origin, text and ratio are copied and makeFont is moved into the lambda, so the font itself
    // is built on the new thread.
    m_ahead = std::async(std::launch::async, [this, origin, makeFont = std::move(makeFont), text,
                                              ratio] { return Render(origin, makeFont(), text, ratio); });
}

void OutlinedTextImage::CollectAhead() {
    if (m_ahead.valid()) {
        // get() waits for the drawing and leaves m_ahead invalid, which lets DrawAhead start
        // another.
        Keep(m_ahead.get());
    }
}

void OutlinedTextImage::Keep(Drawn drawn) {
    // With kKept = 2, a third image pushes out the least recently used one.
    if (m_drawn.size() == kKept) {
        m_drawn.pop_back();
    }
    m_drawn.insert(m_drawn.begin(), std::move(drawn));
}

std::vector<OutlinedTextImage::Drawn>::iterator OutlinedTextImage::Find(const QPointF& origin,
                                                                        const QFont& font,
                                                                        const QString& text,
                                                                        qreal ratio) {
    return std::find_if(m_drawn.begin(), m_drawn.end(), [&](const Drawn& d) {
        return d.origin == origin && d.ratio == ratio && d.text == text && d.font == font;
    });
}

OutlinedTextImage::Drawn OutlinedTextImage::Render(const QPointF& origin, const QFont& font,
                                                   const QString& text, qreal ratio) const {
    Drawn d{origin, font, text, ratio, {}, {}};
    QPainterPath path;
    path.addText(origin, font, text);
    const QRectF bounds = path.boundingRect();
    // Whole pixels, so that the path keeps its place against the pixel grid.
    d.topLeft = QPoint(static_cast<int>(std::floor(bounds.left())) - kMargin,
                       static_cast<int>(std::floor(bounds.top())) - kMargin);
    // With kMargin = 3 + 2 = 5 and bounds from x 10.3 to 50.6, topLeft.x is 10 - 5 = 5 and the
    // width is 51 + 5 - 5 = 51.
    const QSize size(static_cast<int>(std::ceil(bounds.right())) + kMargin - d.topLeft.x(),
                     static_cast<int>(std::ceil(bounds.bottom())) + kMargin - d.topLeft.y());
    // The buffer is sized in device pixels, while the image's ratio keeps painting coordinates
    // logical; at ratio 2 a 51 x 20 image holds 102 x 40 pixels.
    d.image = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
    d.image.setDevicePixelRatio(ratio);
    d.image.fill(Qt::transparent);
    QPainter painter(&d.image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Shifts the path's logical coordinates so its margin box starts at the image's origin.
    painter.translate(-d.topLeft);
    // Each wider pen paints over the narrower ones before it, which softens the outline's outer
    // edge; the fill comes last and covers the strokes' inner half.
    for (int width = 1; width <= kStrokes; ++width) {
        QPen pen(m_stroke, width);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.strokePath(path, pen);
    }
    painter.fillPath(path, m_fill);
    return d;
}
