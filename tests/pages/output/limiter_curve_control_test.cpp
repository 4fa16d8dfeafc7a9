// The limiter panel as a window: what it draws, when it shows it, the
// pointer over its handle and the threshold drag.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>

#include <functional>
#include <memory>
#include <mutex>
#include <utility>

#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/InitData.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/output/COM_EXT_LIMStatic.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/controls/SendMouse.h"
#include "tests/support/KeptGlobals.h"

namespace {

constexpr int kWidth = 101;
constexpr int kHeight = 135;

bool IsRed(QRgb c) {
    return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90;
}

// The dialog's panel of output 1 at threshold 300, set up as the dialog
// does: laid out, interactive, bound to the model and the output; shown.
class LimiterCurveControl : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        g_LiveImage.fill(0);
        Init_Data();
        CreateProgramFonts();
        model = std::make_unique<CKTV_Data>();
        Out().SetLimitThreshold(300);
        panel = std::make_unique<CCOM_EXT_LIMStatic>();
        panel->resize(kWidth, kHeight);
        panel->LayoutPlot();
        panel->SetMode(CCOM_EXT_LIMStatic::kInteractive);
        panel->SetOutputArray(model.get());
        panel->SetChannel(0);
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
    }
    void TearDown() override {
        panel.reset();
        g_bDeviceSynced = 0;
    }

    CKTV_OutData& Out() const { return *model->GetOutData(0); }
    int Threshold() const {
        std::lock_guard lock(g_ModelMutex);
        return Out().GetLimitThreshold();
    }
    int LimiterMarked() const {
        std::lock_guard lock(g_ModelMutex);
        return Out().IsLimiterChanged();
    }
    QRgb Pixel(int x, int y) const { return panel->Image().pixel(x, y); }

    // What the panel paints of itself, over a magenta backdrop.
    static QImage Painted(CCOM_EXT_LIMStatic& p) {
        QImage image(p.size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        p.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    void Move(QPoint at, Qt::MouseButtons held = Qt::NoButton) {
        SendMouse(panel.get(), QEvent::MouseMove, at, Qt::NoButton, held);
    }
    void Press(QPoint at) { SendMouse(panel.get(), QEvent::MouseButtonPress, at); }
    void Release(QPoint at) {
        SendMouse(panel.get(), QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    // Grabs the handle of threshold 300 and drags it to y, then lets go.
    void DragHandleTo(int y) {
        Move(kHandle);
        Press(kHandle);
        Move(QPoint(kHandle.x(), y), Qt::LeftButton);
        Release(QPoint(kHandle.x(), y));
    }

    static constexpr QPoint kHandle{70, 37};
    std::unique_ptr<CKTV_Data> model;
    std::unique_ptr<CCOM_EXT_LIMStatic> panel;
};

}  // namespace

TEST_F(LimiterCurveControl, ThresholdThreeHundredDrawsFrameGridCurveAndHandle) {
    const QImage& image = panel->Image();
    ASSERT_EQ(image.size(), QSize(kWidth, kHeight));
    // Black client; the plot's frame in whole pixels, its right and bottom
    // lines a pixel inside the plot rectangle.
    EXPECT_EQ(Pixel(99, 2), qRgb(0, 0, 0));
    EXPECT_EQ(Pixel(19, 50), qRgb(0, 0, 0));
    for (QPoint p : {QPoint(20, 60), QPoint(90, 60), QPoint(50, 5), QPoint(50, 119)}) {
        EXPECT_EQ(Pixel(p.x(), p.y()), qRgb(0, 180, 0)) << p.x() << "," << p.y();
    }
    EXPECT_EQ(Pixel(91, 60), qRgb(0, 0, 0));
    EXPECT_EQ(Pixel(50, 120), qRgb(0, 0, 0));
    // The grid's rows and columns, short of the frame.
    for (QPoint p : {QPoint(25, 65), QPoint(25, 92), QPoint(89, 65), QPoint(36, 60),
                     QPoint(53, 20), QPoint(70, 110), QPoint(36, 6)}) {
        EXPECT_EQ(Pixel(p.x(), p.y()), qRgb(21, 100, 21)) << p.x() << "," << p.y();
    }
    // The labels, light grey on black, top-left at their places.
    const auto lit = [&](int x0, int y0) {
        for (int y = y0; y < y0 + 14; ++y) {
            for (int x = x0; x < x0 + 16; ++x) {
                if (qGray(Pixel(x, y)) > 120 && qRed(Pixel(x, y)) == qGreen(Pixel(x, y))) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(lit(2, 113));  // "-30"
    EXPECT_TRUE(lit(84, 120));  // "12"
    // The curve in output 1's red: up the 1:1 line to the knee and flat from
    // there to the right; nothing at the knee's height left of the knee.
    EXPECT_TRUE(IsRed(Pixel(45, 78)));
    EXPECT_TRUE(IsRed(Pixel(80, 38)));
    EXPECT_TRUE(IsRed(Pixel(88, 37)));
    for (int x = 21; x < 62; ++x) {
        EXPECT_FALSE(IsRed(Pixel(x, 38))) << x;
        EXPECT_FALSE(IsRed(Pixel(x, 37))) << x;
    }
    // The yellow handle over the knee, its hit box where it was drawn.
    EXPECT_EQ(Pixel(70, 37), qRgb(255, 255, 0));
    EXPECT_EQ(Pixel(67, 34), qRgb(255, 255, 0));
    EXPECT_EQ(panel->HandleBox().left, 67);
    EXPECT_EQ(panel->HandleBox().top, 34);
    // On screen: the same image.
    EXPECT_EQ(Painted(*panel), image);
}

// Before the mode is interactive the panel shows nothing of its own, even
// after it drew for a channel; the mouse does nothing.
TEST_F(LimiterCurveControl, ModeZeroShowsNothingEvenAfterSetChannel) {
    CCOM_EXT_LIMStatic quiet;
    quiet.resize(kWidth, kHeight);
    quiet.LayoutPlot();
    quiet.SetOutputArray(model.get());
    quiet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&quiet));
    QImage blank(quiet.size(), QImage::Format_RGB32);
    blank.fill(Qt::magenta);
    EXPECT_EQ(Painted(quiet), blank);
    quiet.SetChannel(0);
    EXPECT_EQ(Painted(quiet), blank);
    quiet.SetMode(CCOM_EXT_LIMStatic::kInteractive);
    quiet.SetChannel(0);
    EXPECT_NE(Painted(quiet), blank);
    quiet.SetMode(0);
    EXPECT_EQ(Painted(quiet), blank);
    SendMouse(&quiet, QEvent::MouseButtonPress, kHandle);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// Channels 0..7 take their output's colour; 8..11 bind their output but
// keep the colour the panel had (opaque black at first).
TEST_F(LimiterCurveControl, ChannelsPastTheEighthKeepTheLastColour) {
    CCOM_EXT_LIMStatic fresh;
    fresh.resize(kWidth, kHeight);
    fresh.SetOutputArray(model.get());
    fresh.SetChannel(9);
    EXPECT_EQ(fresh.CurveColour(), QColor(Qt::black));
    EXPECT_EQ(fresh.Output(), model->GetOutData(9));
    for (int channel = 0; channel < 8; ++channel) {
        fresh.SetChannel(channel);
        EXPECT_EQ(fresh.CurveColour(), g_clrOutput[channel]) << channel;
    }
    for (int channel : {8, 10, 11}) {
        fresh.SetChannel(channel);
        EXPECT_EQ(fresh.CurveColour(), g_clrOutput[7]) << channel;
        EXPECT_EQ(fresh.Output(), model->GetOutData(channel));
    }
}

TEST_F(LimiterCurveControl, PointerOverTheHandleShowsTheHandOrTheArrowWithoutOne) {
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);
    Move(kHandle);
    EXPECT_TRUE(panel->IsHover());
    EXPECT_EQ(panel->cursor().shape(), Qt::PointingHandCursor);
    Move(QPoint(30, 100));
    EXPECT_FALSE(panel->IsHover());
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);
    panel->SetHandCursor(std::nullopt);
    Move(kHandle);
    EXPECT_TRUE(panel->IsHover());
    EXPECT_EQ(panel->cursor().shape(), Qt::ArrowCursor);
}

// A press off the handle takes the focus and holds the mouse until the
// release, but reaching the handle with the button down drags nothing.
TEST_F(LimiterCurveControl, APressOffTheHandleGrabsTheMouseButDragsNothing) {
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    CNumSpin spin(nullptr, 1);
    CNumEdit edit(nullptr, 2);
    spin.SetBuddy(&edit);
    spin.SetRange(0, 420);
    panel->BindThresholdControls(&spin, &edit);
    g_bDeviceSynced = 1;
    Press(QPoint(30, 100));
    EXPECT_EQ(QWidget::mouseGrabber(), panel.get());
    EXPECT_TRUE(panel->hasFocus());
    EXPECT_FALSE(panel->IsPressed());
    Move(kHandle, Qt::LeftButton);
    Move(QPoint(kHandle.x(), 10), Qt::LeftButton);
    EXPECT_EQ(Threshold(), 300);
    EXPECT_EQ(LimiterMarked(), 0);
    Release(QPoint(kHandle.x(), 10));
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// Dragged past the plot's top and bottom with both pairs bound: both spins
// and the output follow to the ends of the range, the edits show their
// focus mark and the output's limiter group is marked.
TEST_F(LimiterCurveControl, DragsPastThePlotReachTheEndsInBothPairs) {
    CNumSpin spin1(nullptr, 1);
    CNumEdit edit1(nullptr, 2);
    CNumSpin spin2(nullptr, 3);
    CNumEdit edit2(nullptr, 4);
    for (auto [spin, edit] : {std::pair{&spin1, &edit1}, std::pair{&spin2, &edit2}}) {
        spin->SetBuddy(edit);
        spin->SetRange(0, 420);
        spin->SetPos(300);
    }
    panel->BindThresholdControls(&spin1, &edit1);
    panel->BindThresholdControls2(&spin2, &edit2);
    g_bDeviceSynced = 1;
    DragHandleTo(-40);
    EXPECT_EQ(Threshold(), 420);
    EXPECT_EQ(spin1.GetPos(), 420);
    EXPECT_EQ(spin2.GetPos(), 420);
    EXPECT_EQ(edit1.GetValue(), 420);
    EXPECT_EQ(edit2.GetValue(), 420);
    EXPECT_EQ(edit1.FocusMark(), 1);
    EXPECT_EQ(edit2.FocusMark(), 1);
    EXPECT_EQ(LimiterMarked(), 1);
    EXPECT_DOUBLE_EQ(panel->CurvePoints().knee.y, 5);
    EXPECT_EQ(panel->HandleBox().top, 2);

    const QPoint top(91, 5);
    Move(top);
    Press(top);
    Move(QPoint(91, 300), Qt::LeftButton);
    Release(QPoint(91, 300));
    EXPECT_EQ(Threshold(), 0);
    EXPECT_EQ(spin1.GetPos(), 0);
    EXPECT_EQ(spin2.GetPos(), 0);
    EXPECT_DOUBLE_EQ(panel->CurvePoints().knee.y, 120);
}

// The first pair alone follows; the missing second pair is skipped.
TEST_F(LimiterCurveControl, TheFirstPairAloneFollowsADrag) {
    CNumSpin spin(nullptr, 1);
    CNumEdit edit(nullptr, 2);
    spin.SetBuddy(&edit);
    spin.SetRange(0, 420);
    panel->BindThresholdControls(&spin, &edit);
    DragHandleTo(37);
    EXPECT_EQ(spin.GetPos(), 303);
    EXPECT_EQ(Threshold(), 303);
}

// Without a first threshold spin, without a bound output or without scales
// a drag and the updates change nothing.
TEST_F(LimiterCurveControl, UnboundPanelsChangeNothing) {
    g_bDeviceSynced = 1;
    DragHandleTo(-40);
    EXPECT_EQ(Threshold(), 300);
    EXPECT_EQ(LimiterMarked(), 0);

    CNumSpin spin(nullptr, 1);
    CNumEdit edit(nullptr, 2);
    spin.SetBuddy(&edit);
    spin.SetRange(0, 420);
    spin.SetPos(300);
    const std::function<void(CCOM_EXT_LIMStatic&)> unbind[] = {
        [&](CCOM_EXT_LIMStatic& p) { p.SetChannel(12); },
        [&](CCOM_EXT_LIMStatic& p) { p.SetChannel(-1); },
        [&](CCOM_EXT_LIMStatic& p) {
            p.SetOutputArray(nullptr);
            p.SetChannel(0);
        },
    };
    for (const auto& how : unbind) {
        CCOM_EXT_LIMStatic p;
        p.resize(kWidth, kHeight);
        p.LayoutPlot();
        p.SetMode(CCOM_EXT_LIMStatic::kInteractive);
        p.SetOutputArray(model.get());
        p.BindThresholdControls(&spin, &edit);
        how(p);
        EXPECT_EQ(p.Output(), nullptr);
        p.DragThreshold(70, -40);
        p.DragRatio(70, 30);
        p.UpdateCurve();
        EXPECT_EQ(spin.GetPos(), 300);
        EXPECT_EQ(Threshold(), 300);
        // Frame and grid only: no handle to hover.
        EXPECT_EQ(p.Image().pixel(71, 36), qRgb(0, 0, 0));
        EXPECT_EQ(p.Image().pixel(20, 60), qRgb(0, 180, 0));
    }

    CCOM_EXT_LIMStatic unscaled;
    unscaled.resize(kWidth, kHeight);
    unscaled.LayoutPlot();
    unscaled.SetOutputArray(model.get());
    unscaled.BindThresholdControls(&spin, &edit);
    unscaled.SetChannel(0);
    unscaled.DragThreshold(70, -40);
    EXPECT_EQ(spin.GetPos(), 300);
    EXPECT_EQ(Threshold(), 300);
    EXPECT_EQ(LimiterMarked(), 0);
}

// UpdateCurve follows an edit of the output's threshold.
TEST_F(LimiterCurveControl, UpdateCurveFollowsTheOutputsThreshold) {
    Out().SetLimitThreshold(0);
    EXPECT_EQ(panel->HandleBox().top, 34);
    panel->UpdateCurve();
    EXPECT_EQ(panel->HandleBox().left, 17);
    EXPECT_EQ(panel->HandleBox().top, 117);
    EXPECT_EQ(Pixel(20, 120), qRgb(255, 255, 0));
    Out().SetLimitThreshold(0xFFFF);  // a file's word beyond the range: the top
    panel->UpdateCurve();
    EXPECT_EQ(panel->HandleBox().top, 2);
}
