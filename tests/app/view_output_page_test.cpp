// The output page inside the main view: made in the page area, loaded,
// shown by the page selection and the page buttons, hidden by the lock,
// reloaded, switched in language, and its edits marked on the application.
#include <gtest/gtest.h>

#include <QTest>

#include "app/ShellGlobals.h"
#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/ControlMessages.h"
#include "controls/DropWnd.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/ModelMutex.h"
#include "output_view_fixture.h"
#include "pages/output/CFStatic.h"
#include "pages/output/ViewMessages.h"
#include "platform/qt/ResourceStore.h"

namespace {

using ViewOutputPage = OutputViewTest;

// Band 7's gain code as the model holds it.
void SetBandGain(CKTV_OutData& out, int code) {
    std::lock_guard lock(g_ModelMutex);
    out.GetBand(6)->SetGainCode(code);
}

TEST_F(ViewOutputPage, ThePageLiesHiddenInThePageAreaBoundToTheModel) {
    Start();
    COutputDlg& page = Page();
    EXPECT_EQ(page.parentWidget(), view->Control(1368));
    EXPECT_EQ(page.geometry(), QRect(0, 0, 1280, 449));
    EXPECT_FALSE(page.isVisible());
    EXPECT_EQ(page.Preset(), &doc->m_KTVData);
    EXPECT_EQ(page.LoadedOutput(), &Out(0));
    EXPECT_TRUE(ResourceStore::Instance().Check(COutputDlg::Art()).empty());
}

// The model's defaults make page 1 current: the view starts showing it.
TEST_F(ViewOutputPage, StartUpShowsThePageWhenPageOneIsCurrent) {
    g_nCurPage = 1;
    Start();
    EXPECT_TRUE(Page().isVisible());
    EXPECT_EQ(Page().LoadedOutput(), &Out(0));
}

TEST_F(ViewOutputPage, SelectingPageOneShowsAndReloadsItLeavingItHidesIt) {
    Start();
    SetBandGain(Out(0), 250);
    view->SelectPage(1, 1);
    EXPECT_TRUE(Page().isVisible());
    EXPECT_EQ(Page().Bands().GainSpin(6).GetPos(), 250);
    view->SelectPage(0, 1);
    EXPECT_FALSE(Page().isVisible());
    EXPECT_EQ(g_nCurPage, 0);
}

TEST_F(ViewOutputPage, ThePageButtonsSwitchBetweenTheMixPageAndTheReloadedOutputPage) {
    Start();
    struct Case {
        int button;
        int checkAfter;
        bool pageShown;
    };
    // 2855 starts unchecked: the first press shows the mix page.
    for (const Case c :
         {Case{2855, 1, false}, Case{2855, 0, true}, Case{2819, 1, false}, Case{2819, 0, true}}) {
        SetBandGain(Out(0), 150 + c.checkAfter);
        view->OnCommand(c.button);
        EXPECT_EQ(Ctl<CBitButton>(c.button)->GetCheck(), c.checkAfter) << c.button;
        EXPECT_EQ(Page().isVisible(), c.pageShown) << c.button;
        if (c.pageShown) {
            EXPECT_EQ(Page().Bands().GainSpin(6).GetPos(), 150);
        }
    }
    view->ShowMixPage(0);
    EXPECT_TRUE(Page().isVisible());
    view->ShowMixPage(1);
    EXPECT_FALSE(Page().isVisible());
}

TEST_F(ViewOutputPage, TheLockHidesThePageAndUnlockingShowsItUnlessTheMixPageIsChosen) {
    Start();
    view->ShowLockState(0);
    EXPECT_TRUE(Page().isVisible());
    view->ShowLockState(1);
    EXPECT_FALSE(Page().isVisible());
    Ctl<CBitButton>(2855)->SetCheck(1);
    view->ShowLockState(0);
    EXPECT_FALSE(Page().isVisible());
}

TEST_F(ViewOutputPage, RefreshAllPagesReloadsThePageAndAnEqResetItsBands) {
    Start();
    view->SelectPage(1, 1);
    SetBandGain(Out(0), 260);
    view->RefreshAllPages();
    EXPECT_EQ(Page().Bands().GainSpin(6).GetPos(), 260);
    SetBandGain(Out(0), 140);
    static_cast<LinkView&>(*view).RefreshEqBands();
    EXPECT_EQ(Page().Bands().GainSpin(6).GetPos(), 140);
}

TEST_F(ViewOutputPage, ASelectedStripMakesThePageShowItsOutput) {
    Start();
    view->SelectPage(1, 1);
    SetBandGain(Out(4), 111);
    Post(WM_STRIP_SELECT, 4, 0);
    EXPECT_EQ(g_nCurOutput, 4);
    EXPECT_EQ(Page().LoadedOutput(), &Out(4));
    EXPECT_EQ(Page().Bands().GainSpin(6).GetPos(), 111);
}

TEST_F(ViewOutputPage, UnlinkingUnchecksThePagesLinkIndicator) {
    Start();
    Page().Map().SetLinkButtons(1);
    g_nLinkGroup[2] = 0;
    view->UnlinkAllOutputs();
    EXPECT_EQ(Page().Map().LinkButton().GetCheck(), 0);
    EXPECT_EQ(g_nLinkGroup[2], 2);
}

TEST_F(ViewOutputPage, TheLanguageReachesThePage) {
    Start();
    CComBoxBtn& slopes = Page().Crossover().HpfSlopeList();
    const auto offText = [&] {
        slopes.SetCurSel(8);
        return slopes.text();
    };
    view->ToggleLanguage(1);
    EXPECT_EQ(offText(), QStringLiteral("关闭"));
    EXPECT_EQ(Page().ChineseButton().GetCheck(), 1);
    view->ToggleLanguage(1);
    EXPECT_EQ(offText(), QStringLiteral("OFF"));
}

TEST_F(ViewOutputPage, AnEditOnThePageMarksTheCurrentOutputEditedOnTheApplication) {
    Start();
    view->SelectPage(1, 1);
    Post(WM_STRIP_SELECT, 3, 0);
    Page().Bands().GainSpin(6).SetPos(230);
    Page().Bands().OnBandGain(6);
    EXPECT_EQ(theApp.m_bOutEdited[3], 1);
    EXPECT_EQ(theApp.m_bOutEdited[0], 0);
    view->MarkOutputEdited(12);  // no such output: nothing
    view->MarkOutputEdited(-1);
}

TEST_F(ViewOutputPage, TheDeviceModeIsTheFramesAndTheGraphAsksIt) {
    Start();
    const int kept = g_nDeviceMode;
    for (const int mode : {1, 2, 3}) {
        g_nDeviceMode = mode;
        EXPECT_EQ(view->DeviceMode(), mode);
    }
    g_nDeviceMode = kept;
}

// While the page shows, Tab walks its band edits: from no edit the walk
// starts at band 1's frequency, from a band edit it goes to the next stop.
// On another page Tab moves nothing.
TEST_F(ViewOutputPage, TabWalksThePagesBandEditsWhileItShows) {
    g_nCurPage = 1;
    Start();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Tab);
    Settle();
    EXPECT_TRUE(Page().Bands().FreqEdit(0).hasFocus());
    QTest::keyClick(&Page().Bands().FreqEdit(0), Qt::Key_Tab);
    Settle();
    EXPECT_TRUE(Page().Bands().FreqEdit(1).hasFocus());

    view->SelectPage(0, 1);
    view->setFocus();
    QTest::keyClick(view.get(), Qt::Key_Tab);
    Settle();
    EXPECT_TRUE(view->hasFocus());
}

}  // namespace
