/*
 * Builds twelve strips with no owner while the interface is set to English, and checks that each
 * strip's link-group menu holds four enabled, plain-drawn actions with Chinese texts and
 * consecutive command ids, and is not shown.
 */
#include <gtest/gtest.h>

#include <QAction>

#include <array>
#include <memory>

#include "pages/output/LinkGroupMenu.h"
#include "pages/output/OutRoute_Dlg.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "tests/support/KeptGlobals.h"

// Every strip loads the link-group menu at set-up: four plain items with
// their Chinese texts, whatever the interface language.
TEST(StripLinkGroupMenu, EachStripHoldsTheFourItems) {
    const KeptGlobals kept;
    CreateProgramFonts();
    // The language is saved and forced to English so the test can show the texts stay Chinese; it
    // is put back at the end.
    const int chinese = g_bChinese;
    g_bChinese = 0;
    const std::array<const char*, 4> texts = {"生成新联调组", "加入已有联调组", "退出联调组",
                                              "撤销联调组"};
    std::array<std::unique_ptr<COutRoute_Dlg>, 12> strips;
    for (auto& strip : strips) {
        strip = std::make_unique<COutRoute_Dlg>(nullptr);
    }
    for (std::size_t i = 0; i < strips.size(); ++i) {
        SCOPED_TRACE(i);
        const CColorMenu& menu = strips[i]->MenuLinkGroup();
        const QList<QAction*> actions = menu.actions();
        ASSERT_EQ(actions.size(), 4);
        for (int k = 0; k < 4; ++k) {
            // Item k carries command kCmdNewLinkGroup + k in its data, so the menu's order must
            // match the consecutive command ids.
            EXPECT_EQ(actions[k]->data().toInt(), kCmdNewLinkGroup + k);
            EXPECT_EQ(actions[k]->text(), QString::fromUtf8(texts[static_cast<std::size_t>(k)]));
            EXPECT_FALSE(menu.IsOwnerDrawn(actions[k]));
            EXPECT_TRUE(actions[k]->isEnabled());
        }
        EXPECT_FALSE(menu.isVisible());
    }
    g_bChinese = chinese;
}
