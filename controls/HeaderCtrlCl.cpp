/*
 * Paints a fixed, non-clickable horizontal header by itself. For each visible section in visual
 * order it fills a gradient row by row and draws the caption; then it fills the area right of the
 * last section with the same gradient. Captions and alignment digits are parallel lists indexed by
 * logical column. PlaceCaption turns a digit into a box and an alignment, and ShownFont fits the
 * list font to that box's width, so painting and font queries measure the same room.
 */
#include "controls/HeaderCtrlCl.h"

#include <QPainter>

#include <algorithm>

#include "platform/core/TextTable.h"
#include "platform/qt/FittedFont.h"
#include "platform/qt/ProgramStyle.h"

namespace {

constexpr int kCaptionIndent = 3;

}  // namespace

CHeaderCtrlCl::CHeaderCtrlCl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(false);
}

// E.g. start 180 with step 3: row 0 is 180, row 10 is 150, and from row 60 on it is 0; the clamp
// also caps at 255 for a negative step.
QColor CHeaderCtrlCl::GradientRow(int red, int green, int blue, int step, int row) {
    const auto channel = [&](int start) { return std::clamp(start - step * row, 0, 255); };
    return {channel(red), channel(green), channel(blue)};
}

void CHeaderCtrlCl::AddColumn(const QString& caption, char digit) {
    m_captions.append(caption);
    // ClearCaptions leaves the digits, so captions added after it take the earlier digits at the
    // same index.
    m_digits.append(QLatin1Char(digit));
}

void CHeaderCtrlCl::SetGradient(int red, int green, int blue, int step) {
    m_red = red;
    m_green = green;
    m_blue = blue;
    m_step = step;
}

QSize CHeaderCtrlCl::sizeHint() const {
    QSize size = QHeaderView::sizeHint();
    // E.g. a base hint of 20 pixels with factor 1.5 gives 30; the product is truncated.
    size.setHeight(static_cast<int>(static_cast<float>(size.height()) * m_heightFactor));
    return size;
}

void CHeaderCtrlCl::PaintGradient(QPainter& painter, int left, int right) const {
    const int rows = viewport()->height();
    for (int row = 0; row < rows; ++row) {
        painter.fillRect(QRect(QPoint(left, row), QPoint(right, row)),
                         GradientRow(m_red, m_green, m_blue, m_step, row));
    }
}

CHeaderCtrlCl::CaptionPlace CHeaderCtrlCl::PlaceCaption(int logical, const QRect& rect) const {
    // Columns without a digit are centred, as are '1' and any other digit.
    const QChar digit = logical < m_digits.size() ? m_digits[logical] : QLatin1Char('1');
    CaptionPlace place{rect, Qt::AlignHCenter};
    if (digit == QLatin1Char('0')) {
        place.align = Qt::AlignLeft;
        // Left or right alignment moves only that edge of the box in by kCaptionIndent, so the
        // text is fitted to a box 3 pixels narrower.
        place.box.setLeft(rect.left() + kCaptionIndent);
    } else if (digit == QLatin1Char('2')) {
        place.align = Qt::AlignRight;
        place.box.setRight(rect.right() - kCaptionIndent);
    }
    return place;
}

QFont CHeaderCtrlCl::ShownFont(int logical) const {
    const QFont& font = g_bChinese ? g_fontBold16 : g_fontList16;
    if (logical < 0 || logical >= m_captions.size()) {
        return font;
    }
    // A one-pixel-high rect at the column's width is enough, since only the box's width is used
    // for fitting.
    const CaptionPlace place = PlaceCaption(logical, QRect(0, 0, sectionSize(logical), 1));
    return FittedFont(font, m_captions[logical], place.box.width());
}

void CHeaderCtrlCl::PaintCaption(QPainter& painter, int logical, const QRect& rect) const {
    if (logical >= m_captions.size()) {
        return;
    }
    const QFont font = ShownFont(logical);
    painter.setFont(font);
    painter.setPen(m_textColour);
    const CaptionPlace place = PlaceCaption(logical, rect);
    // The box is shifted down by half the spare height so that the font's line is centred in the
    // column.
    const QRect box = place.box.translated(0, (rect.height() - QFontMetrics(font).height()) / 2);
    painter.drawText(box, place.align | Qt::AlignTop | Qt::TextSingleLine, m_captions[logical]);
}

void CHeaderCtrlCl::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const int height = viewport()->height();
    // Starting at -1 makes the trailing fill begin at pixel 1 when no section is visible, keeping
    // the first pixel column as divider.
    int lastRight = -1;
    for (int visual = 0; visual < count(); ++visual) {
        const int logical = logicalIndex(visual);
        if (isSectionHidden(logical)) {
            continue;
        }
        const QRect item(sectionViewportPosition(logical), 0, sectionSize(logical), height);
        // Each column's first pixel column stays the header's own colour: the
        // divider.
        PaintGradient(painter, item.left() + 1, item.right());
        PaintCaption(painter, logical, item);
        lastRight = item.right();
    }
    // The area past the last section is filled too, again after a one-pixel divider.
    PaintGradient(painter, lastRight + 2, viewport()->width() - 1);
}
