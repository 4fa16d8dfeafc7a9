// Two saves of one file at the same time, as two instances of the program
// would make them: each may tidy up the other's temporaries, but only the
// abandoned ones.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "doc/FileBytes.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(FileBytesThread, TwoSavesOfOneFileAtOnceBothSucceedAndLeaveNoTemporary) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("veltro_race_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "show.zqas").string();
    const Bytes a(64 << 10, 'a');
    const Bytes b(32 << 10, 'b');
    std::atomic<int> failed{0};
    {
        const auto saves = [&](const Bytes& bytes) {
            for (int n = 0; n < 150; ++n) {
                failed += ReplaceFileBytes(path, bytes) ? 0 : 1;
            }
        };
        std::jthread first(saves, std::cref(a));
        std::jthread second(saves, std::cref(b));
    }
    EXPECT_EQ(failed.load(), 0);
    const Bytes now = Load(path);
    EXPECT_TRUE(now == a || now == b);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    std::filesystem::remove_all(dir);
}
