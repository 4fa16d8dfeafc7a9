/*
 * Shows at most one splash picture at a time, tracked by a file-local QPointer that empties itself
 * when the window is deleted. ShowSplashScreen makes and places the window and starts its
 * single-shot timer. The window's application-wide event filter hands each event to
 * PreTranslateAppMessage. Both the timer and a key or press end in HideSplashScreen, which closes
 * and so deletes the window. All of this state is touched on the GUI thread only.
 */
#include "app/SplashWnd.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScreen>

#include <cstdio>

namespace {

bool g_bShowSplashWnd = false;      // GUI thread only
QPointer<CSplashWnd> g_pSplashWnd;  // GUI thread only

}  // namespace

void CSplashWnd::EnableSplashScreen(bool enable) {
    g_bShowSplashWnd = enable;
}

bool CSplashWnd::IsSplashEnabled() {
    return g_bShowSplashWnd;
}

CSplashWnd* CSplashWnd::Current() {
    return g_pSplashWnd;
}

int CSplashWnd::ShowSplashScreen(int timeoutMs, const QString& file, QWidget* parent) {
    // A splash that is already showing is left as it is and still counts as success.
    if (g_pSplashWnd) {
        return 1;
    }
    const QPixmap picture(file);
    if (picture.isNull()) {
        std::fputs("Failed to create splash screen.\n", stderr);
        return 0;
    }
    auto* splash = new CSplashWnd(picture, parent);  // deletes itself when it ends
    g_pSplashWnd = splash;
    const QRect area = parent ? parent->window()->frameGeometry()
                              : QGuiApplication::primaryScreen()->availableGeometry();
    // Centre on centre: the window's own centre is subtracted from the area's, which gives its
    // top-left.
    splash->move(area.center() - splash->rect().center());
    splash->show();
    splash->m_timer.start(timeoutMs);
    return 1;
}

int CSplashWnd::SetSplashBitmapFile(const QString& file) {
    const QPixmap picture(file);
    if (!g_pSplashWnd || picture.isNull()) {
        return 0;
    }
    g_pSplashWnd->m_picture = picture;
    g_pSplashWnd->resize(picture.size());
    g_pSplashWnd->update();
    return 1;
}

bool CSplashWnd::PreTranslateAppMessage(const QEvent& event) {
    if (!g_pSplashWnd) {
        return false;
    }
    switch (event.type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonDblClick:
            g_pSplashWnd->HideSplashScreen();
            return true;
        default:
            return false;
    }
}

CSplashWnd::CSplashWnd(const QPixmap& picture, QWidget* parent)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(picture),
      m_parentWindow(parent ? parent->window() : nullptr) {
    setAttribute(Qt::WA_DeleteOnClose);
    resize(picture.size());
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &CSplashWnd::HideSplashScreen);
    // Every key and press of the program passes here first while it shows.
    qApp->installEventFilter(this);
}

CSplashWnd::~CSplashWnd() {
    qApp->removeEventFilter(this);
}

void CSplashWnd::HideSplashScreen() {
    // Only the current splash clears the pointer. The filter goes before close, which with
    // WA_DeleteOnClose deletes the window.
    if (g_pSplashWnd == this) {
        g_pSplashWnd = nullptr;
    }
    m_timer.stop();
    qApp->removeEventFilter(this);
    close();
    if (m_parentWindow) {
        m_parentWindow->update();
    }
}

bool CSplashWnd::eventFilter(QObject* watched, QEvent* event) {
    if (g_pSplashWnd == this && PreTranslateAppMessage(*event)) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter(this).drawPixmap(0, 0, m_picture);
}
