/*
 * Builds Arial-like fonts sized by GDI cell height: the pixel size is the cell height divided by
 * the face's measured cell-to-em ratio. The shared program fonts are filled from it once, at
 * start-up.
 */
#include "platform/qt/ProgramStyle.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

QFont BaseArial() {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("WenQuanYi Micro Hei")});
    font.setStyleHint(QFont::SansSerif);
    font.setKerning(false);
    return font;
}

// Cell height over em size of the face (2288/2048 for Arial).
double CellPerEm() {
    // Measured once at pixel size 1000 for precision; a zero height falls back to Arial's own
    // ratio.
    static const double ratio = [] {
        QFont font = BaseArial();
        font.setPixelSize(1000);
        const double cell = QFontMetricsF(font).height();
        return cell > 0 ? cell / 1000.0 : 2288.0 / 2048.0;
    }();
    return ratio;
}

}  // namespace

QFont ArialFont(int cellHeight, int weight) {
    QFont font = BaseArial();
    // Example: cell 16 with ratio 2288/2048 (about 1.117) gives about 14.3, rounded to 14 px;
    // never below 1 px.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(cellHeight / CellPerEm()))));
    // GDI weights run to 1000 and beyond; Qt's stop at 900.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    return font;
}

QFont g_fontText16;
QFont g_fontHuge108;
QFont g_fontText14;
QFont g_fontText12;
QFont g_fontText15;
QFont g_fontBold16;
QFont g_fontBold24;
QFont g_fontList16;
QFont g_fontHeavy16;

void CreateProgramFonts() {
    g_fontText16 = ArialFont(16);
    g_fontHuge108 = ArialFont(108);
    g_fontText14 = ArialFont(14);
    g_fontText12 = ArialFont(12);
    g_fontText15 = ArialFont(15);
    g_fontBold16 = ArialFont(16, 700);
    g_fontBold24 = ArialFont(24, 700);
    g_fontList16 = ArialFont(16);
    // Weight 1200 is clamped to 900, the heaviest weight Qt has.
    g_fontHeavy16 = ArialFont(16, 1200);
}
