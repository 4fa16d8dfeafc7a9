#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>

#include <cstring>
#include <functional>
#include <optional>

#include "doc_fixture.h"

namespace {

// Someone other than the running user, for files and links given to them.
constexpr uid_t kOtherUser = 4321;
constexpr gid_t kOtherGroup = 8765;

class FileCommands : public DocTest {
protected:
    // What a save of path does in a process of user and group (the running
    // ones, where they are its own): 1 saved, 0 refused with the save-error
    // box, another number for anything else.
    int SaveAs(uid_t user, gid_t group, const std::string& path) {
        const pid_t child = ::fork();
        if (child == 0) {
            if (user != ::geteuid() &&
                (::setgroups(0, nullptr) != 0 || ::setgid(group) != 0 || ::setuid(user) != 0)) {
                ::_exit(3);
            }
            const int saved = doc->SaveFile(PcFile::Preset, path);
            ::_exit(saved == 1 ? 1 : (ask.LastText() == "Save presets file error!" ? 0 : 2));
        }
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)
                   ? WEXITSTATUS(status)
                   : -1;
    }
};

// Gives the entry at path (a link itself, not what it leads to) to owner;
// false where this process may not (only root may give one away).
bool GiveTo(const std::string& path, uid_t owner) {
    return ::lchown(path.c_str(), owner, static_cast<gid_t>(-1)) == 0;
}

const struct {
    PcFile kind;
    std::size_t size;
    const char* saveError;
    const char* readError;
} kKinds[] = {
    {PcFile::Preset, 5017, "Save presets file error!", "Read presets file  error!"},
    {PcFile::AllPresets, 35048, "Save all presets file error!", "Read all presets file error!"},
    {PcFile::OutputMap, 120, "Save output map error!", "Read output map error!"},
};

// Writes past limit bytes fail while it lives, for root as for anyone.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        m_oldHandler = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        const rlimit small{limit, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    sighandler_t m_oldHandler;
};

std::size_t EntriesIn(const std::filesystem::path& dir) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

