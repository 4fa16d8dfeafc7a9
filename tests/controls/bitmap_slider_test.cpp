#include "controls/BitmapSlider.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QWheelEvent>

#include "ControlPageTest.h"
#include "SendMouse.h"
#include "controls/ControlMessages.h"
#include "controls/NumEdit.h"
#include "platform/qt/ResourceStore.h"
#include "tests/support/PaintCounter.h"

namespace {

constexpr int kFaderId = 2570;
constexpr int kThumbX = 42;  // inside the thumb's column

// The master level fader: track 80 x 116, thumb 18 x 30, range 0..66. Its
// thumb centre runs from y 14 (position 0) to y 100 (position 66).
class FaderTest : public ControlPageTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(fader.SetBitmapChannel(357, 357));
        ASSERT_TRUE(fader.SetBitmapThumb(358, 282, true));
        fader.SetDisabledThumb(612);
        fader.SetRange(0, 66);
        fader.SetMargin(33, -1, 1, 1);
        fader.move(150, 0);
        ShowPage();
        window.resize(300, 200);
        fader.SetPos(33);  // centre 57
    }

    void Press(int y) { SendMouse(&fader, QEvent::MouseButtonPress, {kThumbX, y}); }
    void Drag(int y) {
        SendMouse(&fader, QEvent::MouseMove, {kThumbX, y}, Qt::NoButton, Qt::LeftButton);
    }
    void Release(int y) {
        SendMouse(&fader, QEvent::MouseButtonRelease, {kThumbX, y}, Qt::LeftButton, Qt::NoButton);
    }
    void Wheel(int delta) {
        QWheelEvent event(QPointF(kThumbX, 50), fader.mapToGlobal(QPointF(kThumbX, 50)), {},
                          {0, delta}, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&fader, &event);
    }
    // The posted notifications, in order, as (message, position).
    std::vector<std::pair<std::uint32_t, std::intptr_t>> Posted() const {
        std::vector<std::pair<std::uint32_t, std::intptr_t>> out;
        for (const PageStub::Record& r : page.records) {
            if (!r.sent) {
                EXPECT_EQ(r.message.wParam, kFaderId);
                out.emplace_back(r.message.msg, r.message.lParam);
            }
        }
        return out;
    }
    QRgb ThumbPixel() {
        const QRect thumb = fader.ThumbRect();
        return fader.grab().toImage().pixel(thumb.center().x(), thumb.top() + 8);
    }
    static QRgb ArtPixel(int id) {
        return ResourceStore::Instance().Bitmap(id).toImage().pixel(9, 8);
    }

    CBitmapSlider fader{&page, kFaderId, &window};
};

using Posts = std::vector<std::pair<std::uint32_t, std::intptr_t>>;

TEST_F(FaderTest, ADragOnTheThumbReportsWhileMovingAndOnRelease) {
    EXPECT_EQ(fader.size(), QSize(80, 116));
    Press(57);
    // Gaining the focus reports at once; the press is a click for the page.
    EXPECT_EQ(Posted(), (Posts{{WM_SLIDER_MOVING, 33}}));
    EXPECT_EQ(page.Sent(WM_COMMAND), 1);
    EXPECT_TRUE(fader.IsDragging());
    Drag(200);  // past the end: held at the last place
    EXPECT_EQ(fader.GetPos(), 66);
    EXPECT_EQ(fader.GetValue(), 0);
    QTest::qWait(120);
    Release(200);
    QTest::qWait(120);
    EXPECT_EQ(Posted(),
              (Posts{{WM_SLIDER_MOVING, 33}, {WM_SLIDER_MOVING, 66}, {WM_SLIDER_MOVED, 66}}));
}

TEST_F(FaderTest, APressBesideTheThumbStepsOnceAndDoesNotDrag) {
    fader.setFocus();
    page.records.clear();
    Press(20);
    EXPECT_EQ(fader.GetPos(), 32);
    EXPECT_FALSE(fader.IsDragging());
    Drag(90);
    EXPECT_EQ(fader.GetPos(), 32);
    Release(90);
    EXPECT_EQ(Posted(), (Posts{{WM_SLIDER_MOVED, 32}}));

    // On a focused fader a press and release on the thumb report only the
    // release, with the position unchanged.
    page.records.clear();
    Press(fader.ThumbRect().center().y());
    Release(fader.ThumbRect().center().y());
    EXPECT_EQ(Posted(), (Posts{{WM_SLIDER_MOVED, 32}}));
}

