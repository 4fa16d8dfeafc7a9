// The preset panel and its password dialog over a recording view: the
// windows they are, their layouts, what the keys ask of the view, the link
// notices, and the password.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <memory>
#include <string>

#include "app/AddSet_Dlg.h"
#include "app/Add_PW_Dlg.h"
#include "controls/BitButton.h"
#include "controls/PassWordEdit.h"
#include "device/LinkMessages.h"
#include "device/ReplyMessages.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/app/advanced_view_fixture.h"
#include "tests/support/KeptGlobals.h"

namespace {

using Panel = CAddSet_Dlg;
using Password = CAdd_PW_Dlg;

// Builds a CAddSet_Dlg over a RecordingAdvancedView, whose counters record what the panel asks of
// the view and whose flags the tests set. ScriptedAsk captures message boxes instead of showing
// them.
class AddSetDlg : public ::testing::Test {
protected:
    // Declared first, so it is constructed before every other member and destroyed after all of
    // them, the view and the panel included.
    KeptGlobals kept;

    void SetUp() override {
        // Fonts exist before any window is built, and every test starts in English.
        CreateProgramFonts();
        g_bChinese = 0;
    }
    void TearDown() override {
        panel.reset();
        g_bChinese = 0;
    }

    Panel& Open() {
        // Each call replaces any earlier panel. The password tests build their own modal panel
        // instead.
        panel = std::make_unique<Panel>(view);
        panel->show();
        return *panel;
    }
    void Click(int id) { panel->Button(id)->click(); }
    // Maps a 1-based preset number to its key: preset 1 is kIdPresetFirst and preset 3 is
    // kIdPresetFirst + 2. A key counts as lit only when GetCheck() returns 1.
    bool Lit(int preset) const {
        return panel->Button(Panel::kIdPresetFirst + preset - 1)->GetCheck() == 1;
    }
    // The panel run modally; in the password dialog, text is typed and OK
    // pressed. The panel's result.
    int RunPanelWithPassword(const char* text, bool& panelStillOpen) {
        // Reset first, so a run that never reaches the panel branch leaves the flag false.
        panelStillOpen = false;
        Panel modal(view);
        // The handler runs for every modal dialog shown while it lives. The panel comes first; its
        // lock click opens the password dialog modally, and the handler then runs again, nested,
        // for that dialog.
        ModalHandler handler([&](QDialog& shown) {
            if (auto* password = qobject_cast<Password*>(&shown)) {
                // The password edit must already hold focus when the dialog shows, so the typed
                // keys reach it.
                EXPECT_EQ(QApplication::focusWidget(), &password->PasswordEdit());
                QTest::keyClicks(&password->PasswordEdit(), text);
                password->Button(Password::kIdOk)->click();
                // Result() is the dialog's own verdict, 1 for right and 0 for wrong, while
                // result() is Qt's accept or reject code. The wrong-password test shows that the
                // two can differ.
                lastPasswordResult = password->Result();
                lastPasswordCode = password->result();
                return;
            }
            // Any other dialog is taken to be the panel. The click returns only after the nested
            // password dialog has ended, so the reads below see its outcome.
            static_cast<Panel&>(shown).Button(Panel::kIdLock)->click();
            panelStillOpen = shown.isVisible();
            unlocked = static_cast<Panel&>(shown).IsUnlocked();
        });
        return modal.DoModal();
    }

    ScriptedAsk ask;
    RecordingAdvancedView view;
    std::unique_ptr<Panel> panel;
    // -1 means no dialog has reported yet.
    int lastPasswordResult = -1;
    int lastPasswordCode = -1;
    int unlocked = -1;
};

}  // namespace

