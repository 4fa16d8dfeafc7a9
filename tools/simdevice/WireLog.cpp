/*
 * Formats frame and event lines and passes every one through Add. Under m_mutex, Add counts the
 * line, appends it to the open file with an immediate flush, and keeps the newest kKeptLines in
 * memory. Total and Since let a test mark a point and read what came after it.
 */
#include "tools/simdevice/WireLog.h"

#include <algorithm>
#include <cstdio>

bool WireLog::OpenFile(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_file.open(path, std::ios::app);
    return m_file.is_open();
}

void WireLog::Frame(std::string_view link, std::string_view dir, const DeviceFrame& f,
                    std::string_view fault, std::string_view note) {
    char text[160];
    // snprintf stops at 159 characters, so a very long link or fault text is cut short.
    std::snprintf(
        text, sizeof text,
        "%.*s %-3.*s class=%02X slot=%u type=%u index=%u group=%u link=%u len=%zu fault=%.*s",
        static_cast<int>(link.size()), link.data(), static_cast<int>(dir.size()), dir.data(),
        f.frameClass, f.slot, f.type, f.index, f.group, f.linkShared, f.payload.size(),
        static_cast<int>(fault.size()), fault.data());
    std::string line = text;
    if (!note.empty()) {
        line.append(" ").append(note);
    }
    Add(std::move(line));
}

void WireLog::Event(std::string_view link, std::string_view what) {
    Add(std::string(link) + " event " + std::string(what));
}

std::vector<std::string> WireLog::Lines() const {
    std::lock_guard lock(m_mutex);
    return {m_lines.begin(), m_lines.end()};
}

std::size_t WireLog::Count(std::initializer_list<std::string_view> parts) const {
    std::lock_guard lock(m_mutex);
    return static_cast<std::size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](auto& line) {
        return std::all_of(parts.begin(), parts.end(), [&](std::string_view part) {
            return line.find(part) != std::string::npos;
        });
    }));
}

std::size_t WireLog::Total() const {
    std::lock_guard lock(m_mutex);
    return m_total;
}

std::vector<std::string> WireLog::Since(std::size_t mark) const {
    std::lock_guard lock(m_mutex);
    // Returns the lines after the mark, capped at what is still kept. Total 5000 and mark 4990
    // give the last 10; mark 100 gives all 4096 kept; a mark past the total gives none.
    const std::size_t count = std::min(m_total - std::min(mark, m_total), m_lines.size());
    return {m_lines.end() - static_cast<std::ptrdiff_t>(count), m_lines.end()};
}

void WireLog::Add(std::string line) {
    std::lock_guard lock(m_mutex);
    // Counted before trimming, so Total keeps growing after old lines are dropped.
    ++m_total;
    if (m_file.is_open()) {
        m_file << line << '\n';
        m_file.flush();
    }
    m_lines.push_back(std::move(line));
    if (m_lines.size() > kKeptLines) {
        m_lines.pop_front();
    }
}
