// The main view's two popup menus as data: items, order, separators, texts
// in both languages and the enabled states. Showing them under their
// buttons belongs to the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ViewMenus.h"
#include "platform/core/TextTable.h"
#include "res/MenuTexts.h"
#include "res/ProgramTexts.h"

namespace {

// Ids in order, 0 for a separator.
std::vector<int> Ids(const std::vector<MenuItem>& items) {
    std::vector<int> ids;
    for (const MenuItem& item : items) {
        ids.push_back(item.separator ? 0 : item.id);
    }
    return ids;
}

std::vector<std::string> Texts(const std::vector<MenuItem>& items) {
    std::vector<std::string> texts;
    for (const MenuItem& item : items) {
        if (!item.separator) {
            texts.push_back(item.text);
        }
    }
    return texts;
}

std::vector<int> Enabled(const std::vector<MenuItem>& items) {
    std::vector<int> ids;
    for (const MenuItem& item : items) {
        if (!item.separator && item.enabled) {
            ids.push_back(item.id);
        }
    }
    return ids;
}

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterProgramTexts(); }
    void TearDown() override { g_bChinese = 0; }

    ViewMenus Menus(bool chinese, bool systemChinese = false) {
        g_bChinese = chinese ? 1 : 0;
        ViewMenus menus = MakeViewMenus();
        SetViewMenuTexts(menus, systemChinese);
        return menus;
    }
};

using PresetMenu = MenuTest;
using SettingsMenu = MenuTest;

}  // namespace

TEST_F(PresetMenu, ItemsInOrderWithTwoSeparators) {
    EXPECT_EQ(Ids(MakeViewMenus().preset),
              (std::vector<int>{720, 721, 722, 0, 723, 725, 0, 724, 726}));
}

TEST_F(PresetMenu, TextsInBothLanguages) {
    EXPECT_EQ(Texts(Menus(false).preset),
              (std::vector<std::string>{"Load Machine Preset(&E)", "Save As Machine Preset(&I)",
                                        "Delete Machine Preset(&D)", "Load PC Presets File(&O)",
                                        "Save As PC Presets File(&S)", "Load All Presets",
                                        "Save All Presets"}));
    EXPECT_EQ(
        Texts(Menus(true).preset),
        (std::vector<std::string>{"加载 机器预置场景(&E)", "另存为 机器预置场景(&I)",
                                  "删除 机器预置场景(&D)", "加载 电脑上场景文件(&O)",
                                  "另存为 电脑上场景文件(&S)", "加载 整机场景", "保存 整机场景"}));
}

TEST_F(PresetMenu, WithoutALinkOnlyTheFileItemsAreEnabled) {
    ViewMenus menus = Menus(false);
    EnablePresetMenu(menus, 0);
    EXPECT_EQ(Enabled(menus.preset), (std::vector<int>{723, 725}));
    EnablePresetMenu(menus, 1);
    EXPECT_EQ(Enabled(menus.preset), (std::vector<int>{720, 721, 722, 723, 725, 724, 726}));
    EnablePresetMenu(menus, 0);
    EXPECT_EQ(Enabled(menus.preset), (std::vector<int>{723, 725}));
}

TEST_F(PresetMenu, OpensAtTheButtonsLeftEdgeTwoPixelsBelowIt) {
    EXPECT_EQ(MenuAnchor(QRect(100, 40, 80, 30)), QPoint(100, 72));
}

TEST_F(SettingsMenu, ItemsInOrder) {
    EXPECT_EQ(Ids(MakeViewMenus().settings),
              (std::vector<int>{729, 728, 727, 730, 731, 32776, 32775}));
}

TEST_F(SettingsMenu, TextsInBothLanguages) {
    EXPECT_EQ(
        Texts(Menus(false).settings),
        (std::vector<std::string>{"Chinese", "Advanced", "Firmware Update", "Help(&F)", "About(&A)",
                                  "Boot default source", "Restore factory settings"}));
    EXPECT_EQ(Texts(Menus(true).settings),
              (std::vector<std::string>{"English", "高级", "固件更新", "帮助(&F)", "关于(&A)...",
                                        "开机默认音源", "恢复出厂设置"}));
    // No item of this menu is ever greyed.
    EXPECT_EQ(Enabled(Menus(false).settings).size(), 7u);
}

TEST_F(SettingsMenu, TheLanguageItemNamesTheOtherLanguage) {
    struct Case {
        bool chinese;
        bool systemChinese;
        const char* text;
    };
    const Case cases[] = {{false, true, "中文"},
                          {false, false, "Chinese"},
                          {true, true, "English"},
                          {true, false, "English"}};
    for (const Case& c : cases) {
        const ViewMenus menus = Menus(c.chinese, c.systemChinese);
        EXPECT_EQ(menus.settings.front().text, c.text) << c.chinese << c.systemChinese;
    }
    // Switching back and forth on a Chinese system.
    ViewMenus menus = Menus(false, true);
    g_bChinese = 1;
    SetViewMenuTexts(menus, true);
    EXPECT_EQ(menus.settings.front().text, "English");
    g_bChinese = 0;
    SetViewMenuTexts(menus, true);
    EXPECT_EQ(menus.settings.front().text, "中文");
}

TEST_F(SettingsMenu, EachTextIsFoundUnderItsLanguagesStringId) {
    struct Case {
        int id;
        bool chinese;
        const char* text;
    };
    const Case cases[] = {
        {6100, true, "加载 机器预置场景(&E)"},
        {6126, false, "Save All Presets"},
        {6112, true, "English"},
        {6132, false, "Chinese"},
        {61446, true, "恢复出厂设置"},
        {61447, false, "Restore factory settings"},
    };
    for (const Case& c : cases) {
        const TextTable::Entry* entry = TextTable::Instance().FindId(c.id);
        ASSERT_NE(entry, nullptr) << c.id;
        EXPECT_EQ(c.chinese ? entry->text.zh : entry->text.en, c.text) << c.id;
        g_bChinese = c.chinese ? 1 : 0;
        EXPECT_EQ(MenuString(c.chinese ? c.id : 0, c.chinese ? 0 : c.id), c.text);
    }
    EXPECT_EQ(MenuString(1, 2), "") << "an id that is not there";
}