// Every name under dir, links not followed, sorted.
std::vector<std::string> NamesUnder(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
        names.push_back(entry.path().lexically_relative(dir).string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

struct stat StatOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Sets the process's umask while it lives.
class Umask {
public:
    explicit Umask(mode_t mask) : m_old(::umask(mask)) {}
    ~Umask() { ::umask(m_old); }

private:
    mode_t m_old;
};

}  // namespace

TEST_F(FileCommands, SaveReplacesTheFileAndReadAppliesIt) {
    for (const auto& k : kKinds) {
        SCOPED_TRACE(k.saveError);
        const std::string path = Path("saved");
        Store(path, Bytes(50000, 0xAB));  // longer than any of them
        ASSERT_EQ(doc->SaveFile(k.kind, path), 1);
        EXPECT_EQ(Load(path).size(), k.size);
        EXPECT_EQ(doc->ReadFile(k.kind, path), 1);
        EXPECT_TRUE(ask.Boxes().empty());
        EXPECT_EQ(EntriesIn(dir), 1u);
    }
}

// The temporary beside the target must fit the file system's name limit
// too: a name as long as allowed is still saved.
TEST_F(FileCommands, ALongFileNameIsSaved) {
    const std::string path = Path(std::string(250, 'n') + ".zqas");
    Store(path, Bytes{1});
    ASSERT_EQ(Load(path), Bytes{1});
    EXPECT_EQ(doc->SaveFile(PcFile::Preset, path), 1);
    EXPECT_EQ(Load(path).size(), 5017u);
    EXPECT_TRUE(ask.Boxes().empty());
    EXPECT_EQ(EntriesIn(dir), 1u);
}

TEST_F(FileCommands, FilesThatCannotBeReadShowTheKindsMessage) {
    Store(Path("empty"), {});
    std::filesystem::create_directory(Path("folder"));
    for (const auto& k : kKinds) {
        for (const char* name : {"missing", "empty", "folder"}) {
            SCOPED_TRACE(testing::Message() << k.readError << " " << name);
            ask.Clear();
            const DocState before = Capture();
            EXPECT_EQ(doc->ReadFile(k.kind, Path(name)), 0);
            EXPECT_TRUE(Capture() == before);
            ASSERT_EQ(ask.Boxes().size(), 1u);
            EXPECT_EQ(ask.Boxes()[0].text, k.readError);
            EXPECT_EQ(ask.Boxes()[0].code, -3);
        }
    }
}

TEST_F(FileCommands, SaveIntoAFolderThatIsAFileFails) {
    Store(Path("plain"), Bytes{1});
    for (const auto& k : kKinds) {
        SCOPED_TRACE(k.saveError);
        ask.Clear();
        EXPECT_EQ(doc->SaveFile(k.kind, Path("plain") + "/x"), 0);
        EXPECT_EQ(ask.LastText(), k.saveError);
    }
    EXPECT_EQ(Load(Path("plain")), Bytes{1});
}

TEST_F(FileCommands, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    const std::string path = Path("show.zqas");
    const Bytes old(300, 0xAB);
    Store(path, old);
    int result = 0;
    {
        FileSizeLimit limit(1000);
        result = doc->SaveFile(PcFile::Preset, path);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ask.LastText(), "Save presets file error!");
    EXPECT_EQ(Load(path), old);
    EXPECT_EQ(EntriesIn(dir), 1u);
}

// A save through the chosen name replaces the file the name leads to, as
// that file was: its links, mode, owner and group stay, and it leaves no
// temporary of its own behind, nor takes one that a save still writes.
TEST_F(FileCommands, ASaveReplacesTheFileTheNameLeadsTo) {
    const Umask mask(027);
    const Bytes old(300, 0xAB);
    const std::filesystem::path real = dir / "real";
    int liveFd = -1;  // a temporary another save is writing
    const auto file = [&](const std::string& name, mode_t mode) {
        Store(Path(name), old);
        ASSERT_EQ(::chmod(Path(name).c_str(), mode), 0);
    };
    const auto link = [&](const std::string& name, const std::string& to) {
        std::filesystem::create_symlink(to, dir / name);
    };
    struct Case {
        const char* what;
        std::function<void()> make;  // show.zqas and what it leads to
        int saved;
        const char* written;  // the file that gets the preset, if any
        mode_t mode;          // and its mode afterwards
        std::vector<std::string> names;
    };
    const std::vector<std::string> linked{"real", "real/show.zqas", "show.zqas"};
    const Case cases[] = {
        {"a link to a file in another folder",
         [&] { file("real/show.zqas", 0600), link("show.zqas", "real/show.zqas"); },
         1, "real/show.zqas", 0600, linked},
        {"a chain of links",
         [&] {
             file("real/show.zqas", 0644), link("a.zqas", (real / "show.zqas").string()),
                 link("show.zqas", "a.zqas");
         },
         1, "real/show.zqas", 0644, {"a.zqas", "real", "real/show.zqas", "show.zqas"}},
        {"a link to a file not made yet", [&] { link("show.zqas", "real/show.zqas"); }, 1,
         "real/show.zqas", 0640, linked},
        {"a link to a device",
         [&] {
             // Where something replaced the device with a plain file (tests
             // run as root), this case fails for that reason: say so.
             ASSERT_TRUE(S_ISCHR(StatOf("/dev/full").st_mode)) << "/dev/full is not a device here";
             link("show.zqas", "/dev/full");
         },
         0, "", 0,
         {"real", "show.zqas"}},
        {"a loop of links", [&] { link("show.zqas", "a.zqas"), link("a.zqas", "show.zqas"); },
         0, "", 0, {"a.zqas", "real", "show.zqas"}},
        {"a file of mode 0600", [&] { file("show.zqas", 0600); }, 1, "show.zqas", 0600,
         {"real", "show.zqas"}},
        {"a new file", [] {}, 1, "show.zqas", 0640, {"real", "show.zqas"}},
        {"a file with a second name (the other name keeps the old file)",
         [&] {
             file("show.zqas", 0600);
             std::filesystem::create_hard_link(dir / "show.zqas", dir / "other.zqas");
         },
         1, "show.zqas", 0600, {"other.zqas", "real", "show.zqas"}},
        {"temporaries of killed saves, and names that are not, or not only, the program's",
         [&] {
             file("show.zqas", 0600);
             for (const char* name :
                  {".show.zqas.veltro-save-999999-3.tmp", ".show.zqas.veltro-save-1-0.tmp",
                   // the form of earlier versions, which a user may give a file too
                   "show.zqas.999999.3.tmp", "show.zqas.1.2.tmp", "show.zqas.2024.05.tmp",
                   "show.zqas.tmp", ".show.zqas.veltro-save-01-2.tmp",
                   ".show.zqas.veltro-save-1-2.tmp.old", ".show.zqas.veltro-save-1-2-3.tmp",
                   "show.zqas.veltro-save-1-2.tmp", ".other.zqas.veltro-save-1-2.tmp",
                   "real/.show.zqas.veltro-save-1-2.tmp"}) {
                 file(name, 0600);
             }
             std::filesystem::create_directory(dir / ".show.zqas.veltro-save-5-6.tmp");
             link(".show.zqas.veltro-save-7-8.tmp", "show.zqas");
         },
         1, "show.zqas", 0600,
         {".other.zqas.veltro-save-1-2.tmp", ".show.zqas.veltro-save-01-2.tmp",
          ".show.zqas.veltro-save-1-2-3.tmp", ".show.zqas.veltro-save-1-2.tmp.old",
          ".show.zqas.veltro-save-5-6.tmp", ".show.zqas.veltro-save-7-8.tmp", "real",
          "real/.show.zqas.veltro-save-1-2.tmp", "show.zqas", "show.zqas.1.2.tmp",
          "show.zqas.2024.05.tmp", "show.zqas.999999.3.tmp", "show.zqas.tmp",
          "show.zqas.veltro-save-1-2.tmp"}},
        {"a temporary that another save is writing",
         [&] {
             file("show.zqas", 0600);
             file(".show.zqas.veltro-save-999999-4.tmp", 0600);
             liveFd = ::open(Path(".show.zqas.veltro-save-999999-4.tmp").c_str(),
                             O_RDWR | O_CLOEXEC);
             ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);
         },
         1, "show.zqas", 0600, {".show.zqas.veltro-save-999999-4.tmp", "real", "show.zqas"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(real);
        ask.Clear();
        c.make();
        const std::string chosen = Path("show.zqas");
        std::error_code notALink;
        const std::string linkText = std::filesystem::read_symlink(chosen, notALink).string();

        EXPECT_EQ(doc->SaveFile(PcFile::Preset, chosen), c.saved);
        if (c.saved) {
            EXPECT_TRUE(ask.Boxes().empty());
            EXPECT_EQ(Load(Path(c.written)).size(), 5017u);
            EXPECT_EQ(StatOf(Path(c.written)).st_mode & 07777, c.mode);
        } else {
            EXPECT_EQ(ask.LastText(), "Save presets file error!");
        }
        EXPECT_EQ(std::filesystem::read_symlink(chosen, notALink).string(), linkText);
        if (std::filesystem::exists(Path("other.zqas"))) {
            EXPECT_EQ(Load(Path("other.zqas")), old);
        }
        EXPECT_EQ(NamesUnder(dir), c.names);
        if (liveFd >= 0) {
            ::close(liveFd);
            liveFd = -1;
        }
    }
}

// Where this process may set them (as root), the owner and group stay too.
TEST_F(FileCommands, ASaveKeepsTheOwnerAndGroupItMaySet) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root may give a file to someone else";
    }
    const std::string path = Path("show.zqas");
    Store(path, Bytes(300, 0xAB));
    ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(doc->SaveFile(PcFile::Preset, path), 1);
    const struct stat info = StatOf(path);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 8765u);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// A temporary of the program's form that another user's killed save left
