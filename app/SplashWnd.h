#pragma once

#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QEvent;

// The splash window: one frameless picture loaded from a file, centred over
// its parent (or the screen), gone after its time-out, on a key or on a
// mouse press anywhere in the program. The program keeps the command line's
// flag for it but never shows one.
class CSplashWnd : public QWidget {
    Q_OBJECT

public:
    // The command line's show-splash flag.
    static void EnableSplashScreen(bool enable);
    static bool IsSplashEnabled();

    // Shows the one splash window with the picture of file for timeoutMs: 1,
    // or 0 (and a trace) when the file gives no picture. While one shows,
    // nothing more happens.
    static int ShowSplashScreen(int timeoutMs, const QString& file, QWidget* parent = nullptr);
    // The window's picture from another file: 1, or 0 when the file gives
    // none or no window shows.
    static int SetSplashBitmapFile(const QString& file);
    // A key press or a mouse press (in a window or on its frame) ends the
    // window: true when it ended it, and the event goes no further.
    static bool PreTranslateAppMessage(const QEvent& event);
    // The window while it shows, else null.
    static CSplashWnd* Current();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CSplashWnd(const QPixmap& picture, QWidget* parent);
    ~CSplashWnd() override;
    // Ends the window and has its parent repaint where it was.
    void HideSplashScreen();

    QPixmap m_picture;
    QPointer<QWidget> m_parentWindow;
    QTimer m_timer;
};
