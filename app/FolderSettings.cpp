/*
 * Keeps four remembered folders in memory and stores them in the settings store, along with the
 * curve setting and the firmware path, folder and language. Each load reads its key and writes a
 * missing key instead of reading it. A stored folder that is not an existing directory is replaced
 * by the documents folder given at construction. A folder kind indexes both m_folders and
 * kFolderValues as kind minus one, so only kinds 1..4 may reach FolderOf and ValueOf.
 */
#include "app/FolderSettings.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "app/LanguageChoice.h"
#include "device/UpdateLink.h"
#include "platform/core/SettingsStore.h"

int g_nLineSet = 1;

namespace {

constexpr std::string_view kFolderKey = "PC_File";
constexpr std::array<std::string_view, 4> kFolderValues = {"File_Path", "AllFile_Path", "Map_Path",
                                                           "Hex"};
constexpr std::string_view kLineSetKey = "Line_Set";
constexpr std::string_view kLineSetValue = "Line_Set";
constexpr std::string_view kDspMcuKey = "DspMcu";
constexpr std::string_view kFirmwareValue = "Name";
constexpr std::string_view kFirmwareFolderValue = "Path";

std::string_view ValueOf(int kind) {
    // Callers pass only kinds 1..4; for example, kind 3 gives "Map_Path".
    return kFolderValues[static_cast<std::size_t>(kind - 1)];
}

// The whole text as a decimal int; 1 for anything else.
int ParseLineSet(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    // Rejects partial parses, so "12x" stops at 'x', ptr differs from end, and the result is 1.
    // Text that is too large reports result_out_of_range and also gives 1, while "-3" parses to
    // -3.
    return error == std::errc() && ptr == end && !text.empty() ? value : 1;
}

}  // namespace

FolderSettings::FolderSettings(SettingsStore& settings, std::string documentsFolder)
    : m_settings(settings), m_strDocuments(std::move(documentsFolder)) {}

int FolderSettings::IsMissingFolder(const std::string& path) {
    std::error_code error;
    // The error_code overload turns an unreadable path into false instead of an exception, so such
    // a path also counts as missing.
    return !path.empty() && std::filesystem::is_directory(path, error) ? 0 : 1;
}

const std::string& FolderSettings::Folder(int kind) const {
    // A function-local static keeps the returned reference valid when the kind is out of range.
    static const std::string kNone;
    return IsKind(kind) ? m_folders[static_cast<std::size_t>(kind - 1)] : kNone;
}

void FolderSettings::SetFolder(int kind, std::string folder) {
    if (IsKind(kind)) {
        FolderOf(kind) = std::move(folder);
    }
}

bool FolderSettings::KeyExists(std::string_view key) const {
    return !m_settings.Names(key).empty();
}

void FolderSettings::CreateFolderKey() {
    // Seeds all four kinds, so the key never exists with only some of its values.
    for (int kind = kPresetFiles; kind <= kFirmwareFiles; ++kind) {
        FolderOf(kind) = m_strDocuments;
        m_settings.WriteString(kFolderKey, ValueOf(kind), m_strDocuments);
    }
}

int FolderSettings::LoadFilePaths(int kind) {
    if (!KeyExists(kFolderKey)) {
        CreateFolderKey();
        // A freshly created key already holds the documents folder for every kind, so nothing is
        // read back, even for an invalid kind.
        return 1;
    }
    if (!IsKind(kind)) {
        return 1;
    }
    std::string folder = m_settings.ReadString(kFolderKey, ValueOf(kind), "");
    // An absent value reads as "" and counts as missing, so it is replaced and stored.
    if (IsMissingFolder(folder)) {
        folder = m_strDocuments;
        m_settings.WriteString(kFolderKey, ValueOf(kind), folder);
    }
    FolderOf(kind) = std::move(folder);
    return 1;
}

int FolderSettings::SaveFilePaths(int kind) {
    if (!KeyExists(kFolderKey)) {
        CreateFolderKey();
        return 1;
    }
    // When the write fails, the folder falls back to the documents folder and one more write
    // stores that.
    if (IsKind(kind) && !m_settings.WriteString(kFolderKey, ValueOf(kind), FolderOf(kind))) {
        FolderOf(kind) = m_strDocuments;
        m_settings.WriteString(kFolderKey, ValueOf(kind), m_strDocuments);
    }
    return 1;
}

int FolderSettings::LoadLineSet() {
    if (!KeyExists(kLineSetKey)) {
        // A missing key is created from the current g_nLineSet, which is left unchanged.
        SaveLineSet();
        return 1;
    }
    g_nLineSet = ParseLineSet(m_settings.ReadString(kLineSetKey, kLineSetValue, ""));
    return 1;
}

int FolderSettings::SaveLineSet() {
    m_settings.WriteString(kLineSetKey, kLineSetValue, std::to_string(g_nLineSet));
    return 1;
}

int FolderSettings::LoadDspMcuSettings() {
    if (!KeyExists(kDspMcuKey)) {
        // A missing key is seeded with the current firmware path, the in-memory firmware folder
        // and the language, and nothing is read.
        m_settings.WriteString(kDspMcuKey, kFirmwareValue, CUpdateLink::FirmwarePath());
        m_settings.WriteString(kDspMcuKey, kFirmwareFolderValue, FolderOf(kFirmwareFiles));
        StoreLanguageText(m_settings);
        return 1;
    }
    CUpdateLink::SetFirmwarePath(
        m_settings.ReadString(kDspMcuKey, kFirmwareValue, CUpdateLink::FirmwarePath()));
    std::string folder = m_settings.ReadString(kDspMcuKey, kFirmwareFolderValue, "");
    // Unlike LoadFilePaths, the fallback here is not written back to the store.
    FolderOf(kFirmwareFiles) = IsMissingFolder(folder) ? m_strDocuments : std::move(folder);
    // An empty stored language keeps the current g_strLanguage.
    if (std::string language = ReadStoredLanguage(m_settings); !language.empty()) {
        g_strLanguage = std::move(language);
    }
    return 1;
}

int FolderSettings::SaveDspMcuSettings() {
    // An absent key is left absent; only LoadDspMcuSettings creates it.
    if (KeyExists(kDspMcuKey)) {
        m_settings.WriteString(kDspMcuKey, kFirmwareValue, CUpdateLink::FirmwarePath());
        m_settings.WriteString(kDspMcuKey, kFirmwareFolderValue, FolderOf(kFirmwareFiles));
        StoreLanguageText(m_settings);
    }
    return 1;
}
