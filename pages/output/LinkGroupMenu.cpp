/*
 * Builds the link-group menu: four command items, each pairing a header command id with its label.
 */
#include "pages/output/LinkGroupMenu.h"

std::vector<MenuItem> LinkGroupMenu() {
    return {MenuItem::Command(kCmdNewLinkGroup, "生成新联调组"),
            MenuItem::Command(kCmdJoinLinkGroup, "加入已有联调组"),
            MenuItem::Command(kCmdLeaveLinkGroup, "退出联调组"),
            MenuItem::Command(kCmdDissolveLinkGroup, "撤销联调组")};
}
