#pragma once

#include <QTimer>
#include <QWidget>

#include "controls/ValueKind.h"

class CNumEdit;
class CSpinBtn;
class MessageTarget;

// The up-down control bound to a numeric edit (its buddy): keeps its own copy
// of the position and range, steps the edit's raw value on Up and Down inside
// the edit, on its own arrows and for the edit's step button, and tells the
// owner (WM_COMMAND, sent). The spin kind is a value kind: the compression
// ratio steps by ones then fives, the three frequency kinds of the band and
// filter edits snap to the frequency table, kDelaySpin steps delays by whole
// centimetres or inches and also posts WM_DELAY_SPIN_STEP; every other kind
// steps plainly.
class CNumSpin : public QWidget {
    Q_OBJECT

public:
    // The spin kind a page gives its delay spins (the inch delay kind's
    // number): steps by the buddy's unit and posts WM_DELAY_SPIN_STEP.
    static constexpr ValueKind kDelaySpin = ValueKind::kDelayInch;

    CNumSpin(MessageTarget* owner, int id, QWidget* parent = nullptr);

    int Id() const { return m_id; }
    // Up and Down in the edit step this spin from now on.
    void SetBuddy(CNumEdit* edit);
    CNumEdit* GetBuddy() const { return m_buddy; }
    void GetRange32(int& minimum, int& maximum) const;
    // Also sets the buddy's range (and so its value to the minimum) and
    // takes the buddy's value kind as the spin kind. Needs the buddy.
    void SetRange(int minimum, int maximum);
    // The buddy's value (a typed value committed first), now the position.
    int GetBuddyValue();
    // Loads a value: outside the range it uses the nearest limit and says
    // so in a message box, at once, or inside a LoadScope once the load ends.
    void SetPos(int p);
    int GetPos() const { return m_position; }
    int HasPendingEdit() const;
    void SetSpinKind(ValueKind kind) { m_spinKind = kind; }
    ValueKind GetSpinKind() const { return m_spinKind; }
    ValueKind GetBuddyKind() const;
    // The step button's steps (its auto-repeat) step this spin from now on;
    // nothing for no button. Attaching the same button again changes nothing.
    void AttachStepButton(CSpinBtn* button);
    // One step of the step button's auto-repeat; returns the position.
    int Step(int delta);
    void SetTag(int tag) { m_tag = tag; }
    int GetTag() const { return m_tag; }
    int CommitBuddyDelay();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnDeltaPos(int delta);
    void SnapToFrequencyTable();
    void ShowAndNotify(int from, int delta);
    void ApplyDelayStep(int from, int delta);
    bool Snaps() const;
    void Notify();
    void OnCoalesceTick();

    MessageTarget* m_owner;
    int m_id;
    CNumEdit* m_buddy = nullptr;  // not owned
    int m_position = 0;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_held = 0;
    int m_changedWhileHeld = 0;
    ValueKind m_spinKind = ValueKind::kDelayMs;  // plain steps until set
    int m_tag = -1;
    int m_arrowDelta = 0;  // +1 or -1 while an arrow is held
    QTimer m_coalesce;     // at most one notification per interval while held
    QTimer m_autoRepeat;   // steps while an arrow is held
};
