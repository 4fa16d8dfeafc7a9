#pragma once

#include <QColor>
#include <QFont>

#include <array>

#include "controls/SkinButton.h"
#include "platform/qt/WindowTimers.h"

// Horizontal formats of a disabled caption.
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
inline constexpr unsigned DT_RIGHT = 0x2;

// The skinned push and toggle button of the pages: bitmap ids per state, a
// caption colour and font per state, a disabled look with its own caption
// format. The button with control id 2830 also tells its owner single clicks,
// double clicks and right presses (WM_BITBUTTON_MOUSE, posted).
class CBitButton : public SkinButton {
    Q_OBJECT

public:
    CBitButton(MessageTarget* owner, int id, QWidget* parent = nullptr);

    // A checked id of 0 takes the unchecked id of the same state.
    void SetBitmaps(int normal, int hover, int pressed, int checkedNormal = 0, int checkedHover = 0,
                    int checkedPressed = 0);
    void SetCheckedBitmap(int id);
    void SetDisabledBitmaps(int unchecked, int checked);
    // The normal images shown instead while the alternate flag is set.
    void SetAlternateBitmaps(int unchecked, int checked);
    void SetAlternate(int on);
    // Caption colours: unchecked normal, hover, pressed, then checked.
    void SetTextColors(const QColor& normal, const QColor& hover, const QColor& pressed,
                       const QColor& checkedNormal, const QColor& checkedHover,
                       const QColor& checkedPressed);
    // Fonts the owner keeps alive; null keeps the button's font. Checked
    // normal and hover fall back to the unchecked ones; checked pressed is
    // the unchecked pressed font when flag is set, else none.
    void SetFonts(const QFont* normal, const QFont* hover, const QFont* pressed,
                  const QFont* checkedNormal, const QFont* checkedHover, int flag);
    void SetDisabledFont(const QFont* font) { m_disabledFont = font; }
    void SetDisabledTextColor(const QColor& colour) { m_disabledColour = colour; }
    // DT_LEFT, DT_CENTER or DT_RIGHT.
    void SetDisabledTextFormat(unsigned format) { m_disabledFormat = format; }
    void SetDisabledTextIndent(int pixels) { m_disabledIndent = pixels; }
    // The caption wraps from topOffset pixels below the top.
    void SetMultiLineText(int on, int topOffset);
    // Only the owner changes the check state; clearing it clears the hover
    // look of the linked buttons.
    void SetCheck(int check);
    void SetLinkedButtons(CBitButton* a, CBitButton* b) { SetLinked(a, b); }
    // Off: the button keeps the size its owner gives it and stretches each
    // image over it (on, the default: it takes each image's size).
    using SkinButton::SetFitToImage;

    int ChosenId() const override;
    QColor ShownTextColor() const;
    // The font the caption is drawn in now: the state's, set narrower where
    // a one-line caption would not fit the face (a wrapping one keeps it).
    QFont ShownFont() const;

protected:
    void PaintFace(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int StateIndex() const;  // 0..5: unchecked faces, then checked faces
    void PostMouse(std::intptr_t code);
    void OnTimer(int id);

    std::array<int, 2> m_alternateIds{};
    bool m_alternate = false;
    std::array<QColor, 6> m_textColours{};
    std::array<const QFont*, 6> m_fonts{};  // not owned
    const QFont* m_disabledFont = nullptr;  // not owned
    QColor m_disabledColour{Qt::black};
    unsigned m_disabledFormat = DT_CENTER;
    int m_disabledIndent = 0;
    bool m_multiLine = false;
    int m_topOffset = 4;
    WindowTimers m_timers;
};
