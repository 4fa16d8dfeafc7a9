#pragma once

#include <array>
#include <string>
#include <string_view>

class SettingsStore;

// The curve setting of the response graph, kept under "Line_Set"; only the
// advanced settings change it and no drawing reads it. GUI thread.
extern int g_nLineSet;

// The main view's remembered folders and its stored firmware, language and
// curve settings, over the settings store:
//
//   "PC_File"  "File_Path", "AllFile_Path", "Map_Path", "Hex": the folder of
//              each kind of file (1 preset, 2 all presets, 3 output map,
//              4 firmware)
//   "Line_Set" "Line_Set": g_nLineSet in decimal
//   "DspMcu"   "Name": the update's firmware path (CUpdateLink::FirmwarePath,
//              g_strFirmwarePath); "Path": the firmware folder (kind
//              4 again); "Language": g_strLanguage
//
// A folder that is not stored or no longer exists falls back to the user's
// documents folder, given at construction. Each function returns 1, as the
// view's helpers do. GUI thread only.
class FolderSettings {
public:
    static constexpr int kPresetFiles = 1;
    static constexpr int kAllPresetsFiles = 2;
    static constexpr int kMapFiles = 3;
    static constexpr int kFirmwareFiles = 4;

    FolderSettings(SettingsStore& settings, std::string documentsFolder);

    // Before a file dialog of kind: the kind's stored folder, or the
    // documents folder (stored back) when it is missing or gone. A missing
    // "PC_File" key is created with the documents folder in every value.
    // Kinds outside 1..4 read nothing.
    int LoadFilePaths(int kind);
    // After a file dialog of kind: stores the kind's folder (the documents
    // folder when that write fails). Kind 0 only creates a missing key.
    int SaveFilePaths(int kind);
    // g_nLineSet from "Line_Set"; a value that is not a whole number, or
    // does not fit, gives 1; a missing key is created with g_nLineSet.
    int LoadLineSet();
    // Stores g_nLineSet (the caller redraws the graph).
    int SaveLineSet();
    // The firmware path, the firmware folder and g_strLanguage from
    // "DspMcu"; a missing key is created with the current values.
    int LoadDspMcuSettings();
    // Stores the three values while the "DspMcu" key exists.
    int SaveDspMcuSettings();

    // 0 when path names an existing folder, else 1.
    static int IsMissingFolder(const std::string& path);

    // The folder of kind 1..4 ("" for another kind).
    const std::string& Folder(int kind) const;
    // Kinds outside 1..4 are ignored.
    void SetFolder(int kind, std::string folder);
    const std::string& DocumentsFolder() const { return m_strDocuments; }

private:
    static bool IsKind(int kind) { return kind >= kPresetFiles && kind <= kFirmwareFiles; }
    std::string& FolderOf(int kind) { return m_folders[static_cast<std::size_t>(kind - 1)]; }
    bool KeyExists(std::string_view key) const;
    // Every folder becomes the documents folder and is stored.
    void CreateFolderKey();

    SettingsStore& m_settings;
    std::string m_strDocuments;
    std::array<std::string, 4> m_folders;
};
