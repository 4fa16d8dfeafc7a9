#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPixmap>
#include <QRegion>

#include "platform/qt/MessageReceiver.h"
#include "platform/qt/WindowTimers.h"

class MessageTarget;
class ResourceStore;

// A button painted from up to five state bitmaps (normal, down, over,
// disabled, focus) that can take the shape of a mask bitmap: only the mask's
// non-white pixels are the button, seen and clicked, and the state bitmaps
// show through the mask's black. It can place, stretch or tile its bitmaps,
// draw a raised or sunken edge and a focus frame, show a caption and a
// tooltip, and act as a push button, a check box or a radio button whose
// group it keeps itself. Without a skin it shows the button face and its
// caption.
//
// A click sends WM_COMMAND (id) to the owner; a check box changes its state
// only by the space key or the owner's SetCheck. In auto-repeat mode the
// button posts WM_SKIN_REPEAT (id, value) to its owner every 200 ms while the
// left button holds it; any end of the press stops that.
class CxSkinButton : public QAbstractButton {
    Q_OBJECT

public:
    enum Kind { kPush = 0, kCheckBox = 2, kRadio = 4 };
    enum DrawMode { kPlace = 0, kStretch = 1, kTile = 2 };
    static constexpr int kRepeatTimer = 6;
    static constexpr int kRepeatMs = 200;
    static inline const QColor kFace{0xF0, 0xF0, 0xF0};
    static inline const QColor kHighlightText{Qt::white};
    static inline const QColor kGrayText{0x6D, 0x6D, 0x6D};

    // The kind a button type (the low four bits of its style) gives: types
    // with both low bits set a check box, types 9 and 13 a radio button,
    // every other a push button.
    static int KindOfType(int type);
    // The pixels of mask that are not the transparent colour, as one-pixel
    // high runs, row by row; alpha is not compared.
    static QRegion RegionFromMask(const QImage& mask, QRgb transparent = 0xFFFFFF);

    // owner gets the notices (may be null); type is the button type;
    // groupStart opens a new radio group among the parent's buttons; store
    // holds the bitmaps (not owned; null for the program's).
    CxSkinButton(MessageTarget* owner, int id, int type, QWidget* parent = nullptr,
                 bool groupStart = false, ResourceStore* store = nullptr);

    // Bitmap ids (0: none; the disabled one falls back to the normal one),
    // the draw mode (limited to 0..2), the edge, the focus margin (0 when
    // negative). A mask gives the button its shape; in place mode the button
    // takes the mask's size.
    void SetSkin(int normal, int down, int over, int disabled, int focus, int mask, int drawMode,
                 int border, int margin);
    // Returns the colour before.
    QColor SetTextColor(const QColor& colour);
    void SetToolTipText(const QString& text);
    // Only once a tooltip text is set.
    void SetToolTipColor(const QColor& text, const QColor& background);
    void SetAutoRepeat(int value);
    // A push button stays unchecked; a radio button that becomes checked
    // has the other buttons of its group unchecked, through posted notices.
    void SetCheck(int check);
    int GetCheck() const { return m_checked ? 1 : 0; }

    int Id() const { return m_id; }
    int Kind() const { return m_kind; }
    bool IsGroupStart() const { return m_groupStart; }
    bool IsHover() const { return m_hover; }
    // From a left press on the button to its release, on or off the button
    // (isDown() is the pushed look, only while the pointer is on it).
    bool IsHeld() const { return m_held; }
    int GetDrawMode() const { return m_drawMode; }
    bool HasBorder() const { return m_border; }
    // The caption's colour now.
    QColor CaptionColor() const;
    // Where the button's posted notices arrive.
    MessageReceiver& Receiver() { return m_receiver; }

protected:
    bool hitButton(const QPoint& pos) const override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPixmap Load(int id) const;
    void ApplyShape(const QRegion& region);
    void DrawBitmap(QPainter& painter, const QPixmap& bitmap, const QRect& rect) const;
    // Ends a press: the held flag and the repeat.
    void EndHold();
    void UncheckGroup();
    void OnTimer(int id);

    MessageTarget* m_owner;
    int m_id;
    int m_kind;
    bool m_groupStart;
    ResourceStore& m_store;
    bool m_checked = false;
    bool m_hover = false;
    bool m_held = false;
    QPixmap m_normal;
    QPixmap m_down;
    QPixmap m_disabled;
    QPixmap m_mask;
    QPixmap m_over;
    QPixmap m_focus;
    int m_margin = 0;
    QColor m_textColour{Qt::black};
    QColor m_hoverTextColour{Qt::red};
    bool m_border = false;
    int m_drawMode = kStretch;
    QFont m_font;
    bool m_autoRepeat = false;
    int m_repeatValue = 0;
    bool m_hasToolTip = false;
    MessageReceiver m_receiver;
    WindowTimers m_timers;
};
