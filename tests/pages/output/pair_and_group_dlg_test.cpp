// The pair-link and group-number dialogs: layout, texts and what each way
// of closing gives the caller.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "controls/TransparentStatic.h"
#include "pages/output/CH_Link_Dlg.h"
#include "pages/output/ChangeGroupNum.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/support/KeptGlobals.h"

namespace {

// Base for both dialogs: SetUp creates the program's fonts, which the geometry tests measure in,
// and English is set at SetUp and again at TearDown because the text tests switch g_bChinese.
class LinkNumberDialogs : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        CreateProgramFonts();
        g_bChinese = 0;
    }
    void TearDown() override { g_bChinese = 0; }
};

class PairLinkDlg : public LinkNumberDialogs {};
class GroupNumberDlg : public LinkNumberDialogs {};

}  // namespace

// The rectangles are fixed pixel values; OK is the default button, so Return accepts the dialog,
// as the OK test relies on.
TEST_F(PairLinkDlg, LaidOutInTheUnitsOfArial9) {
    CCH_Link_Dlg d;
    EXPECT_EQ(d.size(), QSize(291, 168));
    EXPECT_EQ(d.Prompt().geometry(), QRect(11, 19, 263, 25));
    EXPECT_EQ(d.FirstRadio().geometry(), QRect(11, 58, 177, 14));
    EXPECT_EQ(d.SecondRadio().geometry(), QRect(11, 86, 170, 14));
    EXPECT_EQ(d.OkButton().geometry(), QRect(98, 138, 88, 25));
    EXPECT_EQ(d.CancelButton().geometry(), QRect(196, 138, 88, 25));
    EXPECT_TRUE(d.OkButton().isDefault());
}

// Each pair 0..2 chooses its two channel labels and caption; pair 3, and a dialog whose m_nPair
// was never assigned, get empty radio texts and the caption "Link". The same strings are expected
// with g_bChinese at 0 and 1, trailing spaces included.
TEST_F(PairLinkDlg, CaptionsAndRadiosByPair) {
    const struct {
        int pair;
        const char *first, *second, *caption;
    } cases[] = {
        {0, "CH1 be applied?", "CH2 be applied? ", "Linking of CH1 and CH2 channel"},
        {1, "CH3 be applied? ", "CH4 be applied? ", "Linking of CH3 and CH4 channel"},
        {2, "CH5 be applied? ", "CH6 be applied? ", "Linking of CH5 and CH6 channel"},
        {-1, "", "", "Link"},  // never set by the caller
        {3, "", "", "Link"},
    };
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        for (const auto& c : cases) {
            SCOPED_TRACE(c.pair);
            CCH_Link_Dlg d;
            // -1 marks the case that leaves m_nPair as constructed.
            if (c.pair != -1) {
                d.m_nPair = c.pair;
            }
            d.show();
            EXPECT_EQ(d.FirstRadio().text().toStdString(), c.first);
            EXPECT_EQ(d.SecondRadio().text().toStdString(), c.second);
            EXPECT_EQ(d.windowTitle().toStdString(), c.caption);
            EXPECT_EQ(d.Prompt().text().toStdString(), "Which channel data should be applied? ");
        }
    }
}

// OK with no radio clicked leaves m_nSource 0; clicking the second radio sets it to 1 while the
// dialog is still open, and Return then accepts; Cancel rejects.
TEST_F(PairLinkDlg, OkGivesTheRadioChosenCancelNothing) {
    {
        CCH_Link_Dlg d;
        d.m_nPair = 1;
        // The handler acts on the dialog while RunModal waits, so the result RunModal returns
        // comes from that click.
        ModalHandler handler([&](QDialog&) { d.OkButton().click(); });
        EXPECT_EQ(RunModal(d), QDialog::Accepted);
        EXPECT_EQ(d.m_nSource, 0);  // no click: the pair's first channel
    }
    {
        CCH_Link_Dlg d;
        d.m_nPair = 1;
        ModalHandler handler([&](QDialog&) {
            QTest::mouseClick(&d.SecondRadio(), Qt::LeftButton);
            EXPECT_EQ(d.m_nSource, 1);  // read at the click
            QTest::keyClick(&d, Qt::Key_Return);
        });
        EXPECT_EQ(RunModal(d), QDialog::Accepted);
        EXPECT_EQ(d.m_nSource, 1);
    }
    CCH_Link_Dlg d;
    ModalHandler handler([&](QDialog&) { d.CancelButton().click(); });
    EXPECT_EQ(RunModal(d), QDialog::Rejected);
}

