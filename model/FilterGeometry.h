#pragma once

#include <array>

#include "image/Tables.h"

// Where the response graph draws a filter's marker, bandwidth handles and
// caption, in the graph's client pixels. The plot area starts at
// (kPlotLeft, kPlotTop) and is w x h pixels.

struct GraphPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const GraphPoint&, const GraphPoint&) = default;
};

struct GraphPointF {
    float x = 0.0f;
    float y = 0.0f;
};

// Right and bottom are exclusive, as the graph hit-tests them.
struct GraphRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    GraphPoint Center() const { return {(left + right) / 2, (top + bottom) / 2}; }
    friend bool operator==(const GraphRect&, const GraphRect&) = default;
};

inline constexpr int kMarkerSize = 16;
inline constexpr int kHandleSize = 8;

// The 16 x 16 marker of an EQ band at hz and level (dB), held inside the plot.
// Bands from 9 up never overhang its left edge.
GraphRect BandMarkerRect(int hz, double level, int bandNumber, int w, int h);

// The caption box under (or, near the bottom, above) the marker of an EQ band
// of kind 0..2; a narrow one for a graphic-EQ band, which shows only its gain.
// Other kinds keep previous.
GraphRect BandCaptionRect(int kind, bool geqMode, const GraphRect& marker, int w, int h,
                          const GraphRect& previous);

// The two 8 x 8 bandwidth handles at the band's edge frequencies, below the
// marker for a boost and above it for a cut, each drawn 10 pixels outside its
// frequency so that it stays clear of the marker at small bandwidths.
struct HandleRects {
    GraphRect left;
    GraphRect right;
};
HandleRects BandwidthHandleRects(const GraphRect& marker, int hz, double bandwidth, double gain,
                                 int w);

// The marker of a high-pass (at -7 dB) or low-pass (at -10 dB) at its corner.
GraphRect CrossoverMarkerRect(int kind, int hz, int w, int h);
GraphRect CrossoverCaptionRect(int kind, const GraphRect& marker, int w);

// The x of every response point (g_dFreqTable20k) in a plot w pixels wide.
using PointXs = std::array<int, kFreqSteps>;
PointXs ResponsePointXs(int w);
