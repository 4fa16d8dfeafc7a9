/*
 * Picks the caption colour and font by a state index (three unchecked faces, then three checked),
 * while ChosenId gives the SkinButton base the image id, with the alternate normal image while
 * that flag is set. The image and check setters return early when nothing changed and FitsImage
 * holds; otherwise they call Refresh. PaintFace draws the base face and then the caption, with its
 * own disabled style. For the link-group button, a left press starts a 210 ms timer that posts a
 * single click unless a double click kills it first.
 */
#include "controls/BitButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "controls/ControlMessages.h"
#include "platform/core/MessageTarget.h"
#include "platform/qt/FittedFont.h"
#include "platform/qt/SkinLook.h"

namespace {

constexpr int kClickTimer = 501;
// A second press within this time makes a double click alone.
constexpr int kClickWaitMs = 210;

// DT_RIGHT is tested first, so a format with both bits aligns right; 0 aligns left.
Qt::Alignment Horizontal(unsigned format) {
    if (format & DT_RIGHT) {
        return Qt::AlignRight;
    }
    return format & DT_CENTER ? Qt::AlignHCenter : Qt::AlignLeft;
}

}  // namespace

CBitButton::CBitButton(MessageTarget* owner, int id, QWidget* parent)
    : SkinButton(owner, id, ResKind::Bitmap, parent),
      m_timers([this](int timer) { OnTimer(timer); }) {
    // Captions are black until SetTextColors.
    m_textColours.fill(QColor(Qt::black));
}

void CBitButton::SetBitmaps(int normal, int hover, int pressed, int checkedNormal, int checkedHover,
                            int checkedPressed) {
    const Ids unchecked{normal, hover, pressed};
    // SetBitmaps(10, 11, 12) gives the checked ids {10, 11, 12} as well.
    const Ids checked{checkedNormal ? checkedNormal : normal, checkedHover ? checkedHover : hover,
                      checkedPressed ? checkedPressed : pressed};
    // The refresh is skipped only when the ids are unchanged and FitsImage holds.
    if (unchecked == m_unchecked && checked == m_checked && FitsImage()) {
        return;
    }
    m_unchecked = unchecked;
    m_checked = checked;
    Refresh();
}

void CBitButton::SetCheckedBitmap(int id) {
    const Ids checked{id, id, id};
    if (checked == m_checked && FitsImage()) {
        return;
    }
    m_checked = checked;
    Refresh();
}

void CBitButton::SetDisabledBitmaps(int unchecked, int checked) {
    if (unchecked == m_disabledUnchecked && checked == m_disabledChecked && FitsImage()) {
        return;
    }
    m_disabledUnchecked = unchecked;
    m_disabledChecked = checked;
    Refresh();
}

void CBitButton::SetAlternateBitmaps(int unchecked, int checked) {
    // No refresh here: the ids show once SetAlternate changes the flag or another Refresh runs.
    m_alternateIds = {unchecked, checked};
}

void CBitButton::SetAlternate(int on) {
    // Any nonzero value counts as on, and the button refreshes only when the flag actually
    // changes.
    if ((on != 0) != m_alternate) {
        m_alternate = on != 0;
        Refresh();
    }
}

void CBitButton::SetTextColors(const QColor& normal, const QColor& hover, const QColor& pressed,
                               const QColor& checkedNormal, const QColor& checkedHover,
                               const QColor& checkedPressed) {
    // The order matches StateIndex: 0 to 2 unchecked, 3 to 5 checked.
    m_textColours = {normal, hover, pressed, checkedNormal, checkedHover, checkedPressed};
}

void CBitButton::SetFonts(const QFont* normal, const QFont* hover, const QFont* pressed,
                          const QFont* checkedNormal, const QFont* checkedHover, int flag) {
    // A null entry falls back to the button's own font in ShownFont.
    m_fonts = {normal,
               hover,
               pressed,
               checkedNormal ? checkedNormal : normal,
               checkedHover ? checkedHover : hover,
               flag ? pressed : nullptr};
}

