#pragma once

#include <QValidator>

// How many characters the user may type into an edit. Unlike the edit's own
// maximum length it never cuts a text the program shows ("-58.0dB" in a
// level edit that takes six typed characters).
class TypingLimit final : public QValidator {
public:
    TypingLimit(int characters, QObject* parent) : QValidator(parent), m_characters(characters) {}

    State validate(QString& input, int& position) const override;

private:
    int m_characters;
};
