/*
 * Checks CFilter's plot geometry and its drag methods on one fixed plot rectangle. Place sets up a
 * filter and gives it the plot, and the Drag helpers press on the marker centre and move it. Each
 * test then reads back rectangles, frequency, gain, bandwidth or the changed mark. Tests that
 * check the changed mark set the global g_bDeviceSynced first, and TearDown clears it. Expected
 * rectangles are absolute pixels, while the helpers take points relative to the plot's top-left
 * corner.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "image/Flags.h"
#include "model/Filter.h"
#include "model/FilterSlider.h"

// Markers, handles, captions and drags on a 720 x 240 plot at (40, 10).

namespace {

constexpr int kW = 720;
constexpr int kH = 240;
// With the plot at (40, 10) this spans x 40..760 and y 10..250, so the 0 dB row used throughout is
// y 130 = 10 + 240 / 2.
const GraphRect kPlot{kPlotLeft, kPlotTop, kPlotLeft + kW, kPlotTop + kH};

class FilterDragTest : public ::testing::Test {
protected:
    // The flag is a global that several tests set to 1 before dragging; clearing it here keeps it
    // out of the next test whatever this one's outcome.
    void TearDown() override { g_bDeviceSynced = 0; }

    // Kinds below kKindHighPass get bandwidth handles and the crossover kinds none. The default
    // code 200 is 0 dB in these tests, at ten codes per dB: 320 reads as +12 dB and 80 as -12 dB.
    static void Place(CFilter& f, int kind, int hz, int gainCode = 200) {
        f.SetKind(kind);
        f.SetHasHandles(kind < kKindHighPass);
        f.SetFrequency(hz, 0);
        f.SetGainCode(gainCode);
        f.SetPlotRect(kPlot);
    }

    // Presses on the marker centre and drags it to (x, y) of the plot area.
    static int DragTo(CFilter& f, int x, int y) {
        // The result is DragMarker's own: the tests expect 1 when the drag changed the filter and
        // 0 when it did not.
        f.BeginMarkerDrag(f.MarkerRect().Center());
        return f.DragMarker({x + kPlotLeft, y + kPlotTop});
    }

    // Only x moves, since y stays at the marker's current centre; other is the opposite
    // crossover's frequency, which bounds the drag, e.g. a high-pass pushed right stops at a
    // low-pass at 5000 Hz.
    static int DragCrossoverTo(CFilter& f, int x, int other) {
        f.BeginMarkerDrag(f.MarkerRect().Center());
        return f.DragCrossover({x + kPlotLeft, f.MarkerRect().Center().y}, other);
    }
};

// Keeps the last value the filter pushes to it and ignores frequency updates; last starts at -1 so
// a test can tell whether any value arrived.
struct GainSlider : FilterSlider {
    void SetValue(int value) override { last = value; }
    void SetFrequency(int) override {}
    int last = -1;
};

// Flat means every point is exactly 0.0, not merely close; an empty response also counts as flat.
bool IsFlat(const CFilter& f) {
    for (double v : f.GetResponse()) {
        if (v != 0.0) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST_F(FilterDragTest, BandMarkerSitsAtFrequencyAndGainInsideThePlot) {
    CFilter f;
    Place(f, kKindPeak, 1000);
    // At 1000 Hz and code 200 the 16-pixel marker is centred on x 447 and on the 0 dB row, y 130 =
    // 10 + 120.
    EXPECT_EQ(f.MarkerRect(), (GraphRect{439, 122, 455, 138}));
    EXPECT_EQ(f.MarkerRect().Center(), (GraphPoint{447, 130}));

    f.SetGainCode(320);  // +12 dB
    EXPECT_EQ(f.MarkerRect().top, kPlotTop);
    f.SetGainCode(80);  // -12 dB
    // The marker is kept inside vertically: +12 dB puts its top on the plot top 10 and -12 dB its
    // bottom on 250.
    EXPECT_EQ(f.MarkerRect().bottom, kH + kPlotTop);

    // At the left edge bands 0..8 may overhang by half a marker, 9 and up not.
    f.SetFrequency(20, 0);
    EXPECT_EQ(f.MarkerRect().left, kPlotLeft - 8);
    f.SetBandNumber(9);
    // The marker is recomputed explicitly after the band number changes, before its left edge is
    // read.
    f.CalcMarker();
    EXPECT_EQ(f.MarkerRect().left, kPlotLeft);
    f.SetFrequency(20000, 0);
    EXPECT_EQ(f.MarkerRect().right, kPlotLeft + kW);
}

TEST_F(FilterDragTest, HandlesLieBelowForABoostAndAboveForACut) {
    struct {
        int code;
        int dy;
    } cases[] = {{230, 10}, {170, -10}, {200, 10}};
    for (auto c : cases) {
        CFilter f;
        Place(f, kKindPeak, 1000, c.code);
        const GraphPoint m = f.MarkerRect().Center();
        EXPECT_EQ(f.LeftHandleRect().Center().y, m.y + c.dy) << c.code;
        EXPECT_EQ(f.RightHandleRect().Center().y, m.y + c.dy) << c.code;
        // 0.65 octave: edges at 1000 * 2^+-0.325, each drawn 10 pixels further out.
        EXPECT_EQ(f.RightHandleRect().Center().x, FreqToX(1252, kW) + 50);
        // Both expected x values add kPlotLeft, 40, to the plot-relative FreqToX: 40 + 10 on the
        // right and 40 - 10 on the left.
        EXPECT_EQ(f.LeftHandleRect().Center().x, FreqToX(1000 / std::pow(2.0, 0.325), kW) + 30);
        EXPECT_EQ(f.RightHandleRect().Width(), 8);
    }
}

TEST_F(FilterDragTest, CaptionBoxesFollowTheMarker) {
    struct {
        int kind;
        int geq;
        int hz;
        int code;
        GraphRect caption;
    } cases[] = {
        {kKindPeak, 0, 1000, 200, {359, 147, 535, 163}},
        {kKindPeak, 0, 20000, 200, {600, 147, 760, 163}},
        {kKindPeak, 0, 20, 200, {40, 147, 176, 163}},
        {kKindPeak, 1, 1000, 200, {414, 147, 480, 163}},
        {kKindPeak, 1, 20, 200, {40, 147, 86, 163}},
        {kKindLowShelf, 0, 1000, 200, {439, 147, 545, 163}},
        {kKindHighShelf, 0, 20000, 200, {644, 147, 760, 163}},
        {kKindPeak, 0, 1000, 80, {359, 209, 535, 225}},  // near the bottom: above
    };
    // Worked from the first case: the peak caption is 176 wide and centred on marker x 447
    // (359..535), but at 20 Hz and 20 kHz it is clamped to the plot edges 40 and 760. GEQ mode
    // narrows it to 66, a low shelf starts it at the marker's left edge, and it normally begins at
    // y 147, nine below the marker bottom 138; at -12 dB it moves above the marker.
    for (auto c : cases) {
        CFilter f;
        f.SetGeqMode(c.geq);
        Place(f, c.kind, c.hz, c.code);
        EXPECT_EQ(f.CaptionRect(), c.caption) << c.kind << " " << c.hz;
    }
}

TEST_F(FilterDragTest, CrossoverMarkersAndCaptions) {
    CFilter hp, lp;
    Place(hp, kKindHighPass, 1000);
    Place(lp, kKindLowPass, 20000);
    // Crossover markers ignore gain: the high-pass sits 10 pixels below its -7 dB row and the
    // low-pass below its -10 dB row. At 20 kHz the low-pass marker overhangs the right edge by 8
    // while its caption stays inside.
    EXPECT_EQ(hp.MarkerRect(), (GraphRect{439, DbToY(-7, kH) + 10, 455, DbToY(-7, kH) + 26}));
    EXPECT_EQ(hp.CaptionRect(),
              (GraphRect{439, hp.MarkerRect().top - 15, 505, hp.MarkerRect().bottom + 25}));
    EXPECT_EQ(lp.MarkerRect().top, DbToY(-10, kH) + 10);
    EXPECT_EQ(lp.MarkerRect().right, kW + 8 + kPlotLeft);
    EXPECT_EQ(lp.CaptionRect(), (GraphRect{kW + kPlotLeft - 66, lp.MarkerRect().top - 15,
                                           kW + kPlotLeft, lp.MarkerRect().bottom + 20}));
}

TEST_F(FilterDragTest, OutlineIsTheResponseClosedOnTheZeroLine) {
    CFilter f;
    // Code 300 is +10 dB. The first and last points lie on the 0 dB row at the two plot edges,
    // closing the shape, and point i + 1 between them is response point i.
    Place(f, kKindPeak, 1000, 300);
    const auto& o = f.Outline();
    EXPECT_EQ(o.front(), (GraphPoint{kPlotLeft, 130}));
    EXPECT_EQ(o.back(), (GraphPoint{kPlotLeft + kW, 130}));
    for (int i = 0; i < kFreqSteps; ++i) {
        ASSERT_EQ(o[i + 1].x, FreqToX(g_dFreqTable20k[i], kW) + kPlotLeft);
        ASSERT_EQ(o[i + 1].y, DbToY(f.GetResponse()[i], kH) + kPlotTop);
    }
}

TEST_F(FilterDragTest, MarkerDragSetsFrequencyAndGainOnTheirGrids) {
    CFilter f;
    GainSlider slider;
    Place(f, kKindPeak, 1000, 260);
    f.SetSlider(&slider);
    g_bDeviceSynced = 1;

    // x 240 maps to 200 Hz, and y 60 is 60 pixels above the 0 dB row at 120, so +6 dB at 10 pixels
    // per dB; the slider gets code 200 + 6 * 10 = 260.
    EXPECT_EQ(DragTo(f, 240, 60), 1);
    EXPECT_EQ(f.GetFrequency(), 200);
    EXPECT_NEAR(f.GetGain(), 6.0, 1e-9);
    EXPECT_EQ(f.IsChanged(), 1);
    EXPECT_EQ(slider.last, 260);
    // More than an octave down while in step: the device follows later.
    EXPECT_EQ(f.GetDeviceFrequency(), 1000);

    // The 0 dB row gives 0 dB and bypasses the band.
    EXPECT_EQ(DragTo(f, 240, kH / 2), 1);
    EXPECT_EQ(f.GetGain(), 0.0);
    EXPECT_EQ(f.IsBandBypassed(), 1);
    EXPECT_EQ(f.GetGainCode(), 200);

    // One pixel below the 0 dB row is -0.1 dB, the smallest gain step, and that already takes the
    // band out of bypass.
    EXPECT_EQ(DragTo(f, 240, 121), 1);
    EXPECT_NEAR(f.GetGain(), -0.1, 1e-9);
    EXPECT_EQ(f.IsBypassed(), 0);

    EXPECT_EQ(DragTo(f, 240, kH + 50), 1);  // held at -12 dB inside the plot
    EXPECT_NEAR(f.GetGain(), -12.0, 1e-9);
    // Both axes clamp: x -30 holds at 20 Hz and y 0 at +12 dB.
    EXPECT_EQ(DragTo(f, -30, 0), 1);
    EXPECT_EQ(f.GetFrequency(), 20);
    EXPECT_NEAR(f.GetGain(), 12.0, 1e-9);
}

// Held still, even on the top edge, a marker changes and marks nothing.
TEST_F(FilterDragTest, MarkerDragMarksOnlyARealChange) {
    CFilter f;
    Place(f, kKindPeak, 1000, 260);
    // This first drag happens before g_bDeviceSynced is set; the repeat to the same spot then
    // returns 0.
    EXPECT_EQ(DragTo(f, 300, 0), 1);
    g_bDeviceSynced = 1;
    EXPECT_EQ(f.DragMarker({300 + kPlotLeft, kPlotTop}), 0);
    EXPECT_EQ(f.IsChanged(), 0);
}

TEST_F(FilterDragTest, ShelvesStayOnTheirSideOf2000HzAndGeqDragsOnlyGain) {
    CFilter low, high, geq;
    Place(low, kKindLowShelf, 500, 260);
    Place(high, kKindHighShelf, 5000, 260);
    Place(geq, kKindPeak, 1000, 260);
    geq.SetGeqMode(1);
    DragTo(low, FreqToX(5000, kW), 60);
    EXPECT_EQ(low.GetFrequency(), 2000);
    DragTo(high, FreqToX(500, kW), 60);
    EXPECT_EQ(high.GetFrequency(), 2000);
    // In GEQ mode x is ignored: y 30 is 90 pixels above the 0 dB row, so +9 dB at 1000 Hz.
    EXPECT_EQ(DragTo(geq, 100, 30), 1);
    EXPECT_EQ(geq.GetFrequency(), 1000);
    EXPECT_NEAR(geq.GetGain(), 9.0, 1e-9);

    g_bDeviceSynced = 1;
    low.StepDeviceFrequency(0);
    EXPECT_EQ(DragTo(low, FreqToX(8000, kW), 60), 0);  // still pinned at 2000 Hz
    EXPECT_EQ(low.IsChanged(), 0);

    CFilter hp;
    Place(hp, kKindHighPass, 1000);
    // DragMarker moves no crossover; crossovers move only through the DragCrossover methods.
    EXPECT_EQ(DragTo(hp, 10, 10), 0);
    EXPECT_EQ(hp.GetFrequency(), 1000);
}

TEST_F(FilterDragTest, BandwidthHandlesSetOctavesOnTheirGrid) {
    CFilter f;
    Place(f, kKindPeak, 1000, 260);
    g_bDeviceSynced = 1;
    // The flags are set directly to choose which handle DragBandwidth moves.
    f.m_bDragRight = 1;
    f.BeginHandleDrag(f.RightHandleRect().Center());
    // The width is twice the handle's distance in octaves. 20 kHz is over four octaves above 1000
    // Hz, so the width clamps at code 295, 295 * 0.01 + 0.05 = 3.0 octaves.
    EXPECT_EQ(f.DragBandwidth({kPlotLeft + kW, 0}), 1);  // 20 kHz: past 3 octaves
    EXPECT_EQ(f.GetBandwidthCode(), 295);
    EXPECT_DOUBLE_EQ(f.GetBandwidth(), 295 * 0.01 + 0.05);
    EXPECT_EQ(f.IsChanged(), 1);

    EXPECT_EQ(f.DragBandwidth({kPlotLeft + FreqToX(1000, kW), 0}), 1);
    // Back on the centre frequency the width drops to code 0, 0.05 octave.
    EXPECT_EQ(f.GetBandwidthCode(), 0);

    f.m_bDragRight = 0;
    f.m_bDragLeft = 1;
    // 500 Hz is one octave below the centre, so the width comes out near two octaves on the 0.01
    // grid.
    EXPECT_EQ(f.DragBandwidth({kPlotLeft + FreqToX(500, kW), 0}), 1);
    const int code = f.GetBandwidthCode();
    EXPECT_NEAR(f.GetBandwidth(), 2.0, 0.02);
    EXPECT_DOUBLE_EQ(f.GetBandwidth(), code * 0.01 + 0.05);

    // The same code again leaves the band unmarked.
    f.StepDeviceFrequency(0);
    f.StepDeviceFrequency(0);
    EXPECT_EQ(f.DragBandwidth({kPlotLeft + FreqToX(500, kW), 0}), 1);
    EXPECT_EQ(f.IsChanged(), 0);
}

TEST_F(FilterDragTest, CrossoverDrags) {
    CFilter hp, lp;
    Place(hp, kKindHighPass, 1000);
    Place(lp, kKindLowPass, 5000);
    hp.SetDragMode(12);
    g_bDeviceSynced = 1;

    // In drag mode 12, any x left of the plot sets 20 Hz, which switches the high-pass off and
    // leaves its response exactly flat.
    EXPECT_EQ(DragCrossoverTo(hp, -20, 5000), 1);  // left edge: off
    EXPECT_EQ(hp.GetFrequency(), 20);
    EXPECT_TRUE(IsFlat(hp));
    hp.StepDeviceFrequency(0);
    EXPECT_EQ(DragCrossoverTo(hp, -20, 5000), 0);  // already there: nothing marked
    EXPECT_EQ(hp.IsChanged(), 0);

    EXPECT_EQ(DragCrossoverTo(hp, kW, 5000), 1);  // cannot pass the low-pass
    // The high-pass stops at the low-pass's 5000 Hz, and its device frequency follows at once; a
    // later drag that still lands on 5000 marks nothing.
    EXPECT_EQ(hp.GetFrequency(), 5000);
    EXPECT_EQ(hp.GetDeviceFrequency(), 5000);
    hp.StepDeviceFrequency(0);
    EXPECT_EQ(DragCrossoverTo(hp, kW - 5, 5000), 0);
    EXPECT_EQ(hp.IsChanged(), 0);

    hp.SetDragMode(11);  // a tweeter's high-pass may jump to the top
    // In mode 11 the low-pass at 5000 Hz no longer holds the high-pass, which reaches 20 kHz and
    // can return to 20 Hz.
    EXPECT_EQ(DragCrossoverTo(hp, kW + 30, 5000), 1);
    EXPECT_EQ(hp.GetFrequency(), 20000);
    EXPECT_EQ(DragCrossoverTo(hp, -30, 5000), 1);
    EXPECT_EQ(hp.GetFrequency(), 20);

    // The low-pass stops at the high-pass at 300 Hz; at the right edge it goes to 20 kHz and, like
    // the high-pass at 20 Hz, draws flat.
    EXPECT_EQ(DragCrossoverTo(lp, 0, 300), 1);  // cannot pass the high-pass
    EXPECT_EQ(lp.GetFrequency(), 300);
    EXPECT_EQ(DragCrossoverTo(lp, kW + 30, 300), 1);
    EXPECT_EQ(lp.GetFrequency(), 20000);
    EXPECT_TRUE(IsFlat(lp));

    CFilter peak;
    Place(peak, kKindPeak, 1000, 260);
    // A peak is not a crossover, so DragCrossover moves nothing and returns 0.
    EXPECT_EQ(DragCrossoverTo(peak, 10, 5000), 0);
}

TEST_F(FilterDragTest, HeldCrossoverDragsStayInTheirRange) {
    struct Case {
        const char* name;
        int (CFilter::*drag)(GraphPoint, int);
        int kind;
        int x;
        int expected;
    };
    // The opposite filter is far away, so only the range holds the drag.
    const Case cases[] = {
        {"low: high-pass up", &CFilter::DragCrossoverLow, kKindHighPass, kW, 100},
        {"low: high-pass down", &CFilter::DragCrossoverLow, kKindHighPass, 100, XToFreq(100, kW)},
        {"low: low-pass free", &CFilter::DragCrossoverLow, kKindLowPass, 0, 20},
        {"mid: high-pass up", &CFilter::DragCrossoverMid, kKindHighPass, kW, 1000},
        {"mid: low-pass down", &CFilter::DragCrossoverMid, kKindLowPass, 0, 5000},
        {"mid: low-pass up", &CFilter::DragCrossoverMid, kKindLowPass, kW, 20000},
    };
    // Each case starts at 600 Hz in mode 12. In the low range a high-pass pushed right stops at
    // 100 Hz. In the mid range a high-pass stops at 1000 Hz, and a low-pass is held at 5000 Hz or
    // above, so a drag to x 0 lifts it from 600 to 5000.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFilter f;
        Place(f, c.kind, 600);
        f.SetDragMode(12);
        const int other = c.kind == kKindHighPass ? 20000 : 20;
        f.BeginMarkerDrag(f.MarkerRect().Center());
        // Calls DragCrossoverLow or DragCrossoverMid through the member pointer, keeping y at the
        // marker centre.
        EXPECT_EQ((f.*c.drag)({c.x + kPlotLeft, f.MarkerRect().Center().y}, other), 1);
        EXPECT_EQ(f.GetFrequency(), c.expected);
    }
}
