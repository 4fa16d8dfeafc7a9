#pragma once

#include <array>
#include <string_view>

#include "model/FilterGeometry.h"

// The limiter panel's plot without its window: where the frame, the labels
// and the grid stand, where a threshold puts the curve, and what a pointer
// height means for the threshold and for the ratio.
//
// Both axes count raw level units of 0.1 dB, 0 (-30 dB) to 420 (+12 dB); the
// limiter threshold uses the same scale. Pixel offsets of a raw value are
// computed as k x extent / 420 in integers, never as k x (extent / 420.0):
// the double drifts, so raw 420 would land a pixel short of the plot top.
// The scales are taken from the plot when the panel becomes interactive and
// stay 0 until then (or while the plot has no area): without them nothing
// is placed and no pointer height means anything.
class LimiterCurveGeometry {
public:
    // Raw units across each axis.
    static constexpr int kRange = 420;
    // The handle's hit box is this wide and high, centred on the handle.
    static constexpr int kHandleSize = 6;

    // A label's text, the top-left corner of its cell and the width it has
    // there: a vertical axis label up to a pixel before the plot's frame, a
    // horizontal one up to 3 pixels before the next label or up to the
    // panel's right edge.
    struct Label {
        std::string_view text;
        int x = 0;
        int y = 0;
        int room = 0;
    };
    // The curve of one threshold: from the start up the 1:1 line to the
    // knee, where the handle sits, then flat to the plot's right edge.
    struct Curve {
        GraphPointF start;
        GraphPointF knee;
        GraphPointF handle;
        GraphPointF end;
    };

    // The client area (0, 0, width, height): the plot is moved in by 20 at
    // the left, 5 at the top, 10 at the right and 15 at the bottom; the grey
    // reference runs from 2 above the plot's lower left to its upper right.
    void LayoutPlot(int width, int height);
    // Takes the scales from the plot as it is now; a plot without area
    // gives none.
    void SetScales();
    bool HasScales() const { return m_scaleWidth > 0 && m_scaleHeight > 0; }

    const GraphRect& Client() const { return m_client; }
    const GraphRect& Plot() const { return m_plot; }
    GraphPointF ReferenceStart() const;
    GraphPointF ReferenceEnd() const;

    // trunc(k x plot height / 420) and trunc(k x plot width / 420) with the
    // scales' extents; 0 without scales.
    int Down(int k) const;
    int Across(int k) const;

    // The five labels of the vertical axis (at x 2) and the four of the
    // horizontal axis (under the plot).
    std::array<Label, 9> Labels() const;
    // The grid's rows (0, -10 and -20 dB) and columns (-20, -10 and 0 dB).
    std::array<int, 3> GridRows() const;
    std::array<int, 3> GridColumns() const;

    // The curve of threshold raw (limited to 0..420).
    Curve CurveFor(int threshold) const;
    // The handle's hit box for a handle centre: (trunc(x - 3), trunc(y - 3))
    // and 6 pixels on, right and bottom outside.
    static GraphRect HandleBox(GraphPointF handle);
    static bool Contains(const GraphRect& box, int x, int y);

    // The threshold a pointer at height y sets: trunc((plot bottom - y) x
    // 420 / plot height), limited to 0..420; 0 without scales.
    int ThresholdAt(int y) const;
    // The ratio index a pointer at height y sets against a knee at kneeY:
    // a = kneeY - plot top, d = kneeY - y (1 when not positive), index =
    // trunc(a / d x 10 - 9) snapped to the ratio steps and kept to 1..191;
    // 1 without scales.
    int RatioAt(double kneeY, int y) const;

private:
    GraphRect m_client;
    GraphRect m_plot;
    // The plot's extents when the scales were taken; 0 until then.
    long long m_scaleWidth = 0;
    long long m_scaleHeight = 0;
};
