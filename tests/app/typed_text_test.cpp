// A user's or a device's text shows as it was typed in every list, grid and
// caption: an "&" in it is an "&", never the mark of a shortcut key. Taken as
// such a mark, "Install A & B" shows as "Install A _B" and an "&" at the end
// shows nothing at all: so each place shows "Install A&" other than
// "Install A".
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMenu>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "app/LinkFace.h"
#include "app/PresetNameCaption.h"
#include "app/ProgramDlg.h"
#include "app/ShellGlobals.h"
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/SystemBlocks.h"
#include "image/TextFields.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtAsk.h"
#include "res/ProgramTexts.h"
#include "tests/support/KeptGlobals.h"

namespace {

constexpr const char* kTyped = "Install A&";
constexpr const char* kWithout = "Install A";

// In English, with the device in step; the names each test writes into the
// stored and live presets are put back after it.
class TypedTextTest : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        RegisterProgramTexts();
        CreateProgramFonts();
        g_bChinese = 0;
        g_bDeviceSynced = 1;
    }
};

// The first stored preset's row in the device-preset dialog of mode.
QImage PresetList(int mode, const std::string& name) {
    EXPECT_TRUE(StringToChars(PresetNameOf(g_StoredImage[0]), name));
    CProgramDlg dialog(nullptr, mode, 1);
    dialog.show();
    QApplication::processEvents();
    EXPECT_EQ(dialog.Grid().GetItemText(1, 1).toStdString(), name) << "kept as typed";
    QRect cell;
    EXPECT_TRUE(dialog.Grid().GetCellRect(1, 1, &cell));
    return dialog.Grid().viewport()->grab(cell).toImage();
}

// The header's caption of the device's live preset.
QImage HeaderCaption(const std::string& name) {
    EXPECT_TRUE(StringToChars(PresetNameOf(g_LiveImage), name));
    QWidget header;
    CBitButton key(nullptr, 2770, &header);
    QLineEdit hidden(&header);
    PresetNameCaption caption(key, hidden);
    caption.SetUp();
    caption.SetFont(g_fontText16);
    key.setEnabled(false);
    key.setGeometry(0, 0, 200, 28);
    caption.ShowLivePresetName();
    return key.grab().toImage();
}

// The connect key's menu of devices with the module's address, as the
// desktop's menu shows the items the view asks for.
QImage LinkMenu(const std::string& address) {
    QWidget header;
    CXPButton connect(nullptr, 1413, &header);
    CShow_Link status(&header);
    CBitmapSlider picture(nullptr, 2905, &header);
    CGradientProgressCtrl progress(&header);
    LinkFace face(connect, status, picture, progress);
    const LinkMenuItem items[] = {{1, "USB1"}, {2, address}};
    face.SetLinkMenu(items);
    ScriptedAsk ask;
    face.TrackLinkMenu();
    EXPECT_EQ(ask.Menus().size(), 1u);
    QMenu menu;
    QtAsk::FillMenu(menu, ask.Menus().empty() ? std::vector<MenuItem>{} : ask.Menus()[0].items);
    menu.adjustSize();
    return menu.grab().toImage();
}

struct Place {
    const char* name;
    std::function<QImage(const std::string&)> shot;
};

TEST_F(TypedTextTest, EveryListGridAndCaptionShowsTheUsersAmpersand) {
    const Place places[] = {
        {"load list", [](const std::string& t) { return PresetList(CProgramDlg::kModeLoad, t); }},
        {"save list", [](const std::string& t) { return PresetList(CProgramDlg::kModeSaveAs, t); }},
        {"delete list",
         [](const std::string& t) { return PresetList(CProgramDlg::kModeDelete, t); }},
        {"header caption", HeaderCaption},
        {"device menu", LinkMenu},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(place.name);
        const QImage typed = place.shot(kTyped);
        ASSERT_FALSE(typed.isNull());
        EXPECT_NE(typed, place.shot(kWithout));
    }
}

}  // namespace
