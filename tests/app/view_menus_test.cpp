// The main view's two popup menus: as data (items, order, separators, texts
// in both languages, enabled states), and as the view opens them under
// buttons 8801 and 8802, each item reaching its action. With a device linked
// see view_commands_thread_test.cpp.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>
#include <QPushButton>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CVersionDlg.h"
#include "app/DefSourceDlg.h"
#include "app/INIT.h"
#include "app/InputNoiseDlg.h"
#include "app/ProgramDlg.h"
#include "app/ShellGlobals.h"
#include "app/UpgradeDlg.h"
#include "app/VeltroView.h"
#include "app/ViewMenus.h"
#include "controls/ControlMessages.h"
#include "controls/NumSpin.h"
#include "device/LinkController.h"
#include "device/LinkOptions.h"
#include "device/StatusTextSink.h"
#include "doc/VeltroDoc.h"
#include "image/Flags.h"
#include "image/SystemBlocks.h"
#include "model/InitData.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/core/TransferProgress.h"
#include "platform/qt/ModalDialog.h"
#include "res/MenuTexts.h"
#include "res/ProgramTexts.h"
#include "tests/support/KeptGlobals.h"
#include "tests/support/simlink/TempFolder.h"
#include "view_fixture.h"

namespace {

// Ids in order, 0 for a separator.
std::vector<int> Ids(const std::vector<MenuItem>& items) {
    std::vector<int> ids;
    for (const MenuItem& item : items) {
        // A separator becomes 0 whatever its own id, so the expected vectors below show where the
        // separators fall among the ids.
        ids.push_back(item.separator ? 0 : item.id);
    }
    return ids;
}

// Separators are skipped, not mapped, so this list is shorter than the Ids list: the preset menu
// gives 9 ids but 7 texts.
std::vector<std::string> Texts(const std::vector<MenuItem>& items) {
    std::vector<std::string> texts;
    for (const MenuItem& item : items) {
        if (!item.separator) {
            texts.push_back(item.text);
        }
    }
    return texts;
}

// Only ids of enabled non-separator items are kept, in menu order, so the expected lists here
// never hold a 0.
std::vector<int> Enabled(const std::vector<MenuItem>& items) {
    std::vector<int> ids;
    for (const MenuItem& item : items) {
        if (!item.separator && item.enabled) {
            ids.push_back(item.id);
        }
    }
    return ids;
}

// The menus as data, and the main view over a fresh model with nothing to
// link to, in a window of its own, once a test starts it.
class MenuTest : public ::testing::Test {
protected:
    // Declared first, it is built before and destroyed after every other member, the view and the
    // document included.
    KeptGlobals kept;

    void SetUp() override { RegisterProgramTexts(); }
    // The view goes first, while the globals it may read are still as the test left them; the
    // language flag and the program folder are then put back, since Menus and the help test change
    // them.
    void TearDown() override {
        view.reset();
        g_bChinese = 0;
        g_szProgramDir.clear();
    }

    // The language flag is set before the menus are built and named, so the texts come out in that
    // language; systemChinese only changes what the language item says.
    ViewMenus Menus(bool chinese, bool systemChinese = false) {
        g_bChinese = chinese ? 1 : 0;
        ViewMenus menus = MakeViewMenus();
        SetViewMenuTexts(menus, systemChinese);
        return menus;
    }

