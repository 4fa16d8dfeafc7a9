#include "grid/GridMetrics.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <cmath>

namespace {

// The system's average character width of a face: the advances of the
// lowercase letters and the space, weighted by how often each occurs in
// English text (per thousand).
double WeightedAverageWidth(const QFont& font) {
    static constexpr int kWeights[27] = {64, 14, 27, 35, 100, 20, 14, 42, 63, 3, 6,  35, 20, 56,
                                         56, 17, 4,  49, 56,  71, 31, 10, 18, 3, 18, 2,  166};
    const QFontMetricsF metrics(font);
    double sum = 0;
    for (int i = 0; i < 26; ++i) {
        sum += kWeights[i] * metrics.horizontalAdvance(QChar(u'a' + i));
    }
    sum += kWeights[26] * metrics.horizontalAdvance(QLatin1Char(' '));
    return sum / 1000.0;
}

}  // namespace

GridMetrics::Font GridMetrics::Measure(const QFont& font) const {
    const QFontMetrics metrics(font);
    return {metrics.height(), metrics.leading(),
            static_cast<int>(std::lround(WeightedAverageWidth(font))),
            metrics.horizontalAdvance(QLatin1Char(' '))};
}

QSize GridMetrics::TextExtent(const QFont& font, const QString& text) const {
    const QFontMetrics metrics(font);
    return {metrics.horizontalAdvance(text), metrics.height()};
}