TEST_F(FaderTest, KeysAndWheelStepAndReportEveryTime) {
    fader.setFocus();
    // input: a key code, or a wheel step in eighths of a degree.
    struct Case {
        int input;
        int from;
        int to;
    };
    const Case keys[] = {{Qt::Key_End, 33, 66},   {Qt::Key_Home, 33, 0}, {Qt::Key_PageDown, 60, 66},
                         {Qt::Key_PageUp, 20, 7}, {Qt::Key_Up, 0, 0},    {Qt::Key_Down, 33, 34}};
    for (const Case& c : keys) {
        fader.SetPos(c.from);
        page.records.clear();
        QTest::keyClick(&fader, static_cast<Qt::Key>(c.input));
        EXPECT_EQ(Posted(), (Posts{{WM_SLIDER_MOVED, c.to}})) << c.input;
    }
    const Case wheels[] = {{-120, 33, 34}, {120, 33, 32},  {240, 33, 33},
                           {-60, 33, 33},  {-120, 66, 66}, {120, 0, 0}};
    for (const Case& c : wheels) {
        fader.SetPos(c.from);
        page.records.clear();
        Wheel(c.input);
        EXPECT_EQ(Posted(), (Posts{{WM_SLIDER_MOVED, c.to}})) << c.input << " from " << c.from;
    }
}

TEST_F(FaderTest, ADisabledFaderIgnoresEveryInputAndShowsItsDisabledThumb) {
    EXPECT_EQ(ThumbPixel(), ArtPixel(358));
    fader.Enable(false);
    EXPECT_EQ(ThumbPixel(), ArtPixel(612));
    fader.setFocus();
    page.records.clear();
    Press(20);
    Release(20);
    QTest::keyClick(&fader, Qt::Key_End);
    Wheel(-120);  // the wheel too: a locked fader stays locked
    EXPECT_EQ(fader.GetPos(), 33);
    EXPECT_TRUE(page.records.empty());

    // Disabling in the middle of a drag ends it.
    fader.Enable(true);
    Press(57);
    Drag(80);
    fader.Enable(false);
    EXPECT_FALSE(fader.IsDragging());
    page.records.clear();
    QTest::qWait(120);
    EXPECT_TRUE(page.records.empty());  // no drag tick left running
}

TEST_F(FaderTest, ThumbsFocusMarkAndLinkedEdit) {
    CNumEdit edit(&page, 2568, &window);
    fader.SetLinkedEdit(&edit);
    // The id already loaded is kept, whatever the active id.
    EXPECT_TRUE(fader.SetBitmapThumb(358, 612, true));
    fader.setFocus();
    EXPECT_EQ(edit.FocusMark(), 1);
    EXPECT_EQ(ThumbPixel(), ArtPixel(282));
    other.setFocus();
    EXPECT_EQ(edit.FocusMark(), 0);
    EXPECT_EQ(fader.FocusMark(), 0);
    EXPECT_EQ(ThumbPixel(), ArtPixel(358));
    fader.SetFocusMark(1);  // from the edit
    EXPECT_EQ(ThumbPixel(), ArtPixel(282));
}

// Thumbs are set again on every selection: a fader that went through other
// thumbs, a disabled thumb's mask and no thumb at all shows, enabled and
// disabled, what a fader given its thumbs once shows.
TEST_F(FaderTest, ThumbsSetAgainShowWhatThumbsSetOnceShow) {
    const auto shots = [](CBitmapSlider& f) {
        f.setEnabled(true);
        const QImage enabled = f.grab().toImage();
        f.setEnabled(false);
        const QImage disabled = f.grab().toImage();
        f.setEnabled(true);
        return std::pair(enabled, disabled);
    };
    CBitmapSlider other(&page, kFaderId + 1, &window);
    ASSERT_TRUE(other.SetBitmapChannel(357, 357));
    ASSERT_TRUE(other.SetBitmapThumb(1192, 1192));
    other.SetDisabledThumb(612);
    other.SetBitmapThumb(0, 0);
    other.SetRange(0, 66);
    other.SetMargin(33, -1, 1, 1);
    other.SetPos(33);
    other.resize(fader.size());
    ASSERT_NE(shots(other), shots(fader)) << "no thumb differs from the master thumb";
    ASSERT_TRUE(other.SetBitmapThumb(358, 282, true));
    other.SetDisabledThumb(612);
    EXPECT_EQ(shots(other), shots(fader));

    // A thumb without its own mask keeps the disabled thumb's.
    ASSERT_TRUE(other.SetBitmapThumb(1192, 1192));
    ASSERT_TRUE(fader.SetBitmapThumb(1192, 1192));
    EXPECT_EQ(shots(other), shots(fader));
}