// (in a folder both may write) is that user's to remove.
TEST_F(FileCommands, TheTidyUpLeavesAnotherUsersTemporary) {
    const std::string theirs = Path(".show.zqas.veltro-save-12-3.tmp");
    Store(theirs, Bytes{2});
    if (!GiveTo(theirs, kOtherUser)) {
        GTEST_SKIP() << "only root may give a file to another user";
    }
    ASSERT_EQ(doc->SaveFile(PcFile::Preset, Path("show.zqas")), 1);
    EXPECT_EQ(Load(theirs), Bytes{2});
}

// In a sticky folder that everyone may write (like /tmp), the kernel
// follows only the follower's own link or the folder owner's, so that no
// one can plant a link there that leads another user's program onto that
// user's files. The save walks the links itself and keeps that rule.
TEST_F(FileCommands, ALinkInAStickySharedFolderIsFollowedOnlyWhereTheKernelWould) {
    const uid_t me = ::geteuid();
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another user's link in a sticky folder everyone may write", 01777, me, kOtherUser, false},
        {"the folder owner's link there", 01777, kOtherUser, kOtherUser, true},
        {"the saver's own link there", 01777, kOtherUser, me, true},
        {"another user's link in a folder everyone may write, not sticky", 0777, me, kOtherUser,
         true},
        {"another user's link in a sticky folder only its group may write", 01775, me, kOtherUser,
         true},
    };
    const Bytes notes(300, 'n');
    const std::string link = Path("shared/show.zqas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "shared");
        Store(Path("notes"), notes);
        ASSERT_EQ(::chmod(Path("notes").c_str(), 0600), 0);
        std::filesystem::create_symlink(Path("notes"), link);
        ASSERT_EQ(::chmod(Path("shared").c_str(), c.folderMode), 0);
        if (!GiveTo(link, c.linkOwner) || !GiveTo(Path("shared"), c.folderOwner)) {
            GTEST_SKIP() << "only root may give a link or folder to another user";
        }
        ask.Clear();
        EXPECT_EQ(doc->SaveFile(PcFile::Preset, link), c.followed ? 1 : 0);
        if (c.followed) {
            EXPECT_EQ(Load(Path("notes")).size(), 5017u);
        } else {
            EXPECT_EQ(ask.LastText(), "Save presets file error!");
            EXPECT_EQ(Load(Path("notes")), notes);
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(NamesUnder(dir),
                  (std::vector<std::string>{"notes", "shared", "shared/show.zqas"}));
    }
}

