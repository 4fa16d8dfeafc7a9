/*
 * Turns bitmap ids into pixmaps, a mask bitmap into the widget's shape, and mouse, key and focus
 * events into a look and notices for the owner. SetSkin loads the pixmaps and applies the mask.
 * paintEvent picks the disabled, pushed, hover, focus or normal bitmap, draws it through
 * DrawBitmap, then draws the caption. A left press sets m_held and, in auto-repeat mode, starts a
 * 200 ms timer that posts WM_SKIN_REPEAT until EndHold runs.
 */
#include "controls/xSkinButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtWidgets/qdrawutil.h>

#include <algorithm>
#include <vector>

#include "controls/ControlMessages.h"
#include "platform/core/MessageTarget.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/ResourceStore.h"
#include "platform/qt/SkinLook.h"

namespace {

constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextSingleLine;
// Qt takes an empty mask for none; a shape without pixels is a mask that
// lies wholly outside the button.
const QRegion kNoPixels(-1, -1, 1, 1);

}  // namespace

// Only the low four bits count, and the check-box test comes first: 3 and 11 give kCheckBox, 9 and
// 13 give kRadio, 1 gives kPush.
int CxSkinButton::KindOfType(int type) {
    type &= 0x0F;
    if ((type & 0x03) == 0x03) {
        return kCheckBox;
    }
    if ((type & 0x09) == 0x09) {
        return kRadio;
    }
    return kPush;
}

// Converting to RGB32 lets each row be read as QRgb, and only the low 24 bits are compared.
// Example: a row of white, black, black, white with the default key adds the rect (1, y, 2, 1). An
// all-white mask gives an empty region.
QRegion CxSkinButton::RegionFromMask(const QImage& mask, QRgb transparent) {
    QRegion region;
    const QImage image = mask.convertToFormat(QImage::Format_RGB32);
    const QRgb key = transparent & 0xFFFFFF;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int x = 0;
        while (x < image.width()) {
            while (x < image.width() && (row[x] & 0xFFFFFF) == key) {
                ++x;
            }
            const int start = x;
            while (x < image.width() && (row[x] & 0xFFFFFF) != key) {
                ++x;
            }
            if (x > start) {
                region += QRect(start, y, x - start, 1);
            }
        }
    }
    return region;
}

// The store is held by reference, so it must outlive the button.
CxSkinButton::CxSkinButton(MessageTarget* owner, int id, int type, QWidget* parent,
                           bool groupStart, ResourceStore* store)
    : QAbstractButton(parent),
      m_owner(owner),
      m_id(id),
      m_kind(KindOfType(type)),
      m_groupStart(groupStart),
      m_store(store ? *store : ResourceStore::Instance()),
      m_font(ArialFont(18, 500)),
      m_timers([this](int timer) { OnTimer(timer); }) {
    // Mouse tracking delivers moves without a pressed button, which is how mouseMoveEvent sets the
    // hover look.
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_owner) {
            m_owner->SendMessage(WM_COMMAND, m_id, 0);
        }
    });
    // The notice clears m_checked directly rather than through SetCheck, so an unchecked radio
    // posts nothing further.
    m_receiver.OnMessage(WM_SKIN_RADIO_UNCHECK, [this](std::intptr_t, std::intptr_t) {
        if (m_checked) {
            m_checked = false;
            update();
        }
    });
}

QPixmap CxSkinButton::Load(int id) const {
    return id > 0 ? m_store.Bitmap(id) : QPixmap();
}

void CxSkinButton::SetSkin(int normal, int down, int over, int disabled, int focus, int mask,
                           int drawMode, int border, int margin) {
    m_normal = Load(normal);
    m_down = Load(down);
    m_over = Load(over);
    m_focus = Load(focus);
    m_disabled = Load(disabled > 0 ? disabled : normal);
    m_mask = Load(mask);
    m_drawMode = std::clamp(drawMode, 0, 2);
    m_border = border != 0;
    m_margin = std::max(margin, 0);
    if (m_mask.isNull()) {
        clearMask();
    } else {
        ApplyShape(RegionFromMask(m_mask.toImage()));
        if (m_drawMode == kPlace) {
            resize(m_mask.size());
        }
    }
    // A changed shape can uncover pixels of the parent, so the parent is repainted as well.
    if (parentWidget()) {
        parentWidget()->update();
    }
    update();
}

