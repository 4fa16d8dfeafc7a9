// The main view's parts that no control reaches: the mode table's accessors
// and a row's one-step choice, timer 1's meter animation, and the output
// page's own gain strip.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "app/DeviceSwitchKeys.h"
#include "app/MeterAnimation.h"
#include "controls/XPButton.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "pages/input/GainDlg.h"
#include "pages/output/OutputDlg.h"
#include "view_fixture.h"

namespace {

using ViewShellExtras = QuietViewTest<>;

int ModeRowByte(int at) {
    std::lock_guard lock(g_ModelMutex);
    return g_ModeRows[static_cast<std::size_t>(at)];
}

// A word of the current row is stored low byte first; a changed one gives
// the waiting mark the link flag (0 here: no link), an unchanged one leaves
// it; rows without a key and words past the row's twelve do nothing.
TEST_F(ViewShellExtras, AModeRowWordIsStoredInTheCurrentRow) {
    MakeView();
    DeviceSwitchKeys& keys = view->Switches();
    struct Case {
        int row;
        int index;
        int value;
        int at;  // the low byte's place; -1: nothing stored
        int mark;  // the waiting mark afterwards, set to 1 before
    };
    const Case cases[] = {
        {0, 0, 0x1234, 0, 0},   {2, 11, 0x0102, 70, 0}, {2, 11, 0x0102, 70, 1},
        {3, 5, 960, 82, 0},     {4, 0, 7, -1, 1},        {1, 12, 7, -1, 1},
        {1, -1, 7, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        {
            std::lock_guard lock(g_ModelMutex);
            g_ModeRows[96] = static_cast<std::uint8_t>(c.row);
        }
        EXPECT_EQ(DeviceSwitchKeys::CurrentModeRow(), c.row);
        const std::vector<std::uint8_t> before(g_ModeRows.begin(), g_ModeRows.end());
        g_nFlags[kFlagModeRowChanged] = 1;
        keys.SetModeRowWord(c.index, c.value);
        EXPECT_EQ(g_nFlags[kFlagModeRowChanged].load(), c.mark);
        if (c.at < 0) {
            EXPECT_EQ(std::vector<std::uint8_t>(g_ModeRows.begin(), g_ModeRows.end()), before);
            continue;
        }
        EXPECT_EQ(ModeRowByte(c.at), c.value & 0xFF);
        EXPECT_EQ(ModeRowByte(c.at + 1), c.value >> 8);
    }
    g_nFlags[kFlagModeRowChanged] = 0;
    g_ModeRows.fill(0);
}

// The old row's key unchecked, the new one checked, the row stored and the
// waiting mark given the link flag (0 here: no link, nothing queued); a row
// without a key does nothing.
TEST_F(ViewShellExtras, TheOneStepRowChoiceChecksTheNewRowsKey) {
    MakeView();
    const auto key = [&](int row) {
        return qobject_cast<CXPButton*>(view->Control(2066 + row))->GetCheck();
    };
    struct Case {
        int row;
        int current;  // afterwards
    };
    for (int row = 0; row < 4; ++row) {
        qobject_cast<CXPButton*>(view->Control(2066 + row))->SetCheck(0);
    }
    for (const Case& c : {Case{2, 2}, Case{0, 0}, Case{0, 0}, Case{4, 0}, Case{-1, 0}}) {
        g_nFlags[kFlagModeRowChanged] = 1;
        view->Switches().SelectAndSendModeRow(c.row);
        EXPECT_EQ(ModeRowByte(96), c.current) << c.row;
        for (int row = 0; row < 4; ++row) {
            EXPECT_EQ(key(row), row == c.current ? 1 : 0) << c.row << " key " << row;
        }
        EXPECT_EQ(g_nFlags[kFlagModeRowChanged].load(), c.row == 4 || c.row == -1 ? 1 : 0);
    }
    g_nFlags[kFlagModeRowChanged] = 0;
}

// Each tick draws the eight meters below 20 and, while the master block's
// byte 4 is set, entry 14 below 6; nothing else of the status changes.
TEST(MeterAnimation, ATickDrawsTheMetersAndTheLockedEntry) {
    struct Case {
        int lockByte;
        int entry14;  // afterwards, 99 before
    };
    for (const Case& c : {Case{0, 99}, Case{1, 5}, Case{0x40, 5}}) {
        std::vector<int> bounds;
        MeterAnimation meters([&](int bound) {
            bounds.push_back(bound);
            return bound - 1 - static_cast<int>(bounds.size() % 3);
        });
        g_nDeviceStatus.fill(99);
        g_MasterBlock[4] = static_cast<std::uint8_t>(c.lockByte);
        meters.Step();
        for (std::size_t k = 6; k <= 13; ++k) {
            EXPECT_EQ(g_nDeviceStatus[k], 19 - static_cast<int>((k - 5) % 3)) << k;
        }
        EXPECT_EQ(bounds.size(), c.lockByte ? 9u : 8u);
        EXPECT_EQ(bounds.back(), c.lockByte ? 6 : 20);
        EXPECT_EQ(g_nDeviceStatus[14], c.entry14) << c.lockByte;
        for (std::size_t k : {0u, 5u, 15u, 34u}) {
            EXPECT_EQ(g_nDeviceStatus[k], 99) << k;
        }
    }
    g_nDeviceStatus.fill(0);
    g_MasterBlock[4] = 0;
}

// Nothing starts timer 1; once started, a link's close stops it.
TEST_F(ViewShellExtras, ALinksCloseStopsTheMeterAnimation) {
    MakeView();
    EXPECT_FALSE(view->Meters().IsRunning());
    view->Meters().Start();
    EXPECT_TRUE(view->Meters().IsRunning());
    view->ResetLinkDisplay();
    EXPECT_FALSE(view->Meters().IsRunning());
}

// The output page keeps a gain strip of its own: not the view's master strip,
// without a parent and never shown; its level goes to the master block.
TEST_F(ViewShellExtras, TheOutputPageKeepsAGainStripOfItsOwn) {
    MakeView();
    auto* strip = dynamic_cast<CGainDlg*>(view->OutputPage().GainStrip());
    ASSERT_NE(strip, nullptr);
    EXPECT_NE(strip, &view->MasterStrip());
    EXPECT_EQ(strip->parentWidget(), nullptr);
    EXPECT_FALSE(strip->isVisible());
    strip->SetFaderValue(42);
    view->OutputPage().StoreMasterLevel();
    EXPECT_EQ(g_MasterBlock[0] | (g_MasterBlock[1] << 8), 42);
    EXPECT_FALSE(strip->isVisible());
}

}  // namespace
