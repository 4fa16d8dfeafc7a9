/*
 * A frameless, fixed-size main window that hosts one child frame at a time. Each command closes
 * the current child before opening a new one, through m_makeView or a caption-view maker. Commands
 * arrive as WM_COMMAND on m_receiver and go to OnCommand. Size, state and screen-geometry changes
 * reapply the title and the clipping mask.
 */
#include "app/MainFrm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

#include "app/ChildFrm.h"
#include "app/ShellGlobals.h"
#include "app/VeltroView.h"
#include "controls/ControlMessages.h"
#include "device/LinkController.h"
#include "image/Flags.h"
#include "platform/core/TextTable.h"
#include "res/ProgramTexts.h"

CMainFrame::CMainFrame() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setFixedSize(kWidth, kHeight);
    // The window is centred on the primary screen's available area; with no primary screen it
    // stays where Qt places it.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.left() + (desktop.width() - kWidth) / 2,
             desktop.top() + (desktop.height() - kHeight) / 2);
    }
    WatchScreens();
    OnSize();
    m_receiver.OnMessage(WM_COMMAND,
                         [this](std::intptr_t id, std::intptr_t) { OnCommand(static_cast<int>(id)); });
}

CChildFrame* CMainFrame::CreateChildFrame() {
    CloseActiveChild();
    return OpenChildFrame(m_makeView);
}

void CMainFrame::CloseActiveChild() {
    if (m_child) {
        m_child->CloseFrame();
        m_child = nullptr;
    }
}

CChildFrame* CMainFrame::OpenChildFrame(const ViewMaker& maker) {
    // m_child is overwritten, so the previous child must already be closed, as every caller here
    // does through CloseActiveChild.
    m_child = new CChildFrame(this);
    if (maker) {
        // The maker runs before the frame is shown and initialised, so the view it makes exists
        // for OnInitialUpdate.
        maker(*m_child);
    }
    m_child->ShowMaximized();
    m_child->OnInitialUpdate();
    return m_child;
}

void CMainFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    OnSize();
}

void CMainFrame::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        OnSize();
    }
}

// Every size change: the title, and the window cut 2 pixels inside its edge.
void CMainFrame::OnSize() {
    if (!isMinimized() && (g_nDeviceMode == 1 || g_nDeviceMode == 2)) {
        ShowProductTitle();
    }
    // The mask is built from the current rect, so it is rebuilt on every resize.
    setMask(QRegion(rect().adjusted(kInset, kInset, -kInset, -kInset)));
}

void CMainFrame::ShowProductTitle() {
    setWindowTitle(QString::fromUtf8(g_strProductName.data(),
                                     static_cast<qsizetype>(g_strProductName.size())));
}

void CMainFrame::OnDisplayChange() {
    // Any screen-geometry change puts the window back at the top-left at its fixed size and brings
    // it to the front.
    move(0, 0);
    resize(kWidth, kHeight);
    raise();
    show();
}

void CMainFrame::WatchScreens() {
    auto watch = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &CMainFrame::OnDisplayChange);
    };
    for (QScreen* screen : QGuiApplication::screens()) {
        watch(screen);
    }
    // Screens added later are watched too; the signal passes the new screen to the lambda.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, watch);
}

void CMainFrame::OnCommand(int id) {
    switch (id) {
        case kIdDeviceMode1:
            OnDeviceMode1();
            break;
        case kIdDeviceMode2:
            OnDeviceMode2();
            break;
        case kIdShowCaptionView:
            OnShowCaptionView();
            break;
        default:
            break;
    }
}

// The old view's link is closed before the new view starts; the new view
// connects as at start-up, unless a pending relink reopens the link that
// was open before.
void CMainFrame::OnDeviceMode(int mode) {
    // The state is read before the old child closes, so a relink reopens the link from before the
    // switch.
    const int linkState = g_nLinkState;
    CloseActiveChild();
    g_nDeviceMode = mode;
    // Every mode switch resets g_bChinese to 0 before the new view is made.
    g_bChinese = 0;
    OpenChildFrame(m_makeView);
    ShowProductTitle();
    // The flag stays set until a main view exists to relink.
    if (g_bRelinkPending && g_pMainView) {
        g_pMainView->Controller().RelinkDevice(linkState);
        g_bRelinkPending = 0;
    }
}

void CMainFrame::OnShowCaptionView() {
    CloseActiveChild();
    OpenChildFrame([this](CChildFrame& child) { child.CreateCaptionView(m_receiver); });
    ShowProductTitle();
}
