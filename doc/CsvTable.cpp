#include "doc/CsvTable.h"

#include <algorithm>
#include <string_view>

#include "doc/FileBytes.h"
#include "platform/core/Cp936Codec.h"

namespace {

constexpr std::string_view kSeparators = ",\n";

// The text with every "\r\n" read as "\n".
std::string WithLineFeeds(std::string text) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) {
            text[kept++] = text[i];
        }
    }
    text.resize(kept);
    return text;
}

// How many lines text has; the last one may lack its "\n".
std::size_t LineCount(std::string_view text) {
    const auto feeds = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    return feeds + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

// The first line of text, with its "\n" when it has one; text keeps the rest.
std::string_view TakeLine(std::string_view& text) {
    const std::size_t end = std::min(text.find('\n'), text.size() - 1) + 1;
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end);
    return line;
}

// How many fields a line has, counted without making them.
std::size_t FieldCount(std::string_view line) {
    const std::size_t separators = static_cast<std::size_t>(
        std::count_if(line.begin(), line.end(),
                      [](char c) { return kSeparators.find(c) != std::string_view::npos; }));
    const std::size_t last = line.find_last_of(kSeparators);
    const bool rest = last == std::string_view::npos ? !line.empty() : last + 1 < line.size();
    return separators + (rest ? 1 : 0);
}

// The first limit fields of a line.
std::vector<std::string> FieldsOf(std::string_view line, std::size_t limit) {
    std::vector<std::string> fields;
    while (!line.empty() && fields.size() < limit) {
        const std::size_t end = std::min(line.find_first_of(kSeparators), line.size());
        fields.emplace_back(line.substr(0, end));
        line.remove_prefix(std::min(end + 1, line.size()));
    }
    return fields;
}

}  // namespace

std::optional<CsvTable> CsvTable::Parse(std::span<const std::uint8_t> bytes) {
    const std::string decoded = WithLineFeeds(Cp936Codec::ToUtf8Lossy(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    std::string_view text = decoded;
    CsvTable table;
    if (text.empty()) {
        return table;
    }
    // Counted before anything is made, so a refused file costs no memory.
    const std::size_t lines = LineCount(text);
    std::string_view first = text;
    const std::size_t columns = FieldCount(TakeLine(first));
    if (lines > kMaxCells / columns) {
        return std::nullopt;
    }
    table.rows.reserve(lines);
    while (!text.empty()) {
        table.rows.push_back(FieldsOf(TakeLine(text), columns));
    }
    return table;
}

std::optional<CsvTable> CsvTable::Read(const std::string& path) {
    const auto bytes = ReadFileBytes(path, kMaxFileSize);
    if (!bytes) {
        return std::nullopt;
    }
    return Parse(*bytes);
}
