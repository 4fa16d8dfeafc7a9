#include "platform/qt/QtText.h"

QString Text(const TextPair& pair) {
    const std::string_view s = Tr(pair);
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}
