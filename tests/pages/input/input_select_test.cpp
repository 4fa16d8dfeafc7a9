// The input page's choices: mode keys and the strip, the layout keys, the
// source menu and the way keys: what each stores, what it sends through the
// host, what the page and strip show afterwards, and the messages shared
// with the level page.
#include <set>
#include <string>
#include <vector>

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "input_page_fixture.h"
#include "pages/input/InMode_Dlg.h"
#include "pages/input/InputMessages.h"
#include "pages/output/InputPageTarget.h"
#include "tests/controls/PageStub.h"

namespace {

class InputSelect : public InputPageTest {
protected:
    void TearDown() override {
        g_pLevelDelayPage = nullptr;
        InputPageTest::TearDown();
    }
    static int Byte(const std::array<std::uint8_t, 8>& block, std::size_t i) {
        std::lock_guard lock(g_ModelMutex);
        return block[i];
    }
    static void SetByte(std::array<std::uint8_t, 8>& block, std::size_t i, int v) {
        std::lock_guard lock(g_ModelMutex);
        block[i] = static_cast<std::uint8_t>(v);
    }
    std::set<int> CheckedModeKeys() const {
        std::set<int> modes;
        for (int m = 0; m < CInPutDlg::kModes; ++m) {
            if (page->ModeButton(m).GetCheck()) {
                modes.insert(m);
            }
        }
        return modes;
    }
    // The strip's keys shown checked (a hidden key keeps its check until its
    // layout's keys are unchecked again).
    std::set<int> CheckedStripKeys() const {
        std::set<int> ids;
        for (int id = 2704; id <= 2715; ++id) {
            if (CBtnPng* key = page->Strip().Key(id); key && key->GetCheck() && !key->isHidden()) {
                ids.insert(id);
            }
        }
        return ids;
    }
    int SourceFace() const { return page->SourceButton().ChosenId(); }
};

// Choosing the current mode changes nothing and sends no input block, but
// a set input lock is cleared and the master block sent; another mode is
// stored, sent, shown and loaded, and the view's waiting messages drained.
TEST_F(InputSelect, AModeChoiceStoresSendsShowsAndDrains) {
    SetByte(g_MasterBlock, 4, 1);
    page->OnModeButton(1);
    EXPECT_EQ(host.calls, std::vector<std::string>{"system 5"});
    EXPECT_EQ(Byte(g_MasterBlock, 4), 0);
    EXPECT_TRUE(page->GainEdit(0).isEnabled());

    host.calls.clear();
    page->OnModeButton(2);
    EXPECT_EQ(g_nCurInputSource, 2);
    EXPECT_EQ(Byte(g_InputBlock, 0), 2);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"system 2", "drain"}));
    EXPECT_EQ(CheckedModeKeys(), std::set<int>{2});
    EXPECT_EQ(CheckedStripKeys(), std::set<int>{2715});
    EXPECT_EQ(page->ModePicture().ChosenId(), 454);
    EXPECT_EQ(page->Channel(), &Music(2));

    // The strip's pick takes the same road.
    host.calls.clear();
    page->PostMessage(WM_INPUT_MODE_PICK, 0, 0);
    Settle();
    EXPECT_EQ(g_nCurInputSource, 0);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"system 2", "drain"}));
    page->PostMessage(WM_INPUT_MODE_PICK, 0, 9);
    Settle();
    EXPECT_EQ(g_nCurInputSource, 0) << "a pick of no key's mode";
}

// A mode or layout choice ends draining the view's messages, among them a
// link loss whose box runs a loop that may bring another choice or take the
// window away: the page is whole when the drain starts, a choice made in it
// stands, and a window gone in it is touched no more.
TEST_F(InputSelect, TheDrainFindsThePageWholeAndLeavesWhatItBrings) {
    const auto whole = [this](int mode, int layout) {
        EXPECT_EQ(g_nCurInputSource, mode);
        EXPECT_EQ(g_nCurInputSubMode, layout);
        EXPECT_EQ(Byte(g_InputBlock, 0), mode);
        EXPECT_EQ(Byte(g_InputBlock, 1), layout);
        EXPECT_EQ(CheckedModeKeys(), std::set<int>{mode});
        EXPECT_TRUE(page->LayoutButton(layout).GetCheck());
        EXPECT_EQ(CheckedStripKeys(), std::set<int>{CInMode_Dlg::MarkedKey(mode, layout)});
        EXPECT_EQ(page->Channel(), &Music(mode));
    };
    const std::vector<std::string> twoChoices = {"system 2", "drain", "system 2", "drain"};

    // The strip's pick of another mode arrives in the drain of a mode key's.
    host.onDrain = [&] {
        host.onDrain = nullptr;
        SCOPED_TRACE("in the drain of the mode choice");
        whole(3, 0);
        page->PostMessage(WM_INPUT_MODE_PICK, 0, 0);
        Settle();
    };
    page->OnModeButton(3);
    whole(0, 0);
    EXPECT_EQ(host.calls, twoChoices);

    // A mode key's click in the drain of a layout choice.
    host.calls.clear();
    host.onDrain = [&] {
        host.onDrain = nullptr;
        SCOPED_TRACE("in the drain of the layout choice");
        whole(0, 2);
        page->ModeButton(2).click();
    };
    page->SetLayout(2);
    whole(2, 2);
    EXPECT_EQ(host.calls, twoChoices);

    // The window goes in the drain of the strip's pick.
    host.onDrain = [&] {
        host.onDrain = nullptr;
        delete page->Window();
    };
    page->PostMessage(WM_INPUT_MODE_PICK, 0, 3);
    Settle();
    EXPECT_EQ(page->Window(), nullptr);
    EXPECT_EQ(g_nCurInputSource, 3);
    EXPECT_EQ(g_pInputPage, nullptr);
    page->RefreshModeControls(0);
}

