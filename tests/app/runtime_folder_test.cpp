// The runtime folder the program makes where no session named one: private
// to the user, never another user's folder or a link planted in its place.
#include "app/RuntimeFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "tests/device/link_fixture.h"

namespace {

// Uses lstat, so a symlink reports its own mode, not its target's. A failed call is recorded as a
// test failure, but the zeroed mode is still returned.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode;
}

// Sets or unsets an environment variable for a scope.
class EnvScope {
public:
    // The old value is copied before setenv or unsetenv runs, because the pointer getenv returns
    // may be overwritten by those calls. A null value means the variable is unset.
    EnvScope(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            m_old = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Restores the old value, or unsets the variable when there was none. Copying is deleted so no
    // two scopes restore the same variable.
    ~EnvScope() { m_old ? ::setenv(m_name, m_old->c_str(), 1) : ::unsetenv(m_name); }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the scope; every caller here passes a
    // string literal.
    const char* m_name;
    std::optional<std::string> m_old;
};

}  // namespace

// The folder is named "runtime-" plus the user, directly under the base path. The second call
// finds the existing folder at 0755 and narrows it back to 0700 instead of refusing it.
TEST(RuntimeFolder, MadeOrNarrowedToTheOwnerAlone) {
    const TempFolder temp;
    const std::string folder = temp.path + "/runtime-someone";
    std::string error;
    EXPECT_EQ(PrivateRuntimeFolder(temp.path, "someone", ::geteuid(), error), folder) << error;
    EXPECT_TRUE(S_ISDIR(ModeOf(folder)));
    EXPECT_EQ(ModeOf(folder) & 0777, 0700u);

    // Found again as it is; one left open to others is closed to them.
    std::filesystem::permissions(folder, std::filesystem::perms(0755));
    EXPECT_EQ(PrivateRuntimeFolder(temp.path, "someone", ::geteuid(), error), folder) << error;
    EXPECT_EQ(ModeOf(folder) & 0777, 0700u);
}

TEST(RuntimeFolder, AnotherUsersFolderALinkOrAFileIsRefused) {
    const TempFolder temp;
    std::filesystem::create_directory(temp.path + "/elsewhere");
    std::filesystem::permissions(temp.path + "/elsewhere", std::filesystem::perms(0755));
    std::filesystem::create_directory_symlink(temp.path + "/elsewhere",
                                              temp.path + "/runtime-linked");
    std::ofstream(temp.path + "/runtime-file") << "x";
    std::filesystem::create_directory(temp.path + "/runtime-other");
    struct Case {
        const char* user;
        unsigned uid;
        const char* why;
    };
    // The folder for "other" is made by this process, so it is owned by geteuid(). Passing
    // geteuid() + 1 makes it another user's folder.
    const Case cases[] = {
        {"linked", ::geteuid(), "is not a folder of its own"},
        {"file", ::geteuid(), "is not a folder of its own"},
        {"other", ::geteuid() + 1, "belongs to another user"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        std::string error;
        EXPECT_EQ(PrivateRuntimeFolder(temp.path, c.user, c.uid, error), "");
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    // The link pointed at a 0755 folder. That mode must be unchanged, so refusing the link never
    // changed permissions through it.
    EXPECT_EQ(ModeOf(temp.path + "/elsewhere") & 0777, 0755u) << "a link's target is left alone";
}

TEST(RuntimeFolder, SetOnlyWhereNoSessionNamedOne) {
    const TempFolder temp;
    // TMPDIR ends in a slash. The prefix check below passes only if the made path has a single
    // slash before "runtime-".
    const EnvScope tmpdir("TMPDIR", (temp.path + "/").c_str());
    {
        const EnvScope set("XDG_RUNTIME_DIR", "/run/user/4242");
        EXPECT_TRUE(SetRuntimeFolderWhenUnset());
        EXPECT_STREQ(std::getenv("XDG_RUNTIME_DIR"), "/run/user/4242");
    }
    // Both an unset variable and an empty one count as unnamed. The cast lets the braced list
    // deduce const char*.
    for (const char* unset : {static_cast<const char*>(nullptr), ""}) {
        const EnvScope none("XDG_RUNTIME_DIR", unset);
        EXPECT_TRUE(SetRuntimeFolderWhenUnset());
        const char* made = std::getenv("XDG_RUNTIME_DIR");
        ASSERT_NE(made, nullptr);
        const std::string folder = made;
        // rfind with start position 0 can only match at the front, so this is a starts-with check.
        EXPECT_EQ(folder.rfind(temp.path + "/runtime-", 0), 0u) << folder;
        EXPECT_EQ(ModeOf(folder) & 0777, 0700u);
    }
}
