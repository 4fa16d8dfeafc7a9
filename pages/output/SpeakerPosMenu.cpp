/*
 * Builds the speaker-position popup as a MenuItem tree and marks it for one output. BuildMenu puts
 * "none" (code 0) at the top, then Front and Rear submenus, each split into Left and Right
 * families of six, then Centre and Subwoofer submenus. Each command's id is kSpkMenuIdBase plus
 * its code. The shared g_menuSpeakerPos is rebuilt whole when the language changes, which drops
 * its marks. UpdatePositionMenu then looks up each code's command with the depth-first
 * FindMenuItem and sets its check and enable state from the table snapshot.
 */
#include "pages/output/SpeakerPosMenu.h"

#include <array>
#include <string>

#include "platform/core/TextTable.h"

namespace {

struct Entry {
    int code;
    TextPair text;
};

// A side family in the menu's order: tweeter, midrange, woofer,
// midrange-tweeter, midrange-woofer, full range.
std::array<Entry, 6> SideEntries(std::array<int, 6> codes) {
    // codes[i] pairs with the i-th label. For example, rear left passes {13, 25, 14, 26, 27, 15},
    // so its Midrange is code 25 and its Woofer code 14.
    return {{{codes[0], {"Tweeter", "高频"}},
             {codes[1], {"Midrange", "中频"}},
             {codes[2], {"Woofer", "低频"}},
             {codes[3], {"Midrange Tweeter", "中高频"}},
             {codes[4], {"Midrange Woofer", "中低频"}},
             {codes[5], {"Full", "全频"}}}};
}

constexpr std::array<Entry, 3> kCentre = {{{19, {"Tweeter", "高频"}},
                                           {20, {"Woofer", "低频"}},
                                           {21, {"Full", "全频"}}}};
constexpr std::array<Entry, 3> kSubwoofers = {{{22, {"L-Subwoofer", "左超低"}},
                                               {23, {"R-Subwoofer", "右超低"}},
                                               {24, {"Subwoofer", "超低"}}}};

constexpr TextPair kNone{"NULL", "空"};
constexpr TextPair kFront{"Front", "前置"};
constexpr TextPair kRear{"Rear", "后置"};
constexpr TextPair kCentreText{"Center", "中置"};
constexpr TextPair kSubwooferText{"Subwoofer", "超低"};
constexpr TextPair kLeft{"Left", "左"};
constexpr TextPair kRight{"Right", "右"};

// Any nonzero chinese picks the Chinese text.
std::string Text(const TextPair& pair, int chinese) {
    return std::string(chinese ? pair.zh : pair.en);
}

template <std::size_t N>
std::vector<MenuItem> Commands(const std::array<Entry, N>& entries, int chinese) {
    std::vector<MenuItem> items;
    for (const Entry& e : entries) {
        // For example, the centre Woofer (code 20) gets id kSpkMenuIdBase + 20.
        items.push_back(MenuItem::Command(kSpkMenuIdBase + e.code, Text(e.text, chinese)));
    }
    return items;
}

MenuItem Sides(const TextPair& text, std::array<int, 6> left, std::array<int, 6> right,
               int chinese) {
    return MenuItem::Submenu(
        Text(text, chinese),
        {MenuItem::Submenu(Text(kLeft, chinese), Commands(SideEntries(left), chinese)),
         MenuItem::Submenu(Text(kRight, chinese), Commands(SideEntries(right), chinese))});
}

std::vector<MenuItem> BuildMenu(int chinese) {
    // "None" takes kSpkMenuIdBase itself. Rear codes are not contiguous: the left tweeter, woofer
    // and full range are 13..15, while the midrange entries come from 25..30.
    return {MenuItem::Command(kSpkMenuIdBase, Text(kNone, chinese)),
            Sides(kFront, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}, chinese),
            Sides(kRear, {13, 25, 14, 26, 27, 15}, {16, 28, 17, 29, 30, 18}, chinese),
            MenuItem::Submenu(Text(kCentreText, chinese), Commands(kCentre, chinese)),
            MenuItem::Submenu(Text(kSubwooferText, chinese), Commands(kSubwoofers, chinese))};
}

}  // namespace

// The program starts with the Chinese menu.
std::vector<MenuItem> g_menuSpeakerPos = BuildMenu(1);

void LoadSpeakerPosMenu(int chinese) {
    g_menuSpeakerPos = BuildMenu(chinese);
}

MenuItem* FindMenuItem(std::vector<MenuItem>& menu, int id) {
    for (MenuItem& item : menu) {
        // An item with a submenu is only searched into and is never matched itself. Separators are
        // never matched.
        if (!item.submenu.empty()) {
            if (MenuItem* found = FindMenuItem(item.submenu, id)) {
                return found;
            }
        } else if (!item.separator && item.id == id) {
            return &item;
        }
    }
    return nullptr;
}

void UpdatePositionMenu(std::vector<MenuItem>& menu, const SpeakerPosTable& snapshot, int output) {
    // An output out of range leaves the menu as it was.
    if (output < 0 || output >= kSpkOutputs) {
        return;
    }
    const int own = snapshot.output[static_cast<std::size_t>(output)];
    // A code with no command in menu is skipped.
    for (int code = 0; code < kSpkCodeCount; ++code) {
        MenuItem* item = FindMenuItem(menu, kSpkMenuIdBase + code);
        if (!item) {
            continue;
        }
        // "None" is only enabled. Its check is left as it was.
        if (code == 0) {
            item->enabled = true;
            continue;
        }
        // Checked before the table state is read, so the output's own code stays selectable even
        // if the table marks it taken.
        if (code == own) {
            item->checked = true;
            item->enabled = true;
            continue;
        }
        switch (snapshot.state[static_cast<std::size_t>(code)]) {
            case kSpkBlocked:
                item->checked = false;
                item->enabled = false;
                break;
            case kSpkTaken:
                item->checked = true;
                item->enabled = false;
                break;
            case kSpkFree:
                item->checked = false;
                item->enabled = true;
                break;
            // Any other state leaves the item's marks as they were.
            default:
                break;
        }
    }
}