// The level page hears of every mode choice before it is made: the lock
// byte and the mode it replaces.
TEST_F(InputSelect, TheLevelPageHearsTheOldModeAndTheLock) {
    PageStub levelPage;
    g_pLevelDelayPage = &levelPage;
    SetByte(g_MasterBlock, 4, 1);
    page->OnModeButton(3);
    ASSERT_EQ(levelPage.records.size(), 1u);
    EXPECT_FALSE(levelPage.records[0].sent);
    EXPECT_EQ(levelPage.records[0].message.msg, WM_INPUT_MODE_SYNC);
    EXPECT_EQ(levelPage.records[0].message.wParam, 1);
    EXPECT_EQ(levelPage.records[0].message.lParam, 1);
    page->SetLayout(0);
    EXPECT_EQ(levelPage.Posted(WM_INPUT_MODE_SYNC), 2);
}

// Layout 2 while AUX2 is current makes AUX1 current, hides the AUX2 and AUX3
// keys and sends the input block with mode 3 and layout 2; back in layout 0
// they show again.
TEST_F(InputSelect, LayoutsOfferTheirModesOnly) {
    page->OnModeButton(4);
    host.calls.clear();
    host.sentBlocks.clear();
    page->SetLayout(2);
    EXPECT_EQ(g_nCurInputSource, 3);
    EXPECT_EQ(g_nCurInputSubMode, 2);
    ASSERT_EQ(host.calls, (std::vector<std::string>{"system 2", "drain"}));
    EXPECT_EQ(host.sentBlocks[0][0], 3);
    EXPECT_EQ(host.sentBlocks[0][1], 2);
    EXPECT_TRUE(page->ModeButton(4).isHidden());
    EXPECT_TRUE(page->ModeButton(5).isHidden());
    EXPECT_TRUE(page->LayoutButton(2).GetCheck());
    EXPECT_FALSE(page->LayoutButton(0).GetCheck());
    EXPECT_EQ(CheckedStripKeys(), std::set<int>{2713});

    page->SetLayout(0);
    EXPECT_FALSE(page->ModeButton(4).isHidden());
    EXPECT_FALSE(page->ModeButton(5).isHidden());
    EXPECT_EQ(g_nCurInputSource, 3);

    page->OnModeButton(5);
    page->SetLayout(1);
    EXPECT_EQ(g_nCurInputSource, 3);
    EXPECT_FALSE(page->ModeButton(4).isHidden());
    EXPECT_TRUE(page->ModeButton(5).isHidden());
}

// A mode whose row lacks the current source turns it OFF unsent; OFF from
// the menu is stored, shown and sent.
TEST_F(InputSelect, TheSourceFollowsTheModeAndTheMenu) {
    ScriptedAsk& menu = ask;
    menu.PickMenu(CInPutDlg::kSourceItem + 0);
    page->OnSourceButton();
    EXPECT_EQ(g_SourceMenuState.currentSource, 0);
    EXPECT_EQ(Byte(g_OptionBlock, 4), 0);
    EXPECT_EQ(SourceFace(), 3120);
    EXPECT_EQ(host.calls, std::vector<std::string>{"system 8"});

    host.calls.clear();
    page->OnModeButton(0);  // S/PDIF's row does not offer S/PDIF
    EXPECT_EQ(g_SourceMenuState.currentSource, SourceMenuState::kOff);
    EXPECT_EQ(Byte(g_OptionBlock, 4), 0xFF);
    EXPECT_EQ(SourceFace(), 3126);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"system 2", "drain"})) << "block 8 unsent";

    host.calls.clear();
    menu.PickMenu(CInPutDlg::kSourceItem + 1);
    page->OnSourceButton();
    menu.PickMenu(CInPutDlg::kSourceItem + 6);
    page->OnSourceButton();
    EXPECT_EQ(Byte(g_OptionBlock, 4), 0xFF);
    EXPECT_EQ(SourceFace(), 3126);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"system 8", "system 8"}));
    menu.PickMenu(CInPutDlg::kSourceItem + 6);
    page->OnSourceButton();
    EXPECT_EQ(host.calls.size(), 2u) << "the current source again";
}