namespace {

// An access ACL as the kernel keeps it: version 2, then each entry's tag,
// permissions and id, little-endian.
enum AclTag : std::uint16_t {
    kUserObj = 0x01,
    kUser = 0x02,
    kGroupObj = 0x04,
    kMask = 0x10,
    kOther = 0x20,
};
constexpr std::uint32_t kNoId = 0xFFFFFFFF;

struct AclEntry {
    AclTag tag;
    std::uint16_t perm;
    std::uint32_t id;
};

Bytes AclOf(std::initializer_list<AclEntry> entries) {
    Bytes bytes{2, 0, 0, 0};
    const auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    for (const AclEntry& e : entries) {
        put(e.tag, 2), put(e.perm, 2), put(e.id, 4);
    }
    return bytes;
}

// The attribute name of path, nullopt when it has none.
std::optional<Bytes> AttributeOf(const std::string& path, const char* name) {
    Bytes value(4096);
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    if (size < 0) {
        return std::nullopt;
    }
    value.resize(static_cast<std::size_t>(size));
    return value;
}

bool SetAttribute(const std::string& path, const char* name, const Bytes& value) {
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

}  // namespace

// The file a save makes in place of the old one gives the same access: the
// old one's ACL, and none where it had none, even in a folder whose new
// files take one; and it keeps the user's own attributes.
TEST_F(FileCommands, ASaveKeepsTheFilesAclAndItsUserAttributes) {
    // Group r, user 4321 rw, mask rw: the mode shows the mask as the group's.
    const Bytes acl = AclOf({{kUserObj, 6, kNoId},
                             {kUser, 6, kOtherUser},
                             {kGroupObj, 4, kNoId},
                             {kMask, 6, kNoId},
                             {kOther, 0, kNoId}});
    const Bytes folderDefault = AclOf({{kUserObj, 7, kNoId},
                                       {kUser, 7, kOtherUser},
                                       {kGroupObj, 5, kNoId},
                                       {kMask, 7, kNoId},
                                       {kOther, 5, kNoId}});
    const Bytes origin{'v', 'a', 'n', ' ', '3'};
    struct Case {
        const char* what;
        bool fileAcl;
        bool folderDefault;
        mode_t mode;
    };
    const Case cases[] = {
        {"a file with an ACL", true, false, 0660},
        {"a file without one, in a folder that gives new files one", false, true, 0640},
    };
    const std::string path = Path("show.zqas");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        Store(path, Bytes(300, 0xAB));
        ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
        if (!SetAttribute(path, "user.origin", origin) ||
            (c.fileAcl && !SetAttribute(path, "system.posix_acl_access", acl)) ||
            (c.folderDefault &&
             !SetAttribute(dir.string(), "system.posix_acl_default", folderDefault))) {
            GTEST_SKIP() << "the file system of " << dir
                         << " takes no ACL or user attribute: " << std::strerror(errno);
        }
        ASSERT_EQ(StatOf(path).st_mode & 07777, c.mode);

        ASSERT_EQ(doc->SaveFile(PcFile::Preset, path), 1);
        EXPECT_EQ(Load(path).size(), 5017u);
        EXPECT_EQ(StatOf(path).st_mode & 07777, c.mode);
        EXPECT_EQ(AttributeOf(path, "system.posix_acl_access"),
                  c.fileAcl ? std::optional<Bytes>(acl) : std::nullopt);
        EXPECT_EQ(AttributeOf(path, "user.origin"), origin);
        EXPECT_EQ(EntriesIn(dir), 1u);
    }
}

