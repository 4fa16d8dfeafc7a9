/*
 * Holds the rows of a drop list as QListWidget items that carry a heading flag and two text
 * colours in custom roles, and draws them through RowPainter, a delegate that reads the list's
 * font, colours and row height. SetFont fixes the font and row height once; rows are then added as
 * plain strings or as grouped items, where the first item of each new group number becomes a bold
 * heading followed by a rule. Pointer moves only move the highlight; a left press, a double click
 * or a key that moves the current row emits SelChange, which the hosting window turns into a pick.
 * m_pick is a remembered row that AddString and ResetContent also use.
 */
#include "controls/DropListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

#include "platform/qt/FittedFont.h"

namespace {

// Item data roles past Qt::UserRole: whether a row is a heading, its normal text colour, and its
// text colour when highlighted.
enum Role { kHeadingRole = Qt::UserRole, kTextRole, kHighlightedTextRole };

// Pixel insets: text starts 4 px from the left and keeps 5 px plus one more from the right (see
// RowTextWidth); a heading's rule keeps 2 px from its text and from the right edge.
constexpr int kTextLeft = 4;
constexpr int kTextRightGap = 5;
constexpr int kRuleGap = 2;

// A row is as high as its font's cell, which the font's line may pass by a
// pixel: a text whose ink would reach below the row (an underscore, a
// descender) stands higher by as much; any other stays where centring puts
// it.
int RaiseIntoRow(const QFont& font, const QString& text, const QRect& box) {
    // Example, with made-up metrics: a box at top 0 and 16 high, a font 17 high with ascent 13,
    // gives baseline 0 + (16 - 17) / 2 + 13 = 12.5; ink reaching 3 below it ends at 16.5, past the
    // box's end at 16, so the text is raised by ceil(0.5) = 1.
    const QFontMetricsF metrics(font);
    const qreal baseline = box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent();
    const qreal inkBottom = baseline + QFontMetrics(font).tightBoundingRect(text).bottom() + 1;
    return std::max(0, static_cast<int>(std::ceil(inkBottom - (box.bottom() + 1))));
}

}  // namespace

