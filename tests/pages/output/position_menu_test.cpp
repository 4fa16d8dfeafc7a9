// The speaker-position menu of the strips: its tree in both languages, the
// marks of an opening, the choice posted, and a table left as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>

#include "controls/BitButton.h"
#include "pages/output/ViewMessages.h"
#include "strip_fixture.h"

namespace {

class PositionMenu : public StripTest {
protected:
    // A complete map as a rebuild takes it.
    static void SetMap(std::initializer_list<int> codes) {
        Spk_Pos_Reset();
        g_OutSpkPos.fill(0);
        std::size_t k = 0;
        for (int c : codes) {
            g_OutSpkPos[k++] = static_cast<std::uint8_t>(c);
        }
        Spk_Pos_Update();
    }

    // Opens output's menu (on the fixture's strip, moved to that output) and
    // returns the items shown.
    std::vector<MenuItem> Open(int output) {
        strip->SetIndex(output);
        strip->OnPositionButton();
        EXPECT_FALSE(ask.Menus().empty());
        return ask.Menus().empty() ? std::vector<MenuItem>{} : ask.Menus().back().items;
    }

    static const MenuItem& Item(std::vector<MenuItem>& menu, int code) {
        const MenuItem* item = FindMenuItem(menu, kSpkMenuIdBase + code);
        EXPECT_NE(item, nullptr) << code;
        static const MenuItem none;
        return item ? *item : none;
    }

    static void ExpectMarks(std::vector<MenuItem>& menu, std::initializer_list<int> codes,
                            bool checked, bool enabled) {
        for (int c : codes) {
            EXPECT_EQ(Item(menu, c).checked, checked) << "code " << c;
            EXPECT_EQ(Item(menu, c).enabled, enabled) << "code " << c;
        }
    }
};

}  // namespace

TEST_F(PositionMenu, OneTreeOfTheThirtyOneCodesInEitherLanguage) {
    for (int chinese : {0, 1}) {
        LoadSpeakerPosMenu(chinese);
        std::vector<MenuItem>& menu = g_menuSpeakerPos;
        ASSERT_EQ(menu.size(), 5u);
        const char* const roots[2][5] = {{"NULL", "Front", "Rear", "Center", "Subwoofer"},
                                         {"空", "前置", "后置", "中置", "超低"}};
        for (std::size_t i = 0; i < 5; ++i) {
            EXPECT_EQ(menu[i].text, roots[chinese][i]);
        }
        EXPECT_EQ(menu[0].id, 4100);
        EXPECT_EQ(menu[1].submenu[1].text, chinese ? "右" : "Right");
        // Item positions inside their submenus, in role order.
        const struct {
            std::size_t root, side, place;
            int code;
            const char* text[2];
        } items[] = {
            {1, 0, 0, 1, {"Tweeter", "高频"}},
            {1, 0, 3, 4, {"Midrange Tweeter", "中高频"}},
            {1, 1, 5, 12, {"Full", "全频"}},
            {2, 0, 1, 25, {"Midrange", "中频"}},
            {2, 0, 2, 14, {"Woofer", "低频"}},
            {2, 1, 4, 30, {"Midrange Woofer", "中低频"}},
            {2, 1, 5, 18, {"Full", "全频"}},
        };
        for (const auto& it : items) {
            const MenuItem& item = menu[it.root].submenu[it.side].submenu[it.place];
            EXPECT_EQ(item.id, 4100 + it.code);
            EXPECT_EQ(item.text, it.text[chinese]);
        }
        EXPECT_EQ(menu[3].submenu[1].id, 4120);
        EXPECT_EQ(menu[3].submenu[1].text, chinese ? "低频" : "Woofer");
        EXPECT_EQ(menu[4].submenu[0].text, chinese ? "左超低" : "L-Subwoofer");
        EXPECT_EQ(menu[4].submenu[2].id, 4124);
        for (int code = 0; code <= 30; ++code) {
            EXPECT_NE(FindMenuItem(menu, 4100 + code), nullptr) << code;
        }
        EXPECT_EQ(FindMenuItem(menu, 4131), nullptr);
    }
}

// Only output 1 has a position, front-left full: its own menu offers the
// codes that full range blocked; output 2's shows them greyed.
TEST_F(PositionMenu, MarksShowWhatThisOutputCouldChoose) {
    SetMap({6});
    std::vector<MenuItem> own = Open(0);
    ExpectMarks(own, {6}, true, true);
    ExpectMarks(own, {1, 2, 3, 4, 5}, false, true);
    std::vector<MenuItem> other = Open(1);
    ExpectMarks(other, {6}, true, false);
    ExpectMarks(other, {1, 2, 3, 4, 5}, false, false);
    ExpectMarks(other, {0}, false, true);
    ExpectMarks(other, {13, 19, 24}, false, true);
}

