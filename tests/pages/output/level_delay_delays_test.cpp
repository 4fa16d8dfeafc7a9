// The level and delay page's delay side: the place of every position code,
// the families' link keys by kind and state, the units, and the step a
// linked family spreads in the unit the fields show.
#include <QRect>

#include "controls/SpinBtn.h"
#include "image/Tables.h"
#include "tests/pages/output/level_delay_fixture.h"

namespace {

int& StateOf(DelayFamily family) {
    SpeakerGroups& g = g_SpeakerGroups;
    switch (family) {
        case DelayFamily::kCentre:
            return g.centre.state;
        case DelayFamily::kFrontLeft:
            return g.frontLeft.state;
        case DelayFamily::kFrontRight:
            return g.frontRight.state;
        case DelayFamily::kRearLeft:
            return g.rearLeft.state;
        case DelayFamily::kRearRight:
            return g.rearRight.state;
        default:
            return g.subwoofers.state;
    }
}

class LevelDelayDelays : public LevelDelayTest {
protected:
    // Outputs 1.. on codes, with these delays; the page made.
    void Make(std::initializer_list<int> codes, std::initializer_list<int> delays) {
        SetCodes(codes);
        int i = 0;
        for (int d : delays) {
            Out(i++).SetDelay(d);
        }
        MakePage();
    }
    void Link(DelayFamily family) {
        for (int n = 0; n < kFamilyButtons; ++n) {
            if (FamilyOfButton(kFamilyButtonTable[static_cast<std::size_t>(n)].id) == family &&
                !page->FamilyLinkButton(n).isHidden()) {
                Click(page->FamilyLinkButton(n));
                return;
            }
        }
        FAIL() << "no link key shown";
    }
    // One step up (or down) on field j, as its spin's arrow key gives it.
    void StepField(int j, int key = Qt::Key_Up) {
        QTest::keyClick(&page->DelayEdit(j), static_cast<Qt::Key>(key));
        Settle();
    }
    // The link keys shown, by control id, with their check.
    std::vector<std::pair<int, int>> ShownLinkKeys() const {
        std::vector<std::pair<int, int>> shown;
        for (int n = 0; n < kFamilyButtons; ++n) {
            const CBtnPng& key = page->FamilyLinkButton(n);
            if (!key.isHidden()) {
                shown.emplace_back(kFamilyButtonTable[static_cast<std::size_t>(n)].id,
                                   key.GetCheck());
            }
        }
        return shown;
    }
};

}  // namespace

// Each code shows its output's delay in its own field beside its own
// speaker key, at the template's place; code 0, the rear midrange codes and
// unknown codes have none.
TEST_F(LevelDelayDelays, EveryCodeHasItsPlace) {
    struct Case {
        int code;
        int field;   // -1: none
        int button;  // 6040 + button
    };
    const Case cases[] = {
        {0, -1, -1},  {1, 0, 0},    {2, 1, 1},     {3, 2, 2},    {4, 1, 3},    {5, 1, 4},
        {6, 1, 5},    {7, 3, 6},    {8, 4, 7},     {9, 5, 8},    {10, 4, 9},   {11, 4, 10},
        {12, 4, 11},  {13, 8, 15},  {14, 9, 16},   {15, 9, 17},  {16, 10, 18}, {17, 11, 19},
        {18, 11, 20}, {19, 6, 12},  {20, 7, 13},   {21, 7, 14},  {22, 12, 21}, {23, 13, 22},
        {24, 14, 23}, {25, -1, -1}, {26, -1, -1},  {27, -1, -1}, {28, -1, -1}, {29, -1, -1},
        {30, -1, -1}, {31, -1, -1}, {255, -1, -1},
    };
    Make({}, {333});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        SetCodes({c.code});
        page->Refresh();
        EXPECT_EQ(page->PlaceOf(0), c.field);
        for (int j = 0; j < kDelayFields; ++j) {
            EXPECT_EQ(page->DelayEdit(j).isHidden(), j != c.field) << "field " << j;
        }
        for (int b = 0; b < kSpeakerButtons; ++b) {
            EXPECT_EQ(page->SpeakerButton(b).isHidden(), b != c.button) << "key " << b;
        }
        if (c.field >= 0) {
            EXPECT_EQ(page->DelaySpin(c.field).GetTag(), 0);
            EXPECT_EQ(page->DelayEdit(c.field).text(), QStringLiteral("6.938"));
        }
    }
    // Two of the places at their pixels.
    SetCodes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 24});
    page->Refresh();
    EXPECT_EQ(page->DelayEdit(0).geometry(), QRect(33, 338, 66, 17));
    EXPECT_EQ(page->DelayEdit(14).geometry(), QRect(191, 607, 66, 18));
}

