#include "model/FilterGeometry.h"

#include <algorithm>
#include <cmath>

#include "image/Tables.h"
#include "model/FilterResponse.h"

namespace {

constexpr int kHalfMarker = kMarkerSize / 2;
constexpr int kHalfHandle = kHandleSize / 2;
constexpr int kCaptionGap = 25;
constexpr double kHighPassMarkerDb = -7.0;
constexpr double kLowPassMarkerDb = -10.0;
// Bands up to this number may overhang the plot's left edge by half a marker.
constexpr int kFirstInsetBand = 9;

GraphRect Moved(GraphRect r) {
    return {r.left + kPlotLeft, r.top + kPlotTop, r.right + kPlotLeft, r.bottom + kPlotTop};
}

// A caption box: pinned to the plot's right edge when the marker comes
// within rightReach of it, to the left edge likewise, else padded around the
// marker.
struct CaptionSpan {
    int rightReach;
    int pinnedWidth;
    bool pinLeft;
    int leftReach;
    int pinnedRight;
    int padLeft;
    int padRight;
};

GraphRect HandleAt(int x, int y) {
    return {x - kHalfHandle, y - kHalfHandle, x + kHalfHandle, y + kHalfHandle};
}

}  // namespace

GraphRect BandMarkerRect(int hz, double level, int bandNumber, int w, int h) {
    int x = FreqToX(hz, w) - kHalfMarker;
    int y = DbToY(level, h) - kHalfMarker;
    x = std::max(x, -kHalfMarker);
    y = std::max(y, 0);
    if (x <= 0 && bandNumber >= kFirstInsetBand) {
        x = 0;
    }
    int right = x + kMarkerSize;
    int bottom = y + kMarkerSize;
    if (right > w) {
        right = w;
        x = w - kMarkerSize;
    }
    if (bottom > h) {
        bottom = h;
        y = h - kMarkerSize;
    }
    return Moved({x, y, right, bottom});
}

GraphRect BandCaptionRect(int kind, bool geqMode, const GraphRect& m, int w, int h,
                          const GraphRect& previous) {
    // A graphic-EQ band shows only its gain, a peaking band frequency, Q and
    // gain, a shelf its side, frequency, slope and gain.
    static constexpr CaptionSpan kGeq{20, 50, true, 20, kMarkerSize + 70, 25, 25};
    static constexpr CaptionSpan kPeak{80, 160, true, 60, kMarkerSize + 160, 80, 80};
    static constexpr CaptionSpan kShelf{110, 116, false, 0, 0, 0, 90};
    const CaptionSpan* span = nullptr;
    if (kind == kKindPeak) {
        span = geqMode ? &kGeq : &kPeak;
    } else if (kind == kKindLowShelf || kind == kKindHighShelf) {
        span = &kShelf;
    } else {
        return previous;
    }
    const int plotRight = w + kPlotLeft;
    GraphRect r{m.left - span->padLeft, m.top + kCaptionGap, m.right + span->padRight,
                m.bottom + kCaptionGap};
    if (m.right + span->rightReach > plotRight) {
        r.right = plotRight;
        r.left = plotRight - span->pinnedWidth;
    } else if (span->pinLeft && m.left - span->leftReach < kPlotLeft) {
        r.left = kPlotLeft;
        r.right = span->pinnedRight;
    }
    if (m.bottom >= h - 15) {  // no room below: above the marker
        r.top = m.top - kCaptionGap;
        r.bottom = m.bottom - kCaptionGap;
    }
    return r;
}

HandleRects BandwidthHandleRects(const GraphRect& marker, int hz, double bandwidth, double gain,
                                 int w) {
    const GraphPoint c = marker.Center();
    const int y = gain >= 0.0 ? c.y + 10 : c.y - 10;
    const double half = std::pow(2.0, bandwidth / 2.0);
    // The upper edge is truncated to whole Hz, the lower one is not.
    const int upper = static_cast<int>(std::clamp(hz * half, -1.0e9, 1.0e9));
    const int xr = FreqToX(upper, w) + kPlotLeft + 10;
    const int xl = FreqToX(hz / half, w) + kPlotLeft - 10;
    return {HandleAt(xl, y), HandleAt(xr, y)};
}

GraphRect CrossoverMarkerRect(int kind, int hz, int w, int h) {
    int x = std::max(FreqToX(hz, w) - kHalfMarker, -kHalfMarker);
    const int y = DbToY(kind == kKindHighPass ? kHighPassMarkerDb : kLowPassMarkerDb, h);
    int right = x + kMarkerSize;
    if (right > w + kHalfMarker) {
        right = w + kHalfMarker;
        x = right - kMarkerSize;
    }
    return Moved({x, y, right, y + kMarkerSize});
}

GraphRect CrossoverCaptionRect(int kind, const GraphRect& m, int w) {
    GraphRect r{m.left, m.top - 15, m.right + 50, m.bottom + (kind == kKindHighPass ? 25 : 20)};
    if (m.right + 50 > w + kPlotLeft) {
        r.right = w + kPlotLeft;
        r.left = r.right - 66;
    }
    return r;
}

PointXs ResponsePointXs(int w) {
    PointXs x;
    for (int i = 0; i < kFreqSteps; ++i) {
        x[i] = FreqToX(g_dFreqTable20k[i], w) + kPlotLeft;
    }
    return x;
}