// The menu names the sources in the language, offers what the mode's row
// offers (the rest disabled but not greyed) and opens under the key.
TEST_F(InputSelect, TheSourceMenuNamesOffersAndStandsUnderTheKey) {
    const struct {
        int chinese;
        std::vector<std::string> texts;
    } cases[] = {{0, {"S/PDIF", "Hi.Level", "Phone", "AUX1", "AUX2", "AUX3", "OFF"}},
                 {1, {"数字", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3", "关闭"}}};
    for (const auto& c : cases) {
        g_bChinese = c.chinese;
        page->OnSourceButton();
    }
    const auto menus = ask.Menus();
    ASSERT_EQ(menus.size(), 2u);
    const QPoint under =
        page->SourceButton().mapToGlobal(QPoint(0, page->SourceButton().height() + 2));
    const SourceMenuState::Row row = g_SourceMenuState.mode0[1];
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(menus[i].x, under.x());
        EXPECT_EQ(menus[i].y, under.y());
        ASSERT_EQ(menus[i].items.size(), 7u);
        for (std::size_t k = 0; k < 7; ++k) {
            const MenuItem& item = menus[i].items[k];
            EXPECT_EQ(item.id, 174 + static_cast<int>(k));
            EXPECT_EQ(item.text, cases[i].texts[k]);
            EXPECT_EQ(item.enabled, row[k] != 0);
            EXPECT_FALSE(item.greyed && !item.enabled) << "unoffered, not greyed";
        }
    }
    ask.PickMenu(CInPutDlg::kSourceItem + 1);  // Hi.Level: not in mode 1's row
    page->OnSourceButton();
    EXPECT_NE(g_SourceMenuState.currentSource, 1);
    EXPECT_TRUE(host.calls.empty());
}

// The source key shows sources 0..6 (and OFF for anything above); the way
// keys show the way word exactly, checking one key or none.
TEST_F(InputSelect, SourceAndWayShowExactlyTheStoredValues) {
    for (int s = 0; s <= 9; ++s) {
        g_SourceMenuState.currentSource = s;
        page->ShowSourceAndWay();
        EXPECT_EQ(SourceFace(), 3120 + std::min(s, 6)) << s;
    }
    const struct {
        int word;
        int first, second;
    } ways[] = {{0, 1, 0}, {1, 0, 1}, {2, 0, 0}, {0x0100, 0, 0}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.word);
        SetByte(g_OptionBlock, 2, w.word & 0xFF);
        SetByte(g_OptionBlock, 3, w.word >> 8);
        page->ShowSourceAndWay();
        EXPECT_EQ(page->WayButton(0).GetCheck(), w.first);
        EXPECT_EQ(page->WayButton(1).GetCheck(), w.second);
    }
}

TEST_F(InputSelect, TwoWayTwiceSendsOnce) {
    page->OnWayButton(1);
    page->OnWayButton(1);
    EXPECT_EQ(host.calls, std::vector<std::string>{"system 8"});
    EXPECT_EQ(Byte(g_OptionBlock, 2), 1);
    EXPECT_EQ(Byte(g_OptionBlock, 3), 0);
    EXPECT_TRUE(page->WayButton(1).GetCheck());
    EXPECT_FALSE(page->WayButton(0).GetCheck());
}

// After the device or a file changed mode and way, a refresh shows exactly
// the new values: one mode key checked, one way key.
TEST_F(InputSelect, ARefreshShowsExactlyTheGlobals) {
    page->OnWayButton(1);
    page->OnModeButton(2);
    g_nCurInputSource = 0;
    SetByte(g_OptionBlock, 2, 0);
    page->RefreshModeControls(0);
    EXPECT_EQ(CheckedModeKeys(), std::set<int>{0});
    EXPECT_EQ(CheckedStripKeys(), std::set<int>{2705});
    EXPECT_TRUE(page->WayButton(0).GetCheck());
    EXPECT_FALSE(page->WayButton(1).GetCheck());

    g_nCurInputSubMode = 2;
    page->RefreshModeControls(0);
    EXPECT_TRUE(page->ModeButton(4).isHidden());
    EXPECT_TRUE(page->ModeButton(5).isHidden());
}

// Mode and layout are device bytes: a mode without a key shows no key, no
// picture, no strip mark and loads no channel; a layout without one checks
// no layout key.
TEST_F(InputSelect, ModesAndLayoutsWithoutKeysShowNone) {
    g_nCurInputSource = 200;
    g_nCurInputSubMode = 9;
    page->RefreshModeControls(0);
    EXPECT_TRUE(CheckedModeKeys().empty());
    EXPECT_TRUE(CheckedStripKeys().empty());
    EXPECT_TRUE(page->ModePicture().isHidden());
    EXPECT_EQ(page->Channel(), nullptr);
    for (int l = 0; l < 3; ++l) {
        EXPECT_FALSE(page->LayoutButton(l).GetCheck());
    }
    EXPECT_TRUE(host.calls.empty());
}

// The quiet and the unused changes refuse a mode or layout without a key:
// nothing is stored or sent.
TEST_F(InputSelect, BadModesAndLayoutsChangeNothing) {
    page->SelectModeQuietly(200);
    page->SelectModeQuietly(7);
    page->PostMessage(WM_INPUT_SELECT_MODE, 0, -1);
    page->SetLayoutAndMode(9, 1);
    page->SetLayoutAndMode(1, 200);
    page->OnModeSync(0, 200);
    Settle();
    EXPECT_EQ(g_nCurInputSource, 1);
    EXPECT_EQ(g_nCurInputSubMode, 0);
    EXPECT_EQ(Byte(g_InputBlock, 0), 1);
    EXPECT_EQ(Byte(g_InputBlock, 1), 0);
    EXPECT_TRUE(host.calls.empty());

    g_nCurInputSource = 200;
    page->SelectModeQuietly(2);
    EXPECT_EQ(g_nCurInputSource, 200) << "from a mode above 6, nothing at all";
}

// What nothing calls, once each: the quiet mode change (its message),
// layout and mode together, and the reveal of the mode keys.
TEST_F(InputSelect, TheUncalledOperationsDoWhatTheySay) {
    page->PostMessage(WM_INPUT_SELECT_MODE, 0, 6);
    Settle();
    EXPECT_EQ(g_nCurInputSource, 6);
    EXPECT_EQ(Byte(g_InputBlock, 0), 6);
    EXPECT_TRUE(CheckedModeKeys().empty());
    EXPECT_TRUE(host.calls.empty());

    page->SetLayoutAndMode(2, 3);
    EXPECT_EQ(g_nCurInputSubMode, 2);
    EXPECT_EQ(g_nCurInputSource, 3);
    EXPECT_EQ(host.calls, std::vector<std::string>{"system 2"});
    EXPECT_EQ(host.sentBlocks[0][0], 3);
    EXPECT_EQ(host.sentBlocks[0][1], 2);
    EXPECT_TRUE(page->ModeButton(5).isHidden());

    page->RevealModeButtons();
    EXPECT_FALSE(page->ModeButton(4).isHidden());
    EXPECT_FALSE(page->ModeButton(5).isHidden());
    EXPECT_FALSE(page->ModeButton(3).GetCheck());
    EXPECT_TRUE(page->WayButton(0).GetCheck());
}

// The level page's notice: a lock clears the source key and re-applies the
// lock; another mode re-marks the keys for the globals; the current mode,
// or one without a key above 6, changes nothing more.
TEST_F(InputSelect, TheLevelPagesNoticeRemarksTheKeys) {
    page->SourceButton().SetCheck(1);
    page->PostMessage(WM_INPUT_MODE_SYNC, 1, 1);
    Settle();
    EXPECT_FALSE(page->SourceButton().GetCheck());
    EXPECT_EQ(CheckedModeKeys(), std::set<int>{1});

    g_nCurInputSource = 3;  // the level page changed it after posting
    page->OnModeSync(0, 1);
    EXPECT_EQ(CheckedModeKeys(), std::set<int>{3});
    EXPECT_EQ(page->Channel(), &Music(3));
    g_nCurInputSource = 2;
    page->OnModeSync(0, 6);
    EXPECT_EQ(CheckedModeKeys(), std::set<int>{2});
    g_nCurInputSource = 1;
    page->OnModeSync(0, 7);
    EXPECT_EQ(CheckedModeKeys(), std::set<int>{2}) << "no refresh";
    EXPECT_TRUE(host.calls.empty()) << "the notice sends nothing";
}

// The page is the level page's input page while its window lives; its
// source check runs through the shared pointer.
TEST_F(InputSelect, TheLevelPageReachesTheSourceCheck) {
    ASSERT_EQ(g_pInputPage, page.get());
    g_SourceMenuState.currentSource = 1;
    g_nCurInputSource = 1;
    g_nCurInputSubMode = 2;
    g_pInputPage->ValidateSourceForMode(0, 0);
    EXPECT_EQ(g_SourceMenuState.currentSource, SourceMenuState::kOff);
    EXPECT_EQ(SourceFace(), 3126);
    EXPECT_EQ(Byte(g_OptionBlock, 4), 0xFF);
    EXPECT_TRUE(host.calls.empty());
}

}  // namespace