// Only the key of a family that can link shows, a front family's of its
// kind; a linked family's key is checked and its fields take only steps.
TEST_F(LevelDelayDelays, LinkKeysByKindAndState) {
    struct Case {
        std::vector<int> codes;
        int key;  // 0: none
    };
    const Case cases[] = {
        {{1, 2}, 6801},   {{1, 3}, 6802},    {{2, 3}, 6803},   {{1, 2, 3}, 6800},
        {{7, 8}, 6805},   {{7, 9}, 6806},    {{8, 9}, 6807},   {{7, 8, 9}, 6804},
        {{19, 20}, 6810}, {{13, 14}, 6808},  {{16, 17}, 6809}, {{22, 23}, 6811},
        {{1}, 0},         {{1, 2, 3, 4}, 0}, {{6, 12}, 0},     {{21, 24}, 0},
    };
    Make({}, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        g_OutSpkPos.fill(0);
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            g_OutSpkPos[i] = static_cast<std::uint8_t>(c.codes[i]);
        }
        g_SpeakerGroups.Rebuild();
        page->Refresh();
        using Shown = std::vector<std::pair<int, int>>;
        EXPECT_EQ(ShownLinkKeys(), (c.key ? Shown{{c.key, 0}} : Shown{}));
        if (!c.key) {
            continue;
        }
        StateOf(FamilyOfButton(c.key)) = 1;
        page->Refresh();
        EXPECT_EQ(ShownLinkKeys(), (Shown{{c.key, 1}}));
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            const int field = page->PlaceOf(static_cast<int>(i));
            EXPECT_TRUE(page->DelayEdit(field).isReadOnly());
            EXPECT_FALSE(page->DelayEdit(field).SpinButton()->isHidden());
        }
    }
}

// A family that falls to -1 loses its key however it was shown; a key of a
// family that cannot link does nothing.
TEST_F(LevelDelayDelays, AFamilyThatCannotLinkShowsAndDoesNothing) {
    Make({19, 20, 1, 2}, {});
    ASSERT_EQ(ShownLinkKeys(), (std::vector<std::pair<int, int>>{{6810, 0}, {6801, 0}}));
    SetCodes({19, 0, 1, 0});
    page->Refresh();
    EXPECT_TRUE(ShownLinkKeys().empty());
    page->OnFamilyLink(DelayFamily::kCentre);
    page->OnFamilyLink(DelayFamily::kFrontLeft);
    EXPECT_EQ(g_SpeakerGroups.centre.state, -1);
    EXPECT_EQ(g_SpeakerGroups.frontLeft.state, -1);
}

// Linking makes the members' fields step-only, unlinking editable again;
// the key follows and the marks go.
TEST_F(LevelDelayDelays, TheLinkKeyTogglesTheFamily) {
    Make({1, 2, 7}, {});
    page->SelectOutput(0);
    Link(DelayFamily::kFrontLeft);
    EXPECT_EQ(g_SpeakerGroups.frontLeft.state, 1);
    EXPECT_EQ(ShownLinkKeys(), (std::vector<std::pair<int, int>>{{6801, 1}}));
    for (int j : {0, 1}) {
        EXPECT_TRUE(page->DelayEdit(j).isReadOnly());
        EXPECT_FALSE(page->DelayEdit(j).SpinButton()->isHidden());
    }
    EXPECT_FALSE(page->DelayEdit(3).isReadOnly());
    EXPECT_TRUE(Marked().empty());
    Link(DelayFamily::kFrontLeft);
    EXPECT_EQ(g_SpeakerGroups.frontLeft.state, 0);
    for (int j : {0, 1}) {
        EXPECT_FALSE(page->DelayEdit(j).isReadOnly());
        EXPECT_TRUE(page->DelayEdit(j).SpinButton()->isHidden());
    }
}

// One unit for all fields: a unit key shows every field again in its unit
// (48 steps: 1 ms, 35 cm, 14 inches) and leaves the delays; the unit in use
// changes nothing.
TEST_F(LevelDelayDelays, UnitKeysReshowEveryField) {
    Make({1, 7}, {48, 48});
    struct Case {
        int unit;
        const char* text;
    };
    for (const Case& c : {Case{2, "35"}, Case{3, "14"}, Case{1, "1.000"}}) {
        SCOPED_TRACE(c.unit);
        Click(page->UnitButton(c.unit));
        EXPECT_EQ(g_nDelayUnit, c.unit);
        for (int unit = 1; unit <= 3; ++unit) {
            EXPECT_EQ(page->UnitButton(unit).GetCheck(), unit == c.unit ? 1 : 0);
        }
        EXPECT_EQ(page->DelayEdit(0).text(), QString::fromLatin1(c.text));
        EXPECT_EQ(page->DelayEdit(3).text(), QString::fromLatin1(c.text));
        EXPECT_EQ(Out(0).GetDelay(), 48);
        EXPECT_EQ(Out(0).IsLevelChanged(), 0);
    }
    page->SelectOutput(0);
    Click(page->UnitButton(1));
    EXPECT_EQ(Marked(), std::vector<int>{0});
}

