// The output page's levels and on states that no control reaches: the master
// level of its own gain strip, every level group marked, the strip records'
// on states, and the hidden link-group statics.
#include <gtest/gtest.h>

#include <QLabel>

#include <array>
#include <memory>
#include <mutex>

#include "map_view_fixture.h"
#include "pages/output/PageGainStrip.h"

namespace {

using PageLevels = OutputMapTest;

// A gain strip whose fader stands where the test puts it.
class FixedGainStrip final : public PageGainStrip {
public:
    int GetFaderValue() const override { return level; }
    int level = 0;
};

int MasterLevelWord() {
    std::lock_guard lock(g_ModelMutex);
    return g_MasterBlock[0] | (g_MasterBlock[1] << 8);
}

// The fader's level becomes the master level word, whatever it was, and
// the master block is asked for each time; a page without a strip of its
// own changes and asks nothing.
TEST_F(PageLevels, TheOwnGainStripsLevelBecomesTheMasterLevel) {
    {
        std::lock_guard lock(g_ModelMutex);
        g_MasterBlock[0] = 60;
        g_MasterBlock[1] = 0;
    }
    page->StoreMasterLevel();
    EXPECT_EQ(MasterLevelWord(), 60);
    EXPECT_TRUE(view.calls.empty());

    auto strip = std::make_unique<FixedGainStrip>();
    FixedGainStrip& fader = *strip;
    page = std::make_unique<COutputDlg>(nullptr, std::move(strip));
    page->Attach(&view, &view, model.get(), QRect(0, 0, 1280, 665));
    EXPECT_EQ(page->GainStrip(), &fader);
    for (int level : {0, 66, 66, 300}) {
        view.calls.clear();
        fader.level = level;
        page->StoreMasterLevel();
        EXPECT_EQ(MasterLevelWord(), level);
        EXPECT_EQ(view.calls, std::vector<std::string>{"master 1"}) << level;
    }
    std::lock_guard lock(g_ModelMutex);
    g_MasterBlock[0] = 60;
    g_MasterBlock[1] = 0;
}

// Every output's level group is marked, nothing else of theirs.
TEST_F(PageLevels, MarkingAllLevelsMarksEachOutputsLevelGroupOnly) {
    page->MarkAllLevelsChanged();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(Out(i).IsLevelChanged(), 1) << i;
        EXPECT_EQ(Out(i).IsLimiterChanged(), 0) << i;
        EXPECT_EQ(Out(i).IsMixHiChanged(), 0) << i;
    }
    EXPECT_TRUE(view.calls.empty());
}

// The on byte flips each time and the output's record follows; the other
// records stay; an output outside 0..11 changes nothing.
TEST_F(PageLevels, TogglingAnOutputFlipsItsOnByteAndItsRecord) {
    struct Case {
        int output;
        int on;  // after the toggle
    };
    const Case cases[] = {{2, 0}, {2, 1}, {11, 0}, {-1, 0}, {12, 0}};
    for (const Case& c : cases) {
        page->ToggleOutputOn(c.output);
        if (c.output < 0 || c.output > 11) {
            continue;
        }
        EXPECT_EQ(Out(c.output).GetOn(), c.on) << c.output;
        EXPECT_EQ(stripLogic.m_StripRec[static_cast<std::size_t>(c.output)].on, c.on);
        EXPECT_EQ(Out(c.output).IsLevelChanged(), 1) << c.output;
    }
    for (int i : {0, 1, 3, 10}) {
        EXPECT_EQ(Out(i).GetOn(), 1) << i;
        EXPECT_EQ(stripLogic.m_StripRec[static_cast<std::size_t>(i)].on, 1) << i;
    }
    EXPECT_TRUE(view.calls.empty());
}

// The current output's record on state goes to the records of the other
// members of its link group and no further; the model is not touched.
TEST_F(PageLevels, TheCurrentOnStateGoesToTheLinkGroupsRecords) {
    struct Case {
        int current;
        int on;
        std::array<int, 12> records;  // after the copy
    };
    const Case cases[] = {
        {0, 0, {0, 1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1}},
        {3, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {7, 0, {1, 1, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1}},  // alone in its group
    };
    LinkOutputs({0, 3, 5});
    for (const Case& c : cases) {
        g_nCurOutput = c.current;
        stripLogic.m_StripRec[static_cast<std::size_t>(c.current)].on = c.on;
        page->CopyOnStateToLinked();
        for (std::size_t i = 0; i < 12; ++i) {
            EXPECT_EQ(stripLogic.m_StripRec[i].on, c.records[i]) << c.current << " record " << i;
            EXPECT_EQ(Out(static_cast<int>(i)).GetOn(), 1) << i;
        }
    }
    g_nCurOutput = 0;
    LinkOutputs({0});
}

// The three statics start hidden and show and hide together.
TEST_F(PageLevels, TheLinkGroupStaticsShowAndHideTogether) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(page->LinkGroupStatic(i).isHidden()) << i;
    }
    for (int show : {1, 0, 1}) {
        page->ShowLinkGroupStatics(show);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(page->LinkGroupStatic(i).isVisibleTo(page.get()), show == 1) << i;
            EXPECT_EQ(page->LinkGroupStatic(i).parentWidget(), page.get());
        }
    }
}

}  // namespace
