// The boot-default source dialog: its layout in dialog units, its texts, the
// item of the stored code, and what a pick sends to the simulated device.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

#include "app/DefSourceDlg.h"
#include "controls/ComBoxBtn.h"
#include "controls/DropWnd.h"
#include "controls/TransparentStatic.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/ResourceStore.h"
#include "tests/app/device_link_fixture.h"

namespace {

class DefSourceDlg : public DeviceLinkTest {
protected:
    // Replaces any earlier dialog and shows it, so the list's selection reflects the current
    // g_OptionBlock[1].
    void Open() {
        dialog = std::make_unique<CDefSourceDlg>(Hub());
        dialog->show();
    }
    void TearDown() override {
        dialog.reset();
        DeviceLinkTest::TearDown();
    }
    // -1 when no item is selected.
    int Selected() const { return dialog->SourceList().GetCurSel(); }

    std::unique_ptr<CDefSourceDlg> dialog;
};

}  // namespace

TEST_F(DefSourceDlg, SelectsTheItemOfTheStoredCode) {
    struct Case {
        int code;
        int item;
    };
    // Codes map to items as 1 to 0, 3 to 1 and 0 to 2; codes 2 and 0xFF match none and leave no
    // selection.
    for (const Case c : {Case{0, 2}, Case{1, 0}, Case{3, 1}, Case{2, -1}, Case{0xFF, -1}}) {
        g_OptionBlock[1] = static_cast<std::uint8_t>(c.code);
        Open();
        EXPECT_EQ(Selected(), c.item) << "code " << c.code;
        EXPECT_EQ(dialog->SourceList().GetCount(), 3);
    }
}

TEST_F(DefSourceDlg, TextsInBothLanguages) {
    struct Case {
        int chinese;
        const char* caption;
        const char* prompt;
        const char* items[3];
    };
    const Case cases[] = {
        {0,
         "Boot default source",
         "Please select the default source \nfor powering up:",
         {"Hi.Level", "AUX", "S/PDIF"}},
        {1, "开机默认音源", "请选择开机默认音源：", {"高电平", "低电平", "数字"}},
    };
    for (const Case& c : cases) {
        g_bChinese = c.chinese;
        Open();
        EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
        EXPECT_EQ(dialog->Label().Text().toStdString(), c.prompt);
        for (int i = 0; i < 3; ++i) {
            // The combo's text follows the selection, so each item's text is read by selecting it.
            dialog->SourceList().SetCurSel(i);
            EXPECT_EQ(dialog->SourceList().text().toStdString(), c.items[i]);
        }
    }
}

TEST_F(DefSourceDlg, LaidOutInTheUnitsOfArial7OverItsBackground) {
    // Fonts are created first so that g_fontText14 exists when the dialog sets the label's font.
    CreateProgramFonts();
    Open();
    const DialogUnits du(7);
    EXPECT_EQ(dialog->size(), du.Size(202, 76));
    EXPECT_EQ(dialog->size(), ResourceStore::Instance().Bitmap(1260).size());
    EXPECT_TRUE(ResourceStore::Instance().Check(CDefSourceDlg::kArt).empty());
    const QRect label = du.MapRect(7, 17, 189, 20);
    EXPECT_EQ(dialog->Label().geometry().topLeft(), label.topLeft());
    EXPECT_EQ(dialog->Label().width(), label.width());
    // The label may grow taller than its unit rectangle, but it still ends above the list.
    EXPECT_GE(dialog->Label().height(), label.height());
    EXPECT_LE(dialog->Label().geometry().bottom(), dialog->SourceList().geometry().top());
    EXPECT_EQ(dialog->Label().Style() & SS_CENTER, SS_CENTER);
    EXPECT_EQ(dialog->Label().TextColor(), QColor(0x49, 0x48, 0x48));
    EXPECT_EQ(dialog->Label().font(), g_fontText14);
    // The list at its place, in the size of its face.
    EXPECT_EQ(dialog->SourceList().geometry(), QRect(du.X(76), du.Y(42), 75, 19));
}

TEST_F(DefSourceDlg, APickStoresItsCodeAndOnlyAChangeIsSent) {
    Connect();
    // 0xFF matches no item, so the first pick is a change and is sent.
    g_OptionBlock[1] = 0xFF;
    const std::uint8_t bootSourceOfView = g_OptionBlock[4];
    Open();
    struct Case {
        int item;
        int code;
        bool sent;
    };
    // Picking item 0 again repeats code 1, so nothing is sent; items 1 and 2 map back to codes 3
    // and 0.
    for (const Case c : {Case{0, 1, true}, Case{0, 1, false}, Case{1, 3, true}, Case{2, 0, true}}) {
        SCOPED_TRACE(c.item);
        const std::size_t mark = log.Total();
        dialog->OnComboSelect(CDefSourceDlg::kListId, c.item);
        EXPECT_EQ(g_OptionBlock[1], c.code);
        if (c.sent) {
            ASSERT_TRUE(WaitForWrite(mark, kSysOption));
            EXPECT_EQ(device.SystemData(kSysOption).at(1), c.code);
        } else {
            // Settle waits before counting, so a late write would still be caught.
            Settle();
            EXPECT_EQ(std::ranges::count(SystemWritesSince(mark), kSysOption), 0);
        }
        EXPECT_TRUE(dialog->isVisible());
    }
    EXPECT_EQ(g_OptionBlock[4], bootSourceOfView) << "the view's list keeps its own byte";
    // A different control id is ignored, so the byte keeps the 0 from the last case.
    dialog->OnComboSelect(CDefSourceDlg::kListId + 1, 1);
    EXPECT_EQ(g_OptionBlock[1], 0) << "another list is not this one";
}

// A wheel step over the list picks the next item the way a click in the
// open list does: the notice comes back to the dialog.
TEST_F(DefSourceDlg, TheListsNoticeReachesTheDialog) {
    // Code 1 selects item 0; one wheel step down moves to item 1, which stores code 3.
    g_OptionBlock[1] = 1;
    Open();
    QWheelEvent down(QPointF(5, 5), dialog->SourceList().mapToGlobal(QPointF(5, 5)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&dialog->SourceList(), &down);
    // Waits because the list's notice may reach the dialog after sendEvent returns.
    ASSERT_TRUE(QTest::qWaitFor([] { return g_OptionBlock[1] == 3; }, kPatienceMs));
    EXPECT_EQ(Selected(), 1);
}

TEST_F(DefSourceDlg, TheCommandRunsItModallyAndEscapeEndsIt) {
    ModalHandler handler([](QDialog& shown) {
        EXPECT_NE(dynamic_cast<CDefSourceDlg*>(&shown), nullptr);
        // Escape rejects the dialog, which the runner then returns.
        QTest::keyClick(&shown, Qt::Key_Escape);
        EXPECT_FALSE(shown.isVisible());
    });
    EXPECT_EQ(RunBootSourceDialog(Hub()), QDialog::Rejected);
    EXPECT_EQ(handler.Count(), 1);
}
