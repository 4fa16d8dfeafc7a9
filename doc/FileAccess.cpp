#include "doc/FileAccess.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// The access ACL as the kernel keeps it: a 4-byte version (2), then 8-byte
// entries of a tag, a permission and an id, all little-endian.
constexpr const char* kAclName = "system.posix_acl_access";
constexpr std::uint32_t kAclVersion = 2;
constexpr std::size_t kAclHeader = 4;
constexpr std::size_t kAclEntry = 8;
constexpr unsigned kGroupObj = 0x04;
constexpr unsigned kMask = 0x10;
constexpr std::string_view kUserPrefix = "user.";

unsigned Word16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return bytes[at] | static_cast<unsigned>(bytes[at + 1]) << 8;
}

// The owning group's permission bits under the mask; nullopt for bytes that
// are not an access ACL with an owning group entry.
std::optional<mode_t> OwningGroupBits(std::span<const std::uint8_t> acl) {
    if (acl.size() < kAclHeader || (acl.size() - kAclHeader) % kAclEntry != 0 ||
        (Word16(acl, 0) | Word16(acl, 2) << 16) != kAclVersion) {
        return std::nullopt;
    }
    std::optional<mode_t> group;
    mode_t mask = 07;
    for (std::size_t at = kAclHeader; at < acl.size(); at += kAclEntry) {
        const unsigned tag = Word16(acl, at);
        const mode_t perm = Word16(acl, at + 2) & 07;
        if (tag == kGroupObj) {
            group = perm;
        } else if (tag == kMask) {
            mask = perm;
        }
    }
    return group ? std::optional<mode_t>(*group & mask) : std::nullopt;
}

// Fills bytes by read(buffer, size) as the attribute calls take them: a
// size of 0 asks how much there is. 0, or the errno of the failure; a value
// that grows between the two calls is asked for again, a few times.
template <class Read>
int ReadSized(std::vector<std::uint8_t>& bytes, Read read) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        const ssize_t size = read(nullptr, 0);
        if (size < 0) {
            return errno;
        }
        bytes.resize(static_cast<std::size_t>(size));
        const ssize_t got = read(bytes.data(), bytes.size());
        if (got >= 0) {
            bytes.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE) {
            return errno;
        }
    }
    return ERANGE;
}

int ReadAttribute(const std::string& path, const char* name, std::vector<std::uint8_t>& bytes) {
    return ReadSized(bytes, [&](std::uint8_t* buffer, std::size_t size) {
        return ::lgetxattr(path.c_str(), name, buffer, size);
    });
}

// The names of path's attributes, each ended by a zero byte.
std::vector<std::uint8_t> AttributeNames(const std::string& path) {
    std::vector<std::uint8_t> names;
    if (ReadSized(names, [&](std::uint8_t* buffer, std::size_t size) {
            return ::llistxattr(path.c_str(), reinterpret_cast<char*>(buffer), size);
        }) != 0) {
        names.clear();
    }
    return names;
}

}  // namespace

FileAccess FileAccess::Of(const std::string& path) {
    FileAccess access;
    const int error = ReadAttribute(path, kAclName, access.m_aclBytes);
    access.m_acl = error == 0                             ? Acl::Some
                   : error == ENODATA || error == ENOTSUP ? Acl::None
                                                          : Acl::Unknown;
    const std::vector<std::uint8_t> names = AttributeNames(path);
    for (std::size_t at = 0; at < names.size();) {
        const char* name = reinterpret_cast<const char*>(names.data() + at);
        const std::size_t length = ::strnlen(name, names.size() - at);
        at += length + 1;
        std::vector<std::uint8_t> value;
        if (std::string_view(name, length).starts_with(kUserPrefix) &&
            ReadAttribute(path, std::string(name, length).c_str(), value) == 0) {
            access.m_user.emplace_back(std::string(name, length), std::move(value));
        }
    }
    return access;
}

void FileAccess::GiveTo(int fd, mode_t mode, bool groupKept) const {
    const bool carry = m_acl == Acl::Some && groupKept;
    // A new file takes an ACL from its folder's default one, which the old
    // file may not have had; with one left, the group bits are its mask.
    if (!carry && ::fremovexattr(fd, kAclName) != 0 && errno != ENODATA && errno != ENOTSUP) {
        mode &= ~static_cast<mode_t>(S_IRWXG);
    }
    if (m_acl == Acl::Unknown) {
        mode = ModeWithoutAcl(mode, {});
    }
    ::fchmod(fd, mode);
    if (carry && ::fsetxattr(fd, kAclName, m_aclBytes.data(), m_aclBytes.size(), 0) != 0) {
        ::fchmod(fd, ModeWithoutAcl(mode, m_aclBytes));
    }
    // Not access: where one cannot be set (no room), the file is saved
    // without it.
    for (const auto& [name, value] : m_user) {
        ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0);
    }
}

mode_t FileAccess::ModeWithoutAcl(mode_t mode, std::span<const std::uint8_t> acl) {
    const mode_t group = OwningGroupBits(acl).value_or(0) & (mode >> 3);
    return (mode & ~static_cast<mode_t>(S_IRWXG)) | group << 3;
}
