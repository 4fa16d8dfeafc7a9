#pragma once

#include <QLineEdit>

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;

// An edit for texts that mix single-byte and double-byte (code page 936)
// characters. A typed character is a key press's text or an input method's
// commit, taken one character at a time; a double-byte character is one
// whose code page 936 form has two bytes, and lengths count those bytes (a
// character with no code page 936 form counts one).
//
// With alignment on (the default) every double-byte character stays at an
// even byte offset: one typed while the text outside the selection has an
// odd byte length gets a filler space typed before it, and leaving the edit
// inserts a space in front of each double-byte character that follows an odd
// run of single-byte ones (pasted text included). With alignment off a typed
// double-byte character is dropped and leaving changes nothing. Pasting is
// not filtered.
class CChEnEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CChEnEdit(QWidget* parent = nullptr);

    void EnableAlign(bool align) { m_bAlign = align; }
    bool IsAlignOn() const { return m_bAlign; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // What typed becomes when typed over the current selection.
    QString TypedText(const QString& typed) const;
    // The text with the filler spaces that keep its double-byte characters
    // at even offsets.
    static QString Aligned(const QString& text);

    bool m_bAlign = true;
};
