#pragma once

#include <QString>

#include <array>

#include "controls/SkinButton.h"
#include "platform/qt/WindowTimers.h"

class CFontStatic;

// The second bitmap push and toggle button of the pages: paints at once when a
// setter changes its look, draws no caption, starts out checked, and offers a
// disabled look, a mark state, a hover sound, an auto-repeat mode
// (WM_XPBUTTON_REPEAT, posted) and a linked label. The window's enabled state
// does not change the picture. A state without an image keeps the picture
// shown before.
class CXPButton : public SkinButton {
    Q_OBJECT

public:
    CXPButton(MessageTarget* owner, int id, QWidget* parent = nullptr);

    // The checked set first.
    void SetBitmaps(int checkedNormal, int checkedHover, int checkedPressed, int normal, int hover,
                    int pressed);
    // Paints at once, even when the state does not change.
    void SetCheck(int check);
    void SetDisabledBitmaps(int checked, int unchecked);
    // On: the disabled-look images, and the window is disabled.
    void SetDisabledLook(int on);
    void SetMarkBitmaps(int checked, int unchecked);
    // On: the mark image of the check state, whatever the pointer does.
    void SetMark(int on);
    int GetMark() const { return m_mark ? 1 : 0; }
    void SetHoverSound(int on) { m_hoverSound = on != 0; }
    int GetHoverSound() const { return m_hoverSound ? 1 : 0; }
    // Only whether the name is empty matters: the program carries no sound,
    // so only an empty name makes a sound (the system beep).
    void SetSound(int set, const QString& name);
    void SetAutoRepeat(int on) { m_autoRepeat = on != 0; }
    int GetRepeatCount() const { return m_repeatCount; }
    // A label whose area is repainted after each paint of the button.
    void SetLinkedLabel(CFontStatic* label) { m_label = label; }

    int ChosenId() const override;

protected:
    void PointerMoved(QMouseEvent* event) override;
    void PointerLeft() override;
    void PaintFace(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void PaintNow();
    void PlayHoverSound() const;
    void OnTimer(int id);

    std::array<int, 2> m_disabledLookIds{};  // unchecked, checked
    std::array<int, 2> m_markIds{};          // unchecked, checked
    bool m_disabledLook = false;
    bool m_mark = false;
    bool m_hoverSound = false;
    bool m_soundSet = false;
    QString m_soundName;
    bool m_autoRepeat = false;
    int m_repeatCount = 0;
    int m_shownId = 0;               // the picture painted last
    CFontStatic* m_label = nullptr;  // not owned
    WindowTimers m_timers;
};
