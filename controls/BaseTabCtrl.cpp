/*
 * Keeps the tabs as texts and computes each tab's rectangle on demand, left to right from a small
 * margin, from the fixed item size or else the font. The tab row, the display area, the hit test
 * and painting all come from that one calculation. A paint first erases the strips around the tab
 * row, then draws the plain frame and tabs, or in mode 2 hands the border and each tab to the
 * virtual drawing operations, back tabs first and the selected tab last. Mouse moves set the hand
 * cursor, and a left press on a tab selects it.
 */
#include "controls/BaseTabCtrl.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

#include "controls/SkinButton.h"
#include "platform/qt/SkinLook.h"

namespace {

// Tabs start this far in from the top-left corner, and the frame of the
// display area is this wide.
constexpr int kRowMargin = 2;
constexpr int kFrame = 2;
// The text of a tab sized by its text has this much room on each side.
constexpr int kTextPad = 6;
// The tab the hand never shows over.
constexpr int kNoHandTab = 3;

// A rectangle by its edges, right and bottom exclusive, as the system gives
// them.
QRect Edges(int left, int top, int right, int bottom) {
    // A negative width or height becomes 0, so edges given the wrong way round make an empty
    // rectangle; Edges(5, 5, 3, 9) is (5, 5, 0, 4).
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Truncates toward zero and caps at 255: 200 × 1.5 = 300 becomes 255, and 101 × 0.5 = 50.5 becomes
// 50.
int Channel(int value, double factor) {
    return std::min(255, static_cast<int>(value * factor));
}

}  // namespace

// Red comes from the low byte, green from the next and blue from the third; the top byte is
// ignored, so 0x000000FF is pure red.
QColor FromColorRef(unsigned colorRef) {
    return {static_cast<int>(colorRef & 0xFF), static_cast<int>((colorRef >> 8) & 0xFF),
            static_cast<int>((colorRef >> 16) & 0xFF)};
}

QColor DarkenColor(const QColor& colour, double factor) {
    // Darken and Lighten share Channel's arithmetic and differ only in the asserted range of
    // factor, which Q_ASSERT checks in debug builds only.
    Q_ASSERT(factor > 0 && factor < 1);
    return {Channel(colour.red(), factor), Channel(colour.green(), factor),
            Channel(colour.blue(), factor)};
}

QColor LightenColor(const QColor& colour, double factor) {
    Q_ASSERT(factor > 1);
    return {Channel(colour.red(), factor), Channel(colour.green(), factor),
            Channel(colour.blue(), factor)};
}

CBaseTabCtrl::CBaseTabCtrl(int drawMode, QWidget* parent) : QWidget(parent) {
    // Mouse tracking delivers move events with no button held, which the hand cursor needs; an
    // out-of-range drawMode leaves mode 0.
    setMouseTracking(true);
    EnableDraw(drawMode);
}

void CBaseTabCtrl::SetBkgndColor(const QColor& colour) {
    if (colour == m_bkgnd) {
        return;
    }
    m_bkgnd = colour;
    update();
}

QColor CBaseTabCtrl::BkgndColor() const {
    return m_bkgnd.isValid() ? m_bkgnd : kButtonFace;
}

bool CBaseTabCtrl::EnableDraw(int mode) {
    // A mode outside 0..2 returns false and keeps the current mode; the same mode returns true
    // without a repaint.
    if (mode < 0 || mode > 2) {
        return false;
    }
    if (mode == m_drawMode) {
        return true;
    }
    m_drawMode = mode;
    update();
    return true;
}

int CBaseTabCtrl::InsertItem(int index, const QString& text) {
    // A negative index inserts at the front and one past the end appends; the position actually
    // used is returned.
    const int at = std::clamp(index, 0, GetItemCount());
    m_items.insert(m_items.begin() + at, Item{text});
    // Keeps the selection on the same tab: with tab 1 selected, inserting at 0 moves it to 2. Only
    // the first tab of an empty control becomes selected on its own.
    if (m_curSel >= at) {
        ++m_curSel;
    } else if (m_curSel < 0 && GetItemCount() == 1) {
        m_curSel = 0;
    }
    update();
    return at;
}

QString CBaseTabCtrl::GetItemText(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<std::size_t>(index)].text
                                                : QString();
}

