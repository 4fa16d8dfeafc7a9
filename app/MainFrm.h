#pragma once

#include <QWidget>

#include <functional>

class CChildFrame;

// The program's one top-level window: borderless and captionless, 1282 x 732,
// of which the outer 2 pixels are cut off (1278 x 728 show). It holds one
// maximised child frame.
class CMainFrame : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 1282;
    static constexpr int kHeight = 732;
    static constexpr int kInset = 2;

    // Puts the main view (and its document) into a new child frame.
    using ViewMaker = std::function<void(CChildFrame& child)>;

    CMainFrame();

    void SetViewMaker(ViewMaker maker) { m_makeView = std::move(maker); }
    // Closes the current child frame and its view, makes a new one, shows
    // it maximised and puts the view in it.
    CChildFrame* CreateChildFrame();
    CChildFrame* ActiveChild() const { return m_child; }

    // The screen changed: back to the top-left corner in the fixed size, on top.
    void OnDisplayChange();
    // Device-mode commands: a fresh child frame and view in English for mode
    // 1 or 2; the link reopens when a relink is pending.
    void OnDeviceMode1() { OnDeviceMode(1); }
    void OnDeviceMode2() { OnDeviceMode(2); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void OnSize();
    void OnDeviceMode(int mode);
    void WatchScreens();

    CChildFrame* m_child = nullptr;  // owned as a child widget
    ViewMaker m_makeView;
};
