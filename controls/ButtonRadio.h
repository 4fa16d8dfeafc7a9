#pragma once

#include <QColor>
#include <QRadioButton>

class MessageTarget;

// A standard automatic radio button whose caption is drawn in a colour of the
// owner's choice on no background, so the dialog's skin shows through behind
// the caption and the mark. Radio buttons that share a parent form one group:
// a click checks this one and clears the others. Every click, on a checked
// button too, is sent to the owner as WM_COMMAND with the control id.
class CButtonRadio : public QRadioButton {
    Q_OBJECT

public:
    // owner receives the notifications (may be null); id is the control id.
    CButtonRadio(MessageTarget* owner, int id, QWidget* parent = nullptr);

    int Id() const { return m_id; }
    // Takes effect at the next paint.
    void SetTextColor(const QColor& colour) { m_textColour = colour; }
    QColor GetTextColor() const { return m_textColour; }
    // Sets the state without telling the owner. Unchecking works on the
    // checked button of the group too, which then has none checked.
    void SetCheck(int check);
    int GetCheck() const { return isChecked() ? 1 : 0; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    MessageTarget* m_owner;
    int m_id;
    QColor m_textColour{Qt::black};
};