TEST_F(AddSetDlg, BothAreCaptionlessWindowsNamedAfterTheProduct) {
    Open();
    Password password;
    // Both windows are checked for the same flags and title through their common QDialog base.
    for (QDialog* window : {static_cast<QDialog*>(panel.get()), static_cast<QDialog*>(&password)}) {
        const Qt::WindowFlags flags = window->windowFlags();
        EXPECT_TRUE(flags.testFlag(Qt::FramelessWindowHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_TRUE(window->isWindow());
        EXPECT_EQ(window->windowTitle().toStdString(), "Corvane");
    }
    EXPECT_EQ(panel->size(), QSize(480, 140));
    EXPECT_EQ(password.size(), QSize(300, 150));
    EXPECT_EQ(password.PasswordEdit().echoMode(), QLineEdit::Password);
    // The edit hides what is typed and takes at most six characters.
    EXPECT_EQ(password.PasswordEdit().maxLength(), 6);
}

TEST_F(AddSetDlg, EachLayoutShowsItsKeys) {
    Open();
    // The panel opens in layout 0, the compact one.
    EXPECT_EQ(panel->Layout(), 0);
    const auto shown = [&](int id) { return panel->Button(id)->isVisible(); };
    // Toggling 1, 0, 1 shows that switching back restores each layout's set of keys.
    for (const int layout : {1, 0, 1}) {
        SCOPED_TRACE(layout);
        Click(layout ? Panel::kIdPresetsLayout : Panel::kIdCompactLayout);
        EXPECT_EQ(panel->Layout(), layout);
        for (int n = 1; n <= 10; ++n) {
            // In layout 1 only preset keys 1..6 show; keys 7..10 stay hidden in both layouts.
            EXPECT_EQ(shown(Panel::kIdPresetFirst + n - 1), layout == 1 && n <= 6) << n;
        }
        EXPECT_EQ(shown(Panel::kIdCompactLayout), layout == 1);
        for (const int id : {Panel::kIdLock, Panel::kIdPresetsLayout, Panel::kIdLanguage}) {
            EXPECT_EQ(shown(id), layout == 0) << id;
        }
        // Connect, minimise and close show in every layout.
        for (const int id : {Panel::kIdConnect, Panel::kIdMinimise, Panel::kIdClose}) {
            EXPECT_TRUE(shown(id)) << id;
        }
    }
}

TEST_F(AddSetDlg, TheLanguageKeyFlipsTheLanguageAndTheFaces) {
    Open();
    // The lock and connect keys change face with the language. The test pins the face ids that the
    // panel chooses for each language.
    EXPECT_EQ(panel->Button(Panel::kIdLock)->ChosenId(), 8966);
    Click(Panel::kIdLanguage);
    EXPECT_EQ(g_bChinese, 1);
    // The view is told once per switch, and the language key's check follows g_bChinese back and
    // forth.
    EXPECT_EQ(view.languageSwitches, 1);
    EXPECT_EQ(panel->Button(Panel::kIdLanguage)->GetCheck(), 1);
    EXPECT_EQ(panel->Button(Panel::kIdLock)->ChosenId(), 8968);
    EXPECT_EQ(panel->Button(Panel::kIdConnect)->ChosenId(), 8963);
    Click(Panel::kIdLanguage);
    EXPECT_EQ(g_bChinese, 0);
    EXPECT_EQ(panel->Button(Panel::kIdLanguage)->GetCheck(), 0);
}

TEST_F(AddSetDlg, ConnectStaysDownOnlyWhenALinkFollows) {
    Open();
    // linkAfterConnect decides whether the recording view reports a link after a connect, and the
    // connect key stays down only when it does.
    view.linkAfterConnect = 1;
    Click(Panel::kIdConnect);
    EXPECT_EQ(panel->Button(Panel::kIdConnect)->GetCheck(), 1);
    Click(Panel::kIdPresetFirst + 1);
    ASSERT_TRUE(Lit(2));
    view.linkAfterConnect = 0;
    // With no link following, the second connect raises the key and clears lit preset 2, so
    // LitPreset() drops to 0.
    Click(Panel::kIdConnect);
    EXPECT_EQ(view.connects, 2);
    EXPECT_EQ(panel->Button(Panel::kIdConnect)->GetCheck(), 0);
    EXPECT_FALSE(Lit(2));
    EXPECT_EQ(panel->LitPreset(), 0);
}

// Without view.linked, each preset key shows one connection-failure box in the current language
// and reads nothing. The Chinese text expected here is the panel's own, not the shared USB pair.
TEST_F(AddSetDlg, APresetReadsOnlyWithALinkAndOnlyTheDevicesSix) {
    Open();
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        ask.Clear();
        Click(Panel::kIdPresetFirst + 2);
        ASSERT_EQ(ask.Boxes().size(), 1u);
        EXPECT_EQ(ask.LastText(),
                  chinese ? "连接失败  请检查USB线缆是否插好或重启计算机和设备后再尝试连接!"
                          : "Connection failure!");
        EXPECT_TRUE(view.presetReads.empty());
        EXPECT_EQ(panel->LitPreset(), 0);
    }
    // Once linked, key 3 asks the view to read preset 3 and lights without any box.
    view.linked = 1;
    ask.Clear();
    Click(Panel::kIdPresetFirst + 2);
    EXPECT_EQ(view.presetReads, std::vector<int>{3});
    EXPECT_TRUE(Lit(3));
    // Key 8 exists but lies past the six presets, so it neither reads nor changes which key is
    // lit.
    Click(Panel::kIdPresetFirst + 7);
    EXPECT_EQ(view.presetReads, std::vector<int>{3}) << "preset 8 reads nothing";
    EXPECT_TRUE(Lit(3));
    EXPECT_FALSE(Lit(8));
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST_F(AddSetDlg, TheLinkNoticesLightAndClearTheKeys) {
    Open();
    for (int n = 1; n <= 10; ++n) {
        // WM_DEVICE_PRESET_READ with wParam 1..10 lights exactly that key and unlights all the
        // others.
        panel->Receiver().SendMessage(WM_DEVICE_PRESET_READ, n, 0);
        EXPECT_EQ(panel->LitPreset(), n);
        for (int k = 1; k <= 10; ++k) {
            EXPECT_EQ(Lit(k), k == n) << n << " " << k;
        }
    }
    // Numbers outside 1..10 are ignored, so key 10 from the loop stays lit.
    for (const int outside : {0, 11, -1}) {
        panel->Receiver().SendMessage(WM_DEVICE_PRESET_READ, outside, 0);
        EXPECT_EQ(panel->LitPreset(), 10) << outside;
    }
    panel->Button(Panel::kIdConnect)->SetCheck(1);
    // WM_LINK_LOST is posted, not sent, so processEvents is needed before the panel handles it.
    // The panel then clears the lit key and raises the connect key.
    panel->Receiver().PostMessage(WM_LINK_LOST, 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(panel->LitPreset(), 0);
    EXPECT_FALSE(Lit(10));
    EXPECT_EQ(panel->Button(Panel::kIdConnect)->GetCheck(), 0);
}

TEST_F(AddSetDlg, NoKeyEndsEitherWindow) {
    Open();
    panel->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.get()));
    // Escape, Return and Enter would end a plain QDialog; the panel must stay visible through all
    // three.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(panel.get(), key);
        EXPECT_TRUE(panel->isVisible()) << key;
    }
    Password password;
    password.show();
    password.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&password));
    // Escape in the password edit leaves the dialog open, with focus on the dialog itself and no
    // box shown.
    QTest::keyClick(&password.PasswordEdit(), Qt::Key_Escape);
    EXPECT_TRUE(password.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), &password);
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST_F(AddSetDlg, TheRightPasswordUnlocksAndEndsThePanel) {
    bool stillOpen = true;
    // The run ends Accepted because the right password unlocks the panel, and the panel closes
    // from inside the handler.
    EXPECT_EQ(RunPanelWithPassword("kw5302", stillOpen), QDialog::Accepted);
    EXPECT_EQ(lastPasswordResult, 1);
    EXPECT_EQ(lastPasswordCode, QDialog::Accepted);
    EXPECT_EQ(unlocked, 1);
    EXPECT_FALSE(stillOpen);
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST_F(AddSetDlg, AWrongPasswordIsToldAndLeavesThePanelLocked) {
    struct Case {
        const char* typed;
        int chinese;
        const char* box;
    };
    // A case change, a missing character and an empty entry each count as wrong. The box text
    // follows c.chinese.
    const Case cases[] = {{"KW5302", 0, "Password error!"},
                          {"kw530", 1, "密码错误!"},
                          {"", 0, "Password error!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        g_bChinese = c.chinese;
        ask.Clear();
        bool stillOpen = false;
        // Left open by the handler, the panel's run ends as rejected.
        EXPECT_EQ(RunPanelWithPassword(c.typed, stillOpen), QDialog::Rejected);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(unlocked, 0);
        EXPECT_EQ(lastPasswordResult, 0);
        EXPECT_EQ(lastPasswordCode, QDialog::Accepted) << "the dialog ends with OK all the same";
        ASSERT_EQ(ask.Boxes().size(), 1u);
        EXPECT_EQ(ask.LastText(), c.box);
    }
}

TEST_F(AddSetDlg, ThePasswordsCloseKeyCancels) {
    Password password;
    // Even with the right text typed, the close key rejects the dialog and Result() stays 0.
    ModalHandler handler([](QDialog& shown) {
        QTest::keyClicks(&static_cast<Password&>(shown).PasswordEdit(), "kw5302");
        static_cast<Password&>(shown).Button(Password::kIdClose)->click();
    });
    EXPECT_EQ(password.DoModal(), QDialog::Rejected);
    EXPECT_EQ(password.Result(), 0);
}

TEST_F(AddSetDlg, CloseWaitsForTheTransferWindowThenEndsItWithThePanel) {
    Open();
    // While the view reports a transfer window, close is refused and that window is left alone.
    view.transferShown = true;
    Click(Panel::kIdClose);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(view.transferClosed, 0);
    view.transferShown = false;
    // Once the transfer window is gone, close hides the panel, asks the view once to close the
    // transfer window, and ends the panel Rejected.
    Click(Panel::kIdClose);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(view.transferClosed, 1);
    EXPECT_EQ(panel->result(), QDialog::Rejected);
}
