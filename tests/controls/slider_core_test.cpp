/*
 * Checks SliderCore through its setters and queries alone. It covers the mapping from a position
 * between zero and the maximum to thumb pixels along the travel and back, the value kinds that
 * turn values and frequencies into positions, the key steps, and the cases where the thumb has no
 * room to move. Each test builds its own core, so no state passes between tests, and every setter
 * runs before the first query that depends on it.
 */
#include "controls/SliderCore.h"

#include <gtest/gtest.h>

#include "image/Tables.h"

namespace {

// Vertical, thumb 18 x 30, margins top 1 and bottom 1, travel 96, range 0..240.
SliderCore GainFader() {
    SliderCore core;
    core.SetMaximum(240);
    core.SetTravel(26, 96);
    core.SetThumb(18, 30);
    core.SetMargins({4, 1, 1, 1});
    return core;
}

}  // namespace

TEST(SliderCore, GeometryPutsTheThumbAlongTheTravel) {
    SliderCore core = GainFader();
    // Here 96 - 30 - 1 - 1 = 64: the travel minus the thumb and the top and bottom margins is all
    // the thumb can move.
    EXPECT_EQ(core.TravelLength(), 64);
    struct Case {
        int position;
        int centre;
    };
    // The centre is 16 + position * 64 / 240, truncated, where 16 is the top margin plus half the
    // thumb. So position 4 gives 16 + 1.07, which is 17, and position 1 still gives 16.
    for (const Case c : {Case{0, 16}, Case{120, 48}, Case{240, 80}, Case{1, 16}, Case{4, 17}}) {
        core.SetPos(c.position);
        EXPECT_EQ(core.ThumbCentre(), c.centre) << c.position;
        // The box starts half the thumb, 15, above the centre, and its left edge sits on the left
        // margin of 4.
        EXPECT_EQ(core.ThumbBox().top, c.centre - 15);
        EXPECT_EQ(core.ThumbBox().left, 4);
    }
    // Pointer places: clamped to the travel, truncated toward zero.
    EXPECT_EQ(core.ClampPointer(-50, 0), 16);
    EXPECT_EQ(core.ClampPointer(500, 0), 80);
    // The second argument is taken off the pointer first: 60 - 10 = 50 lies inside 16..80 and is
    // kept.
    EXPECT_EQ(core.ClampPointer(60, 10), 50);
    // PositionAt inverts the mapping as (place - 16) * 240 / 64.
    EXPECT_EQ(core.PositionAt(16), 0);
    EXPECT_EQ(core.PositionAt(48), 120);
    EXPECT_EQ(core.PositionAt(80), 240);
    EXPECT_EQ(core.PositionAt(17), 3);  // 3.75
}

TEST(SliderCore, HorizontalTravelUsesLeftAndRight) {
    SliderCore core;
    core.SetVertical(false);
    core.SetMaximum(100);
    core.SetTravel(54, 16);
    core.SetThumb(20, 12);
    core.SetMargins({2, 2, 1, 2});
    core.SetPos(100);
    // 54 - 20 - 2 - 1 = 31, so the margins run left, top, right, bottom. At the maximum the centre
    // is 2 + 10 + 31 = 43, and the box starts half the thumb to the left of it, at 33.
    EXPECT_EQ(core.TravelLength(), 31);
    EXPECT_EQ(core.ThumbCentre(), 43);
    const SliderCore::Box box = core.ThumbBox();
    EXPECT_EQ(box.left, 33);
    EXPECT_EQ(box.top, 2);
}

TEST(SliderCore, ValueKindsAndClamping) {
    struct Case {
        ValueKind kind;
        int maximum;
        int value;
        int position;
    };
    // Gain maps as 320 - value, so 200 lands at 120. The inverted kind maps as maximum - value, so
    // 600 goes to 0 and 0 goes to 66. Mix level keeps the value as the position. GetValue must
    // turn each position back into the same value.
    const Case cases[] = {
        {ValueKind::kEqGain, 240, 200, 120},  // gain codes: 320 at the top, 80 at the bottom
        {ValueKind::kEqGain, 240, 320, 0},
        {ValueKind::kMixLevel, 100, 75, 75},
        {ValueKind::kPhase, 180, 20, 0},
        {SliderCore::kInvertedKind, 600, 600, 0},  // level: the value falls as the position grows
        {SliderCore::kInvertedKind, 66, 0, 66},
    };
    for (const Case& c : cases) {
        SliderCore core;
        core.SetKind(c.kind);
        core.SetMaximum(c.maximum);
        core.SetValue(c.value);
        EXPECT_EQ(core.Position(), c.position) << c.kind << " " << c.value;
        EXPECT_EQ(core.GetValue(), c.value);
    }
    SliderCore core;
    core.SetMaximum(100);
    core.SetValue(-20);  // values are not corrected...
    // The default kind maps as maximum - value, so -20 is stored as 100 + 20 = 120, beyond the
    // range.
    EXPECT_EQ(core.Position(), 120);
    core.SetPos(-3);  // ...positions are
    EXPECT_EQ(core.Position(), 0);
    core.SetPos(105);
    EXPECT_EQ(core.Position(), 100);
    // GetInvertedPos reads maximum - position, which is 100 - 100 here.
    EXPECT_EQ(core.GetInvertedPos(), 0);
}

