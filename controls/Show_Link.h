#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>

#include "platform/qt/WindowTimers.h"

// The main view's link-state text: the caption on a dark grey face, blinking
// between red and near-white once a second while no device is linked. It
// takes no clicks (the view keeps it disabled) and tells nobody anything.
class CShow_Link : public QAbstractButton {
    Q_OBJECT

public:
    explicit CShow_Link(QWidget* parent = nullptr);

    // Restarts the blinking in the off phase; the first change shows at the
    // first tick.
    void StartBlink();
    // Back to the steady colour, painted at once.
    void StopBlink();
    void SetText(const QString& text) { setText(text); }
    // A font the owner keeps alive; null: the button's font. No repaint.
    void SetFont(const QFont* font) { m_font = font; }

    bool IsBlinking() const { return m_blinking; }
    QColor ShownColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnTimer(int id);
    // Where the caption is centred, and the part of the face it covers.
    QRect TextBox() const;
    QRect CaptionRect() const;

    QColor m_textColour{0xFA, 0xFA, 0xFA};
    QColor m_blinkOff{0xFA, 0xFA, 0xFA};
    QColor m_blinkOn{0xFF, 0x00, 0x00};
    QColor m_face{0x4C, 0x4C, 0x4C};
    const QFont* m_font = nullptr;  // not owned
    bool m_blinking = false;
    bool m_phase = false;  // true: the on colour
    WindowTimers m_timers;
};
