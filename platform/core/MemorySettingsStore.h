/*
 * Declares the in-memory SettingsStore. Each value lives under a (key, name) pair, and one mutex
 * serialises every read and write, so one store can be shared between threads.
 */
#pragma once

#include <map>
#include <mutex>
#include <utility>

#include "platform/core/SettingsStore.h"

// Settings held in memory, for tests and for runs without a settings file.
class MemorySettingsStore final : public SettingsStore {
public:
    std::string ReadString(std::string_view key, std::string_view name,
                           std::string_view fallback) const override;
    int ReadInt(std::string_view key, std::string_view name, int fallback) const override;
    bool WriteString(std::string_view key, std::string_view name, std::string_view value) override;
    bool WriteInt(std::string_view key, std::string_view name, int value) override;
    void Remove(std::string_view key, std::string_view name) override;
    std::vector<std::string> Names(std::string_view key) const override;

private:
    using Entry = std::pair<std::string, std::string>;  // key, name
    mutable std::mutex m_mutex;  // guards m_values
    // Ordered by key and then by name, so each key's entries are next to each other and its names
    // are sorted.
    std::map<Entry, std::string> m_values;
};
