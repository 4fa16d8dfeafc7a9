#pragma once

#include <QWidget>

#include <functional>

#include "platform/qt/MessageReceiver.h"

class CChildFrame;

// The program's one top-level window: borderless and captionless, 1282 x 732,
// of which the outer 2 pixels are cut off (1278 x 728 show). It holds one
// maximised child frame.
//
// Its receiver takes three commands (WM_COMMAND), each of which replaces the
// child frame: the device modes 1 and 2 with a fresh main view, and the start
// page. Only the start page's buttons send them.
class CMainFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 1282;
    static constexpr int kHeight = 732;
    static constexpr int kInset = 2;
    // The frame's commands.
    static constexpr int kIdDeviceMode1 = 8000;
    static constexpr int kIdDeviceMode2 = 8001;
    static constexpr int kIdShowCaptionView = 32774;

    // Puts a view (and its document) into a new child frame.
    using ViewMaker = std::function<void(CChildFrame& child)>;

    CMainFrame();

    // How the main view is made.
    void SetViewMaker(ViewMaker maker) { m_makeView = std::move(maker); }
    // Closes the current child frame and its view, makes a new one with the
    // main view, shows it maximised and starts the view.
    CChildFrame* CreateChildFrame();
    CChildFrame* ActiveChild() const { return m_child; }
    MessageReceiver& Receiver() { return m_receiver; }

    // The screen changed: back to the top-left corner in the fixed size, on top.
    void OnDisplayChange();
    // Device-mode commands: a fresh child frame and view in English for mode
    // 1 or 2; the link that was open reopens when a relink is pending.
    void OnDeviceMode1() { OnDeviceMode(1); }
    void OnDeviceMode2() { OnDeviceMode(2); }
    // The start page in a fresh child frame; mode and language stay.
    void OnShowCaptionView();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnSize();
    void OnCommand(int id);
    void OnDeviceMode(int mode);
    void CloseActiveChild();
    // A new child frame with the view maker makes: shown maximised, on top,
    // and the view started.
    CChildFrame* OpenChildFrame(const ViewMaker& maker);
    void ShowProductTitle();
    void WatchScreens();

    MessageReceiver m_receiver;
    CChildFrame* m_child = nullptr;  // owned as a child widget
    ViewMaker m_makeView;
};
