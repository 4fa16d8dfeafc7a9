// The output pages' program-wide values.
#include <string>
#include <vector>

#include "pages/output/DelayRoute.h"
#include "pages/output/InputPageTarget.h"
#include "pages/output/Level_Delay_Dlg.h"
#include "pages/output/SpeakerPosMenu.h"
#include "pages/output/ViewMessages.h"
#include "tests/support/GlobalWatchList.h"

namespace {

// A menu as text, one line per item with its marks: equal menus give equal
// texts.
void AppendMenuText(std::string& text, const std::vector<MenuItem>& items, int depth) {
    for (const MenuItem& item : items) {
        text += std::string(static_cast<std::size_t>(depth), ' ') + std::to_string(item.id) + " " +
                item.text + (item.enabled ? "" : " disabled") + (item.checked ? " checked" : "") +
                (item.separator ? " separator" : "") + (item.greyed ? "" : " not-greyed") + "\n";
        AppendMenuText(text, item.submenu, depth + 1);
    }
}

std::string MenuText(const std::vector<MenuItem>& items) {
    std::string text;
    AppendMenuText(text, items, 0);
    return text;
}

// A copy of a menu, equal to another with the same items and marks.
struct MenuCopy {
    std::vector<MenuItem> items;
    bool operator==(const MenuCopy& other) const {
        return MenuText(items) == MenuText(other.items);
    }
};

const GlobalWatchList::Part kPart([](GlobalWatchList& list) {
    list.WatchHandle("g_pInputPage", g_pInputPage);
    list.WatchHandle("g_pLevelDelayPage", g_pLevelDelayPage);
    list.Watch("g_nDelayUnit", g_nDelayUnit);
    list.WatchHandle("g_pNotifyView", g_pNotifyView);
    list.Watch("g_nDelayGroup", g_nDelayGroup);
    list.Add("g_menuSpeakerPos", GlobalWatchList::Kind::kState,
             WatchAccessors([] { return MenuCopy{g_menuSpeakerPos}; },
                            [](const MenuCopy& copy) { g_menuSpeakerPos = copy.items; }));
});

}  // namespace
