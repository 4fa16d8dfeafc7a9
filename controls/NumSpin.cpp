/*
 * Drives a buddy CNumEdit from an up/down arrow widget, the buddy's Up and Down keys and an
 * attached step button. The spin keeps its own position and range, picks its step rule from the
 * value kind taken from the buddy in SetRange, and writes each new position back to the buddy.
 * While an arrow is held, an auto-repeat timer keeps stepping and only the buddy is updated. The
 * owner is told by a coalescing timer at most once per interval, and once more at release if the
 * value moved.
 */
#include "controls/NumSpin.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

#include "controls/ControlMessages.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/NumValue.h"
#include "controls/NumberText.h"
#include "controls/SpinBtn.h"
#include "image/Tables.h"
#include "platform/core/MessageTarget.h"
#include "platform/qt/SkinLook.h"

namespace {

constexpr int kCoalesceMs = 400;
constexpr int kFirstRepeatMs = 300;  // an arrow held this long starts repeating
constexpr int kRepeatMs = 50;

// Ones up to 11, then fives; down, fives above 10 and ones from 10.
long long RatioStep(int p, int delta) {
    if (delta >= 1) {
        return p <= 10 ? p + 1LL : p + 5LL;
    }
    if (delta < 0) {
        return (p >= 1 && p <= 10) ? p - 1LL : p - 5LL;
    }
    return p;
}

}  // namespace

CNumSpin::CNumSpin(MessageTarget* owner, int id, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_id(id) {
    setFocusPolicy(Qt::NoFocus);
    m_coalesce.setInterval(kCoalesceMs);
    connect(&m_coalesce, &QTimer::timeout, this, &CNumSpin::OnCoalesceTick);
    connect(&m_autoRepeat, &QTimer::timeout, this, [this] {
        // Each press restarts the timer at the first-repeat delay; the first timeout switches it
        // to the short repeat interval.
        m_autoRepeat.setInterval(kRepeatMs);
        OnDeltaPos(m_arrowDelta);
    });
}

void CNumSpin::SetBuddy(CNumEdit* edit) {
    if (m_buddy) {
        m_buddy->removeEventFilter(this);
    }
    m_buddy = edit;
    if (m_buddy) {
        m_buddy->installEventFilter(this);
    }
}

void CNumSpin::GetRange32(int& minimum, int& maximum) const {
    minimum = m_minimum;
    maximum = m_maximum;
}

void CNumSpin::SetRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    if (m_buddy) {
        m_buddy->SetRange(minimum, maximum);
        // The kind is read from the buddy here, so the buddy's kind must be set before the range.
        // The buddy's SetRange also resets its value to the minimum, while m_position is left
        // unchanged.
        m_spinKind = m_buddy->GetKind();
    }
}

int CNumSpin::GetBuddyValue() {
    if (m_buddy) {
        m_position = m_buddy->GetValue();
    }
    return m_position;
}

void CNumSpin::SetPos(int p) {
    if (p > m_maximum || p < m_minimum) {
        // Reported before clamping: shown at once outside a load, otherwise kept for the box
        // queued at the load's end.
        LoadScope::OutOfRange(p);
        p = std::max(std::min(p, m_maximum), m_minimum);
    }
    m_position = p;
    if (m_buddy) {
        m_buddy->SetValue(p);
    }
}

int CNumSpin::HasPendingEdit() const {
    return m_buddy ? m_buddy->IsEditPending() : 0;
}

ValueKind CNumSpin::GetBuddyKind() const {
    return m_buddy ? m_buddy->GetKind() : ValueKind::kDelayMs;
}

void CNumSpin::AttachStepButton(CSpinBtn* button) {
    if (button) {
        // UniqueConnection stops a button attached twice from stepping twice per press.
        connect(button, &CSpinBtn::Stepped, this, &CNumSpin::Step, Qt::UniqueConnection);
    }
}

int CNumSpin::CommitBuddyDelay() {
    if (m_buddy) {
        m_position = m_buddy->CommitDelayEdit();
    }
    return m_position;
}

bool CNumSpin::Snaps() const {
    return RulesOf(m_spinKind).spin == SpinStep::FrequencyTable;
}

