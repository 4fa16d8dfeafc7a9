#pragma once

#include <QPointer>
#include <QWidget>

#include <string_view>

#include "platform/qt/WindowTimers.h"

// A hidden window that answers the message box waiting for the user, as the
// Enter key would: it presses the default button of the active modal box.
// ShowMessage shows an OK box that answers itself a second later, unless the
// user answered it first; PressEnter answers the open box at once. With no
// modal box open, a press does nothing. GUI thread only.
class CMsgBox {
public:
    static constexpr int kWindowId = 1000;
    static constexpr const char* kWindowText = "{62BAB41D-B6BB-402C-89EF-5B86830DF68C}";
    static constexpr int kTimerId = 100;
    static constexpr int kEnterDelayMs = 1000;

    CMsgBox();
    // Makes the hidden window of parent at once (CreateHidden).
    explicit CMsgBox(QWidget* parent);
    CMsgBox(const CMsgBox&) = delete;
    CMsgBox& operator=(const CMsgBox&) = delete;

    // Makes the invisible child window of parent (named by kWindowId, its
    // text kWindowText); a second call does nothing. The window goes with its parent.
    void CreateHidden(QWidget* parent);
    QWidget* Window() const { return m_window; }

    // An OK box with text through AfxMessageBox (code 0: the product name as
    // caption, no time-out of its own), answered by the timer; the timer
    // ends with the box, so it never answers the next one.
    void ShowMessage(std::string_view text);
    void PressEnter();
    bool IsTimerRunning() const { return m_timers.IsRunning(kTimerId); }

private:
    // Any of the window's timers: one press, and the timer stops.
    void OnTimer(int id);

    bool m_created = false;
    QPointer<QWidget> m_window;
    WindowTimers m_timers;
};
