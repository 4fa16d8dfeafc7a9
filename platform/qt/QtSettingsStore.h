#pragma once

#include <QString>

#include <memory>
#include <mutex>

#include "platform/core/SettingsStore.h"

class QSettings;

// The settings file: an INI file whose groups are the keys ("PC_File",
// "DspMcu", "Line_Set"...). Each write reaches the disk before it returns
// (through a temporary file renamed over the old one), unless the file
// already holds that value; a write that fails returns false. Safe from any
// thread.
class QtSettingsStore final : public SettingsStore {
public:
    // The program's file, DefaultPath().
    QtSettingsStore();
    explicit QtSettingsStore(const QString& filePath);
    ~QtSettingsStore() override;

    // $VELTRO_CONFIG_DIR/veltro.ini when set, else veltro/veltro.ini in the
    // XDG config folder (~/.config).
    static QString DefaultPath();
    QString FilePath() const;

    std::string ReadString(std::string_view key, std::string_view name,
                           std::string_view fallback) const override;
    int ReadInt(std::string_view key, std::string_view name, int fallback) const override;
    bool WriteString(std::string_view key, std::string_view name, std::string_view value) override;
    bool WriteInt(std::string_view key, std::string_view name, int value) override;
    void Remove(std::string_view key, std::string_view name) override;
    std::vector<std::string> Names(std::string_view key) const override;

private:
    mutable std::mutex m_mutex;  // guards m_settings (QSettings is not thread-safe)
    std::unique_ptr<QSettings> m_settings;
};
