#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>

#include <array>

#include "controls/MoveNotifier.h"
#include "platform/qt/ResourceStore.h"

class MessageTarget;

// What the skinned buttons share: image ids per state (enabled or disabled,
// unchecked or checked, normal, hover or pressed, and an optional Chinese
// set), hover and press tracking, a check state that only the owner sets (a
// click never toggles it), the hand cursor, resizing to the image, the
// move-notify option, linked hover, and the click notice (WM_COMMAND, sent to
// the owner). Subclasses decide when hover starts and how a state is painted.
class SkinButton : public QAbstractButton {
    Q_OBJECT

public:
    enum Face { kNormal = 0, kHover = 1, kPressed = 2 };
    using Ids = std::array<int, 3>;  // normal, hover, pressed; 0 = none

    // owner receives the notifications (may be null); id is the control id.
    SkinButton(MessageTarget* owner, int id, ResKind kind, QWidget* parent);

    int Id() const { return m_id; }
    int GetCheck() const { return m_check ? 1 : 0; }
    int GetHover() const { return m_hover ? 1 : 0; }
    bool IsPressed() const { return m_pressed; }
    // Set on a linked button by the one the pointer is over.
    void SetHover(int hover);
    void SetMoveNotify(int on) { m_moveNotify.SetOn(on != 0); }
    void SetUseHandCursor(int on);
    void SetTag(int tag) { m_tag = tag; }
    int GetTag() const { return m_tag; }
    // Hiding forgets the linked buttons and the hover state.
    virtual int ShowWindow(int show);

    // The face the pointer gives: pressed counts only while hovering.
    Face CurrentFace() const;
    // The image id the current state chooses (0: none).
    virtual int ChosenId() const;
    QPixmap Image(int id) const;
    // The size of that image, known without drawing it: an empty size for
    // none.
    QSize ImageSize(int id) const;
    QSize sizeHint() const override;

protected:
    // Stores the check state and applies linked hover with it.
    void StoreCheck(bool check);
    // Takes the size of the chosen image, then schedules a repaint; the image
    // is drawn when the button is painted.
    void Refresh();
    // Whether the button has the size Refresh would give it.
    bool FitsImage() const;
    void SetFitToImage(bool on) { m_fitToImage = on; }
    void SetLinked(SkinButton* a, SkinButton* b);
    // Linked buttons show hover with this one, unless this one is checked.
    void LinkedHover(bool hover);

    // The pointer moved over the button; by default hover starts at once and
    // the move is reported when the option is on.
    virtual void PointerMoved(QMouseEvent* event);
    // The pointer left; by default hover ends, also on the linked buttons.
    virtual void PointerLeft();
    // Paints the chosen image over the button, or the button face colour.
    virtual void PaintFace(QPainter& painter);

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

    MessageTarget* m_owner;
    int m_id;
    ResKind m_kind;
    Ids m_unchecked{};
    Ids m_checked{};
    int m_disabledUnchecked = 0;
    int m_disabledChecked = 0;
    // The Chinese set, used while g_bChinese is set once it is loaded.
    Ids m_chineseUnchecked{};
    Ids m_chineseChecked{};
    bool m_hasChinese = false;
    bool m_check = false;
    bool m_hover = false;
    bool m_pressed = false;
    MoveNotifier m_moveNotify;

private:
    int m_tag = -1;
    bool m_fitToImage = true;
    std::array<QPointer<SkinButton>, 2> m_linked;  // not owned
};

// The system's button face colour, shown where a state has no image.
inline const QColor kButtonFace{0xF0, 0xF0, 0xF0};