class CDropListBox::RowPainter : public QStyledItemDelegate {
public:
    explicit RowPainter(CDropListBox* list) : QStyledItemDelegate(list), m_list(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Every row is as wide as the viewport and m_rowHeight high, so SetFont's cell height is
        // the only thing that sets row height.
        return {m_list->viewport()->width(), m_list->m_rowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // A heading never shows as selected, so a hovered heading keeps the background colour.
        const bool heading = index.data(kHeadingRole).toBool();
        const bool lit = !heading && (option.state & QStyle::State_Selected);
        const QRect row = option.rect;
        painter->fillRect(row, lit ? m_list->m_highlight : m_list->m_background);
        const QColor colour =
            (lit ? index.data(kHighlightedTextRole) : index.data(kTextRole)).value<QColor>();
        painter->setPen(colour);
        const QString text = index.data(Qt::DisplayRole).toString();
        // The text box starts at kTextLeft in viewport coordinates, not at option.rect's left, and
        // is as wide as RowTextWidth.
        const QRect box(kTextLeft, row.top(), m_list->RowTextWidth(), row.height());
        if (heading) {
            painter->setFont(m_list->m_bold);
            const int width = painter->fontMetrics().horizontalAdvance(text);
            painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
            const int y = row.center().y();
            // The rule runs along the row's middle from 2 px past the heading's text to 2 px short
            // of the viewport's right edge, in the heading's text colour.
            painter->drawLine(kTextLeft + width + kRuleGap, y,
                              m_list->viewport()->width() - 1 - kRuleGap, y);
            return;
        }
        // Plain rows use the fitted font, so a long text is set narrower rather than cut;
        // RaiseIntoRow measures with that same font.
        const QFont font = m_list->RowFont(index.row());
        painter->setFont(font);
        const int raise = RaiseIntoRow(font, text, box);
        if (raise == 0) {
            painter->drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
            return;
        }
        // Raised, the line still reaches past the box: the row keeps all of it.
        painter->drawText(box.translated(0, -raise),
                          Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
    }

private:
    CDropListBox* m_list;
};

CDropListBox::CDropListBox(QWidget* parent) : QListWidget(parent) {
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Uniform item sizes let the view take one row's size for all, which the delegate's fixed
    // sizeHint bears out.
    setUniformItemSizes(true);
    // Tracking makes mouseMoveEvent fire with no button held, so the highlight can follow the
    // pointer.
    setMouseTracking(true);
    setItemDelegate(new RowPainter(this));
    verticalScrollBar()->setStyleSheet(QStringLiteral(
        "QScrollBar:vertical { background: #1B2232; width: 12px; margin: 0; }"
        "QScrollBar::handle:vertical { background: #0D858A; min-height: 16px; }"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }"));
    // The background goes into the palette's Base and Window roles so the area below the last row
    // matches the rows.
    ApplyBackground();
}

void CDropListBox::SetFont(const QFont& font, int cellHeight) {
    // Later calls return here, so the first font and cell height stay for the life of the list.
    if (m_fontSet) {
        return;
    }
    m_fontSet = true;
    m_font = font;
    m_bold = font;
    m_bold.setWeight(QFont::Bold);
    m_rowHeight = cellHeight;
    QListWidget::setFont(font);
    // Rows are laid out again so the new height from sizeHint takes effect on rows already added.
    doItemsLayout();
}

// A row spans the viewport.
int CDropListBox::RowTextWidth() const {
    // Example: a 120 px viewport leaves 120 - 1 - 5 - 4 = 110 px for a row's text.
    return viewport()->width() - 1 - kTextRightGap - kTextLeft;
}

QFont CDropListBox::RowFont(int row) const {
    return FittedFont(m_font, Text(row), RowTextWidth());
}

QListWidgetItem* CDropListBox::MakeRow(const QString& text, bool heading, const QColor& colour,
                                       const QColor& highlighted) const {
    auto* row = new QListWidgetItem(text);
    row->setData(kHeadingRole, heading);
    row->setData(kTextRole, colour);
    row->setData(kHighlightedTextRole, highlighted);
    return row;
}

int CDropListBox::AddString(const QString& text) {
    // The first plain row counts as group 1, so a later AddItem with group 1 adds a plain row
    // rather than a heading. With one row already in, the remembered pick becomes current only
    // while it is below 1.
    if (count() == 0) {
        ++m_groups;
    } else if (count() == 1 && m_pick < count()) {
        setCurrentRow(m_pick);
    }
    addItem(MakeRow(text, false, Qt::white, Qt::white));
    return count() - 1;
}

int CDropListBox::InsertString(int index, const QString& text) {
    // An index below 0 or past the end appends: index -1 with 3 rows inserts at 3. Unlike
    // AddString, this touches neither the group count nor the selection.
    const int at = index < 0 || index > count() ? count() : index;
    insertItem(at, MakeRow(text, false, Qt::white, Qt::white));
    return at;
}

int CDropListBox::AddItem(const QString& text, int group, const QColor& textColour,
                          const QColor& highlightedTextColour) {
    // Example: with 2 groups, group 3 starts a new group under a heading, groups 1 and 2 add plain
    // rows, and group 4 is refused.
    if (group > m_groups + 1) {
        return -1;
    }
    const bool heading = group == m_groups + 1;
    if (heading) {
        ++m_groups;
    }
    addItem(MakeRow(text, heading, textColour, highlightedTextColour));
    return count() - 1;
}

int CDropListBox::DeleteString(int index) {
    if (index < 0 || index >= count()) {
        return -1;
    }
    // The heading flag is read before the row is taken out, since afterwards index names the
    // following row; takeItem gives up ownership, so the item is deleted here.
    const bool heading = IsHeading(index);
    delete takeItem(index);
    // A heading goes with its group, up to the next heading.
    while (heading && index < count() && !IsHeading(index)) {
        delete takeItem(index);
    }
    return count();
}

void CDropListBox::ResetContent() {
    m_groups = 0;
    m_pick = 0;
    clear();
}

void CDropListBox::SetBkColor(const QColor& colour) {
    // An unchanged colour returns early, skipping the palette reset and the repaint.
    if (colour == m_background) {
        return;
    }
    m_background = colour;
    ApplyBackground();
    viewport()->update();
}

void CDropListBox::SetHighlightColor(const QColor& colour) {
    if (colour == m_highlight) {
        return;
    }
    m_highlight = colour;
    viewport()->update();
}

void CDropListBox::ApplyBackground() {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, m_background);
    colours.setColor(QPalette::Window, m_background);
    setPalette(colours);
}

bool CDropListBox::IsHeading(int row) const {
    const QListWidgetItem* it = item(row);
    return it && it->data(kHeadingRole).toBool();
}

QString CDropListBox::Text(int row) const {
    const QListWidgetItem* it = item(row);
    return it ? it->text() : QString();
}

void CDropListBox::mouseMoveEvent(QMouseEvent* event) {
    // The highlight follows the pointer; only a click picks.
    const int row = indexAt(event->position().toPoint()).row();
    if (row >= 0 && row != currentRow()) {
        setCurrentRow(row);
    }
    event->accept();
}

void CDropListBox::mousePressEvent(QMouseEvent* event) {
    // The press is accepted and never passed to QListWidget, so the view's own selection handling
    // does not run; only a left press on a row selects and reports.
    event->accept();
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const int row = indexAt(event->position().toPoint()).row();
    if (row >= 0) {
        setCurrentRow(row);
        // true marks a pointer pick, which the hosting window reports as a pick wherever the
        // pointer is.
        emit SelChange(true);
    }
}

void CDropListBox::mouseReleaseEvent(QMouseEvent* event) {
    // Releases are swallowed too, so the base view does not act on the end of a click.
    event->accept();
}

void CDropListBox::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click counts as one more press, so it emits SelChange again instead of going
    // through the base view.
    mousePressEvent(event);
}

void CDropListBox::keyPressEvent(QKeyEvent* event) {
    // Keys go through the base view; SelChange(false) fires only when the current row moved, so
    // Down on the last row emits nothing.
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    if (currentRow() != before) {
        emit SelChange(false);
    }
}
