// The view's two source lists: the current input source and the boot
// default, their entries by code in both languages, a pick in either, and
// the mark that the current source is the boot default.
#include <gtest/gtest.h>

#include "app/ViewSourceLists.h"
#include "controls/ComBoxBtn.h"
#include "controls/ControlMessages.h"
#include "controls/DropWnd.h"
#include "device/LinkController.h"
#include "device/StatusHold.h"
#include "image/ModelMutex.h"
#include "output_view_fixture.h"

namespace {

using InputSourceLists = OutputViewTest;

constexpr int kCurrentList = 2820;
constexpr int kBootList = 1310;

void SetBytes(int source, int boot) {
    std::lock_guard lock(g_ModelMutex);
    g_InputBlock[0] = static_cast<std::uint8_t>(source);
    g_OptionBlock[4] = static_cast<std::uint8_t>(boot);
}

std::vector<QString> Entries(CComBoxBtn& list) {
    std::vector<QString> texts;
    const int chosen = list.GetCurSel();
    for (int i = 0; i < list.GetCount(); ++i) {
        list.SetCurSel(i);
        texts.push_back(list.text());
    }
    list.SetCurSel(chosen);
    return texts;
}

// The entry of each code in both lists; the boot list says "OFF" for any
// byte above 3.
TEST_F(InputSourceLists, EachCodeSelectsItsEntryAndTheBootListShowsOffAbove3) {
    Start();
    CComBoxBtn& current = *Ctl<CComBoxBtn>(2824);
    CComBoxBtn& boot = *Ctl<CComBoxBtn>(2822);
    struct Case {
        int code, currentEntry, bootEntry;
    };
    for (const Case c : {Case{0, 2, 2}, Case{1, 0, 0}, Case{2, 3, 3}, Case{3, 1, 1}, Case{4, 1, 4},
                         Case{7, 1, 4}, Case{255, 1, 4}}) {
        SCOPED_TRACE(c.code);
        SetBytes(c.code, c.code);
        view->SourceLists().SetInputSource(c.code, 0);  // another code leaves the current entry
        EXPECT_EQ(current.GetCurSel(), c.currentEntry);
        EXPECT_EQ(boot.GetCurSel(), c.bootEntry);
    }
}

TEST_F(InputSourceLists, BothListsSpeakTheLanguage) {
    Start();
    CComBoxBtn& boot = *Ctl<CComBoxBtn>(2822);
    EXPECT_EQ(Entries(boot), (std::vector<QString>{"Hi.Level", "AUX", "S/PDIF", "Phone", "OFF"}));
    view->ToggleLanguage(1);
    EXPECT_EQ(Entries(boot), (std::vector<QString>{"高电平", "低电平", "数字", "蓝牙", "关闭"}));
    EXPECT_EQ(Entries(*Ctl<CComBoxBtn>(2824)),
              (std::vector<QString>{"高电平", "低电平", "数字", "蓝牙"}));
}

// "AUX" stores code 3 and holds the status for a moment; the entry already
// current changes nothing, the hold included.
TEST_F(InputSourceLists, ChoosingAuxStoresCode3AndTheCurrentEntryNothing) {
    Start();
    SetBytes(1, 255);
    view->SourceLists().SetInputSource(1, 0);
    CComBoxBtn& current = *Ctl<CComBoxBtn>(2824);
    current.SetCurSel(0);  // "Hi.Level" again
    Post(WM_COMBO_SELECT, kCurrentList, 0);
    EXPECT_FALSE(view->Controller().StatusHold().IsHeld());
    EXPECT_EQ(g_InputBlock[0], 1);
    current.SetCurSel(1);
    Post(WM_COMBO_SELECT, kCurrentList, 3);  // the entry is read from the list
    EXPECT_EQ(g_InputBlock[0], 3);
    EXPECT_EQ(g_nCurInputSource, 3);
    EXPECT_TRUE(view->Controller().StatusHold().IsHeld());
    EXPECT_EQ(g_nFlags[kFlagSourceIsBoot], 0);
}

// "OFF" stores 255; either list's change recomputes whether the current
// source is the boot default.
TEST_F(InputSourceLists, OffStores255AndTheBootMarkFollowsEitherList) {
    Start();
    SetBytes(0, 2);
    view->SourceLists().SetInputSource(0, 0);
    EXPECT_EQ(g_nFlags[kFlagSourceIsBoot], 0);
    CComBoxBtn& boot = *Ctl<CComBoxBtn>(2822);
    boot.SetCurSel(4);
    Post(WM_COMBO_SELECT, kBootList, 4);
    EXPECT_EQ(g_OptionBlock[4], 255);
    EXPECT_EQ(g_nFlags[kFlagSourceIsBoot], 0);
    boot.SetCurSel(2);  // "S/PDIF", code 0: the current source
    Post(WM_COMBO_SELECT, kBootList, 2);
    EXPECT_EQ(g_OptionBlock[4], 0);
    EXPECT_EQ(g_nFlags[kFlagSourceIsBoot], 1);
    EXPECT_EQ(boot.ShownTextColor(), QColor(Qt::red));

    CComBoxBtn& current = *Ctl<CComBoxBtn>(2824);
    current.SetCurSel(3);  // "Phone", code 2
    Post(WM_COMBO_SELECT, kCurrentList, 3);
    EXPECT_EQ(g_InputBlock[0], 2);
    EXPECT_EQ(g_nFlags[kFlagSourceIsBoot], 0);
    EXPECT_EQ(boot.ShownTextColor(), QColor(Qt::white));
    boot.SetCurSel(3);
    Post(WM_COMBO_SELECT, kBootList, 3);
    EXPECT_EQ(g_nFlags[kFlagSourceIsBoot], 1);
    Post(WM_COMBO_SELECT, 999, 0);  // another list: nothing
    EXPECT_EQ(g_nFlags[kFlagSourceIsBoot], 1);
}

// The device's source reaches the list through the link view, unsent.
TEST_F(InputSourceLists, TheLinkViewShowsTheSourceWithoutApplyingIt) {
    Start();
    SetBytes(1, 3);
    static_cast<LinkView&>(*view).SetInputSource(3);
    EXPECT_EQ(Ctl<CComBoxBtn>(2824)->GetCurSel(), 1);
    EXPECT_EQ(g_InputBlock[0], 1);
    EXPECT_EQ(g_nFlags[kFlagSourceIsBoot], 0);
}

}  // namespace
