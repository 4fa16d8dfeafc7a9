/*
 * Tests a gradient progress bar. It checks how range and position map to the filled extent and the
 * percent text, and how SetPos, StepIt and SetRange move the position. It checks the pixels
 * painted: a ramp from red to blue up to the position, the background colour beyond it, and a
 * top-down fill when vertical. It also checks that positions set from another thread are merged
 * into few repaints. Shot renders the widget into an image for pixel checks.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <thread>

#include "controls/GradientProgressCtrl.h"
#include "tests/support/PaintCounter.h"

namespace {

QImage Shot(CGradientProgressCtrl& bar) {
    return bar.grab().toImage();
}

}  // namespace

TEST(CGradientProgressCtrl, ExtentAndPercentFollowTheRange) {
    struct Case {
        int lower;
        int upper;
        int pos;
        int extent;  // of a 200-pixel bar
        const char* percent;
    };
    const Case cases[] = {
        {0, 100, 0, 0, ""},  // at the lower bound: nothing, not even 0 %
        {0, 200, 100, 100, "50.00 %"},
        {0, 200, 200, 200, "100 %"},
        {20, 100, 60, 100, "50.00 %"},  // measured from lower, like the percentage
        {0, 100, -3, 0, ""},
        {0, 3, 1, 66, "33.33 %"},
    };
    for (const Case& c : cases) {
        CGradientProgressCtrl bar;
        bar.resize(200, 20);
        bar.ShowPercent(true);
        bar.SetRange(c.lower, c.upper);
        bar.SetPos(c.pos);
        EXPECT_EQ(bar.Extent(), c.extent) << c.lower << ".." << c.upper << " at " << c.pos;
        EXPECT_EQ(bar.PercentText(), QString::fromUtf8(c.percent));
    }
}

// SetPos clamps above the upper bound (55 becomes 50) but keeps −3. StepIt adds the step
// unclamped, 40 + 30 = 70, past the bound of 50, so the extent is 0. SetRange then puts the
// position at its new lower bound, 10, even though 70 lies inside 10..90.
TEST(CGradientProgressCtrl, ClampsAboveOnlyAndStepsFreely) {
    CGradientProgressCtrl bar;
    bar.SetRange(0, 50);
    EXPECT_EQ(bar.GetPos(), 0);
    bar.SetPos(55);
    EXPECT_EQ(bar.GetPos(), 50);
    bar.SetPos(-3);
    EXPECT_EQ(bar.GetPos(), -3);
    bar.SetStep(30);
    bar.SetPos(40);
    bar.StepIt();
    EXPECT_EQ(bar.GetPos(), 70);
    EXPECT_EQ(bar.Extent(), 0);  // beyond upper: background only
    bar.SetRange(10, 90);
    EXPECT_EQ(bar.GetPos(), 10);
    EXPECT_EQ(bar.GetUpper(), 90);
}

// A 255-pixel width lets the ramp change each channel by about one step per column, so the last
// column of a full bar has blue 254. At half of 0..200 the fill ends near column 127, leaving
// column 200 grey.
TEST(CGradientProgressCtrl, PaintsTheRampUpToThePositionAndBackgroundBeyond) {
    CGradientProgressCtrl bar;
    bar.resize(255, 10);
    bar.SetBkColor(QColor(0x80, 0x80, 0x80));
    QImage fresh = Shot(bar);
    EXPECT_EQ(fresh.pixelColor(0, 5), QColor(0x80, 0x80, 0x80));

    bar.SetRange(0, 200);
    bar.SetPos(100);
    QImage half = Shot(bar);
    EXPECT_EQ(half.pixelColor(0, 5), QColor(255, 0, 0));  // red at the near edge
    const QColor middle = half.pixelColor(120, 5);
    EXPECT_GT(middle.red(), 120);  // red turning purple
    EXPECT_LT(middle.blue(), 135);
    EXPECT_EQ(half.pixelColor(200, 5), QColor(0x80, 0x80, 0x80));  // background beyond

    bar.SetPos(200);
    QImage full = Shot(bar);
    EXPECT_EQ(full.pixelColor(254, 5).blue(), 254);  // blue at the far edge

    CGradientProgressCtrl vertical;
    vertical.resize(10, 255);
    vertical.SetVertical(true);
    vertical.SetBkColor(Qt::black);
    // Position 1 of 0..4 fills about the top quarter of the 255 rows, so row 250 stays black.
    vertical.SetRange(0, 4);
    vertical.SetPos(1);
    QImage v = Shot(vertical);
    EXPECT_EQ(v.pixelColor(5, 0), QColor(255, 0, 0));  // fills from the top
    EXPECT_EQ(v.pixelColor(5, 250), QColor(Qt::black));
}

// A worker thread calls SetPos through the TransferProgress interface 1000 times while the GUI
// thread is blocked in join. No paint happens until events run, and the waiting repaints then
// number at most 2. The right edge then shows nearly full blue for the final position, 1000 of
// 1000.
TEST(CGradientProgressCtrl, AnotherThreadMovesItWithoutWaitingForTheGui) {
    CGradientProgressCtrl bar;
    bar.resize(100, 10);
    bar.show();
    bar.SetRange(0, 1000);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QCoreApplication::processEvents();
    PaintCounter paints;
    bar.installEventFilter(&paints);
    TransferProgress* progress = &bar;
    std::thread worker([progress] {
        for (int i = 1; i <= 1000; ++i) {
            progress->SetPos(i);
        }
    });
    worker.join();  // the GUI thread handled no events meanwhile
    EXPECT_EQ(bar.GetPos(), 1000);
    EXPECT_EQ(paints.paints, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.paints > 0; }, 1000));
    EXPECT_LE(paints.paints, 2) << "one repaint for many moves";
    EXPECT_GT(Shot(bar).pixelColor(99, 5).blue(), 240);
}
