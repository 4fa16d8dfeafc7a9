#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>

#include "controls/SkinButton.h"

class CDropWnd;

// The faces nearly every list uses (normal 701, hover 702); the owners' art
// needs include them.
inline constexpr ArtNeed kComboFaceArt[] = {
    {ResKind::Bitmap, 701, 75, 19},
    {ResKind::Bitmap, 702, 75, 19},
};

// A skinned combo box: a button whose face image carries the current item's
// text; a click opens its drop list below it (above it when the work area
// ends), and a pick, or a wheel step over the button, shows the item and
// posts WM_COMBO_SELECT (list id, item index) to the owner.
class CComBoxBtn : public SkinButton {
    Q_OBJECT

public:
    CComBoxBtn(MessageTarget* owner, int id, QWidget* parent = nullptr);

    // Face images; the button takes the normal face's size.
    void SetBitmaps(int normalId, int hoverId);
    // Makes the drop list, as wide as the button is now; listId is the
    // wParam of WM_COMBO_SELECT.
    bool CreateDropList(int listId);
    int AddString(const QString& text);
    int InsertString(int index, const QString& text);
    void ResetContent();
    // Selects an item and shows it on the face; posts nothing.
    void SetCurSel(int index);
    int GetCurSel() const;
    int GetCount() const;
    void SetHighlight(int on);
    void SetDisabledFace(int id) { m_disabledFace = id; }
    void SetHighlightColor(int /*ignored*/, const QColor& colour) { m_highlightColour = colour; }
    void SetTextColors(const QColor& normal, const QColor& hover);
    // Fonts the owner keeps alive, in place of the button's own.
    void SetFonts(const QFont* normal, const QFont* hover);

    bool IsListShown() const;
    CDropWnd* DropWnd() const { return m_drop; }
    // Where the list opened last (screen coordinates).
    QRect DropRect() const { return m_dropRect; }
    int ChosenId() const override;
    QColor ShownTextColor() const;
    // Where the face shows the item's text, left of its arrow; the font of
    // the face's state, and the font the text is drawn in: that one, set
    // narrower where the text would not fit.
    QRect TextBox() const;
    const QFont& TextFont() const;
    QFont ShownFont() const;

protected:
    void PointerMoved(QMouseEvent* event) override;
    void PointerLeft() override;
    void PaintFace(QPainter& painter) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OpenList();
    void OnPick(int row);
    void Select(int index);
    void PostSelect(int index);

    int m_normalFace = 0;
    int m_hoverFace = 0;
    int m_disabledFace = 0;
    QColor m_normalText{Qt::white};
    QColor m_hoverText{Qt::white};
    QColor m_highlightColour{Qt::red};
    QColor m_disabledText{0x9B, 0x9B, 0x9B};
    QFont m_ownFont;
    const QFont* m_normalFont;  // the own font or the owner's
    const QFont* m_hoverFont;
    bool m_highlight = false;
    QPointer<CDropWnd> m_drop;  // child window
    int m_listWidth = 0;
    int m_listId = 0;
    QRect m_dropRect;
    int m_wheel = 0;  // wheel deltas summed, within one notch either way
};