    // The view in language on a system of locale.
    CVeltroView& Start(const char* language = "English", const char* locale = "en_US") {
        // Any earlier view is dropped first, so a test may call Start again on a fresh model, as
        // the language test does with a second locale.
        view.reset();
        Init_Data();
        // Loopback is the only address the quiet probe accepts without failing its check.
        TheLinkOptions().SetStartAddress("127.0.0.1");
        // The language is stored before the view is made; the language test later reads this key
        // back after switching.
        settings.WriteString("DspMcu", "Language", language);
        window.resize(1282, 732);
        window.move(40, 30);
        view = std::make_unique<CVeltroView>(doc, settings, &window, links.Parts());
        view->SetSystemLocale(QLocale(QString::fromLatin1(locale)));
        view->OnInitialUpdate();
        window.show();
        // Lets the work posted during start-up run before the test presses anything.
        QCoreApplication::processEvents();
        return *view;
    }
    // Presses a menu button, picking id (0: nothing), and lets the choice
    // arrive; the menu as it opened.
    ScriptedAsk::Menu Open(int button, int id = 0) {
        // The pick is scripted before the press, and the menu count is taken so exactly one new
        // menu can be checked for.
        ask.PickMenu(id);
        const std::size_t before = ask.Menus().size();
        // The button's id goes as wParam, as a click on it would send it.
        view->Receiver().SendMessage(WM_COMMAND, button, 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(ask.Menus().size(), before + 1);
        return ask.Menus().back();
    }
    // Where a menu of button opens: its left edge, 2 pixels below it.
    QPoint Under(int button) const {
        QWidget* key = view->Control(button);
        // For a button 30 pixels high this is 32 below its top-left corner, which the preset test
        // checks.
        return key->mapToGlobal(QPoint(0, key->height() + 2));
    }

    ScriptedAsk ask;
    QuietLinks links;
    MemorySettingsStore settings;
    CVeltroDoc doc;
    QWidget window;
    std::unique_ptr<CVeltroView> view;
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
    // Switching the link back to 0 greys the machine items again, so enabling is not one-way.
    EnablePresetMenu(menus, 1);
    EXPECT_EQ(Enabled(menus.preset), (std::vector<int>{720, 721, 722, 723, 725, 724, 726}));
    EnablePresetMenu(menus, 0);
    EXPECT_EQ(Enabled(menus.preset), (std::vector<int>{723, 725}));
}

TEST_F(PresetMenu, OpensAtTheButtonsLeftEdgeTwoPixelsBelowIt) {
    // The x is the rect's left edge, 100; the y is top plus height plus 2: 40 + 30 + 2 = 72.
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
    // Only an English menu on a Chinese system names Chinese in Chinese; a Chinese menu says
    // "English" on either system.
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
    // The texts are set again after each flip, and the item follows the flag at each call.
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
        // Each id has one entry holding both its Chinese and its English text.
        const TextTable::Entry* entry = TextTable::Instance().FindId(c.id);
        ASSERT_NE(entry, nullptr) << c.id;
        EXPECT_EQ(c.chinese ? entry->text.zh : entry->text.en, c.text) << c.id;
        g_bChinese = c.chinese ? 1 : 0;
        // The first id is read while the flag is set, the second otherwise; the unused one is
        // passed as 0.
        EXPECT_EQ(MenuString(c.chinese ? c.id : 0, c.chinese ? 0 : c.id), c.text);
    }
    EXPECT_EQ(MenuString(1, 2), "") << "an id that is not there";
}

// --- As the view opens them ---

TEST_F(PresetMenu, TheViewOpensItUnderItsButtonWithOnlyTheFileItemsWithoutALink) {
    // Start makes a new view each pass, so the second language is read from the settings, not
    // switched at run time.
    for (const char* language : {"English", "Chinese"}) {
        SCOPED_TRACE(language);
        Start(language);
        const ScriptedAsk::Menu menu = Open(8801);
        EXPECT_EQ(Ids(menu.items), (std::vector<int>{720, 721, 722, 0, 723, 725, 0, 724, 726}));
        EXPECT_EQ(Texts(menu.items), Texts(Menus(std::string(language) == "Chinese").preset));
        EXPECT_EQ(Enabled(menu.items), (std::vector<int>{723, 725}));
        EXPECT_EQ(QPoint(menu.x, menu.y), Under(8801));
        // This pins the opening point to 32 pixels under the button's top, on the global screen.
        EXPECT_EQ(Under(8801), view->Control(8801)->mapToGlobal(QPoint(0, 32)));
    }
}

TEST_F(PresetMenu, AGreyedItemDoesNothingAndAMachinePresetItemLeavesNoDialogBehind) {
    Start();
    QWidget marker;
    int mode = -1;
    // Counts each program dialog run modally, records its mode and closes it with its quit button.
    ModalHandler quit([&](QDialog& shown) {
        auto& dialog = dynamic_cast<CProgramDlg&>(shown);
        EXPECT_EQ(g_pProgramDlg, &dialog);
        mode = dialog.Mode();
        dialog.QuitButton().click();
    });
    // The marker shows that a greyed pick runs nothing; the direct command then runs one dialog
    // whose mode is id - 720 (0, 1, 2), and the global is cleared once it closes.
    for (const int id : {720, 721, 722}) {
        g_pProgramDlg = &marker;
        Open(8801, id);  // greyed: not chosen
        EXPECT_EQ(g_pProgramDlg, &marker) << id;
        EXPECT_EQ(quit.Count(), id - 720);
        view->OnCommand(id);
        EXPECT_EQ(quit.Count(), id - 719);
        EXPECT_EQ(mode, id - 720);
        EXPECT_EQ(g_pProgramDlg, nullptr) << id;
    }
    // Unlinked, reading the device's presets asks for no file and sends nothing.
    view->OnCommand(726);
    EXPECT_TRUE(ask.FileRequests().empty());
    EXPECT_EQ(view->Controller().PendingPackets(), 0);
}

TEST_F(SettingsMenu, TheViewOpensItUnderItsButtonAllEnabled) {
    Start("Chinese");
    const ScriptedAsk::Menu menu = Open(8802);
    EXPECT_EQ(Ids(menu.items), (std::vector<int>{729, 728, 727, 730, 731, 32776, 32775}));
    EXPECT_EQ(Texts(menu.items), Texts(Menus(true).settings));
    EXPECT_EQ(Enabled(menu.items).size(), 7u);
    EXPECT_EQ(QPoint(menu.x, menu.y), Under(8802));
}

TEST_F(SettingsMenu, TheLanguageItemOnAChineseSystemSaysChineseThenSwitchesAndSaysEnglish) {
    Start("English", "zh_CN");
    // The first pick opens the menu still naming Chinese, then switches: the flag is set and the
    // choice is stored in the settings.
    EXPECT_EQ(Open(8802, 729).items.front().text, "中文");
    EXPECT_EQ(g_bChinese, 1);
    EXPECT_EQ(settings.ReadString("DspMcu", "Language", ""), "Chinese");
    EXPECT_EQ(Open(8802, 729).items.front().text, "English");
    EXPECT_EQ(g_bChinese, 0);
    // Opened with no pick, the menu again names Chinese, since the second pick switched back to
    // English.
    EXPECT_EQ(Open(8802).items.front().text, "中文");
    view.reset();
    // On an English system the same item says "Chinese" instead.
    Start("English", "en_US");
    EXPECT_EQ(Open(8802).items.front().text, "Chinese");
    // The preset menu follows the switch too.
    Open(8802, 729);
    EXPECT_EQ(Open(8801).items.front().text, "加载 机器预置场景(&E)");
}

TEST_F(SettingsMenu, EachDialogItemRunsItsDialogModallyOverTheView) {
    Start();
    struct Case {
        int id;
        std::function<bool(QDialog&)> is;
    };
    const Case cases[] = {
        {728, [](QDialog& d) { return dynamic_cast<CInputNoiseDlg*>(&d) != nullptr; }},
        {731, [](QDialog& d) { return dynamic_cast<CCVersionDlg*>(&d) != nullptr; }},
        {32775, [](QDialog& d) { return dynamic_cast<CINIT*>(&d) != nullptr; }},
        {32776, [](QDialog& d) { return dynamic_cast<CDefSourceDlg*>(&d) != nullptr; }},
    };
    // Each item must run exactly one dialog of its own type, modal and parented to the view.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        bool right = false;
        ModalHandler handler([&](QDialog& shown) {
            right = c.is(shown) && shown.isModal() && shown.parentWidget() == view.get();
        });
        Open(8802, c.id);
        EXPECT_EQ(handler.Count(), 1);
        EXPECT_TRUE(right);
    }
    // After all four dialogs close, the noise dialog's pointer and open flag are cleared and no
    // message box was shown.
    EXPECT_EQ(g_pInputNoiseDlg, nullptr);
    EXPECT_EQ(g_nFlags[kFlagNoiseDlgOpen], 0);
    EXPECT_TRUE(ask.Boxes().empty()) << "factory reset cancelled: " << ask.LastText();
}

