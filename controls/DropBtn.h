#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>

#include <optional>

#include "controls/DropWnd.h"

class MessageTarget;

// A flat drop-down button: its text left on a plain face in a black frame, a
// triangle at its right, a lighter face while the pointer is over it. A press
// opens its drop list below it; a pick shows the row on the face (unless
// told not to) and posts WM_COMBO_SELECT (list id, row) to the owner. The
// list closes when the pointer leaves both the button and the list.
class CDropBtn : public QAbstractButton {
    Q_OBJECT

public:
    // What Create takes; a colour left empty and a null font take the
    // defaults.
    struct Params {
        QString text;
        MessageTarget* owner = nullptr;
        int listId = 0;
        std::optional<QColor> face;
        std::optional<QColor> hover;
        std::optional<QColor> arrow;
        std::optional<QColor> textColour;
        const QFont* font = nullptr;  // not owned; kept alive by the owner
    };
    static inline const QColor kDefaultFace{255, 217, 205};
    static inline const QColor kDefaultHover{233, 229, 255};
    static inline const QColor kDefaultArrow{0, 255, 0};
    static inline const QColor kDefaultText{Qt::black};
    static constexpr int kMaxListHeight = 100;

    explicit CDropBtn(QWidget* parent = nullptr);

    // Colours, font and the drop list, as wide as the button is now.
    bool Create(const Params& params);
    int AddString(const QString& text);
    void SetShowPick(bool on) { m_showPick = on; }

    CDropWnd* DropWnd() const { return m_drop; }
    bool IsListShown() const;
    bool IsHover() const { return m_hover; }
    QColor FaceColor() const { return m_hover ? m_hoverColour : m_faceColour; }
    // Where the list opened last (screen coordinates).
    QRect DropRect() const { return m_dropRect; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OpenList();
    void OnPick(int row);
    void SetHover(bool hover);

    MessageTarget* m_owner = nullptr;
    int m_listId = 0;
    int m_listWidth = 0;
    bool m_showPick = true;
    bool m_hover = false;
    QColor m_faceColour = kDefaultFace;
    QColor m_hoverColour = kDefaultHover;
    QColor m_arrowColour = kDefaultArrow;
    QColor m_textColour = kDefaultText;
    QFont m_font;
    QRect m_dropRect;
    QPointer<CDropWnd> m_drop;  // child window
};
