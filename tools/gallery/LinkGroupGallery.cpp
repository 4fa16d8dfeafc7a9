// The link-group dialogs nothing in the program opens: --dialog link-group
// (new-group mode for output 1, outputs 1+2 and 4+5 linked), --dialog
// link-group-join (the same in join mode), --dialog pair-link (pair CH1/CH2),
// --dialog group-number (groups 2 and 3 offered).
#include <memory>

#include "pages/output/CH_Link_Dlg.h"
#include "pages/output/ChangeGroupNum.h"
#include "pages/output/JoDeSet_Dlg.h"
#include "pages/output/OutputStripLogic.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

GalleryShow ShowLinkGroup(bool newGroup) {
    auto records = std::make_shared<OutputStripLogic>();
    for (int c : {0, 1}) {
        records->m_StripRec[static_cast<std::size_t>(c)].mask = 0b11;
    }
    for (int c : {3, 4}) {
        records->m_StripRec[static_cast<std::size_t>(c)].mask = 0b11000;
    }
    auto dialog = std::make_unique<CJoDeSet_Dlg>();
    dialog->m_bNewGroup = newGroup ? 1 : 0;
    dialog->m_bJoinGroup = newGroup ? 0 : 1;
    dialog->m_nCurOutput = 0;
    dialog->SetPage(records.get(), nullptr);
    GalleryShow show;
    show.widget = std::move(dialog);
    show.keep = records;
    return show;
}

const GalleryRegistration kLinkGroup("dialog", "link-group", [] { return ShowLinkGroup(true); });
const GalleryRegistration kLinkGroupJoin("dialog", "link-group-join",
                                         [] { return ShowLinkGroup(false); });

const GalleryRegistration kPairLink("dialog", "pair-link", [] {
    auto dialog = std::make_unique<CCH_Link_Dlg>();
    dialog->m_nPair = 0;
    GalleryShow show;
    show.widget = std::move(dialog);
    return show;
});

const GalleryRegistration kGroupNumber("dialog", "group-number", [] {
    auto dialog = std::make_unique<CChangeGroupNum>();
    dialog->m_bEnable = {0, 1, 1, 0};
    GalleryShow show;
    show.widget = std::move(dialog);
    return show;
});

}  // namespace
