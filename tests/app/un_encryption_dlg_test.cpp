// The password dialog: its template laid out in Arial 9 units, its texts by
// mode and language, what OK takes in each mode, and the third button.
#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/Encryption.h"
#include "app/UnEncryption.h"
#include "controls/TransparentStatic.h"
#include "image/Flags.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/DialogUnits.h"

namespace {

// The tests change three program-wide flags, and TearDown puts back English, unlocked and
// lock-command-unused so that later tests start the same way. The ScriptedAsk member records
// message boxes instead of showing them, so the tests read Boxes() to see what the dialog
// reported.
class UnEncryptionDlg : public ::testing::Test {
protected:
    void TearDown() override {
        g_bChinese = 0;
        g_bDataLocked = 0;
        g_bLockCommandUsed = 0;
    }
    ScriptedAsk ask;
};

// This is the English text that a rejected password must produce; the Chinese text is checked
// once, at the end of WhatOkTakes.
constexpr const char* kLengthMessage =
    "The password length is incorrect, Please enter a 6-digit password!";

}  // namespace

TEST_F(UnEncryptionDlg, LaidOutFromItsTemplate) {
    // DialogUnits(9) maps template units to pixels for the 9-point font, so every geometry below
    // is compared with its template rectangle after mapping. For the prompt only the top-left
    // corner is compared.
    const DialogUnits du(9);
    const CUnEncryption dialog(CUnEncryption::kModeLock);
    EXPECT_EQ(dialog.size(), du.Size(139, 72));
    EXPECT_EQ(dialog.font(), du.Font());
    EXPECT_EQ(dialog.PasswordEdit().geometry(), du.MapRect(18, 17, 102, 16));
    EXPECT_EQ(dialog.OkButton().geometry(), du.MapRect(18, 45, 50, 14));
    EXPECT_EQ(dialog.ThirdButton().geometry(), du.MapRect(75, 45, 50, 14));
    EXPECT_EQ(dialog.Prompt().geometry().topLeft(), du.MapRect(18, 3, 102, 12).topLeft());
    EXPECT_EQ(dialog.PasswordEdit().echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.PasswordEdit().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(dialog.PasswordEdit().maxLength(), 6);
    EXPECT_TRUE(dialog.OkButton().isDefault());
}

TEST_F(UnEncryptionDlg, TextsByModeAndLanguage) {
    const struct {
        int chinese;
        int mode;
        const char* caption;
        const char* prompt;
        const char* ok;
        const char* third;
    } cases[] = {
        {0, CUnEncryption::kModeLock, "Prompted", "Enter password(6-digit):", "OK", "Cancel"},
        {0, CUnEncryption::kModeUnlock, "Prompted", "Enter password(6-digit):", "Unlock", "reset"},
        {1, CUnEncryption::kModeLock, "提示", "请输入6位数密码:", "确定", "取消"},
        {1, CUnEncryption::kModeUnlock, "提示", "请输入6位数密码:", "确定", "清除数据"},
    };
    for (const auto& c : cases) {
        // The language flag is set before the dialog is built, so each case's caption, prompt and
        // button texts come from that setting.
        g_bChinese = c.chinese;
        const CUnEncryption dialog(c.mode);
        EXPECT_EQ(dialog.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(dialog.Prompt().Text().toStdString(), c.prompt);
        EXPECT_EQ(dialog.OkButton().text().toStdString(), c.ok);
        EXPECT_EQ(dialog.ThirdButton().text().toStdString(), c.third);
    }
}

// Locking takes six printable ASCII characters, no space at either end;
// unlocking any six characters, to be compared. Anything else: the length
// message for two seconds, the edit emptied and focused, the dialog open.
TEST_F(UnEncryptionDlg, WhatOkTakes) {
    const struct {
        const char* typed;
        bool lock;
        bool unlock;
    } cases[] = {
        {"ab12CD", true, true},  {"ab cd1", true, true},  {"!~#$%&", true, true},
        {"ab12C", false, false}, {"", false, false},      {"ab12C ", false, true},
        {" b12CD", false, true}, {"ab12Cé", false, true}, {"中文密码中文", false, true},
        {"      ", false, true},
    };
    for (const auto& c : cases) {
        for (const int mode : {CUnEncryption::kModeLock, CUnEncryption::kModeUnlock}) {
            SCOPED_TRACE(std::string(c.typed) + (mode ? " unlock" : " lock"));
            // Clearing the recorded boxes makes each case count only its own message.
            ask.Clear();
            CUnEncryption dialog(mode);
            dialog.show();
            dialog.PasswordEdit().setText(QString::fromUtf8(c.typed));
            QTest::mouseClick(&dialog.OkButton(), Qt::LeftButton);
            // The expected result is picked from the column that matches the mode being tried.
            const bool accepted = mode == CUnEncryption::kModeLock ? c.lock : c.unlock;
            // An accepted password closes the dialog, and a rejected one leaves it visible.
            EXPECT_EQ(dialog.isVisible(), !accepted);
            if (accepted) {
                EXPECT_EQ(dialog.result(), QDialog::Accepted);
                EXPECT_EQ(dialog.m_strPassword, c.typed);
                EXPECT_TRUE(ask.Boxes().empty());
            } else {
                ASSERT_EQ(ask.Boxes().size(), 1u);
                EXPECT_EQ(ask.Boxes()[0].text, kLengthMessage);
                // The 2000 is the box code the test expects, matching the two seconds stated above
                // the test.
                EXPECT_EQ(ask.Boxes()[0].code, 2000);
                EXPECT_TRUE(dialog.PasswordEdit().text().isEmpty());
                EXPECT_TRUE(dialog.m_strPassword.empty());
            }
        }
    }
    // The Chinese message is checked by calling OnOK directly on a dialog that is not shown;
    // LastText gives the text of the most recent box.
    g_bChinese = 1;
    CUnEncryption dialog(CUnEncryption::kModeLock);
    dialog.PasswordEdit().setText(QStringLiteral("abc"));
    dialog.OnOK();
    EXPECT_EQ(ask.LastText(), "输入密码格式不正确,请输入6位数密码!");
}

// The third button asks for the reset only while the settings are locked and
// the lock button has run; it always cancels. Escape cancels with no reset,
// Enter presses OK.
TEST_F(UnEncryptionDlg, TheThirdButtonEscapeAndEnter) {
    const struct {
        int locked;
        int used;
        int reset;
    } cases[] = {{1, 1, 1}, {1, 0, 0}, {0, 1, 0}};
    for (const auto& c : cases) {
        g_bDataLocked = c.locked;
        g_bLockCommandUsed = c.used;
        CUnEncryption dialog(CUnEncryption::kModeUnlock);
        dialog.show();
        QTest::mouseClick(&dialog.ThirdButton(), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(dialog.m_bReset, c.reset);
    }
    // Both flags are set here, which would let the third button reset, yet Escape still leaves
    // m_bReset at 0.
    g_bDataLocked = 1;
    g_bLockCommandUsed = 1;
    {
        CUnEncryption dialog(CUnEncryption::kModeUnlock);
        dialog.show();
        QTest::keyClick(&dialog.PasswordEdit(), Qt::Key_Escape);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.m_bReset, 0);
    }
    CUnEncryption dialog(CUnEncryption::kModeLock);
    dialog.show();
    dialog.PasswordEdit().setText(QStringLiteral("ab12CD"));
    // Return in the edit goes to the default OK button checked in LaidOutFromItsTemplate, so a
    // valid password is accepted.
    QTest::keyClick(&dialog.PasswordEdit(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strPassword, "ab12CD");
}

// The lock picture page paints the picture of the current language in its
// own size at (0, 0) and erases nothing.
TEST(LockPicturePage, PaintsTheLanguagesPicture) {
    // An empty result from Check means every piece of art named by kArt is present.
    EXPECT_TRUE(ResourceStore::Instance().Check(CEncryption::kArt).empty());
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        CEncryption page;
        // The page size equals the picture's 1280 by 449, so a pixel read at the same point in
        // both images lines up.
        page.resize(1280, 449);
        EXPECT_FALSE(page.autoFillBackground());
        const QImage shown = page.grab().toImage();
        const QImage picture = ResourceStore::Instance().Bitmap(chinese ? 1135 : 1136).toImage();
        ASSERT_EQ(picture.size(), QSize(1280, 449));
        // The three sample points, one of them near the top-left corner, show that the picture is
        // drawn unscaled at (0, 0).
        for (const QPoint p : {QPoint(640, 120), QPoint(640, 300), QPoint(10, 10)}) {
            EXPECT_EQ(shown.pixel(p), picture.pixel(p)) << chinese;
        }
    }
    // The two language pictures must differ, or the loop above would pass even if the page always
    // drew the same one.
    EXPECT_NE(ResourceStore::Instance().Bitmap(1135).toImage(),
              ResourceStore::Instance().Bitmap(1136).toImage());
    // English is restored, since this test has no fixture to do it.
    g_bChinese = 0;
}
