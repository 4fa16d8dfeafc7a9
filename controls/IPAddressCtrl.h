#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

class MessageTarget;
class QLineEdit;

// An IPv4 address in four fields of 0..255 with dots between them, drawn in
// white over its parent's skin. Typing a third digit or a dot moves on to
// the next field, Backspace in an empty field back to the one before; a
// field typed past 255 shows 255. Every change the user makes in a field
// tells the owner (WM_COMMAND with the control id, sent); the owner's own
// SetText tells nobody. The fields take the focus, so to an owner that
// walks its controls the focus inside any field is this control's.
class CIPAddressCtrl : public QWidget {
    Q_OBJECT

public:
    static constexpr int kFields = 4;
    using Bytes = std::array<std::uint8_t, kFields>;

    // owner receives the notices (may be null); id is the control id.
    CIPAddressCtrl(MessageTarget* owner, int id, QWidget* parent = nullptr);

    int Id() const { return m_id; }
    // "a.b.c.d"; a blank field as nothing between its dots ("10..0.1").
    QString Text() const;
    // Fills the fields from dotted text; a part that is not a number of
    // 0..255, and a part past the fourth, leaves its field blank.
    void SetText(const QString& dotted);
    // The four bytes (a blank field as 0); returns how many fields are not
    // blank, so 4 is a whole address.
    int GetAddress(Bytes& bytes) const;
    // Focuses field (0..3), its text selected.
    void SetFieldFocus(int field);
    // Whether w is this control or one of its fields.
    bool Owns(const QWidget* w) const;
    QLineEdit& Field(int field) const { return *m_fields.at(static_cast<std::size_t>(field)); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnEdited(int field);
    int FieldOf(const QObject* object) const;

    MessageTarget* m_owner;
    int m_id;
    std::array<QLineEdit*, kFields> m_fields{};  // child widgets
};
