// The comma-separated file's cell limit, checked before any row is made.
// How lines split into fields is shown through the grid that loads them.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "doc/CsvTable.h"

namespace {

std::optional<CsvTable> ParseText(const std::string& text) {
    return CsvTable::Parse(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// lines lines of columns empty fields each.
std::string Blank(std::size_t lines, std::size_t columns, const std::string& end = "\n") {
    std::string line(columns - 1, ',');
    line += end;
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) {
        text += line;
    }
    return text;
}

TEST(CsvTable, AFileOverTheCellLimitIsRefused) {
    struct Case {
        std::string text;
        bool taken;
    };
    const Case cases[] = {
        {Blank(256, 256), true},
        {Blank(257, 256), false},
        {Blank(256, 256) + "x", false},  // a last line without its line feed counts
        {Blank(256, 256, "\r\n"), true},
        {Blank(CsvTable::kMaxCells, 1), true},
        {Blank(CsvTable::kMaxCells + 1, 1), false},
        {Blank(1, CsvTable::kMaxCells + 1), false},
        {std::string(500, ',') + std::string(500, '\n'), false},  // 1 KB for 500 x 501 cells
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseText(c.text).has_value(), c.taken) << c.text.size() << " bytes";
    }
}

// Fields past the headings' count are never made, however many a row has.
TEST(CsvTable, ARowKeepsNoMoreFieldsThanTheHeadings) {
    const auto table = ParseText("A,B\nx," + std::string(1'000'000, ',') + "\n");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->rows.size(), 2u);
    EXPECT_EQ(table->rows[1], (std::vector<std::string>{"x", ""}));
}

// Counts the reads of one file, by any process, from its making on.
class ReadWatch {
public:
    explicit ReadWatch(const std::string& path)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
          m_watch(::inotify_add_watch(m_fd, path.c_str(), IN_ACCESS)) {}
    ~ReadWatch() { ::close(m_fd); }
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;

    bool Watching() const { return m_watch >= 0; }
    // The reads since the last call; the events of a read are queued before
    // the read returns.
    int Reads() {
        int reads = 0;
        alignas(inotify_event) char buffer[4096];
        ssize_t n = 0;
        while ((n = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                reads += (event->mask & IN_ACCESS) ? 1 : 0;
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return reads;
    }

private:
    int m_fd;
    int m_watch;
};

}  // namespace

// A file larger than the limit is refused from its size alone: not a byte
// of it is read, however large it is.
TEST(CsvTable, AFileOverTheSizeLimitIsRefusedUnread) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("veltro_csv_" + std::to_string(::getpid()) + ".csv");
    struct Case {
        std::uintmax_t size;
        bool taken;
    };
    const Case cases[] = {
        {CsvTable::kMaxFileSize, true},
        {CsvTable::kMaxFileSize + 1, false},
        {std::uintmax_t{1} << 36, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::filesystem::remove(path);
        { std::ofstream(path) << "A,B\n"; }
        std::filesystem::resize_file(path, c.size);  // the rest a hole of zeros
        ReadWatch watch(path.string());
        ASSERT_TRUE(watch.Watching());
        EXPECT_EQ(CsvTable::Read(path.string()).has_value(), c.taken);
        EXPECT_EQ(watch.Reads() > 0, c.taken);
    }
    std::filesystem::remove(path);
}
