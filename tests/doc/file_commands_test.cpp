#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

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
