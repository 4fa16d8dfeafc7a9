#include "platform/qt/FittedFont.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace {

// Narrower than this the letters run into each other; a text that needs more
// is drawn at this width.
constexpr int kNarrowest = 50;

bool IsChinese(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.script() == QChar::Script_Han; });
}

qreal Advance(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

}  // namespace

QFont FittedFont(const QFont& font, const QString& text, int width) {
    if (text.isEmpty()) {
        return font;
    }
    const qreal advance = Advance(font, text);
    if (advance <= width || IsChinese(text)) {
        return font;
    }
    const int stretch = font.stretch() == QFont::AnyStretch ? 100 : font.stretch();
    // The width follows the stretch nearly in proportion: start there and
    // step down until the text fits.
    QFont narrow = font;
    int s = std::min(stretch - 1, static_cast<int>(std::floor(stretch * width / advance)));
    for (; s > kNarrowest; --s) {
        narrow.setStretch(s);
        if (Advance(narrow, text) <= width) {
            return narrow;
        }
    }
    narrow.setStretch(kNarrowest);
    return narrow;
}
