/*
 * Accepts a text of at most m_characters characters and rejects any longer one whole.
 */
#include "pages/output/TypingLimit.h"

QValidator::State TypingLimit::validate(QString& input, int&) const {
    return input.size() <= m_characters ? Acceptable : Invalid;
}