// The prompt is centred; button 4 is the default, which the Return case in ChoicesAndWaysOut
// relies on.
TEST_F(GroupNumberDlg, LaidOutInTheUnitsOfArial9) {
    CChangeGroupNum d;
    EXPECT_EQ(d.size(), QSize(280, 159));
    EXPECT_EQ(d.Prompt().geometry(), QRect(44, 30, 177, 30));
    EXPECT_EQ(d.Prompt().Style() & SS_CENTER, SS_CENTER);
    EXPECT_EQ(d.GroupButton(1).geometry(), QRect(56, 72, 56, 23));
    EXPECT_EQ(d.GroupButton(2).geometry(), QRect(163, 70, 56, 23));
    EXPECT_EQ(d.GroupButton(3).geometry(), QRect(56, 110, 56, 23));
    EXPECT_EQ(d.GroupButton(4).geometry(), QRect(163, 110, 56, 23));
    EXPECT_TRUE(d.GroupButton(4).isDefault());
}

// m_bEnable holds one flag per group 1..4 and each button's enabled state follows its flag in
// either language; with nothing assigned every button is disabled.
TEST_F(GroupNumberDlg, TextsInBothLanguagesAndEnablesFromTheCaller) {
    for (int chinese : {0, 1}) {
        g_bChinese = chinese;
        CChangeGroupNum d;
        d.m_bEnable = {0, 1, 1, 0};
        d.show();
        EXPECT_EQ(d.windowTitle().toStdString(), chinese ? "加入联调组" : "Join Group");
        EXPECT_EQ(d.Prompt().Text().toStdString(),
                  chinese ? "请选择要加入的联调组:" : "Please select the group you want to join:");
        for (int g = 1; g <= 4; ++g) {
            EXPECT_EQ(d.GroupButton(g).isEnabled(), g == 2 || g == 3) << g;
        }
    }
    CChangeGroupNum unset;  // the caller set nothing: no choice offered
    unset.show();
    for (int g = 1; g <= 4; ++g) {
        EXPECT_FALSE(unset.GroupButton(g).isEnabled()) << g;
    }
}

// A click on an enabled group accepts with that group in m_nGroup; Return with every group enabled
// accepts through the default button, giving 4.
TEST_F(GroupNumberDlg, ChoicesAndWaysOut) {
    {
        CChangeGroupNum d;
        d.m_bEnable = {0, 1, 1, 0};
        ModalHandler handler([&](QDialog&) { QTest::mouseClick(&d.GroupButton(3), Qt::LeftButton); });
        EXPECT_EQ(RunModal(d), QDialog::Accepted);
        EXPECT_EQ(d.m_nGroup, 3);
    }
    {
        CChangeGroupNum d;
        d.m_bEnable = {1, 1, 1, 1};
        ModalHandler handler([&](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Return); });
        EXPECT_EQ(RunModal(d), QDialog::Accepted);
        EXPECT_EQ(d.m_nGroup, 4);
    }
    // Each way runs against a fresh dialog with only groups 2 and 3 enabled and must reject with
    // m_nGroup left 0.
    const auto ways = {
        std::function<void(QDialog&)>([](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }),
        std::function<void(QDialog&)>([](QDialog& d) { d.close(); }),
        // "4" disabled: Enter chooses nothing, and a disabled button's click
        // is no choice either.
        std::function<void(QDialog&)>([](QDialog& d) {
            auto& dialog = static_cast<CChangeGroupNum&>(d);
            dialog.GroupButton(2).setFocus();
            QTest::keyClick(&d, Qt::Key_Return);
            QTest::keyClick(&dialog.GroupButton(2), Qt::Key_Return);
            QTest::mouseClick(&dialog.GroupButton(1), Qt::LeftButton);
        }),
    };
    for (const auto& way : ways) {
        CChangeGroupNum d;
        d.m_bEnable = {0, 1, 1, 0};
        ModalHandler handler(way);
        EXPECT_EQ(RunModal(d), QDialog::Rejected);
        EXPECT_EQ(d.m_nGroup, 0);
    }
}
