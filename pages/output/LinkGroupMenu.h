#pragma once

#include <vector>

#include "platform/core/Ask.h"

// The commands of an output strip's link-group menu.
inline constexpr int kCmdNewLinkGroup = 32771;
inline constexpr int kCmdJoinLinkGroup = 32772;
inline constexpr int kCmdLeaveLinkGroup = 32773;
inline constexpr int kCmdDissolveLinkGroup = 32774;

// The link-group menu: new group, join a group, leave the group, dissolve
// the group. It exists in Chinese only.
std::vector<MenuItem> LinkGroupMenu();
