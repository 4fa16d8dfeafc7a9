/*
 * Keeps every setting as text in one map keyed by the pair (key, name), under a mutex. Integers
 * are stored as decimal text and parsed back on read, so ReadInt and ReadString see the same
 * entries.
 */
#include "platform/core/MemorySettingsStore.h"

#include <charconv>

std::string MemorySettingsStore::ReadString(std::string_view key, std::string_view name,
                                            std::string_view fallback) const {
    std::lock_guard lock(m_mutex);
    auto it = m_values.find({std::string(key), std::string(name)});
    return it == m_values.end() ? std::string(fallback) : it->second;
}

int MemorySettingsStore::ReadInt(std::string_view key, std::string_view name, int fallback) const {
    const std::string text = ReadString(key, name, {});
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must parse: "12" gives 12, while "", "12x", " 12" or an out-of-range number
    // give fallback.
    return (text.empty() || ec != std::errc() || ptr != end) ? fallback : value;
}

bool MemorySettingsStore::WriteString(std::string_view key, std::string_view name,
                                      std::string_view value) {
    std::lock_guard lock(m_mutex);
    // Overwrites any value already there; nothing can fail here, so the result is always true.
    m_values[{std::string(key), std::string(name)}] = std::string(value);
    return true;
}

bool MemorySettingsStore::WriteInt(std::string_view key, std::string_view name, int value) {
    return WriteString(key, name, std::to_string(value));
}

void MemorySettingsStore::Remove(std::string_view key, std::string_view name) {
    std::lock_guard lock(m_mutex);
    // Removing an entry that does not exist does nothing.
    m_values.erase({std::string(key), std::string(name)});
}

std::vector<std::string> MemorySettingsStore::Names(std::string_view key) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> names;
    // Scans the whole map; a key's names come back sorted, because the map orders entries by key
    // and then by name.
    for (const auto& [entry, value] : m_values) {
        if (entry.first == key) {
            names.push_back(entry.second);
        }
    }
    return names;
}
