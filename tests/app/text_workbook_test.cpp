// Workbook exports killed at any moment: the file is the old one or a new
// one whole, and the next export leaves nothing of them behind; its tidy-up
// takes the scratch folders of killed exports and nothing else.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "app/TextWorkbook.h"
#include "tests/support/simlink/TempFolder.h"

namespace {

// The system's temporary folder is folder while this lives.
class SystemTemporaryFolder {
public:
    explicit SystemTemporaryFolder(const std::string& folder) {
        if (const char* old = ::getenv("TMPDIR")) {
            m_old = old;
        }
        ::setenv("TMPDIR", folder.c_str(), 1);
    }
    ~SystemTemporaryFolder() {
        if (m_old) {
            ::setenv("TMPDIR", m_old->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
    }
    SystemTemporaryFolder(const SystemTemporaryFolder&) = delete;
    SystemTemporaryFolder& operator=(const SystemTemporaryFolder&) = delete;

private:
    std::optional<std::string> m_old;
};

// The names right in folder.
std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

std::string Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether bytes end as a whole workbook does: with the zip's end record.
bool IsWholeWorkbook(const std::string& bytes) {
    return bytes.size() > 22 && bytes.compare(bytes.size() - 22, 4, "PK\x05\x06") == 0;
}

TextRows Table() {
    TextRows rows(300, std::vector<std::string>(8));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            rows[r][c] = "cell " + std::to_string(r) + "." + std::to_string(c);
        }
    }
    return rows;
}

// A process that exports rows to path, one export after the other, until
// it is killed (or the test ends).
pid_t StartExporting(const std::string& path, const TextRows& rows) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (;;) {
            SaveTextWorkbook(path, "Corvane", rows);
        }
    }
    return child;
}

}  // namespace

TEST(TextWorkbook, ExportsKilledAnywhereLeaveAWholeFileAndTheNextExportTidiesUp) {
    const TempFolder folder;
    const std::string temp = folder.path + "/tmp";
    std::filesystem::create_directory(temp);
    const SystemTemporaryFolder scope(temp);
    const std::string path = folder.path + "/table.xlsx";
    const TextRows rows = Table();
    ASSERT_TRUE(SaveTextWorkbook(path, "Corvane", rows));
    std::mt19937 rng(55);
    std::uniform_int_distribution<int> pause(0, 30'000);
    int leftovers = 0;
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = StartExporting(path, rows);
        ASSERT_GT(child, 0);
        // Not a wait for anything: only where in the exports the kill lands.
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        EXPECT_EQ(::kill(child, SIGKILL), 0);
        EXPECT_EQ(::waitpid(child, nullptr, 0), child);
        EXPECT_TRUE(IsWholeWorkbook(Load(path))) << "kill " << kill;
        leftovers += static_cast<int>(NamesIn(temp).size());
    }
    ASSERT_TRUE(SaveTextWorkbook(path, "Corvane", rows));
    EXPECT_TRUE(IsWholeWorkbook(Load(path)));
    EXPECT_EQ(NamesIn(temp), std::set<std::string>{});
    EXPECT_EQ(NamesIn(folder.path), (std::set<std::string>{"table.xlsx", "tmp"}));
    RecordProperty("leftovers", leftovers);
}

// Only a folder of the scratch form, of the running user, that no export
// holds and that holds only files is taken; a user's own names, other
// kinds, another user's folder and one still in use stay.
TEST(TextWorkbook, TheTidyUpTakesOnlyTheScratchFoldersOfKilledExports) {
    const TempFolder folder;
    const std::string temp = folder.path + "/tmp";
    std::filesystem::create_directory(temp);
    const SystemTemporaryFolder scope(temp);
    const auto make = [&](const std::string& name) {
        std::filesystem::create_directory(temp + "/" + name);
        std::ofstream(temp + "/" + name + "/book.xlsx") << "part";
        return temp + "/" + name;
    };
    make(".veltro-workbook-Ab12Cd");  // killed
    const std::string held = make(".veltro-workbook-Ef34Gh");
    std::filesystem::create_directory(make(".veltro-workbook-Ij56Kl") + "/inside");
    std::ofstream(temp + "/.veltro-workbook-Mn78Op") << "a file";
    make(".veltro-workbook-Qr90");
    make("workbook-St12Uv");  // the form of earlier versions, which a user may choose
    std::filesystem::create_directory_symlink(held, temp + "/.veltro-workbook-Li00Nk");
    const std::string others = make(".veltro-workbook-Wx34Yz");
    const bool givenAway = ::chown(others.c_str(), 4321, 8765) == 0;
    const int hold = ::open(held.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(hold, LOCK_EX), 0);

    ASSERT_TRUE(SaveTextWorkbook(folder.path + "/table.xlsx", "Corvane", Table()));
    ::close(hold);
    std::set<std::string> left{".veltro-workbook-Ef34Gh", ".veltro-workbook-Ij56Kl",
                               ".veltro-workbook-Mn78Op", ".veltro-workbook-Qr90",
                               "workbook-St12Uv",         ".veltro-workbook-Li00Nk"};
    if (givenAway) {
        left.insert(".veltro-workbook-Wx34Yz");
    }
    EXPECT_EQ(NamesIn(temp), left);
    EXPECT_EQ(NamesIn(temp + "/.veltro-workbook-Ij56Kl"),
              (std::set<std::string>{"book.xlsx", "inside"}));
    if (!givenAway) {
        GTEST_SKIP() << "only root may give a folder to another user";
    }
}
