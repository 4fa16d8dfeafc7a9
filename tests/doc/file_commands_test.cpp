#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>

#include "doc_fixture.h"

namespace {

class FileCommands : public DocTest {};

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
        {"temporaries of a killed save, and names that only look like them",
         [&] {
             file("show.zqas", 0600);
             for (const char* name :
                  {"show.zqas.999999.3.tmp", "show.zqas.1.0.tmp", "show.zqas.tmp",
                   "show.zqas.1.tmp", "show.zqas.x.3.tmp", "show.zqas.12.3.tmp.old",
                   "show.zqas.12.3.4.tmp", "other.zqas.12.3.tmp", "real/show.zqas.12.3.tmp"}) {
                 file(name, 0600);
             }
         },
         1, "show.zqas", 0600,
         {"other.zqas.12.3.tmp", "real", "real/show.zqas.12.3.tmp", "show.zqas",
          "show.zqas.1.tmp", "show.zqas.12.3.4.tmp", "show.zqas.12.3.tmp.old", "show.zqas.tmp",
          "show.zqas.x.3.tmp"}},
        {"a temporary that another save is writing",
         [&] {
             file("show.zqas", 0600);
             file("show.zqas.999999.4.tmp", 0600);
             liveFd = ::open(Path("show.zqas.999999.4.tmp").c_str(), O_RDWR | O_CLOEXEC);
             ASSERT_EQ(::flock(liveFd, LOCK_EX), 0);
         },
         1, "show.zqas", 0600, {"real", "show.zqas", "show.zqas.999999.4.tmp"}},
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
