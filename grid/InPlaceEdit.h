#pragma once

#include <QLineEdit>
#include <QRect>
#include <QString>

class CGridCtrl;

// The single-line editor the grid lays over one cell for one edit (at most
// 8 characters, aligned as the cell, no context menu). It keeps every key
// from the dialog around the grid, swallows Alt+letter and refuses the
// characters code page 936 writes in two bytes, typed or from an input
// method. Enter, Tab and Esc (which first puts the starting text back) end
// the edit; so do the page and arrow keys with Ctrl held, or always when the
// edit began with a key. Any loss of the focus ends it: it sends the grid's
// receiver WM_NOTIFY LVN_ENDLABELEDIT from its id (a GridEditEndRecord with
// the final text and the key that ended it, 0 for none) and deletes itself
// later. The grid keeps no pointer to it.
class CInPlaceEdit : public QLineEdit {
    Q_OBJECT

public:
    // rect: the editor's place in the grid's client coordinates; style:
    // ES_CENTER or ES_RIGHT or 0. Takes the focus; the first key places the
    // caret (the mouse, 1, and Enter), deletes (Backspace), selects the text
    // (Tab, space, page and arrow keys) or replaces it (any other character).
    CInPlaceEdit(CGridCtrl* grid, const QRect& rect, unsigned style, int id, int row, int col,
                 const QString& initialText, unsigned firstKey);

    int GetDlgCtrlID() const { return m_id; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    // One character as the system delivers it; e the key press that made it,
    // or null for a character sent by the editor itself.
    void OnChar(unsigned ch, QKeyEvent* e);
    // The key ends the edit: the focus goes back to the grid.
    void EndWithKey(unsigned key);
    // Widens the editor to its text and two spaces, up to the grid's right
    // edge.
    void Widen();
    void EndEdit();

    CGridCtrl* m_grid;  // the parent's grid; not owned
    int m_id;
    int m_nRow;
    int m_nCol;
    QString m_sInitText;
    unsigned m_nLastChar = 0;
    bool m_bExitOnArrows;
    QRect m_Rect;  // the editor's place in the grid's client coordinates
    bool m_ended = false;
};
