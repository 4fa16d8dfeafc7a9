#pragma once

#include <string>
#include <string_view>
#include <vector>

// Registry-style settings: named values inside named keys ("PC_File",
// "DspMcu", "Line_Set"...). Values are strings or ints; a missing value reads
// as the default given.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual std::string ReadString(std::string_view key, std::string_view name,
                                   std::string_view fallback) const = 0;
    virtual int ReadInt(std::string_view key, std::string_view name, int fallback) const = 0;
    // False when the value could not be stored.
    virtual bool WriteString(std::string_view key, std::string_view name,
                             std::string_view value) = 0;
    virtual bool WriteInt(std::string_view key, std::string_view name, int value) = 0;
    virtual void Remove(std::string_view key, std::string_view name) = 0;
    virtual std::vector<std::string> Names(std::string_view key) const = 0;
};