TEST(SliderCore, KeysStepWithinTheRange) {
    SliderCore core;
    core.SetMaximum(66);
    struct Case {
        SliderKey key;
        int from;
        int to;
    };
    // Page keys move by the default page size of 13, and all keys clamp at 0 and 66. Up and Left
    // step down by one, Down and Right step up by one, and every key reports it was handled even
    // when the position stays.
    const Case cases[] = {
        {SliderKey::End, 10, 66},      {SliderKey::Home, 10, 0},  {SliderKey::PageDown, 10, 23},
        {SliderKey::PageDown, 60, 66}, {SliderKey::PageUp, 5, 0}, {SliderKey::Up, 10, 9},
        {SliderKey::Left, 0, 0},       {SliderKey::Down, 66, 66}, {SliderKey::Right, 10, 11},
    };
    for (const Case& c : cases) {
        core.SetPos(c.from);
        EXPECT_TRUE(core.Key(c.key));
        EXPECT_EQ(core.Position(), c.to) << c.from;
    }
    // SetPageSize returns the size it replaces, 13, so the PageUp below moves 10 to 5.
    EXPECT_EQ(core.SetPageSize(5), 13);
    core.SetPos(10);
    core.Key(SliderKey::PageUp);
    EXPECT_EQ(core.Position(), 5);
}

TEST(SliderCore, FrequencyKindsStayInsideTheTable) {
    SliderCore core;
    core.SetMaximum(240);
    core.SetKind(ValueKind::kFrequencySteps);
    core.SetFrequency(1000);
    // This kind counts table steps down from the maximum, and the frequency read back is the table
    // entry rather than 1000 itself.
    EXPECT_EQ(core.Position(), 240 - FreqToIndex(1000));
    EXPECT_EQ(core.GetFrequency(), static_cast<int>(g_dFreqTable20k[FreqToIndex(1000)]));

    // This kind adds 192 to the step: positions near the top would read past the
    // end of the table, and a low frequency would fall below the range.
    core.SetKind(ValueKind::kFrequencyStepsFrom192);
    core.SetPos(0);
    EXPECT_EQ(core.GetFrequency(), static_cast<int>(g_dFreqTable20k.back()));
    core.SetFrequency(20);
    EXPECT_EQ(core.Position(), 240);
    EXPECT_EQ(core.GetFrequency(), static_cast<int>(g_dFreqTable20k[192]));

    core.SetKind(SliderCore::kInvertedKind);  // other kinds only clamp
    core.SetValue(-5);
    core.SetFrequency(1000);
    // SetValue(-5) puts the position at 240 + 5, and SetFrequency on this kind only clamps it back
    // to the maximum.
    EXPECT_EQ(core.Position(), 240);
}

TEST(SliderCore, EmptyRangeOrNoTravelKeepsTheThumbAtTheStartAndIgnoresDrags) {
    SliderCore core = GainFader();
    core.SetMaximum(0);
    // With a maximum of 0 the thumb stays at its start, and PositionAt gives no value instead of a
    // position.
    EXPECT_EQ(core.ThumbCentre(), 16);
    EXPECT_FALSE(core.PositionAt(40).has_value());

    core = GainFader();
    core.SetTravel(26, 32);  // thumb 30 + margins 2: no room to move
    core.SetPos(200);
    // 32 - 30 - 1 - 1 = 0, so even position 200 leaves the centre at 16.
    EXPECT_EQ(core.TravelLength(), 0);
    EXPECT_EQ(core.ThumbCentre(), 16);
    EXPECT_FALSE(core.PositionAt(16).has_value());
}