// A typed delay commits in the unit it was typed in, before a unit key acts.
TEST_F(LevelDelayDelays, ATypedDelayCommitsBeforeTheUnitChanges) {
    Make({1}, {0});
    CNumEdit& edit = page->DelayEdit(0);
    edit.setFocus();
    edit.selectAll();
    QTest::keyClicks(&edit, QStringLiteral("2"));
    Click(page->UnitButton(2));
    EXPECT_EQ(Out(0).GetDelay(), 96);
    EXPECT_EQ(g_nDelayUnit, 2);
}

// A step on a linked member moves every other member by one step of the
// field's unit from its own delay: one raw step, the next whole centimetre,
// the next whole inch.
TEST_F(LevelDelayDelays, AStepSpreadsInTheFieldsUnit) {
    struct Case {
        int unit;
        int (*next)(int, int);
    };
    const auto ms = [](int v, int step) { return v + step; };
    for (const Case& c : {Case{1, ms}, Case{2, StepDelayCm}, Case{3, StepDelayInch}}) {
        SCOPED_TRACE(c.unit);
        g_nDelayUnit = c.unit;
        Make({1, 2, 3}, {48, 100, 201});
        Link(DelayFamily::kFrontLeft);
        StepField(0);
        EXPECT_EQ(Out(0).GetDelay(), c.next(48, 1));
        EXPECT_EQ(Out(1).GetDelay(), c.next(100, 1));
        EXPECT_EQ(Out(2).GetDelay(), c.next(201, 1));
        EXPECT_EQ(page->DelaySpin(2).GetPos(), c.next(201, 1));
        StepField(1, Qt::Key_Down);
        EXPECT_EQ(Out(0).GetDelay(), c.next(c.next(48, 1), -1));
        EXPECT_EQ(Out(2).GetDelay(), c.next(c.next(201, 1), -1));
        page.reset();
    }
}

// An unlinked family, and one that cannot link, spread nothing; a member at
// 960 stays and is not written; a rear midrange member has no field and is
// skipped.
TEST_F(LevelDelayDelays, WhatAStepDoesNotMove) {
    Make({1, 2}, {10, 20});
    StepField(0);
    EXPECT_EQ(Out(0).GetDelay(), 11);
    EXPECT_EQ(Out(1).GetDelay(), 20);

    page.reset();
    Make({1, 2, 3, 4}, {10, 20, 30, 40});
    ASSERT_EQ(g_SpeakerGroups.frontLeft.state, -1);
    StepField(0);
    EXPECT_EQ(Out(2).GetDelay(), 30);

    page.reset();
    Make({1, 2}, {10, 960});
    Link(DelayFamily::kFrontLeft);
    ClearMarks();
    StepField(0);
    EXPECT_EQ(Out(0).GetDelay(), 11);
    EXPECT_EQ(Out(1).GetDelay(), 960);
    EXPECT_EQ(Out(1).IsLevelChanged(), 0);

    page.reset();
    Make({13, 14, 25}, {10, 20, 30});
    Link(DelayFamily::kRearLeft);
    StepField(8);
    EXPECT_EQ(Out(1).GetDelay(), 21);
    EXPECT_EQ(Out(2).GetDelay(), 30);
}

// Codes 2 and 5 share field 6001, which shows and edits the higher output's
// delay; either key selects that output. A step elsewhere moves each of the
// two once, from its own delay, and the field shows its own output's.
TEST_F(LevelDelayDelays, MembersSharingAFieldStepFromTheirOwnDelays) {
    Make({1, 2, 5}, {100, 200, 300});
    EXPECT_EQ(page->DelaySpin(1).GetTag(), 2);
    EXPECT_EQ(page->DelaySpin(1).GetPos(), 300);
    page->OnSpeakerButton(1);
    EXPECT_EQ(page->SelectedOutput(), 2);
    page->SelectOutput(0);
    page->OnSpeakerButton(4);
    EXPECT_EQ(page->SelectedOutput(), 2);
    EXPECT_EQ(Focused(), &page->DelayEdit(1));

    Link(DelayFamily::kFrontLeft);
    StepField(0);
    EXPECT_EQ(Out(0).GetDelay(), 101);
    EXPECT_EQ(Out(1).GetDelay(), 201);
    EXPECT_EQ(Out(2).GetDelay(), 301);
    EXPECT_EQ(page->DelaySpin(1).GetPos(), 301);

    Click(page->UnitButton(2));
    StepField(1);
    EXPECT_EQ(Out(2).GetDelay(), StepDelayCm(301, 1));
    EXPECT_EQ(Out(1).GetDelay(), StepDelayCm(201, 1));
    EXPECT_EQ(Out(0).GetDelay(), StepDelayCm(101, 1));
    EXPECT_EQ(page->DelaySpin(1).GetPos(), StepDelayCm(301, 1));
}
