// The strips' appliers beside the output page and the strips: the page keeps
// its own output, and group ids that are masks give the strips' link keys
// their plain face.
#include <gtest/gtest.h>

#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/DropWnd.h"
#include "map_view_fixture.h"
#include "pages/output/LinkGroupMachine.h"
#include "pages/output/OutputMessages.h"

namespace {

using StripAppliers = OutputMapTest;

// The page keeps showing its own output, and the crossover handlers go on
// editing that one, whatever output an applier changed.
TEST_F(StripAppliers, ThePageKeepsItsOwnOutput) {
    stripLogic.ApplyStripOn(5, 0);
    stripLogic.ApplyStripDelay(5, 480);
    EXPECT_EQ(Out(5).GetOn(), 0);
    EXPECT_EQ(page->LoadedOutput(), &Out(0));
    // The slope handler edits the current output, not the one last applied.
    page->Crossover().HpfSlopeList().SetCurSel(5);
    page->Crossover().OnHpfSlope();
    EXPECT_EQ(Out(0).GetHPF()->GetSlope(), 5);
    EXPECT_NE(Out(5).GetHPF()->GetSlope(), 5);
}

// Group ids of member masks give the strips their plain link face at a
// language switch, a mask of 1..12 too; the page hands the link-group apply
// on.
TEST_F(StripAppliers, MaskIdsGetThePlainFace) {
    stripLogic.m_StripRec[0].mask = 0b11;
    stripLogic.m_StripRec[1].mask = 0b11;
    stripLogic.m_StripRec[10].mask = 0xC00;
    stripLogic.m_StripRec[11].mask = 0xC00;
    page->Receiver().SendMessage(WM_LINK_GROUP_APPLY, 0, 0);
    stripLogic.OnLinkGroupApply(10);
    EXPECT_EQ(g_nLinkGroup[1], LinkIdOfMask(0b11));
    for (int i : {0, 10}) {
        // Its faces are looked at as if it were shown, checked.
        strips[static_cast<std::size_t>(i)]->LinkButton().setEnabled(true);
        strips[static_cast<std::size_t>(i)]->LinkButton().SetCheck(1);
    }
    for (int language : {1, 0}) {
        g_bChinese = language;
        for (auto& strip : strips) {
            strip->ApplyLanguage();
        }
        const int plain = language ? 1018 : 1019;
        EXPECT_EQ(strips[0]->LinkButton().ChosenId(), plain);   // mask 3: outputs 1 and 2
        EXPECT_EQ(strips[10]->LinkButton().ChosenId(), plain);  // mask 0xC00
    }
}

}  // namespace