void CNumSpin::OnDeltaPos(int delta) {
    if (!m_buddy) {
        return;
    }
    // A typed, uncommitted number is where the step starts.
    const int p = HasPendingEdit() ? GetBuddyValue() : m_position;
    long long n = RulesOf(m_spinKind).spin == SpinStep::Ratio ? RatioStep(p, delta)
                                                              : static_cast<long long>(p) + delta;
    n = std::max<long long>(std::min<long long>(n, m_maximum), m_minimum);
    if (n != m_position) {
        m_position = static_cast<int>(n);
        m_changedWhileHeld = 1;
    }
    // This runs before the buddy is updated, because the snap compares the new position with the
    // buddy's old value to find the direction.
    if (Snaps()) {
        SnapToFrequencyTable();
    }
    if (m_held) {
        m_buddy->SetValue(m_position);  // told once per interval, and at release
        return;
    }
    ShowAndNotify(p, delta);
}

// Puts the new position into the buddy and tells the owner; a delay spin
// steps by its buddy's unit and also posts the step for the page to spread.
void CNumSpin::ShowAndNotify(int from, int delta) {
    if (RulesOf(m_spinKind).spin != SpinStep::DelayUnit) {
        m_buddy->SetValue(m_position);
        Notify();
        return;
    }
    ApplyDelayStep(from, delta);
    Notify();
    if (m_owner) {
        // Posted rather than sent, so the page handles the step after the owner's WM_COMMAND.
        m_owner->PostMessage(WM_DELAY_SPIN_STEP, m_id, delta);
    }
}

// Moves a frequency to the neighbouring table step in the direction it went.
void CNumSpin::SnapToFrequencyTable() {
    const int v = m_buddy->GetValue();
    if (m_position == v) {
        return;
    }
    const int i = FreqToIndex(m_position);
    if (m_position > v) {
        const int next = TruncToInt(g_dFreqTable20k[std::min(i + 1, kFreqSteps - 1)]);
        m_position = std::min(next, m_maximum);
    } else {
        // Never below the second step (20 Hz).
        const int previous = TruncToInt(g_dFreqTable20k[i <= 1 ? 1 : i - 1]);
        m_position = std::max(previous, m_minimum);
    }
    SetPos(m_position);
}

// By the buddy's delay unit; a buddy of another kind is left alone.
void CNumSpin::ApplyDelayStep(int from, int delta) {
    const DelayStepRule step = RulesOf(m_buddy->GetKind()).delayStep;
    if (!step) {
        return;
    }
    m_position = step(m_position, from, delta);
    m_buddy->SetValue(m_position);
}

int CNumSpin::Step(int delta) {
    if (!m_buddy) {
        return m_position;
    }
    // Starts from the buddy's value, which commits typed text, and steps by plain units; a delay
    // kind is then re-stepped by its unit in ShowAndNotify.
    const int p = GetBuddyValue();
    const long long n = std::max<long long>(
        std::min<long long>(static_cast<long long>(p) + delta, m_maximum), m_minimum);
    if (n != p) {
        m_position = static_cast<int>(n);
        m_changedWhileHeld = 1;
    }
    if (!m_held) {
        ShowAndNotify(p, delta);
    }
    return m_position;
}

void CNumSpin::Notify() {
    if (m_owner) {
        m_owner->SendMessage(WM_COMMAND, m_id, 0);
    }
}

void CNumSpin::OnCoalesceTick() {
    if (m_changedWhileHeld) {
        m_changedWhileHeld = 0;
        Notify();
    }
}

bool CNumSpin::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_buddy && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            OnDeltaPos(key == Qt::Key_Up ? +1 : -1);
            // The key is consumed, so the line edit never sees the arrow keys.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CNumSpin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    ShowOwnState(*this, option);
    // An odd height gives the extra pixel to the down arrow, so 21 splits into 10 and 11.
    const int half = height() / 2;
    option.rect = QRect(0, 0, width(), half);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowUp, &option, &painter, this);
    option.rect = QRect(0, half, width(), height() - half);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter, this);
}

void CNumSpin::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_coalesce.start();
    // Set before the first step, so even that step only updates the buddy and leaves the notice to
    // the coalesce timer or the release.
    m_held = 1;
    m_arrowDelta = event->position().y() < height() / 2.0 ? +1 : -1;
    OnDeltaPos(m_arrowDelta);
    m_autoRepeat.start(kFirstRepeatMs);
}

void CNumSpin::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_held = 0;
    m_autoRepeat.stop();
    m_coalesce.stop();
    // A change since the last coalesce tick is reported once here, so the owner is told of the
    // value left at release.
    if (m_changedWhileHeld) {
        m_changedWhileHeld = 0;
        Notify();
    }
}
