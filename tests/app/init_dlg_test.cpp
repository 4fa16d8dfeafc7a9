// The factory reset: the confirmation's texts, and what OK and Quit do with
// and without a device, against the simulated device over loopback TCP.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "app/INIT.h"
#include "platform/qt/ModalDialog.h"
#include "tests/app/device_link_fixture.h"

namespace {

// Builds on the loopback device fixture so that the same command can be run both with and without
// a connected device.
class InitDlg : public DeviceLinkTest {
protected:
    // Runs the command, answering the confirmation with OK or Quit.
    void Reset(bool ok) {
        // The handler answers the command's modal confirmation. The cast takes the shown dialog to
        // be CINIT, and the Count check below requires exactly one modal run.
        ModalHandler handler([ok](QDialog& shown) {
            auto& dialog = static_cast<CINIT&>(shown);
            (ok ? dialog.OkButton() : dialog.CancelButton()).click();
        });
        RunFactoryReset(Hub());
        EXPECT_EQ(handler.Count(), 1);
    }
};

}  // namespace

TEST_F(InitDlg, TextsInBothLanguagesAndARedHeadline) {
    struct Case {
        int chinese;
        const char* title;
        const char* headline;
        const char* sentence;
        const char* ok;
        const char* cancel;
    };
    const Case cases[] = {
        {0, "Restore factory settings", "Warning! ",
         "   This operation will restore factory Settings", "OK", "Quit"},
        {1, "恢复出厂设置", "警告!", "   该操作将引起设备重启并恢复到出厂时的状态", "确定", "取消"},
    };
    // Each dialog is built only after g_bChinese is set for the case, so it shows that language's
    // texts.
    for (const Case& c : cases) {
        g_bChinese = c.chinese;
        const CINIT dialog;
        EXPECT_EQ(dialog.windowTitle().toStdString(), c.title);
        EXPECT_EQ(dialog.Headline().text().toStdString(), c.headline);
        EXPECT_EQ(dialog.Sentence().text().toStdString(), c.sentence);
        EXPECT_EQ(dialog.OkButton().text().toStdString(), c.ok);
        EXPECT_EQ(dialog.CancelButton().text().toStdString(), c.cancel);
        // Only the headline is drawn in pure red; the sentence must keep some other colour.
        EXPECT_EQ(dialog.Headline().palette().color(QPalette::WindowText), QColor(255, 0, 0));
        EXPECT_NE(dialog.Sentence().palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
}

TEST_F(InitDlg, OkWithADeviceSendsTheFactoryReset) {
    Connect();
    // Writes are counted from this mark, so the traffic from Connect itself is left out.
    const std::size_t mark = log.Total();
    Reset(true);
    EXPECT_TRUE(WaitForWrite(mark, kSysFactoryReset));
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
}

// Without a device nothing is queued. The failure goes through the scripted ask instead: one box
// of type 0 whose code 2000 is the two seconds in the test's name.
TEST_F(InitDlg, OkWithoutADeviceQueuesNothingAndSaysSoForTwoSeconds) {
    Reset(true);
    EXPECT_EQ(controller->PendingPackets(), 0);
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.Boxes()[0].text, "No connection can be opened");
    EXPECT_EQ(ask.Boxes()[0].type, 0u);
    EXPECT_EQ(ask.Boxes()[0].code, 2000);
}

TEST_F(InitDlg, QuitDoesNothingWithOrWithoutADevice) {
    Reset(false);
    EXPECT_EQ(controller->PendingPackets(), 0);
    Connect();
    const std::size_t mark = log.Total();
    Reset(false);
    // Settle gives any write that Quit might have caused time to reach the log before the count.
    Settle();
    EXPECT_EQ(std::ranges::count(SystemWritesSince(mark), kSysFactoryReset), 0);
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
}
