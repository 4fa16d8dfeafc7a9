// The main view's device-preset commands: the dialog runs modally with the
// view's mode and link flag, sends through the view, and nothing points to it
// afterwards.
#include <gtest/gtest.h>

#include <QPushButton>

#include <memory>
#include <string>

#include "app/ProgramDlg.h"
#include "app/SaveDlg.h"
#include "app/ShellGlobals.h"
#include "app/VeltroView.h"
#include "controls/ChEnEdit.h"
#include "device/LinkController.h"
#include "device/LinkOptions.h"
#include "doc/VeltroDoc.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/TextFields.h"
#include "model/InitData.h"
#include "model/ModelGlobals.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "view_fixture.h"

namespace {

class ViewProgramDlg : public QuietViewTest<> {
protected:
    void SetUp() override {
        settings.WriteString("DspMcu", "Language", "English");
        QuietViewTest::SetUp();
        MakeView();
    }
    void TearDown() override {
        QuietViewTest::TearDown();
        g_bSendPresetName = 0;
        g_pProgramDlg = nullptr;
    }
};

}  // namespace

TEST_F(ViewProgramDlg, EachModeRunsTheDialogThatThenIsGone) {
    for (const int mode : {0, 1, 2}) {
        int seen = -1;
        ModalHandler handler([&](QDialog& shown) {
            auto* dialog = dynamic_cast<CProgramDlg*>(&shown);
            ASSERT_NE(dialog, nullptr);
            seen = dialog->Mode();
            EXPECT_EQ(dialog->LinkedCopy(), 0);
            EXPECT_EQ(g_pProgramDlg, dialog);
            EXPECT_EQ(dialog->parentWidget(), view.get());
            dialog->QuitButton().click();
        });
        view->RunProgramDlg(mode);
        EXPECT_EQ(handler.Count(), 1);
        EXPECT_EQ(seen, mode);
        EXPECT_EQ(g_pProgramDlg, nullptr);
    }
}

// A save-as through the view with no device: the name is stored and shown in
// the view's caption, queued for the device once one is linked.
TEST_F(ViewProgramDlg, ASaveAsShowsTheNewNameInTheViewsCaption) {
    ModalHandler handler([&](QDialog& shown) {
        if (auto* save = dynamic_cast<CSaveDlg*>(&shown)) {
            save->NameEdit().setText(QStringLiteral("BASS"));
            save->OkButton().click();
            return;
        }
        auto& dialog = dynamic_cast<CProgramDlg&>(shown);
        dialog.Grid().SetFocusCellAt(2, 1);
        dialog.ActionButton().click();
        dialog.QuitButton().click();
    });
    view->RunProgramDlg(CProgramDlg::kModeSaveAs);
    EXPECT_EQ(handler.Count(), 2);
    EXPECT_EQ(CharsToString(PresetNameOf(g_StoredImage[1])), "BASS");
    EXPECT_EQ(view->Control(2770)->property("text").toString().toStdString(), "BASS");
    EXPECT_EQ(g_bSendPresetName, 1);
    EXPECT_EQ(view->Controller().PendingPackets(), 0);
}