// A file the user may not write is refused as a direct write would be,
// though the folder would let the save put a new file in its place. The
// answer is the kernel's: root may write any file, so root's save of a
// read-only file goes ahead and the file stays read-only.
TEST_F(FileCommands, AFileTheUserMayNotWriteIsRefused) {
    const bool root = ::geteuid() == 0;
    const uid_t user = root ? kOtherUser : ::geteuid();
    const gid_t group = root ? kOtherGroup : ::getegid();
    struct Case {
        const char* what;
        bool usersOwn;  // else root's
        mode_t mode;
        int saved;
    };
    const Case cases[] = {
        {"the user's own read-only file", true, 0444, 0},
        {"the user's own file", true, 0644, 1},
        {"another's file the user may only read", false, 0644, 0},
        {"another's file everyone may write", false, 0666, 1},
    };
    const Bytes old(300, 0xAB);
    const std::string folder = Path("mine");
    const std::string path = folder + "/show.zqas";
    bool skipped = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.usersOwn && !root) {
            skipped = true;
            continue;
        }
        std::filesystem::remove_all(folder);
        std::filesystem::create_directory(folder);
        Store(path, old);
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        ASSERT_EQ(::chown(folder.c_str(), user, group), 0);
        if (c.usersOwn) {
            ASSERT_EQ(::chown(path.c_str(), user, group), 0);
        }
        EXPECT_EQ(SaveAs(user, group, path), c.saved);
        EXPECT_EQ(Load(path).size(), c.saved ? 5017u : old.size());
        EXPECT_EQ(EntriesIn(folder), 1u);
    }
    if (root) {
        SCOPED_TRACE("root's save of the user's read-only file");
        Store(path, old);
        ASSERT_EQ(::chown(path.c_str(), user, group), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
        EXPECT_EQ(doc->SaveFile(PcFile::Preset, path), 1);
        EXPECT_EQ(Load(path).size(), 5017u);
        EXPECT_EQ(StatOf(path).st_mode & 07777, 0444u);
        EXPECT_EQ(StatOf(path).st_uid, user);
    }
    if (skipped) {
        GTEST_SKIP() << "the cases of another user's file need root";
    }
}
