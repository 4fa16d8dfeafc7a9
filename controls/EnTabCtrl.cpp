/*
 * Paints the tabs of a CBaseTabCtrl: fill, text and border colours follow look options held in one
 * file-level variable shared by every instance. DrawItem records the tab it paints in
 * m_currentItem and GetTabColor reads it for back tabs, so the back-tab colour depends on which
 * tab was drawn last, and DrawMainBorder uses that colour too. Each tab's text is elided to the
 * tab's width and written back to the control before it is drawn.
 */
#include "controls/EnTabCtrl.h"

#include <QFontMetrics>
#include <QPainter>

#include "controls/SkinButton.h"
#include "platform/qt/ProgramStyle.h"

namespace {

// Shared by every instance, as the look options of the program are.
int g_lookOptions = 0;

// The tab that is drawn without a border.
constexpr int kBorderlessTab = 3;
// Colours of the coloured look (COLORREF): the light back tab and the blue
// of the others, and the tab texts.
constexpr unsigned kLightBack = 0xEEE4E3;
constexpr unsigned kBlueBack = 0xDEA87F;
constexpr unsigned kSelectedText = 0x0000FF;
constexpr unsigned kBackText = 0xFFFFFF;
// The gradient fill runs in bands this high.
constexpr int kBand = 2;

bool Look(int option) {
    return (g_lookOptions & option) != 0;
}

// Integer blend per channel, with alpha dropped; from 200 to 100 at step 3 of 10 gives 200 +
// (-100) * 3 / 10 = 170.
QColor Mix(const QColor& from, const QColor& to, int step, int steps) {
    const auto channel = [&](int a, int b) { return a + (b - a) * step / steps; };
    return {channel(from.red(), to.red()), channel(from.green(), to.green()),
            channel(from.blue(), to.blue())};
}

}  // namespace

CEnTabCtrl::CEnTabCtrl(QWidget* parent) : CBaseTabCtrl(0, parent), m_font(ArialFont(20)) {
    // The widget gets the same font the tabs are drawn with, so the elided width measured in
    // DrawItem matches what is shown.
    setFont(m_font);
}

void CEnTabCtrl::EnableCustomLook(bool enable, int options) {
    // Disabling clears every option, not just the ones given.
    g_lookOptions = enable ? options : 0;
}

int CEnTabCtrl::LookOptions() {
    return g_lookOptions;
}

QColor CEnTabCtrl::GetTabColor(bool selected) const {
    if (selected) {
        // Without the selection option the selected tab is the plain button face, whatever the
        // other options.
        if (!Look(TAB_LOOK_SELECTION)) {
            return kButtonFace;
        }
        return Look(TAB_LOOK_COLOR) ? LightenColor(Qt::black, 1.9)
                                    : LightenColor(kButtonFace, 1.4);
    }
    // Back tabs get a darkened colour unless the look is flat without bordered back tabs, in which
    // case they take the background colour.
    if (Look(TAB_LOOK_BACKTABS) || !Look(TAB_LOOK_FLAT)) {
        if (!Look(TAB_LOOK_COLOR)) {
            return DarkenColor(kButtonFace, 0.9);
        }
        // With the colour option, tab 3 alone gets the light back colour as it stands and every
        // other tab a darkened blue; m_currentItem must name the tab before this call.
        return m_currentItem == kBorderlessTab ? FromColorRef(kLightBack)
                                               : DarkenColor(FromColorRef(kBlueBack), 0.9);
    }
    return BkgndColor();
}

QColor CEnTabCtrl::GetTabTextColor(bool selected) const {
    return DarkenColor(FromColorRef(selected ? kSelectedText : kBackText), 0.9);
}

