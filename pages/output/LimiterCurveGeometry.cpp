/*
 * Maps limiter values in 0..kRange onto a plot inside the client area and maps pointer positions
 * back to them. LayoutPlot fixes the client and plot rectangles, and SetScales then reads the
 * plot's size, so SetScales must run after each layout. Labels, grid lines, the threshold curve
 * and handle boxes are all derived from those two rectangles and the scales. ThresholdAt and
 * RatioAt invert the scaling for dragging, and fall back to 0 and the lowest ratio while there are
 * no scales.
 */
#include "pages/output/LimiterCurveGeometry.h"

#include <algorithm>
#include <cmath>

#include "image/Tables.h"

namespace {

constexpr int kLeftInset = 20;
constexpr int kTopInset = 5;
constexpr int kRightInset = 10;
constexpr int kBottomInset = 15;
// The vertical axis's labels (the first of them) and where they start; the
// space a horizontal axis label keeps from the next one.
constexpr std::size_t kVerticalLabels = 5;
constexpr int kAxisLabelX = 2;
constexpr int kLabelGap = 3;
constexpr int kMinRatio = 1;
constexpr int kMaxRatio = 191;

}  // namespace

// Example: width 300 and height 200 give the plot corners (20, 5) and (290, 185).
void LimiterCurveGeometry::LayoutPlot(int width, int height) {
    m_client = {0, 0, width, height};
    m_plot = {kLeftInset, kTopInset, width - kRightInset, height - kBottomInset};
}

// A plot squeezed to no width or height leaves both scales at 0, which the inverse mappings check
// before dividing.
void LimiterCurveGeometry::SetScales() {
    const bool area = m_plot.Width() > 0 && m_plot.Height() > 0;
    m_scaleWidth = area ? m_plot.Width() : 0;
    m_scaleHeight = area ? m_plot.Height() : 0;
}

GraphPointF LimiterCurveGeometry::ReferenceStart() const {
    return {static_cast<float>(m_plot.left), static_cast<float>(m_plot.bottom - 2)};
}

GraphPointF LimiterCurveGeometry::ReferenceEnd() const {
    return {static_cast<float>(m_plot.right), static_cast<float>(m_plot.top)};
}

// Integer division truncates, so k = kRange reaches the full plot height and smaller k round
// toward the top.
int LimiterCurveGeometry::Down(int k) const {
    return static_cast<int>(k * m_scaleHeight / kRange);
}

int LimiterCurveGeometry::Across(int k) const {
    return static_cast<int>(k * m_scaleWidth / kRange);
}

std::array<LimiterCurveGeometry::Label, 9> LimiterCurveGeometry::Labels() const {
    const int top = m_plot.top;
    const int left = m_plot.left;
    // trunc(k x height / 420 - 7), the division cutting toward zero.
    const auto row = [&](int k) {
        return top + static_cast<int>((k * m_scaleHeight - 7LL * kRange) / kRange);
    };
    const int under = top + Down(kRange);
    std::array<Label, 9> labels{{
        {" 12", kAxisLabelX, top - 5},
        {"  0", kAxisLabelX, row(120)},
        {"-10", kAxisLabelX, row(220)},
        {"-20", kAxisLabelX, row(320)},
        {"-30", kAxisLabelX, row(420)},
        {"-20", left + Across(100) - 8, under},
        {"-10", left + Across(200) - 8, under},
        {"0", left + Across(300) - 3, under},
        {"12", left + Across(420) - 7, under},
    }};
    // Room runs to left - 1 for the vertical labels, to the next label minus the gap for the
    // horizontal ones, and to the client's right edge for the last one; it is never negative.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Label& label = labels[i];
        const bool vertical = i < kVerticalLabels;
        const bool last = i + 1 == labels.size();
        const int end = vertical ? left - 1 : last ? m_client.right : labels[i + 1].x - kLabelGap;
        label.room = std::max(end - label.x, 0);
    }
    return labels;
}

std::array<int, 3> LimiterCurveGeometry::GridRows() const {
    return {m_plot.top + Down(120), m_plot.top + Down(220), m_plot.top + Down(320)};
}

std::array<int, 3> LimiterCurveGeometry::GridColumns() const {
    return {m_plot.left + Across(100), m_plot.left + Across(200), m_plot.left + Across(300)};
}

// The knee sits on the diagonal at the clamped threshold, and the curve then runs flat to the
// plot's right edge at the knee's height.
LimiterCurveGeometry::Curve LimiterCurveGeometry::CurveFor(int threshold) const {
    const long long t = std::clamp(threshold, 0, kRange);
    const GraphPointF knee{
        static_cast<float>(m_plot.left + static_cast<double>(t * m_scaleWidth) / kRange),
        static_cast<float>(m_plot.bottom - static_cast<double>(t * m_scaleHeight) / kRange)};
    return {ReferenceStart(), knee, knee, {static_cast<float>(m_plot.right), knee.y}};
}

GraphRect LimiterCurveGeometry::HandleBox(GraphPointF handle) {
    const int half = kHandleSize / 2;
    const int left = static_cast<int>(handle.x - half);
    const int top = static_cast<int>(handle.y - half);
    return {left, top, left + kHandleSize, top + kHandleSize};
}

// Half-open box: the right and bottom edges fall outside.
bool LimiterCurveGeometry::Contains(const GraphRect& box, int x, int y) {
    return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
}

// Example: with bottom 185 and scale height 180, y = 95 gives 90 × kRange / 180, half of kRange. A
// y below the plot clamps to 0.
int LimiterCurveGeometry::ThresholdAt(int y) const {
    if (!HasScales()) {
        return 0;
    }
    const long long raw = (m_plot.bottom - static_cast<long long>(y)) * kRange / m_scaleHeight;
    return static_cast<int>(std::clamp<long long>(raw, 0, kRange));
}

// Example: top 5, knee at 105 and y = 95 give a = 100 and d = 10, so the index is 100 / 10 × 10 −
// 9 = 91 before snapping. A y at or under the knee counts as d = 1.
int LimiterCurveGeometry::RatioAt(double kneeY, int y) const {
    if (!HasScales()) {
        return kMinRatio;
    }
    const double a = kneeY - m_plot.top;
    double d = kneeY - y;
    if (d <= 0) {
        d = 1.0;
    }
    // A pointer a hair under the knee gives any size of number: kept to one
    // past the top before it becomes an int.
    const double index = std::clamp(a / d * 10 - 9, 0.0, kMaxRatio + 1.0);
    return std::clamp(SnapRatioIndex(static_cast<int>(index)), kMinRatio, kMaxRatio);
}
