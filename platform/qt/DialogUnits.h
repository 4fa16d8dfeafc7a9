#pragma once

#include <QFont>
#include <QRect>
#include <QSize>

// Dialog-template units to pixels, for the few windows whose layout is given
// only in dialog units. A template's font ("Arial" at pointSize, 96 DPI) fixes
// the base units: the average width of the 52 letters and the cell height;
// x pixels = x units * base width / 4, y pixels = y units * base height / 8,
// rounded. Where a template's pixels fit other base units than its font's,
// the second form takes them (and the font) as given: base units 5 x 12 map
// 1.25 px per x unit and 1.5 px per y unit.
class DialogUnits {
public:
    explicit DialogUnits(int pointSize);
    DialogUnits(int baseWidth, int baseHeight, const QFont& font);

    int X(int units) const;
    int Y(int units) const;
    QSize Size(int cx, int cy) const { return {X(cx), Y(cy)}; }
    QRect Rect(int x, int y, int cx, int cy) const { return {X(x), Y(y), X(cx), Y(cy)}; }
    // A template rectangle as the system maps one: each corner converted, so
    // the size is the difference of the converted corners.
    QRect MapRect(int x, int y, int cx, int cy) const {
        return {X(x), Y(y), X(x + cx) - X(x), Y(y + cy) - Y(y)};
    }

    // The template's font, for the dialog and its controls.
    const QFont& Font() const { return m_font; }
    int BaseWidth() const { return m_baseWidth; }
    int BaseHeight() const { return m_baseHeight; }

private:
    QFont m_font;
    int m_baseWidth;
    int m_baseHeight;
};
