#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

// What a file gives beyond its mode bits: its POSIX access ACL and its
// user.* extended attributes, read raw, so that the file a save makes in
// its place carries them over.
class FileAccess {
public:
    // Of the file at path (a symbolic link there is not followed).
    static FileAccess Of(const std::string& path);

    // Gives the new file open at fd mode and this access. groupKept is false
    // where the new file's group is not the old one's: the ACL's entry for
    // the owning group would then speak for another group, so it is not
    // carried. Where the ACL cannot be carried exactly (not readable, not
    // settable, or one the file took from its folder cannot be removed), the
    // file is left narrower than the old one, never wider (ModeWithoutAcl).
    void GiveTo(int fd, mode_t mode, bool groupKept) const;

    // The mode for a file that should carry acl but cannot: its group bits
    // would otherwise give the owning group the ACL's mask (the most any
    // named user or group had), so they give what the owning group itself
    // had under that mask, and nothing where acl cannot be read.
    static mode_t ModeWithoutAcl(mode_t mode, std::span<const std::uint8_t> acl);

private:
    enum class Acl { None, Some, Unknown };

    Acl m_acl = Acl::None;
    std::vector<std::uint8_t> m_aclBytes;
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> m_user;
};