TEST_F(PositionMenu, AnOutputWithoutPositionChecksNothing) {
    SetMap({});
    std::vector<MenuItem> menu = Open(4);
    for (int code = 0; code <= 30; ++code) {
        EXPECT_FALSE(Item(menu, code).checked) << code;
        EXPECT_TRUE(Item(menu, code).enabled) << code;
    }
    ask.PickMenu(4100);  // "NULL": the output has none already
    strip->OnPositionButton();
    EXPECT_TRUE(owner.posts.empty());
}

TEST_F(PositionMenu, AChoicePostsTheCodeUnlessItIsTheOutputsOwn) {
    // Start-up map: output 3 holds rear-left full (15).
    ask.PickMenu(4115);
    Open(kOutput);
    EXPECT_TRUE(owner.posts.empty());
    ask.PickMenu(4119);  // centre tweeter, free
    Open(kOutput);
    EXPECT_EQ(owner.posts, std::vector<Message>{Post(WM_STRIP_POSITION, 19)});
    owner.posts.clear();
    ask.PickMenu(4101);  // front-left tweeter: output 1's full range blocks it
    Open(kOutput);
    EXPECT_TRUE(owner.posts.empty());
    ask.PickMenu(0);  // closed without a choice
    Open(kOutput);
    EXPECT_TRUE(owner.posts.empty());
    EXPECT_EQ(g_OutSpkPos[kOutput], 15) << "the strip changes no table itself";
}

// Opening a menu gives the position up for a moment: the 43 bytes end as they
// were, for every output of the start-up map, of a fuller one and of one that
// breaks the position rules (front-left full beside front-left tweeter).
TEST_F(PositionMenu, OpeningLeavesTheTableAsItWasAndAnchorsUnderTheButton) {
    for (auto codes : {std::vector<int>{6, 12, 15, 18, 0, 0, 0, 0, 0, 0, 22, 23},
                       std::vector<int>{1, 7, 2, 8, 3, 9, 26, 29, 14, 17, 19, 20},
                       std::vector<int>{6, 1, 12, 5, 0, 0, 0, 0, 0, 0, 0, 21}}) {
        Spk_Pos_Reset();
        std::copy(codes.begin(), codes.end(), g_OutSpkPos.begin());
        Spk_Pos_Update();
        for (int output = 0; output < 12; ++output) {
            const SpeakerPosTable before = g_SpkPosTable;
            Open(output);
            EXPECT_EQ(0, std::memcmp(&before, &g_SpkPosTable, sizeof before)) << output;
            EXPECT_EQ(strip->PosSnapshot().output[static_cast<std::size_t>(output)],
                      codes[static_cast<std::size_t>(output)]);
        }
    }
    const CBitButton& button = strip->PositionButton();
    const QPoint left = button.mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(ask.Menus().back().x, left.x());
    EXPECT_EQ(ask.Menus().back().y, left.y() + button.height() + 2);
}

TEST_F(PositionMenu, ALockedButtonShowsItsFaceAndOpensNothing) {
    strip->EnablePositionButton(0);
    EXPECT_EQ(strip->PositionButton().ChosenId(), 641);
    QTest::mouseClick(&strip->PositionButton(), Qt::LeftButton);
    strip->OnPositionButton();
    EXPECT_TRUE(ask.Menus().empty());
    strip->EnablePositionButton(1);
    EXPECT_EQ(strip->PositionButton().ChosenId(), 594);
    QTest::mouseClick(&strip->PositionButton(), Qt::LeftButton);
    EXPECT_EQ(ask.Menus().size(), 1u);
}

// A language switch builds the menu again: the next opening shows the new
// texts; the strip's caption follows its own switch.
TEST_F(PositionMenu, TheNextOpeningAfterALanguageSwitchShowsItsTexts) {
    std::vector<MenuItem> english = Open(kOutput);
    EXPECT_EQ(english[2].text, "Rear");
    g_bChinese = 1;
    LoadSpeakerPosMenu(1);
    std::vector<MenuItem> chinese = Open(kOutput);
    EXPECT_EQ(chinese[2].text, "后置");
    ExpectMarks(chinese, {15}, true, true);
    strip->ApplyLanguage();
    EXPECT_EQ(strip->PositionButton().text().toStdString(), "后置左全频");
}