void CBaseTabCtrl::SetItemText(int index, const QString& text) {
    // No repaint is requested here; the new text shows at the next paint.
    if (index >= 0 && index < GetItemCount()) {
        m_items[static_cast<std::size_t>(index)].text = text;
    }
}

int CBaseTabCtrl::SetCurSel(int index) {
    const int before = m_curSel;
    // Returns the previous selection even when the index is rejected or unchanged; -1 clears the
    // selection.
    if (index != before && index >= -1 && index < GetItemCount()) {
        m_curSel = index;
        update();
    }
    return before;
}

void CBaseTabCtrl::SetItemSize(const QSize& size) {
    if (size == m_itemSize) {
        return;
    }
    m_itemSize = size;
    update();
}

QRect CBaseTabCtrl::GetItemRect(int index) const {
    if (index < 0 || index >= GetItemCount()) {
        return {};
    }
    const QFontMetrics metrics(font());
    const int height = m_itemSize.height() > 0 ? m_itemSize.height() : metrics.height() + 6;
    int x = kRowMargin;
    // Each tab's x is the sum of the widths before it, so the walk always starts at tab 0. The
    // range check above makes the loop stop at index. With text widths 40 and 30 and no fixed
    // size, tab 0 is at x 2 with width 52, and tab 1 at x 54 with width 42.
    for (int i = 0;; ++i) {
        const int width = m_itemSize.width() > 0
                              ? m_itemSize.width()
                              : metrics.horizontalAdvance(GetItemText(i)) + 2 * kTextPad;
        if (i == index) {
            return {x, kRowMargin, width, height};
        }
        x += width;
    }
}

QRect CBaseTabCtrl::TabRow() const {
    QRect row;
    // Each GetItemRect call walks the tabs before it again.
    for (int i = 0; i < GetItemCount(); ++i) {
        row = row.united(GetItemRect(i));
    }
    return row;
}

QRect CBaseTabCtrl::DisplayRect() const {
    const QRect row = TabRow();
    // With one tab 20 high at y 2, the display top is 22 + 2 = 24; without tabs it is 2.
    const int top = row.isEmpty() ? 0 : row.y() + row.height();
    return Edges(kFrame, top + kFrame, width() - kFrame, height() - kFrame);
}

// Only the strips around the tab row take the background colour; the rest
// is left as the parent painted it.
void CBaseTabCtrl::EraseBackground(QPainter& painter) const {
    const QRect row = TabRow();  // empty: (0, 0, 0, 0) as the system has it
    const int rowHeight = row.height();
    // The row grows by 2 left and right and by 3 up and down. The three fills cover, for a row (2,
    // 2, 94, 20): the band above the tabs (height 2), the 2-pixel column left of them, and
    // everything right of x 96, all 22 high.
    const QRect grown = row.isEmpty() ? Edges(-2, -3, 2, 3) : row.adjusted(-2, -3, 2, 3);
    const QColor colour = BkgndColor();
    painter.fillRect(Edges(0, 0, width(), grown.y() + 3), colour);
    painter.fillRect(Edges(0, 0, 2, rowHeight + 2), colour);
    painter.fillRect(Edges(grown.width() - 2, 0, width(), rowHeight + 2), colour);
}

void CBaseTabCtrl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    EraseBackground(painter);
    // Modes 0 and 1 both go through PaintPlain.
    if (m_drawMode == 2) {
        PaintSelfDrawn(painter);
    } else {
        PaintPlain(painter);
    }
}

// The plain frame and tabs; in mode 1 each tab is owner-drawn.
void CBaseTabCtrl::PaintPlain(QPainter& painter) {
    // Growing the display area back by the frame gives the frame's outer edge; one pixel is taken
    // off because a 1-pixel-pen rectangle covers width + 1.
    const QRect display = DisplayRect().adjusted(-kFrame, -kFrame, kFrame, kFrame);
    painter.setPen(ShownPalette(*this).color(QPalette::Mid));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(display.adjusted(0, 0, -1, -1));
    for (int i = 0; i < GetItemCount(); ++i) {
        const TabDrawItem item{i, i == m_curSel, GetItemRect(i)};
        // In mode 1 the subclass draws the whole tab; nothing else is drawn for it here.
        if (m_drawMode == 1) {
            DrawItem(painter, item);
            continue;
        }
        painter.setPen(ShownPalette(*this).color(QPalette::Mid));
        painter.setBrush(item.selected ? ShownPalette(*this).color(QPalette::Button)
                                       : ShownPalette(*this).color(QPalette::Window));
        painter.drawRect(item.rect.adjusted(0, 0, -1, -1));
        painter.setPen(ShownPalette(*this).color(QPalette::ButtonText));
        painter.drawText(item.rect, Qt::AlignCenter, GetItemText(i));
    }
}

