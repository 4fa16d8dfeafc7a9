// The limiter panel's plot arithmetic, at the size the dynamics dialog gives
// its panels (101 x 135).
#include <gtest/gtest.h>

#include <string>

#include "pages/output/LimiterCurveGeometry.h"

namespace {

using Geometry = LimiterCurveGeometry;

Geometry DialogPanel() {
    Geometry g;
    g.LayoutPlot(101, 135);
    g.SetScales();
    return g;
}

}  // namespace

TEST(LimiterCurveGeometry, PlotLabelsAndGridOfADialogPanel) {
    const Geometry g = DialogPanel();
    EXPECT_EQ(g.Plot().left, 20);
    EXPECT_EQ(g.Plot().top, 5);
    EXPECT_EQ(g.Plot().right, 91);
    EXPECT_EQ(g.Plot().bottom, 120);
    EXPECT_DOUBLE_EQ(g.ReferenceStart().x, 20);
    EXPECT_DOUBLE_EQ(g.ReferenceStart().y, 118);
    EXPECT_DOUBLE_EQ(g.ReferenceEnd().x, 91);
    EXPECT_DOUBLE_EQ(g.ReferenceEnd().y, 5);

    // Each label's room: to a pixel before the frame, to 3 pixels before the
    // next label, or to the panel's edge.
    struct {
        const char* text;
        int x, y, room;
    } const want[] = {{" 12", 2, 0, 17},    {"  0", 2, 30, 17},  {"-10", 2, 58, 17},
                      {"-20", 2, 85, 17},   {"-30", 2, 113, 17}, {"-20", 28, 120, 14},
                      {"-10", 45, 120, 19}, {"0", 67, 120, 14},  {"12", 84, 120, 17}};
    const auto labels = g.Labels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(std::string(labels[i].text), want[i].text) << i;
        EXPECT_EQ(labels[i].x, want[i].x) << want[i].text;
        EXPECT_EQ(labels[i].y, want[i].y) << want[i].text;
        EXPECT_EQ(labels[i].room, want[i].room) << want[i].text;
    }
    EXPECT_EQ(g.GridRows(), (std::array<int, 3>{37, 65, 92}));
    EXPECT_EQ(g.GridColumns(), (std::array<int, 3>{36, 53, 70}));
}

// The knee lies on the 1:1 line at the threshold, the curve runs flat from
// it to the plot's right edge; raw 420 reaches the plot's top exactly.
TEST(LimiterCurveGeometry, ThresholdPlacesKneeHandleAndHitBox) {
    const Geometry g = DialogPanel();
    struct {
        int threshold;
        double x, y;
        int boxX, boxY;
    } const cases[] = {{0, 20, 120, 17, 117},
                       {300, 70.71, 37.86, 67, 34},
                       {420, 91, 5, 88, 2},
                       {500, 91, 5, 88, 2},
                       {-7, 20, 120, 17, 117}};
    for (const auto& c : cases) {
        const Geometry::Curve curve = g.CurveFor(c.threshold);
        EXPECT_NEAR(curve.knee.x, c.x, 0.005) << c.threshold;
        EXPECT_NEAR(curve.knee.y, c.y, 0.005) << c.threshold;
        EXPECT_DOUBLE_EQ(curve.handle.x, curve.knee.x);
        EXPECT_DOUBLE_EQ(curve.handle.y, curve.knee.y);
        EXPECT_DOUBLE_EQ(curve.end.x, 91);
        EXPECT_DOUBLE_EQ(curve.end.y, curve.knee.y);
        EXPECT_DOUBLE_EQ(curve.start.x, 20);
        EXPECT_DOUBLE_EQ(curve.start.y, 118);
        const GraphRect box = Geometry::HandleBox(curve.handle);
        EXPECT_EQ(box.left, c.boxX) << c.threshold;
        EXPECT_EQ(box.top, c.boxY) << c.threshold;
        EXPECT_EQ(box.Width(), 6);
        EXPECT_EQ(box.Height(), 6);
    }
    // The hit box holds its top-left pixel and not the pixels past it.
    const GraphRect box{67, 34, 73, 40};
    EXPECT_TRUE(Geometry::Contains(box, 67, 34));
    EXPECT_TRUE(Geometry::Contains(box, 72, 39));
    EXPECT_FALSE(Geometry::Contains(box, 73, 39));
    EXPECT_FALSE(Geometry::Contains(box, 67, 40));
    EXPECT_FALSE(Geometry::Contains(GraphRect{}, 0, 0));
}

TEST(LimiterCurveGeometry, PointerHeightGivesTheThreshold) {
    const Geometry g = DialogPanel();
    struct {
        int y, threshold;
    } const cases[] = {{-10, 420}, {5, 420}, {37, 303}, {38, 299}, {120, 0}, {200, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(g.ThresholdAt(c.y), c.threshold) << c.y;
    }
}

// Against the knee of threshold 300 (y 37.86): the pointer's height over the
// knee gives the ratio index, snapped to the ratio steps and kept to 1..191.
TEST(LimiterCurveGeometry, PointerHeightOverTheKneeGivesTheRatio) {
    const Geometry g = DialogPanel();
    const double knee = g.CurveFor(300).knee.y;
    struct {
        int y, ratio;
    } const cases[] = {{5, 1}, {30, 36}, {37, 191}, {-200, 1}, {60, 191}};
    for (const auto& c : cases) {
        EXPECT_EQ(g.RatioAt(knee, c.y), c.ratio) << c.y;
    }
}

// A pointer a hair under the knee makes a/d far larger than an int: still
// the top ratio.
TEST(LimiterCurveGeometry, AHugeRatioIsKeptBeforeItBecomesAnInt) {
    const Geometry g = DialogPanel();
    EXPECT_EQ(g.RatioAt(37 + 1e-9, 37), 191);
}

// Until the scales are taken from a plot with area, nothing is placed and
// no pointer height means anything.
TEST(LimiterCurveGeometry, WithoutScalesNothingIsPlaced) {
    Geometry unscaled;
    unscaled.LayoutPlot(101, 135);
    Geometry tooSmall;
    tooSmall.LayoutPlot(30, 20);
    tooSmall.SetScales();
    for (const Geometry* g : {&unscaled, &tooSmall}) {
        EXPECT_FALSE(g->HasScales());
        EXPECT_EQ(g->Down(420), 0);
        EXPECT_EQ(g->Across(420), 0);
        EXPECT_EQ(g->ThresholdAt(-50), 0);
        EXPECT_EQ(g->RatioAt(37.9, 30), 1);
        EXPECT_DOUBLE_EQ(g->CurveFor(300).knee.x, g->Plot().left);
    }
}
