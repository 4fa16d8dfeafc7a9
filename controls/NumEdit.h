#pragma once

#include <QLineEdit>

#include <string>

#include "controls/NumValue.h"

class CSpinBtn;
class FocusMarkTarget;
class MessageTarget;

// The numeric edit of the pages: holds one raw value, shows it in the unit of
// its value kind, reads typed text back and tells its owner (WM_COMMAND,
// sent) when a typed value was committed or the edit was clicked. Transparent
// over the page's skin except while its focus mark is on.
class CNumEdit : public QLineEdit {
    Q_OBJECT

public:
    // owner receives the notifications; id is the control id they carry.
    CNumEdit(MessageTarget* owner, int id, QWidget* parent = nullptr);

    int Id() const { return m_id; }

    // Value, unit and range (see NumValue). Scale and offset do not redraw;
    // set them before the kind, whose redraw uses them.
    void SetKind(ValueKind kind, std::string suffix);
    ValueKind GetKind() const { return m_value.kind; }
    // Sets the value to the minimum; no redraw.
    void SetRange(int minimum, int maximum);
    void SetScale(double scale) { m_value.scale = scale; }
    void SetOffset(double offset) { m_value.offset = offset; }
    void SetTemperature(int code);
    // Ignored outside the range; never notifies. A value already shown
    // repaints nothing.
    void SetValue(int v);
    // Commits a typed, not yet committed text first; the edit shows the
    // value then, or, while it has the focus, once it is left.
    int GetValue();
    int ShowValue();
    int IsEditPending() const { return m_pending; }
    void SetEditPending(int pending) { m_pending = pending; }
    // The commit on leaving of the delay kinds (ms, cm, inches and ms up to
    // 60); returns the value.
    int CommitDelayEdit();
    // Moves the value by delta within the range, redraws and notifies.
    void StepBy(int delta);

    // The embedded step button: created hidden, shown while read-only. Its
    // steps go to whoever connects to it (CNumSpin::AttachStepButton).
    void CreateSpinButton(int id);
    CSpinBtn* SpinButton() const { return m_spinButton; }
    void SetLinkedSlider(FocusMarkTarget* fader) { m_fader = fader; }
    void SetFocusMark(int on);
    int FocusMark() const { return m_focusMark; }
    // Swaps the language of the unit or "OFF" text.
    void UpdateLanguage();
    // 0 hides, 5 shows; remembers the last state asked for.
    int ShowEdit(int command);
    // Returns whether the edit was disabled before.
    int EnableEdit(int enable);
    void SetReadOnlyMode(int readOnly);
    // For the rows of a mix column: whether the column's output is the
    // current one; the text is grey while it is not. Edits outside a column
    // keep the default, white.
    void SetCurrentColumn(bool current);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void OnGotFocus();
    void OnClicked();
    void CommitOnLeaving();
    void Notify();
    void ApplyColours();

    MessageTarget* m_owner;
    int m_id;
    NumValue m_value;
    int m_pending = 0;
    bool m_showOnLeaving = false;      // a typed text was read: show the value when left
    CSpinBtn* m_spinButton = nullptr;  // child widget, owned by this edit
    FocusMarkTarget* m_fader = nullptr;
    int m_focusMark = 0;
    int m_shown = 1;
    bool m_currentColumn = true;
};
