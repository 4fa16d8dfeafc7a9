/*
 * Draws cell text with QPainter by turning the DT_* format bits into Qt alignment and text flags,
 * and converts 0x00BBGGRR colours into QColor.
 */
#include "grid/GridText.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

namespace {

constexpr unsigned kDtCenter = 0x0001;
constexpr unsigned kDtRight = 0x0002;

// Qt's flags for a text format.
int TextFlags(unsigned format) {
    int flags = 0;
    // Right wins over center when both bits are set; with neither bit the text is left-aligned, as
    // DT_LEFT is 0.
    if (format & kDtRight) {
        flags |= Qt::AlignRight;
    } else if (format & kDtCenter) {
        flags |= Qt::AlignHCenter;
    } else {
        flags |= Qt::AlignLeft;
    }
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
        if (format & DT_BOTTOM) {
            flags |= Qt::AlignBottom;
        } else if (format & DT_VCENTER) {
            flags |= Qt::AlignVCenter;
        } else {
            flags |= Qt::AlignTop;
        }
    } else {
        // Without DT_SINGLELINE the text is always top-aligned; DT_VCENTER and DT_BOTTOM count
        // only on a single line.
        flags |= Qt::AlignTop;
        if (format & DT_WORDBREAK) {
            flags |= Qt::TextWordWrap;
        }
    }
    if (format & DT_EXPANDTABS) {
        flags |= Qt::TextExpandTabs;
    }
    if (!(format & DT_NOPREFIX)) {
        flags |= Qt::TextShowMnemonic;
    }
    return flags;
}

}  // namespace

QColor GridColour(COLORREF c) {
    // The top byte is ignored: RGB(255, 128, 0) is 0x000080FF and gives (255, 128, 0), and
    // CLR_DEFAULT gives black.
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>((c >> 16) & 0xFF)};
}

void DrawGridText(QPainter& dc, const QString& text, int l, int t, int r, int b, unsigned format) {
    const QRect box(l, t, std::max(r - l, 0), std::max(b - t, 0));
    const int flags = TextFlags(format);
    QString shown = text;
    if ((format & (DT_SINGLELINE | DT_END_ELLIPSIS)) == (DT_SINGLELINE | DT_END_ELLIPSIS)) {
        // The mnemonic flag is passed so that an '&' which is not shown is not counted in the
        // width.
        shown = dc.fontMetrics().elidedText(text, Qt::ElideRight, box.width(),
                                            flags & Qt::TextShowMnemonic);
    }
    if (!(format & DT_NOCLIP)) {
        // An empty box draws nothing unless clipping is off; the clip narrowed here stays on the
        // painter after the call returns.
        if (box.isEmpty()) {
            return;
        }
        dc.setClipRect(box, Qt::IntersectClip);
    }
    dc.drawText(box, flags, shown);
}
