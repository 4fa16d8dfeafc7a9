#pragma once

#include <QString>

#include <mutex>

#include "platform/core/SettingsStore.h"
#include "platform/qt/SettingsIni.h"

// The settings file: an INI file in QSettings' own form (SettingsIni) whose
// sections are the keys ("PC_File", "DspMcu", "Line_Set"...). Each write
// reads the file afresh and, unless it already holds that value, saves it
// whole through the save path of every file the program writes
// (ReplaceFileBytes): it reaches the disk before the write returns, links
// are followed only where the kernel would, the file keeps its mode, owner,
// group and access, and a device, pipe, socket or folder at the end of a
// link is never replaced. Where the file cannot be read or replaced the
// value is kept for this run only and the write returns false; nothing is
// shown. Safe from any thread.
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
    // What a read of the file found: no file, a file read, or something
    // that is not read (not a regular file, not readable, too large) and so
    // is not replaced either.
    enum class FileState { Missing, Read, Unreadable };

    FileState Load();
    bool Save() const;

    const QString m_path;
    const std::string m_file;    // m_path as the system takes it
    mutable std::mutex m_mutex;  // guards m_values: the GUI thread and the link worker use them
    SettingsIni::Values m_values;
};
