#pragma once

#include <cstddef>
#include <deque>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "wire/DeviceFrame.h"

// The simulated device's log: one line per frame in either direction with
// its decoded header, and one per link event (connect, unplug, a frame that
// failed its check, a burst of sync reports). Lines go to a file when one is open and stay in
// memory (the newest kKeptLines) for tests. Any thread.
class WireLog {
public:
    static constexpr std::size_t kKeptLines = 4096;

    // Appends every later line to path too; false when it cannot be opened.
    bool OpenFile(const std::string& path);

    // dir "in" (from the PC) or "out" (to the PC); fault "-" for none; note,
    // when given, ends the line (a firmware step decoded).
    void Frame(std::string_view link, std::string_view dir, const DeviceFrame& frame,
               std::string_view fault, std::string_view note = {});
    void Event(std::string_view link, std::string_view what);

    std::vector<std::string> Lines() const;
    // How many lines were logged so far, and those logged after the first
    // mark of them (as far as they are still kept).
    std::size_t Total() const;
    std::vector<std::string> Since(std::size_t mark) const;
    // The number of lines that contain every one of the given parts.
    std::size_t Count(std::initializer_list<std::string_view> parts) const;

private:
    void Add(std::string line);

    mutable std::mutex m_mutex;  // guards m_lines and m_file
    std::deque<std::string> m_lines;
    std::size_t m_total = 0;
    std::ofstream m_file;
};