// The main border, the back tabs from the last to the first, the selected
// tab last.
void CBaseTabCtrl::PaintSelfDrawn(QPainter& painter) {
    QRect frame = rect();
    // The main border spans the full width from 2 pixels above the display area down to the
    // bottom.
    frame.setTop(DisplayRect().y() - 2);
    DrawMainBorder(painter, TabDrawItem{0, false, frame});
    if (m_items.empty()) {
        return;
    }
    // Back tabs are drawn from last to first, each 2 pixels shorter at the bottom. The selected
    // tab follows, grown 2 up and 2 down, so it covers its neighbours' edges and the border line
    // below it.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        if (i == m_curSel) {
            continue;
        }
        const TabDrawItem item{i, false, GetItemRect(i).adjusted(0, 0, 0, -2)};
        DrawItem(painter, item);
        DrawItemBorder(painter, item);
    }
    if (m_curSel >= 0) {
        const TabDrawItem item{m_curSel, true, GetItemRect(m_curSel).adjusted(0, -2, 0, 2)};
        DrawItem(painter, item);
        DrawItemBorder(painter, item);
    }
}

int CBaseTabCtrl::TabAt(const QPoint& point) const {
    // Gives the highest index whose rectangle holds the point, or -1 outside every tab.
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        if (GetItemRect(i).contains(point)) {
            return i;
        }
    }
    return -1;
}

void CBaseTabCtrl::mouseMoveEvent(QMouseEvent* event) {
    const int tab = TabAt(event->position().toPoint());
    // The hand shows only over a tab that is neither selected nor tab 3; ShowsHand reports this
    // flag.
    m_showHand = tab >= 0 && tab != m_curSel && tab != kNoHandTab;
    setCursor(m_showHand ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Moves over a tab stop here; only moves outside the tabs reach QWidget.
    if (tab < 0) {
        QWidget::mouseMoveEvent(event);
    }
}

void CBaseTabCtrl::mousePressEvent(QMouseEvent* event) {
    const int tab = TabAt(event->position().toPoint());
    // A left press on a tab only selects it, through SetCurSel; every other press goes to QWidget.
    if (event->button() == Qt::LeftButton && tab >= 0) {
        SetCurSel(tab);
        return;
    }
    QWidget::mousePressEvent(event);
}

void CBaseTabCtrl::leaveEvent(QEvent* event) {
    // No more move events arrive once the pointer leaves, so the hand and its flag are cleared
    // here.
    m_showHand = false;
    setCursor(Qt::ArrowCursor);
    QWidget::leaveEvent(event);
}

// The base draws nothing of its own: a subclass that uses mode 1 or 2 must
// supply these.
void CBaseTabCtrl::DrawItem(QPainter&, const TabDrawItem&) {
    // Q_ASSERT_X fires only in debug builds; in release the three base operations draw nothing.
    Q_ASSERT_X(false, "CBaseTabCtrl::DrawItem", "override it");
}

void CBaseTabCtrl::DrawMainBorder(QPainter&, const TabDrawItem&) {
    Q_ASSERT_X(false, "CBaseTabCtrl::DrawMainBorder", "override it");
}

void CBaseTabCtrl::DrawItemBorder(QPainter&, const TabDrawItem&) {
    Q_ASSERT_X(false, "CBaseTabCtrl::DrawItemBorder", "override it");
}

QColor CBaseTabCtrl::GetTabColor(bool) const {
    // The default tab colour is red whether or not the tab is selected.
    return {255, 0, 0};
}

QColor CBaseTabCtrl::GetTabTextColor(bool) const {
    return ShownPalette(*this).color(QPalette::WindowText);
}
