#include "platform/qt/DialogUnits.h"

#include <QFontMetrics>

#include "platform/qt/ProgramStyle.h"

namespace {

// a * b / c rounded half away from zero, as the system's MulDiv.
int MulDiv(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    return static_cast<int>(p >= 0 ? (p + c / 2) / c : (p - c / 2) / c);
}

}  // namespace

DialogUnits::DialogUnits(int pointSize) : m_font(ArialFont(1)) {
    m_font.setPixelSize(MulDiv(pointSize, 96, 72));  // a point size is an em size
    const QFontMetrics metrics(m_font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    m_baseWidth = (letters / 26 + 1) / 2;
    m_baseHeight = metrics.height();
}

DialogUnits::DialogUnits(int baseWidth, int baseHeight, const QFont& font)
    : m_font(font), m_baseWidth(baseWidth), m_baseHeight(baseHeight) {}

int DialogUnits::X(int units) const {
    return MulDiv(units, m_baseWidth, 4);
}

int DialogUnits::Y(int units) const {
    return MulDiv(units, m_baseHeight, 8);
}
