/*
 * Translates a text pair through Tr, then decodes UTF-8 bytes into a QString.
 */
#include "platform/qt/QtText.h"

QString Text(const TextPair& pair) {
    return Text(Tr(pair));
}

QString Text(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}
