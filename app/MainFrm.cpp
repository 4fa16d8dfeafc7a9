#include "app/MainFrm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRegion>
#include <QScreen>

#include "app/ChildFrm.h"
#include "app/ShellGlobals.h"
#include "app/VeltroView.h"
#include "device/LinkController.h"
#include "platform/core/TextTable.h"
#include "res/ProgramTexts.h"

CMainFrame::CMainFrame() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {
    setFixedSize(kWidth, kHeight);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.left() + (desktop.width() - kWidth) / 2,
             desktop.top() + (desktop.height() - kHeight) / 2);
    }
    WatchScreens();
    OnSize();
}

CChildFrame* CMainFrame::CreateChildFrame() {
    delete m_child;
    m_child = new CChildFrame(this);
    m_child->ShowMaximized();
    if (m_makeView) {
        m_makeView(*m_child);
    }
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
        setWindowTitle(QString::fromUtf8(g_strProductName.data(),
                                         static_cast<qsizetype>(g_strProductName.size())));
    }
    setMask(QRegion(rect().adjusted(kInset, kInset, -kInset, -kInset)));
}

void CMainFrame::OnDisplayChange() {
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
    connect(qGuiApp, &QGuiApplication::screenAdded, this, watch);
}

void CMainFrame::OnDeviceMode(int mode) {
    g_nDeviceMode = mode;
    g_bChinese = 0;
    CreateChildFrame();
    OnSize();
    if (g_bRelinkPending && g_pMainView) {
        g_pMainView->Controller().RelinkDevice();
        g_bRelinkPending = 0;
    }
}
