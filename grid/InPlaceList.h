#pragma once

#include <QComboBox>
#include <QRect>
#include <QString>
#include <QStringList>

class CGridCtrl;
class CInPlaceListEdit;

// The combo box the combo grid lays over a cell of a column with a list, for
// one edit: with an edit field (CBS_DROPDOWN, the field a CInPlaceListEdit;
// a typed text is never added to the list) or a list to pick from
// (CBS_DROPDOWNLIST). It shows four items at a time, is as wide as its
// widest item with a scroll bar and a space either side, and keeps every key
// from the dialog. Enter, Tab and Esc (which first puts the starting text
// back) end the edit when they are released; the page and arrow keys with
// Ctrl held end it at once. The focus moving to its list or its field is no
// end; any other loss of the focus is: it sends the grid's receiver
// WM_NOTIFY LVN_ENDLABELEDIT from its id, as the in-place edit does, and
// deletes itself later.
class CInPlaceList : public QComboBox {
    Q_OBJECT

public:
    // rect: the cell's place in the grid's client coordinates; the first
    // string that starts with text (any case) is selected, else the text is
    // put in the field.
    CInPlaceList(CGridCtrl* grid, const QRect& rect, unsigned style, int id, int row, int col,
                 const QStringList& items, const QString& initialText, unsigned firstKey);

    int GetDlgCtrlID() const { return m_id; }
    // The edit field, null for a pick-only list.
    CInPlaceListEdit* EditField() const { return m_edit; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // The widest item with a vertical scroll bar and a space on either side.
    int ListWidth(const QStringList& items) const;
    // A character the list sends itself: it goes into the edit field.
    void SendChar(unsigned ch);
    void PutBackInitialText();
    void EndWithKey(unsigned key);
    // The focus went to the list's own popup or field.
    bool FocusStaysInside() const;
    void EndEdit();

    CGridCtrl* m_grid;                   // the parent's grid; not owned
    CInPlaceListEdit* m_edit = nullptr;  // a child of the combo box
    int m_id;
    int m_nRow;
    int m_nCol;
    QString m_sInitText;
    unsigned m_nLastChar = 0;
    bool m_ended = false;
};
