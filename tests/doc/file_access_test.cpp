// The mode a saved file is left with where the old file's ACL cannot be
// set on it: never more than the old file gave.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "doc/FileAccess.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Version 2, then each entry's tag, permissions and id (here 0).
Bytes AclOf(std::initializer_list<std::pair<std::uint8_t, std::uint8_t>> entries) {
    Bytes bytes{2, 0, 0, 0};
    for (const auto& [tag, perm] : entries) {
        bytes.insert(bytes.end(), {tag, 0, perm, 0, 0, 0, 0, 0});
    }
    return bytes;
}

constexpr std::uint8_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08, kMask = 0x10,
                       kOther = 0x20;

}  // namespace

// With an ACL a file's group bits are its mask, the most that any named
// user or group had; without it they would be the owning group's: so they
// give what the owning group had under the mask, or nothing where the ACL
// cannot be read.
TEST(FileAccess, AFileWhoseAclCannotBeSetGivesTheOwningGroupNoMoreThanItHad) {
    struct Case {
        const char* what;
        mode_t mode;
        Bytes acl;
        mode_t left;
    };
    Bytes otherVersion = AclOf({{kUserObj, 6}, {kGroupObj, 6}, {kOther, 4}});
    otherVersion[0] = 1;
    Bytes cut = AclOf({{kUserObj, 6}, {kGroupObj, 6}, {kOther, 4}});
    cut.pop_back();
    const Case cases[] = {
        {"group r, a user rw, mask rw", 0660,
         AclOf({{kUserObj, 6}, {kUser, 6}, {kGroupObj, 4}, {kMask, 6}, {kOther, 0}}), 0640},
        {"group rwx under a mask of r", 02640,
         AclOf({{kUserObj, 6}, {kGroupObj, 7}, {kGroup, 4}, {kMask, 4}, {kOther, 0}}), 02640},
        {"group rw, no mask", 0664, AclOf({{kUserObj, 6}, {kGroupObj, 6}, {kOther, 4}}), 0664},
        {"no entry for the owning group", 0664, AclOf({{kUserObj, 6}, {kOther, 4}}), 0604},
        {"another version", 0664, otherVersion, 0604},
        {"a cut entry", 0664, cut, 0604},
        {"none read", 0670, {}, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FileAccess::ModeWithoutAcl(c.mode, c.acl), c.left);
    }
}
