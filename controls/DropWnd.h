#pragma once

#include <QPointer>
#include <QRect>
#include <QWidget>

class CDropListBox;

// Where a drop list `height` pixels tall opens for a button (screen
// coordinates): from the button's last pixel row down, or, when that would
// pass the bottom of the work area, directly above the button. The
// horizontal place is the button's.
QRect DropListRect(const QRect& button, int width, int height, const QRect& workArea);

// The borderless popup that hosts a drop list. It hides when the user picks a
// row, and when a press lands outside it (a press on the owning button only
// closes the list; elsewhere it also reaches the window under the pointer).
// A pick by the pointer, or by a key while the pointer is over the popup,
// is reported through Picked; a key with the pointer elsewhere puts the
// selection back to the remembered pick, as does closing without a pick.
class CDropWnd : public QWidget {
    Q_OBJECT

public:
    // button: the owner of the list, and the popup's parent.
    explicit CDropWnd(QWidget* button);

    CDropListBox* List() const { return m_list; }
    bool IsShown() const { return isVisible(); }
    // Shows the popup over rect (screen coordinates) with the list focused.
    void ShowAt(const QRect& rect);

signals:
    // A row was picked; handled before the signal returns.
    void Picked(int row);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnSelChange(bool byMouse);

    QPointer<QWidget> m_button;
    CDropListBox* m_list;  // child widget
    bool m_picking = false;
};