// The focus frame option, on from the start: a focused fader with no channel
// (or a see-through one) draws a dotted frame round itself while it is on; a
// fader over its opaque channel never does. Stored without redraw, it waits
// for the next paint.
TEST_F(FaderTest, TheFocusFrameOptionIsStoredAndShownWhereThePageShowsThrough) {
    CBitmapSlider bare(&page, 1, &window);
    bare.SetBitmapThumb(358, 0);
    bare.setGeometry(0, 0, 40, 60);
    bare.show();
    EXPECT_TRUE(bare.DrawsFocusRect());
    const QImage unfocused = bare.grab().toImage();
    bare.SetFocusMark(1);
    const QImage framed = bare.grab().toImage();
    EXPECT_NE(framed, unfocused);
    EXPECT_EQ(framed.copy(10, 10, 20, 40), unfocused.copy(10, 10, 20, 40)) << "only the edges";

    QApplication::processEvents();
    PaintCounter paints;
    bare.installEventFilter(&paints);
    bare.SetDrawFocusRect(false);
    QApplication::processEvents();
    EXPECT_EQ(paints.paints, 0) << "no redraw asked for";
    EXPECT_FALSE(bare.DrawsFocusRect());
    EXPECT_EQ(bare.grab().toImage(), unfocused);
    bare.SetDrawFocusRect(true, true);
    QApplication::processEvents();
    EXPECT_GT(paints.paints, 0);
    EXPECT_EQ(bare.grab().toImage(), framed);

    fader.SetFocusMark(1);
    const QImage opaque = fader.grab().toImage();
    fader.SetDrawFocusRect(false);
    EXPECT_EQ(fader.grab().toImage(), opaque);
}

TEST_F(FaderTest, MoveNotifyReportsNewPointsOnly) {
    fader.SetMoveNotify(true);
    for (QPoint at : {QPoint(10, 10), QPoint(10, 10), QPoint(11, 10)}) {
        SendMouse(&fader, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
    }
    ASSERT_EQ(page.Sent(WM_CTRL_MOUSEMOVE), 2);
    EXPECT_EQ(page.records.back().message.lParam, kFaderId);
    EXPECT_EQ(page.records.back().message.wParam, 0);
}

TEST_F(FaderTest, NoTravelKeepsTheThumbAtTheStart) {
    CBitmapSlider bare(&page, 1, &window);
    bare.SetBitmapThumb(358, 0);
    bare.resize(18, 30);  // no channel: the travel is the window, as long as the thumb
    bare.SetRange(0, 100);
    bare.SetPos(50);
    EXPECT_EQ(bare.ThumbRect().top(), 0);
    SendMouse(&bare, QEvent::MouseButtonPress, {9, 29});
    SendMouse(&bare, QEvent::MouseMove, {9, 3}, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(bare.GetPos(), 50);

    bare.SetRange(0, 0);  // an empty range
    bare.resize(18, 100);
    EXPECT_EQ(bare.GetPos(), 50);
    EXPECT_EQ(bare.ThumbRect().top(), 0);
}

// A mix row's track (54 x 16, thumb 20 x 12) drawn 40 wide: its ends as the
// image has them, the thumb's travel within the shorter track; a fader of the
// same track left alone keeps the image whole.
TEST_F(FaderTest, ANarrowerChannelKeepsItsEndsAndShortensItsMiddle) {
    const QImage track = ResourceStore::Instance().Bitmap(1096).toImage();
    ASSERT_EQ(track.size(), QSize(54, 16));
    CBitmapSlider narrow(&page, 1, &window);
    CBitmapSlider whole(&page, 2, &window);
    for (CBitmapSlider* f : {&narrow, &whole}) {
        f->SetVertical(false);
        f->SetRange(0, 100);
        f->SetMargin(2, 2, 1, 2);
    }
    narrow.SetChannelWidth(40);
    ASSERT_TRUE(narrow.SetBitmapChannel(1096, 1096));
    ASSERT_TRUE(whole.SetBitmapChannel(1096, 1096));
    EXPECT_EQ(narrow.size(), QSize(40, 16));
    EXPECT_EQ(whole.size(), QSize(54, 16));

    const QImage shown = narrow.grab().toImage();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(shown.pixel(x, y), track.pixel(x, y)) << x << "," << y;
            ASSERT_EQ(shown.pixel(20 + x, y), track.pixel(34 + x, y)) << 20 + x << "," << y;
        }
    }
    EXPECT_EQ(whole.grab().toImage().convertToFormat(track.format()), track);

    ASSERT_TRUE(narrow.SetBitmapThumb(1192, 1192));
    narrow.SetPos(100);
    EXPECT_EQ(narrow.ThumbRect().right(), 40 - 1 - 1);  // the right margin
    narrow.SetChannelWidth(0);  // the loaded channel takes the image's width again
    EXPECT_EQ(narrow.size(), QSize(54, 16));
}

TEST_F(FaderTest, FilterDrivesTheFaderByGainCode) {
    fader.SetRange(0, 240);
    fader.SetValueKind(ValueKind::kEqGain);
    FilterSlider& slider = fader;
    slider.SetValue(200);
    EXPECT_EQ(fader.GetPos(), 120);
    EXPECT_EQ(fader.GetValue(), 200);
    fader.SetRange(5, 100, true);
    EXPECT_EQ(fader.GetRangeMin(), 0);
}

}  // namespace
