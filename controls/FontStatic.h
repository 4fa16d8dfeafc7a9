#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QWidget>

#include "platform/qt/WindowTimers.h"

// A label drawn over its parent in Arial at a pixel height of its own (set
// narrower where one line would not fit), in a colour of its own, optionally
// on a filled background; centred, left- or right-aligned on one line, or
// wrapped. It can blink red and near-white once
// a second. Where it does not fill, the parent shows through.
class CFontStatic : public QWidget {
    Q_OBJECT

public:
    explicit CFontStatic(QWidget* parent = nullptr);

    // face is not used (the label always draws Arial). The colour and the
    // alignment flags (0x20 centre, else 0x80 right, else 0x40 left, none:
    // centre) apply only when the colour differs from the current one.
    void SetFontStyle(const QString& face, int height, const QColor& colour, unsigned style);
    void SetTextColor(const QColor& colour);
    void SetBkColor(const QColor& colour);
    void SetText(const QString& text);
    void SetFontSize(int height);
    // No repaint: the next paint shows it.
    void SetLeftAlign(bool on) { m_left = on; }
    void SetRightAlign(bool on) { m_right = on; }
    // SetNumber(v) shows v - offset and the unit.
    void SetNumberFormat(int, int, int offset, const QString& unit);
    void SetNumber(int value);
    void InvalidateParentArea() { update(); }
    void StartBlink();
    void StopBlink();
    void Redraw() { repaint(); }

    QString Text() const { return m_text; }
    QColor TextColor() const { return m_textColour; }
    int FontHeight() const { return m_height; }
    bool IsBlinking() const { return m_blinking; }
    // The colour the text is drawn in now.
    QColor ShownColor() const;
    // The font the text is drawn in: Arial at the label's height, set
    // narrower where one line would not fit the label (wrapped text keeps it).
    QFont ShownFont() const;
    Qt::Alignment TextAlignment() const;

    // Multi-line drawing, top-left.
    bool m_bWordWrap = false;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void OnTimer(int id);

    QString m_text;
    bool m_fillBackground = false;
    bool m_centre = true;
    bool m_left = false;
    bool m_right = false;
    QColor m_textColour{Qt::black};
    QColor m_bkColour;
    int m_height = 14;
    int m_numberOffset = 0;
    QString m_numberUnit;
    bool m_blinking = false;
    bool m_blinkPhase = false;  // false red, true near-white
    WindowTimers m_timers;
};
