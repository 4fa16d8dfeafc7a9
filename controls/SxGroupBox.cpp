#include "controls/SxGroupBox.h"

#include <QPainter>

#include <array>

#include "platform/qt/ProgramStyle.h"
#include "platform/qt/SkinLook.h"

namespace {

constexpr int kLineWidth = 1;  // the pen's width and the step between two lines
// The system's colour of greyed text: a disabled box's caption.
constexpr QColor kGrayText{0x6D, 0x6D, 0x6D};

// Arial at a size in tenths of a point on the 96-DPI screen, rounded to
// whole pixels.
QFont PointArial(int tenths, int weight) {
    QFont font = ArialFont(1, weight);
    font.setPixelSize((tenths * 96 + 360) / 720);
    return font;
}

QColor OrSystem(const QColor& colour, const QColor& system) {
    return !colour.isValid() || (colour.rgb() & 0xFFFFFF) == 0 ? system : colour;
}

}  // namespace

CSxGroupBox::CSxGroupBox(QWidget* parent, unsigned style)
    : QWidget(parent), m_captionFont(PointArial(100, 700)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    SetAlignment(style & BS_CENTER);
}

void CSxGroupBox::SetCaption(const QString& text, bool redraw) {
    if (text == m_caption) {
        return;
    }
    m_caption = text;
    if (redraw) {
        repaint();
    }
}

void CSxGroupBox::SetBorderColors(const QColor& shadow, const QColor& highlight, bool redraw) {
    const QColor dark = OrSystem(shadow, kSystemShadow);
    const QColor light = OrSystem(highlight, kSystemHighlight);
    if (dark == m_shadow && light == m_highlight) {
        return;
    }
    m_shadow = dark;
    m_highlight = light;
    if (redraw) {
        update();
    }
}

void CSxGroupBox::GetBorderColors(QColor& shadow, QColor& highlight) const {
    shadow = m_shadow;
    highlight = m_highlight;
}

void CSxGroupBox::SetTextColor(const QColor& colour, bool redraw) {
    if (colour == m_textColour) {
        return;
    }
    m_textColour = colour;
    if (redraw) {
        update();
    }
}

void CSxGroupBox::SetCaptionFont(const QFont* font) {
    m_captionFont = font ? *font : PointArial(80, 400);
}

void CSxGroupBox::SetAlignment(unsigned alignment) {
    const bool known = alignment == BS_RIGHT || alignment == BS_CENTER;
    m_alignment = known ? alignment : BS_LEFT;
}

void CSxGroupBox::SetCaptionOffsets(int margin, int offset) {
    m_margin = margin;
    m_offset = offset;
}

void CSxGroupBox::SetBoxStyle(int style) {
    m_boxStyle = style == kDouble || style == kFlat ? style : kEtched;
}

QRect CSxGroupBox::Border() const {
    // The double frame's outer line runs one width outside its inner one.
    const int inset = m_boxStyle == kDouble ? kLineWidth : 0;
    return rect().adjusted(inset, 0, -inset, -inset);
}

CSxGroupBox::Gap CSxGroupBox::CaptionGap(const QRect& border) const {
    // The top line sits where a line of the box's own font would be centred.
    const int y = border.top() + fontMetrics().height() / 2 - 1;
    const int width = QFontMetrics(m_captionFont).horizontalAdvance(m_caption) + 2 * m_padding;
    switch (m_alignment) {
        case BS_RIGHT: {
            const int end = border.right() - m_margin;
            return {end - width, end, y};
        }
        case BS_CENTER: {
            const int start = border.left() + (border.width() - width) / 2;
            return {start, start + width, y};
        }
        default: {
            const int start = border.left() + m_margin;
            return {start, start + width, y};
        }
    }
}

void CSxGroupBox::DrawFrame(QPainter& painter, const QRect& border, const Gap& gap) const {
    const bool enabled = !ShowsDisabled(*this);
    const QPen dark(enabled ? m_shadow : kSystemShadow, kLineWidth, Qt::SolidLine, Qt::SquareCap);
    const QPen light(enabled ? m_highlight : kSystemHighlight, kLineWidth, Qt::SolidLine,
                     Qt::SquareCap);
    const int l = border.left();
    const int r = border.right();
    const int b = border.bottom();
    const int y = gap.y;
    const int w = kLineWidth;
    // Each path leaves the gap's start, runs round the box and comes back to
    // the gap's end.
    const auto path = [&](const QPen& pen, int left, int top, int right, int bottom) {
        const std::array<QPoint, 6> points{QPoint(gap.start, top), QPoint(left, top),
                                           QPoint(left, bottom),   QPoint(right, bottom),
                                           QPoint(right, top),     QPoint(gap.end, top)};
        painter.setPen(pen);
        painter.drawPolyline(points.data(), static_cast<int>(points.size()));
    };
    if (m_boxStyle == kFlat || m_boxStyle == kDouble) {
        path(dark, l, y, r, b);
        if (m_boxStyle == kDouble) {
            path(light, l - w, y - w, r + w, b + w);
        }
        return;
    }
    // Etched: a dark line with a light one inside it on the left and top and
    // outside it on the right and bottom.
    path(dark, l, y, r - w, b - w);
    painter.setPen(light);
    const std::array<QPoint, 3> leftTop{QPoint(gap.start, y + w), QPoint(l + w, y + w),
                                        QPoint(l + w, b - 2 * w)};
    painter.drawPolyline(leftTop.data(), static_cast<int>(leftTop.size()));
    const std::array<QPoint, 3> bottomRight{QPoint(l + w, b), QPoint(r, b), QPoint(r, y + w)};
    painter.drawPolyline(bottomRight.data(), static_cast<int>(bottomRight.size()));
    painter.drawLine(r - 2 * w, y + w, gap.end, y + w);
}

void CSxGroupBox::DrawCaption(QPainter& painter, const Gap& gap) const {
    if (m_caption.isEmpty()) {
        return;
    }
    painter.setFont(m_captionFont);
    painter.setPen(!ShowsDisabled(*this) ? m_textColour : kGrayText);
    // A box of no height centres the caption on the top line.
    const QRect box(gap.start + m_padding, gap.y - m_offset, gap.end - gap.start - 2 * m_padding,
                    m_offset);
    painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                     m_caption);
}

void CSxGroupBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect border = Border();
    const Gap gap = CaptionGap(border);
    DrawFrame(painter, border, gap);
    DrawCaption(painter, gap);
}
