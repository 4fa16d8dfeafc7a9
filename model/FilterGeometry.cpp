#include "model/FilterGeometry.h"

#include <algorithm>
#include <cmath>

#include "model/FilterResponse.h"
#include "model/Tables.h"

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
    const int plotRight = w + kPlotLeft;
    GraphRect r{0, m.top + kCaptionGap, 0, m.bottom + kCaptionGap};
    if (kind == kKindPeak && geqMode) {
        if (m.right + 20 > plotRight) {
            r.right = plotRight;
            r.left = plotRight - 50;
        } else if (m.left - 20 < kPlotLeft) {
            r.left = kPlotLeft;
            r.right = kMarkerSize + 70;
        } else {
            r.left = m.left - 25;
            r.right = m.right + 25;
        }
    } else if (kind == kKindPeak) {
        if (m.right + 80 > plotRight) {
            r.right = plotRight;
            r.left = plotRight - 160;
        } else if (m.left - 60 < kPlotLeft) {
            r.left = kPlotLeft;
            r.right = kMarkerSize + 160;
        } else {
            r.left = m.left - 80;
            r.right = m.right + 80;
        }
    } else if (kind == kKindLowShelf || kind == kKindHighShelf) {
        if (m.right + 110 > plotRight) {
            r.right = plotRight;
            r.left = plotRight - 116;
        } else {
            r.left = m.left;
            r.right = m.right + 90;
        }
    } else {
        return previous;
    }
    if (m.bottom >= h - 15) {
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