void CBitButton::SetMultiLineText(int on, int topOffset) {
    m_multiLine = on != 0;
    m_topOffset = topOffset;
}

void CBitButton::SetCheck(int check) {
    if ((check != 0) == m_check && FitsImage()) {
        return;
    }
    StoreCheck(check != 0);
    Refresh();
}

int CBitButton::StateIndex() const {
    // Checked with face 1 gives index 4.
    return (m_check ? 3 : 0) + CurrentFace();
}

int CBitButton::ChosenId() const {
    // Only the enabled normal face takes the alternate image, chosen by the check state; every
    // other face keeps the base's choice.
    if (!ShowsDisabled(*this) && m_alternate && CurrentFace() == kNormal) {
        return m_alternateIds[m_check ? 1 : 0];
    }
    return SkinButton::ChosenId();
}

QColor CBitButton::ShownTextColor() const {
    // The disabled caption has one colour, checked or not.
    return !ShowsDisabled(*this) ? m_textColours[static_cast<std::size_t>(StateIndex())] : m_disabledColour;
}

QFont CBitButton::ShownFont() const {
    if (ShowsDisabled(*this)) {
        // The disabled caption is fitted to the width minus the indent, the same narrower box
        // PaintFace draws it in.
        const QFont& font = m_disabledFont ? *m_disabledFont : this->font();
        return FittedFont(font, text(), width() - m_disabledIndent);
    }
    const QFont* chosen = m_fonts[static_cast<std::size_t>(StateIndex())];
    const QFont& font = chosen ? *chosen : this->font();
    return m_multiLine ? font : FittedFont(font, text(), width());
}

void CBitButton::PaintFace(QPainter& painter) {
    SkinButton::PaintFace(painter);
    QRect box = rect();
    if (ShowsDisabled(*this)) {
        painter.setFont(ShownFont());
        painter.setPen(m_disabledColour);
        box.setLeft(box.left() + m_disabledIndent);
        painter.drawText(box, Horizontal(m_disabledFormat) | Qt::AlignVCenter | Qt::TextSingleLine,
                         text());
        return;
    }
    if (text().isEmpty()) {
        return;
    }
    painter.setFont(ShownFont());
    painter.setPen(ShownTextColor());
    if (m_multiLine) {
        // A wrapping caption starts m_topOffset pixels below the top, centred across.
        box.setTop(box.top() + m_topOffset);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
    } else {
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
}

void CBitButton::PostMouse(std::intptr_t code) {
    // Without an owner, mouse notices are dropped.
    if (m_owner) {
        m_owner->PostMessage(WM_BITBUTTON_MOUSE, code, 0);
    }
}

void CBitButton::mousePressEvent(QMouseEvent* event) {
    // Only the link-group button reports: a right press posts at once, and a left press waits
    // kClickWaitMs so a double click can cancel the single click.
    if (m_id == kLinkGroupButtonId) {
        if (event->button() == Qt::RightButton) {
            PostMouse(WM_RBUTTONDOWN);
        } else if (event->button() == Qt::LeftButton) {
            m_timers.SetTimer(kClickTimer, kClickWaitMs);
        }
    }
    SkinButton::mousePressEvent(event);
}

void CBitButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // Killing the timer drops the pending single click; if it had already fired, the owner gets
    // both.
    if (m_id == kLinkGroupButtonId && event->button() == Qt::LeftButton) {
        PostMouse(WM_LBUTTONDBLCLK);
        m_timers.KillTimer(kClickTimer);
    }
    // The second press of a double click is still a press of the button.
    SkinButton::mousePressEvent(event);
}

void CBitButton::OnTimer(int id) {
    // The timer is killed on its first tick, so each left press posts at most one single click.
    m_timers.KillTimer(id);
    PostMouse(WM_LBUTTONDOWN);
}
