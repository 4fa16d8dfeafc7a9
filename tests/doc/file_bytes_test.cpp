// Saves killed at any moment, and reads that stop at their size limit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "doc/FileBytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

class FileBytes : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("veltro_bytes_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    static Bytes Load(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir;
};

// A process that saves a or b over path, one after the other, until it is
// killed (or the test ends).
pid_t StartSaving(const std::string& path, const Bytes& a, const Bytes& b) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (unsigned n = 0;; ++n) {
            ReplaceFileBytes(path, n % 2 ? b : a);
        }
    }
    return child;
}

}  // namespace

// Each kill lands somewhere else in a save (writing, flushing, renaming):
// the file is always the old one or a new one whole, keeps its mode, and a
// temporary the kill left is never readable by more than the file is; the
// next save removes them all.
TEST_F(FileBytes, ASaveKilledAnywhereLeavesAWholeFileAndTheNextSaveTidiesUp) {
    const std::string path = (dir / "all.zqaa").string();
    const Bytes old(1 << 20, 'o');
    const Bytes a(2 << 20, 'a');
    const Bytes b(1 << 19, 'b');
    ASSERT_TRUE(ReplaceFileBytes(path, old));
    ASSERT_EQ(::chmod(path.c_str(), 0600), 0);
    std::mt19937 rng(49);
    std::uniform_int_distribution<int> pause(0, 20'000);
    int leftovers = 0;
    for (int kill = 0; kill < 40; ++kill) {
        const pid_t child = StartSaving(path, a, b);
        ASSERT_GT(child, 0);
        // Not a wait for anything: only where in the saves the kill lands.
        std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
        EXPECT_EQ(::kill(child, SIGKILL), 0);
        EXPECT_EQ(::waitpid(child, nullptr, 0), child);

        const Bytes now = Load(path);
        EXPECT_TRUE(now == old || now == a || now == b) << "kill " << kill << ": " << now.size();
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            struct stat info {};
            ASSERT_EQ(::lstat(entry.path().c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 07777 & ~0600u, 0u) << entry.path();
            leftovers += entry.path() != path ? 1 : 0;
        }
    }
    ASSERT_TRUE(ReplaceFileBytes(path, old));
    EXPECT_EQ(Load(path), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    RecordProperty("leftovers", leftovers);
}