void CxSkinButton::ApplyShape(const QRegion& region) {
    setMask(region.isEmpty() ? kNoPixels : region);
}

// Asks for no repaint; the colour shows at the next paint.
QColor CxSkinButton::SetTextColor(const QColor& colour) {
    const QColor before = m_textColour;
    m_textColour = colour;
    return before;
}

void CxSkinButton::SetToolTipText(const QString& text) {
    setToolTip(text);
    m_hasToolTip = true;
}

void CxSkinButton::SetToolTipColor(const QColor& text, const QColor& background) {
    if (!m_hasToolTip) {
        return;
    }
    setStyleSheet(QStringLiteral("QToolTip { color: %1; background-color: %2; }")
                      .arg(text.name(), background.name()));
}

void CxSkinButton::SetAutoRepeat(int value) {
    m_autoRepeat = true;
    m_repeatValue = value;
}

void CxSkinButton::SetCheck(int check) {
    const bool checked = check != 0 && m_kind != kPush;
    if (checked == m_checked) {
        return;
    }
    m_checked = checked;
    if (checked && m_kind == kRadio) {
        UncheckGroup();
    }
    update();
}

// Example: children A (group start), B, C, D (group start), E; checking C posts the notice to A
// and B only. The notices are posted, so the others turn unchecked once the event loop delivers
// them. Every CxSkinButton in the range gets one, whatever its kind.
void CxSkinButton::UncheckGroup() {
    QWidget* parent = parentWidget();
    if (!parent) {
        return;
    }
    std::vector<CxSkinButton*> buttons;
    for (QObject* child : parent->children()) {
        if (auto* button = qobject_cast<CxSkinButton*>(child)) {
            buttons.push_back(button);
        }
    }
    const auto self = std::find(buttons.begin(), buttons.end(), this);
    // The group runs from the last group start at or before this button to
    // the next group start.
    auto first = self;
    while (first != buttons.begin() && !(*first)->m_groupStart) {
        --first;
    }
    auto last = self + 1;
    while (last != buttons.end() && !(*last)->m_groupStart) {
        ++last;
    }
    for (auto it = first; it != last; ++it) {
        if (*it != this) {
            (*it)->m_receiver.PostMessage(WM_SKIN_RADIO_UNCHECK, 0, 0);
        }
    }
}

QColor CxSkinButton::CaptionColor() const {
    return m_hover || m_held ? m_hoverTextColour : m_textColour;
}

// An unmasked button is hit anywhere in its rect. The one-pixel kNoPixels mask lies outside the
// button, so no point of the button is a hit.
bool CxSkinButton::hitButton(const QPoint& pos) const {
    const QRegion shape = mask();
    return shape.isEmpty() ? rect().contains(pos) : shape.contains(pos);
}

void CxSkinButton::DrawBitmap(QPainter& painter, const QPixmap& bitmap, const QRect& rect) const {
    if (bitmap.isNull()) {
        return;
    }
    // Tiling returns before the mask is used.
    if (m_drawMode == kTile) {
        painter.drawTiledPixmap(rect, bitmap);
        return;
    }
    // Example, place mode: a 40x20 bitmap in a 30x30 button is drawn to (0,0,30,20) from the
    // bitmap's (0,0,30,20). Stretch mode scales the whole bitmap to rect.
    const QRect placed = m_drawMode == kPlace ? QRect(rect.topLeft(), bitmap.size()) & rect : rect;
    const QRect source = m_drawMode == kPlace ? QRect(QPoint(0, 0), placed.size()) : bitmap.rect();
    if (m_mask.isNull()) {
        painter.drawPixmap(placed, bitmap, source);
        return;
    }
    // Over what is there already: the bitmap where the mask is black, the
    // pixels before where it is white.
    const QRect maskSource = m_drawMode == kPlace ? source : m_mask.rect();
    // Per pixel the result is ((D xor B) and M) xor B: a black mask pixel gives B, and a white one
    // gives D back.
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawPixmap(placed, bitmap, source);
    painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    painter.drawPixmap(placed, m_mask, maskSource);
    painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    painter.drawPixmap(placed, bitmap, source);
    painter.restore();
}

void CxSkinButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect item = rect();
    QRect caption = item.adjusted(m_margin + 2, 0, -(m_margin + 2), 0);
    painter.setFont(m_font);
    const QPalette colours = ShownPalette(*this);

    if (ShowsDisabled(*this)) {
        if (m_disabled.isNull()) {
            painter.fillRect(item, kFace);
        } else {
            DrawBitmap(painter, m_disabled, item);
        }
        if (m_border) {
            qDrawWinPanel(&painter, item, colours, false);
        }
        // Embossed caption: white text, then grey text one pixel up and to the left of it. A
        // checked button moves both one pixel down and to the right.
        const QRect light = m_checked ? caption.translated(1, 1) : caption;
        painter.setPen(kHighlightText);
        painter.drawText(light, kCaptionFlags, text());
        painter.setPen(kGrayText);
        painter.drawText(light.translated(-1, -1), kCaptionFlags, text());
        return;
    }

    // The pushed face shows while the base class holds the button down or while it is checked, and
    // its caption moves one pixel down and to the right.
    if (isDown() || m_checked) {
        if (m_down.isNull()) {
            painter.fillRect(item, kFace);
        } else {
            DrawBitmap(painter, m_down, item);
        }
        caption.translate(1, 1);
        if (m_border) {
            qDrawWinPanel(&painter, item, colours, true);
        }
    } else {
        // Without a normal bitmap, the over and focus bitmaps are never drawn; hover wins over
        // focus.
        if (m_normal.isNull()) {
            painter.fillRect(item, kFace);
        } else if (m_hover && !m_over.isNull()) {
            DrawBitmap(painter, m_over, item);
        } else if (hasFocus() && !m_focus.isNull()) {
            DrawBitmap(painter, m_focus, item);
        } else {
            DrawBitmap(painter, m_normal, item);
        }
        if (m_border) {
            qDrawWinPanel(&painter, item, colours, false);
        }
    }
    if (hasFocus() && m_margin > 0) {
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The -1 keeps the frame inside the inset, since a one-pixel pen outline reaches one pixel
        // past the rect's width and height.
        painter.drawRect(item.adjusted(m_margin, m_margin, -m_margin - 1, -m_margin - 1));
    }
    painter.setPen(CaptionColor());
    painter.drawText(caption, kCaptionFlags, text());
}

void CxSkinButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // Pressing drops the hover look; m_held stays set until EndHold, even when the pointer
        // leaves.
        m_hover = false;
        m_held = true;
        if (m_autoRepeat) {
            m_timers.SetTimer(kRepeatTimer, kRepeatMs);
        }
    }
    QAbstractButton::mousePressEvent(event);
}

void CxSkinButton::mouseMoveEvent(QMouseEvent* event) {
    // While held the pushed look follows the pointer (the base class).
    if (!m_held && !m_hover) {
        m_hover = true;
        update();
    }
    QAbstractButton::mouseMoveEvent(event);
}

void CxSkinButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // m_checked is set before the base class handles the release and emits clicked, so the
        // owner's WM_COMMAND handler already reads the new state.
        if (m_kind == kRadio && m_held && hitButton(event->position().toPoint())) {
            SetCheck(1);
        }
        EndHold();
        update();
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void CxSkinButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click starts the hold and the repeat just as a press does.
    mousePressEvent(event);
}

void CxSkinButton::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CxSkinButton::focusOutEvent(QFocusEvent* event) {
    // Focus loss, hiding and disabling also end the hold, so the repeat stops on each of these.
    EndHold();
    update();
    QAbstractButton::focusOutEvent(event);
}

void CxSkinButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        if (m_kind == kCheckBox) {
            // Space toggles a check box and checks a radio button before the base class handles
            // the key.
            SetCheck(m_checked ? 0 : 1);
        } else if (m_kind == kRadio) {
            SetCheck(1);
        }
    }
    QAbstractButton::keyPressEvent(event);
}

void CxSkinButton::hideEvent(QHideEvent* event) {
    EndHold();
    QAbstractButton::hideEvent(event);
}

void CxSkinButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        EndHold();
    }
    QAbstractButton::changeEvent(event);
}

void CxSkinButton::EndHold() {
    m_held = false;
    m_timers.KillTimer(kRepeatTimer);
}

void CxSkinButton::OnTimer(int id) {
    // Each tick posts the same value set by SetAutoRepeat, not a count.
    if (id == kRepeatTimer && m_owner) {
        m_owner->PostMessage(WM_SKIN_REPEAT, m_id, m_repeatValue);
    }
}
