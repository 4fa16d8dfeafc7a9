// One strip of the delay dialog: its layout in pixels, its set-up, its
// faces and what a value equal to the shown one does.
#include <gtest/gtest.h>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumSpin.h"
#include "delay_fixture.h"

namespace {

constexpr int kMs = CDelayRoute::kMs;
constexpr int kCm = CDelayRoute::kCm;
constexpr int kInch = CDelayRoute::kInch;

using DelayStrip = DelayDialogTest;

bool Inside(const QWidget& w, const QWidget& strip) {
    return QRect(QPoint(0, 0), strip.size()).contains(w.geometry());
}

}  // namespace

// The template's places in pixels (1.25 x 1.5 per unit); the fader keeps
// its 62 pixels between plus and minus, and every control stays inside.
TEST_F(DelayStrip, ControlsSitAtTheTemplatesPixelsInsideTheStrip) {
    Open();
    CDelayRoute& s = Strip(0);
    EXPECT_EQ(s.size(), QSize(104, 201));
    const QPoint groups[] = {{16, 11}, {40, 11}, {65, 11}, {16, 36}, {40, 36}, {65, 36}};
    for (int g = 1; g <= 6; ++g) {
        EXPECT_EQ(s.GroupButton(g).geometry(), QRect(groups[g - 1], QSize(19, 21))) << g;
    }
    EXPECT_EQ(s.SelectButton().geometry(), QRect(15, 60, 56, 15));
    EXPECT_EQ(s.Edit(kMs).geometry(), QRect(10, 99, 38, 15));
    EXPECT_EQ(s.Edit(kCm).geometry(), QRect(10, 131, 38, 15));
    EXPECT_EQ(s.Edit(kInch).geometry(), QRect(10, 167, 38, 15));
    EXPECT_EQ(s.PlusButton().geometry(), QRect(79, 98, 16, 18));
    // The fader's window as wide as its thumb reaches (margin 1, thumb 18),
    // so that the thumb shows whole at either end.
    EXPECT_EQ(s.Fader().geometry(), QRect(79, 116, 19, 62));
    for (const int pos : {0, CDelayRoute::kMaxDelay}) {
        s.Fader().SetPos(pos);
        EXPECT_TRUE(s.Fader().rect().contains(s.Fader().ThumbRect())) << pos;
    }
    EXPECT_EQ(s.MinusButton().geometry(), QRect(78, 178, 16, 18));
    // Plus above the fader above minus, none overlapping.
    EXPECT_LE(s.PlusButton().geometry().bottom(), s.Fader().geometry().top() - 1);
    EXPECT_LE(s.Fader().geometry().bottom(), s.MinusButton().geometry().top() - 1);
    for (QWidget* child : s.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(Inside(*child, s))
            << child->metaObject()->className() << " at " << child->x() << "," << child->y();
    }
    for (int u : {kMs, kCm, kInch}) {
        EXPECT_TRUE(s.Spin(u).isHidden()) << u;
        EXPECT_TRUE(s.Edit(u).isVisible()) << u;
    }
}

// Each spin gets its range before its edit gets a unit, so all three step
// plainly; each edit shows its unit without a suffix.
TEST_F(DelayStrip, SetUpGivesPlainSpinsUnitEditsAndTheFacesOfTheTemplate) {
    Open();
    CDelayRoute& s = Strip(4);
    const ValueKind kinds[] = {ValueKind::kDelayMs, ValueKind::kDelayCm, ValueKind::kDelayInch};
    for (int u : {kMs, kCm, kInch}) {
        EXPECT_EQ(s.Spin(u).GetBuddy(), &s.Edit(u));
        EXPECT_EQ(s.Spin(u).GetSpinKind(), ValueKind::kDelayMs) << u;
        EXPECT_EQ(s.Edit(u).GetKind(), kinds[u]);
        int low = -1;
        int high = -1;
        s.Spin(u).GetRange32(low, high);
        EXPECT_EQ(low, 0);
        EXPECT_EQ(high, 960);
    }
    EXPECT_EQ(s.Fader().GetRangeMax(), 960);
    // Faces: group A..F unchecked and checked, select of output 5, plus and
    // minus.
    const int faces[6][2] = {{1242, 1244}, {1240, 1239}, {1236, 1238},
                             {1233, 1235}, {1268, 1270}, {1271, 1273}};
    for (int g = 1; g <= 6; ++g) {
        CBitButton& b = s.GroupButton(g);
        EXPECT_EQ(b.ChosenId(), faces[g - 1][0]) << g;
        b.SetCheck(1);
        EXPECT_EQ(b.ChosenId(), faces[g - 1][1]) << g;
        b.SetCheck(0);
    }
    EXPECT_EQ(s.SelectButton().ChosenId(), 830);
    s.SetSelectCheck(1);
    EXPECT_EQ(s.SelectButton().ChosenId(), 831);
    EXPECT_EQ(s.PlusButton().ChosenId(), 1245);
    EXPECT_EQ(s.MinusButton().ChosenId(), 1247);
}

// A value equal to the one shown changes nothing: no step is spread and the
// output is not marked.
TEST_F(DelayStrip, AValueEqualToTheShownOneWritesNothing) {
    g_bDeviceSynced = 1;
    SetDelay(6, 480);
    SetDelay(7, 100);
    g_nDelayGroup[6] = 4;
    g_nDelayGroup[7] = 4;
    Open();
    Out(6).SetLevelChanged(0);
    Out(7).SetLevelChanged(0);
    Forget();
    Type(6, kMs, "10");
    Type(6, kCm, "346");
    Click(Edit(6, kInch));
    Strip(6).Fader().setFocus();
    Settle();
    EXPECT_EQ(Out(6).IsLevelChanged(), 0);
    EXPECT_EQ(Out(7).IsLevelChanged(), 0);
    EXPECT_EQ(Delay(7), 100);
    EXPECT_TRUE(view.shown.empty());
}

// A strip without its dialog edits its own output and reaches nobody.
TEST_F(DelayStrip, AStripAloneEditsOnlyItsOwnOutput) {
    g_nDelayGroup[0] = 1;
    g_nDelayGroup[1] = 1;
    CDelayRoute alone;
    alone.SetIndex(0);
    alone.SetOutData(&Out(0));
    alone.InitStrip();
    alone.OnStepUp();
    EXPECT_EQ(Delay(0), 1);
    EXPECT_EQ(Delay(1), 0);
    alone.OnSelect();
    EXPECT_EQ(alone.SelectCheck(), 1);
    EXPECT_TRUE(view.owner.posts.empty());
}