void CEnTabCtrl::DrawMainBorder(QPainter& painter, const TabDrawItem& item) {
    // The main border takes the back-tab colour of the tab last drawn: one-pixel light top and
    // left edges, dark right and bottom edges.
    const QColor c = GetTabColor(false);
    const QColor light = LightenColor(c, 1.5);
    const QColor dark = DarkenColor(c, 0.75);
    const QRect& r = item.rect;
    painter.fillRect(QRect(r.x(), r.y(), r.width() - 1, 1), light);
    painter.fillRect(QRect(r.x(), r.y(), 1, r.height() - 1), light);
    painter.fillRect(QRect(r.x() + r.width() - 1, r.y(), 1, r.height()), dark);
    painter.fillRect(QRect(r.x(), r.y() + r.height() - 1, r.width(), 1), dark);
}

void CEnTabCtrl::DrawItem(QPainter& painter, const TabDrawItem& item) {
    const bool selected = item.itemId == GetCurSel();
    m_currentItem = item.itemId;
    // The selected tab loses its last pixel row; a back tab reaches 2 px lower.
    QRect r = item.rect.adjusted(0, 0, 0, selected ? -1 : 2);

    const QColor top = GetTabColor(selected);
    if (Look(TAB_LOOK_GRADIENT)) {
        const QColor back =
            Look(TAB_LOOK_COLOR) ? BkgndColor() : QColor(kButtonFace);
        // The gradient ends at the button face for the selected tab, or otherwise at a darker
        // background (colour look) or darker face.
        const QColor bottom = selected ? QColor(kButtonFace) : DarkenColor(back, 0.7);
        // One band per 2 px: a 21 px tab gets 10 bands whose colours step from top toward bottom,
        // the last at step 9 of 10.
        const int steps = std::max(1, r.height() / kBand);
        for (int i = 0; i < steps; ++i) {
            painter.fillRect(QRect(r.x(), r.y() + i * kBand, r.width(), kBand),
                             Mix(top, bottom, i, steps));
        }
    } else {
        painter.fillRect(r, top);
    }

    QRect text = r.adjusted(3, selected ? 4 : 3, -3, 0);
    const QString shown =
        QFontMetrics(m_font).elidedText(GetItemText(item.itemId), Qt::ElideRight, text.width());
    // The elided text is stored back as the tab's text.
    SetItemText(item.itemId, shown);
    painter.setFont(m_font);
    painter.setPen(GetTabTextColor(selected));
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, shown);
}

void CEnTabCtrl::DrawItemBorder(QPainter& painter, const TabDrawItem& item) {
    // Precondition: only called with the flat look.
    Q_ASSERT(Look(TAB_LOOK_FLAT));
    const QColor c = GetTabColor(item.selected);
    const QColor light = LightenColor(c, 1.5);
    const QColor dark = DarkenColor(c, 0.75);
    QRect r = item.rect;
    // A back tab without bordered back tabs gets only a 6 px dark strip left of its rect and a
    // dark right edge.
    if (!item.selected && !Look(TAB_LOOK_BACKTABS)) {
        painter.fillRect(QRect(r.x() - 6, r.y(), 6, r.height()), dark);
        painter.fillRect(QRect(r.x() + r.width() - 1, r.y(), 1, r.height()), dark);
        return;
    }
    r.adjust(0, 0, 0, item.selected ? -1 : 1);
    const auto left = [&](int w, const QColor& colour) {
        painter.fillRect(QRect(r.x(), r.y(), w, r.height()), colour);
    };
    const auto topEdge = [&](const QColor& colour) {
        painter.fillRect(QRect(r.x(), r.y(), r.width(), 1), colour);
    };
    const auto right = [&](int w, const QColor& colour) {
        painter.fillRect(QRect(r.x() + r.width() - w, r.y(), w, r.height()), colour);
    };
    // Borders by tab id: 3 none; 0 and 4 dark left, top and right; 9 light left and top only; any
    // other light left and top with a dark right.
    switch (item.itemId) {
        case kBorderlessTab:
            break;
        case 0:
        case 4:
            left(4, dark);
            topEdge(dark);
            right(3, dark);
            break;
        case 9:
            left(3, light);
            topEdge(light);
            break;
        default:
            left(4, light);
            topEdge(light);
            right(4, dark);
            break;
    }
}
