#pragma once

#include <QFont>
#include <QSize>
#include <QString>

// The measures the grid takes of its fonts and texts. The grid asks its
// GridMetrics, so tests can hand it fixed numbers.
class GridMetrics {
public:
    // What a font gives the grid's sizes: cell height, external leading,
    // average character width and the advance of one space, in pixels.
    struct Font {
        int height = 0;
        int externalLeading = 0;
        int averageCharWidth = 0;
        int spaceWidth = 0;
    };

    virtual ~GridMetrics() = default;

    virtual Font Measure(const QFont& font) const;
    // A text's width and height as one line in font.
    virtual QSize TextExtent(const QFont& font, const QString& text) const;
};
