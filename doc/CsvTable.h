#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The grid's comma-separated file read back: code page 936 text, lines ended
// by "\n" (a "\r\n" reads as one), fields split at every "," and at the line
// end, with no quoting and no escaping; empty fields between separators
// count, an empty rest after the last one does not. The first line holds the
// headings and sets the column count; every later line is a row, and its
// fields past the last column are dropped.
struct CsvTable {
    // The most cells (lines times heading fields) a file may make: a grid of
    // 256 x 256. A parameter table has under 2000; without a limit a few KB
    // of commas and line ends would make a grid of millions of cells.
    static constexpr std::size_t kMaxCells = 1u << 16;
    // Larger files are refused unread: every cell of the largest grid with
    // a text as long as the program's longest (a preset name, 15 bytes) and
    // its separator, 1 MiB. A parameter table's file is about 15 KB.
    static constexpr std::size_t kMaxFileSize = kMaxCells * 16;

    // UTF-8 texts; rows[0] the headings, no row wider than they are.
    std::vector<std::vector<std::string>> rows;

    // nullopt when the text would make more than kMaxCells cells.
    static std::optional<CsvTable> Parse(std::span<const std::uint8_t> bytes);
    // nullopt when the file cannot be read, is not a regular file, is larger
    // than kMaxFileSize or Parse refuses it.
    static std::optional<CsvTable> Read(const std::string& path);
};