TEST_F(SettingsMenu, FirmwareUpdateRunsItsDialogAndLeavesNoUpdateStateBehind) {
    Start();
    // Set before the pick, so the handler can see the view clear it before the dialog runs.
    g_nFlags[kFlagUpdateProbe] = 1;
    ModalHandler handler([&](QDialog& shown) {
        auto* update = dynamic_cast<CUpgradeDlg*>(&shown);
        ASSERT_NE(update, nullptr);
        EXPECT_EQ(g_nFlags[kFlagUpdateProbe], 0);
        EXPECT_EQ(g_pUpdateStatus.load(), update);
        // Set again inside the dialog, so the checks after it closes show the view clears both
        // flags on the way out.
        g_nFlags[kFlagUpdateProbe] = 1;
        g_nFlags[kFlagFirmwareMode] = 1;
    });
    Open(8802, 727);
    EXPECT_EQ(handler.Count(), 1);
    EXPECT_EQ(g_nFlags[kFlagUpdateProbe], 0);
    EXPECT_EQ(g_nFlags[kFlagFirmwareMode], 0);
    EXPECT_EQ(g_pUpdateProgress.load(), nullptr);
    EXPECT_EQ(g_pUpdateStatus.load(), nullptr);
}

TEST_F(SettingsMenu, HelpOpensTheLanguagesFileThroughTheViewsOpener) {
    TempFolder folder;
    // Both help files exist, so neither pick fails for a missing file.
    for (const std::string_view name : {kHelpFileEn, kHelpFileCh}) {
        std::ofstream(folder.path + "/" + std::string(name)) << "<html></html>";
    }
    Start();
    // Set after Start; TearDown clears it again.
    g_szProgramDir = folder.path;
    std::vector<std::string> opened;
    // The stub records each path and reports success, so no box is expected.
    view->SetHelpOpener([&](const std::string& path, const HelpOpenDone& done) {
        opened.push_back(path);
        done(true);
    });
    Open(8802, 730);
    // Switching between the picks makes the second one open the Chinese file.
    view->ToggleLanguage(1);
    Open(8802, 730);
    EXPECT_EQ(opened, (std::vector<std::string>{folder.path + "/EN_Help.html",
                                                folder.path + "/CH_Help.html"}));
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST_F(SettingsMenu, WhileTheAdvancedDialogIsOpenTheViewsRefreshReloadsIt) {
    Start();
    // The byte is changed while the dialog is open, and the refresh must carry the new value into
    // its spin.
    g_OptionBlock[6] = 10;
    ModalHandler handler([&](QDialog& shown) {
        auto& dialog = dynamic_cast<CInputNoiseDlg&>(shown);
        g_OptionBlock[6] = 40;
        view->RefreshAllPages();
        EXPECT_EQ(dialog.Spin(CInputNoiseDlg::kIdPercentSpin)->GetPos(), 40);
    });
    Open(8802, 728);
    EXPECT_EQ(handler.Count(), 1);
    // With the dialog closed, the refresh has no dialog to reach, and the global stays null.
    view->RefreshAllPages();  // closed: nothing to reload
    EXPECT_EQ(g_pInputNoiseDlg, nullptr);
}
