#pragma once

#include <QWidget>

// The one child frame of the main frame, shown maximised over the whole main
// window. Until the main view lives in it, it shows the view's background in
// the current language.
class CChildFrame : public QWidget {
    Q_OBJECT

public:
    explicit CChildFrame(QWidget* parent);

    // Fills the parent's client area, and keeps doing so when it resizes.
    void ShowMaximized();
    bool IsMaximized() const { return m_maximized; }
    // Applies g_bChinese to what the frame shows.
    void SetLanguage();
    // The background bitmap of the current language.
    int BackgroundId() const;

signals:
    // Once, after the first paint.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_maximized = false;
    bool m_painted = false;
};
