// An output strip's link button and link-group menu over the strips' logic
// and the application's bookkeeping: the posted notices, the faces, the
// current output, the copy shown and the menu's four commands.
#include <gtest/gtest.h>

#include <QTest>

#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "controls/NumSpin.h"
#include "image/ModelMutex.h"
#include "model/ModelGlobals.h"
#include "pages/output/JoDeSet_Dlg.h"
#include "pages/output/LinkGroupMachine.h"
#include "pages/output/LinkGroupMenu.h"
#include "pages/output/OutputSends.h"
#include "pages/output/ViewMessages.h"
#include "platform/qt/ModalDialog.h"
#include "strip_fixture.h"

namespace {

// The send hub's copies, in the model only: the link is not there.
class ModelCopies final : public OutputSends {
public:
    explicit ModelCopies(CKTV_Data& model) : m_model(model) {}
    void SendOutputOff(int) override {}
    void SendWholeOutputChannel(int) override {}
    void SendWholeOutputChannelNoLock(int) override {}
    void ResetCurrentOutputEq() override {}
    void CopyOutputChannel(int source, int target) override {
        m_model.GetOutData(target)->CopySettingsFrom(*m_model.GetOutData(source));
    }

private:
    CKTV_Data& m_model;
};

// Two strips, outputs 2 (the fixture's) and 4, over the logic; output 0
// current.
class LinkGroupStrip : public StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        view.logic.SetModel(model.get());
        view.logic.SetLinkBook(&book);
        copies = std::make_unique<ModelCopies>(*model);
        view.logic.SetSends(copies.get());
        other = std::make_unique<COutRoute_Dlg>(&owner);
        Attach(*other, kOther);
        view.logic.SetStrip(kOutput, strip.get());
        view.logic.SetStrip(kOther, other.get());
        g_nCurOutput = 0;
        g_nLinkMaster = -1;
        SetLinkJoinPending(0);
    }
    void TearDown() override {
        other.reset();
        g_nCurOutput = 0;
        g_nLinkMaster = -1;
        SetLinkJoinPending(0);
        StripTest::TearDown();
    }
    // The notice as the button posts it, delivered.
    static void Press(COutRoute_Dlg& s, std::intptr_t kind) {
        s.Receiver().PostMessage(WM_BITBUTTON_MOUSE, kind, 0);
        Settle();
    }
    static int CheckedFace(COutRoute_Dlg& s) {
        CBitButton& button = s.LinkButton();
        button.setEnabled(true);
        const int id = button.ChosenId();
        button.setEnabled(false);
        return id;
    }

    static constexpr int kOther = 4;
    LinkGroupBook book;
    std::unique_ptr<ModelCopies> copies;
    std::unique_ptr<COutRoute_Dlg> other;
};

}  // namespace

TEST_F(LinkGroupStrip, PostedNoticesRunTheTransitions) {
    Press(*strip, WM_RBUTTONDOWN);  // unchecked: nothing
    Press(*strip, 0x202);
    EXPECT_EQ(strip->LinkButton().GetCheck(), 0);
    EXPECT_EQ(strip->LinkClickKind(), 0);

    Press(*strip, WM_LBUTTONDBLCLK);
    EXPECT_EQ(strip->LinkButton().GetCheck(), 1);
    EXPECT_EQ(strip->LinkClickKind(), 2);
    EXPECT_EQ(strip->LinkDoubleClick(), 1);
    EXPECT_EQ(g_nCurOutput, kOutput);  // a double click makes the output current
    EXPECT_EQ(strip->IsSelected(), 1);
    EXPECT_EQ(CheckedFace(*strip), 1028);  // slot 0, English
    g_bChinese = 1;
    strip->ApplyLanguage();
    EXPECT_EQ(CheckedFace(*strip), 1020);

    Press(*strip, WM_RBUTTONDOWN);  // leave for good
    EXPECT_EQ(strip->LinkButton().GetCheck(), 0);
    EXPECT_EQ(book.m_bGroupInUse[0], 0);
}

// The joiner's strip shows the master's values at once: a click on its
// angle then writes nothing back.
TEST_F(LinkGroupStrip, JoinerShowsTheMastersValues) {
    Press(*other, WM_LBUTTONDBLCLK);  // output 4 creates slot 0 and is current
    {
        std::lock_guard lock(g_ModelMutex);
        model->GetOutData(kOther)->SetAttack(150);
    }
    Press(*strip, WM_LBUTTONDOWN);  // output 2 joins
    EXPECT_EQ(strip->LinkButton().GetCheck(), 1);
    EXPECT_EQ(g_nLinkGroup[kOutput], g_nLinkGroup[kOther]);
    EXPECT_EQ(strip->PhaseAngleSpin().GetPos(), 150);
    owner.posts.clear();
    strip->PhaseAngleEdit().setFocus();
    strip->setFocus();
    Settle();
    for (const Message& m : owner.posts) {
        EXPECT_NE(m.msg, WM_STRIP_PHASE_ANGLE);
    }
}

TEST_F(LinkGroupStrip, MenuOpensTheDialogInEachModeForOutputsOneToEight) {
    for (int command : {kCmdNewLinkGroup, kCmdJoinLinkGroup}) {
        int runs = 0;
        ModalHandler handler([&](QDialog& d) {
            auto& dialog = dynamic_cast<CJoDeSet_Dlg&>(d);
            EXPECT_EQ(dialog.m_pOwnerStrip, strip.get());
            EXPECT_EQ(dialog.m_bNewGroup, command == kCmdNewLinkGroup ? 1 : 0);
            EXPECT_EQ(dialog.m_bJoinGroup, command == kCmdJoinLinkGroup ? 1 : 0);
            EXPECT_EQ(dialog.m_nCurOutput, kOutput);
            ++runs;
        });
        strip->OnLinkGroupMenu(command);
        EXPECT_EQ(runs, 1);
    }
    COutRoute_Dlg ninth(&owner);
    Attach(ninth, 9);
    ModalHandler handler([](QDialog&) { ADD_FAILURE() << "no dialog for output 10"; });
    ninth.OnLinkGroupMenu(kCmdNewLinkGroup);
    ninth.OnLinkGroupMenu(kCmdJoinLinkGroup);
}

TEST_F(LinkGroupStrip, MenuLeaveAndDissolveUseThePageRecords) {
    for (int i : {kOutput, kOther}) {
        view.logic.m_StripRec[static_cast<std::size_t>(i)].mask = (1 << kOutput) | (1 << kOther);
    }
    strip->SetSelected(1);
    strip->OnLinkGroupMenu(kCmdLeaveLinkGroup);  // not current: its own mark goes
    EXPECT_EQ(strip->IsSelected(), 0);
    EXPECT_EQ(view.logic.m_StripRec[kOutput].mask, 1 << kOutput);
    EXPECT_EQ(view.logic.m_StripRec[kOther].mask, 1 << kOther);
    EXPECT_EQ(g_nLinkGroup[kOutput], LinkIdOfMask(1 << kOutput));

    other->OnLinkGroupMenu(kCmdDissolveLinkGroup);
    EXPECT_EQ(g_nLinkGroup[kOther], LinkIdOfMask(1 << kOther));
}
