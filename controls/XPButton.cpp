/*
 * Picks one of several bitmap ids from its flags and paints it through the SkinButton base.
 * Setters store new ids or flags and call PaintNow. ChosenId ranks the disabled look over the mark
 * over the checked or unchecked hover and press faces, and PaintFace keeps the id painted last
 * when no image fits. A left press in auto-repeat mode starts an 80 ms timer whose ticks post
 * WM_XPBUTTON_REPEAT with a running count until release.
 */
#include "controls/XPButton.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "controls/ControlMessages.h"
#include "controls/FontStatic.h"
#include "platform/core/MessageTarget.h"
#include "platform/qt/SkinLook.h"

namespace {

constexpr int kRepeatTimer = 7;
constexpr int kRepeatMs = 80;

}  // namespace

CXPButton::CXPButton(MessageTarget* owner, int id, QWidget* parent)
    : SkinButton(owner, id, ResKind::Bitmap, parent),
      m_timers([this](int timer) { OnTimer(timer); }) {
    m_check = true;  // a new button is checked
}

// repaint() paints before it returns, unlike update(), so the new picture is on screen when a
// setter returns.
void CXPButton::PaintNow() {
    Refresh();
    repaint();
}

void CXPButton::SetBitmaps(int checkedNormal, int checkedHover, int checkedPressed, int normal,
                           int hover, int pressed) {
    const Ids checked{checkedNormal, checkedHover, checkedPressed};
    const Ids unchecked{normal, hover, pressed};
    // An unchanged set still repaints when FitsImage() is false.
    if (checked == m_checked && unchecked == m_unchecked && FitsImage()) {
        return;
    }
    m_checked = checked;
    m_unchecked = unchecked;
    PaintNow();
}

void CXPButton::SetCheck(int check) {
    if ((check != 0) == m_check && FitsImage()) {
        return;
    }
    m_check = check != 0;
    PaintNow();
}

void CXPButton::SetDisabledBitmaps(int checked, int unchecked) {
    // Stored unchecked first, so the check state (0 or 1) indexes the array.
    m_disabledLookIds = {unchecked, checked};
}

void CXPButton::SetDisabledLook(int on) {
    // Returns only when the flag, the disabled state shown and FitsImage() all agree; the picture
    // is painted before setEnabled runs.
    if ((on != 0) == m_disabledLook && ShowsDisabled(*this) == m_disabledLook && FitsImage()) {
        return;
    }
    m_disabledLook = on != 0;
    PaintNow();
    setEnabled(!m_disabledLook);
}

void CXPButton::SetMarkBitmaps(int checked, int unchecked) {
    const std::array<int, 2> ids{unchecked, checked};
    if (ids == m_markIds && FitsImage()) {
        return;
    }
    m_markIds = ids;
    PaintNow();
}

void CXPButton::SetMark(int on) {
    if ((on != 0) != m_mark) {
        m_mark = on != 0;
        PaintNow();
    }
}

void CXPButton::SetSound(int set, const QString& name) {
    m_soundSet = set != 0;
    m_soundName = name;
}

int CXPButton::ChosenId() const {
    const std::size_t check = m_check ? 1 : 0;
    if (m_disabledLook) {
        return m_disabledLookIds[check];
    }
    if (m_mark) {
        return m_markIds[check];
    }
    // Example: checked, pointer over, checked hover id 0: this returns 0, and PaintFace keeps the
    // picture it showed last.
    const Ids& ids = m_check ? m_checked : m_unchecked;
    // Hovering without a hover image keeps the picture, pressed or not.
    if (m_hover && ids[kHover] == 0) {
        return 0;
    }
    return ids[CurrentFace()];
}

void CXPButton::PaintFace(QPainter& painter) {
    const int chosen = ChosenId();
    // In the disabled look or the mark state, even 0 is taken as the shown id.
    if (chosen != 0 || m_disabledLook || m_mark) {
        m_shownId = chosen;
    }
    const QPixmap image = Image(m_shownId);
    if (!image.isNull()) {
        painter.drawPixmap(rect(), image);
    }
    if (m_label) {
        m_label->InvalidateParentArea();
    }
}

void CXPButton::PlayHoverSound() const {
    // The program carries no sound of its own: only the beep is left.
    if (m_soundSet && m_soundName.isEmpty()) {
        QApplication::beep();
    }
}

// Runs once per entry: later moves return at once until PointerLeft clears m_hover, so the sound
// and the move notice come once each time.
void CXPButton::PointerMoved(QMouseEvent* event) {
    if (m_hover) {
        return;
    }
    m_hover = true;
    Refresh();
    if (m_hoverSound) {
        PlayHoverSound();
    }
    m_moveNotify.Notify(m_owner, m_id, *event);
}

void CXPButton::PointerLeft() {
    m_hover = false;
    Refresh();
}

void CXPButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_autoRepeat) {
        m_repeatCount = 0;
        m_timers.SetTimer(kRepeatTimer, kRepeatMs);
    }
    SkinButton::mousePressEvent(event);
}

void CXPButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_autoRepeat) {
        m_timers.KillTimer(kRepeatTimer);
        m_repeatCount = 0;
    }
    SkinButton::mouseReleaseEvent(event);
}

void CXPButton::OnTimer(int id) {
    if (id != kRepeatTimer) {
        return;
    }
    // The first tick posts 1 and the nth tick posts n; release resets the count to 0.
    ++m_repeatCount;
    if (m_owner) {
        m_owner->PostMessage(WM_XPBUTTON_REPEAT, m_id, m_repeatCount);
    }
}
