/*
 * Runs the view's file commands, each through ChooseOfKind, which opens the kind's dialog in its
 * remembered folder, adds the save extension, asks before a replace and stores the chosen folder.
 * The document then writes or reads the file, and a failed or cancelled step returns 0 with
 * nothing else changed. Preset and all-presets reads go on to apply names, unlink outputs and
 * write to the device while g_LinkLock is held, then clear the modified mark and post a lock-state
 * refresh. Model globals are touched only under the recursive g_ModelMutex. SaveAllPresets writes
 * to the path AskAllPresetsFileName stored, so that call must come first.
 */
#include "app/ViewFileCommands.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "app/FolderSettings.h"
#include "app/PresetFileName.h"
#include "controls/LoadScope.h"
#include "device/DeviceDataHandler.h"
#include "device/UpdateLink.h"
#include "device/LinkLock.h"
#include "device/SendHub.h"
#include "doc/VeltroDoc.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SelectionState.h"
#include "image/SourceMenuState.h"
#include "image/SystemBlocks.h"
#include "image/TextFields.h"
#include "model/ModelGlobals.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "res/ProgramTexts.h"
#include "res/ReplaceQuestion.h"

// Empty until AskAllPresetsFileName succeeds; a cancelled choice keeps the previous path.
std::string g_strAllPresetsPath;

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// Byte 4 of the option block: the boot-default source of the source menu.
constexpr std::size_t kOptionBootSource = 4;

struct DialogTexts {
    std::string_view ext;
    std::string_view filter;
};

// Any kind not matched here, kPresetFiles among them, gets the preset extension and filter.
DialogTexts TextsOf(int kind) {
    switch (kind) {
        case FolderSettings::kAllPresetsFiles:
            return {g_strAllPresetsExt, g_strAllPresetsFilter};
        case FolderSettings::kMapFiles:
            return {g_strMapExt, g_strMapFilter};
        case FolderSettings::kFirmwareFiles:
            return {g_strFirmwareExt, g_strFirmwareFilter};
        default:
            return {g_strPresetExt, g_strPresetFilter};
    }
}

// The file's name without its extension.
std::string TitleOf(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    // Only the last dot counts: "a.b.bin" gives "a.b", and a name with no dot comes back whole.
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The chooser of kind in its remembered folder; a chosen file's folder is
// remembered. A save's path carries the kind's extension and, when a file
// is there already, the user's leave to replace it.
std::string ChooseOfKind(FolderSettings& folders, int kind, bool save) {
    folders.LoadFilePaths(kind);
    const DialogTexts texts = TextsOf(kind);
    FileRequest request;
    request.save = save;
    request.folder = folders.Folder(kind);
    request.defaultExt = texts.ext;
    request.filter = texts.filter;
    std::string path = Ask::Current().ChooseFile(request);
    // An empty path is a cancelled dialog; nothing is remembered then.
    if (path.empty()) {
        return {};
    }
    if (save) {
        // The extension is added before the exists check, so the replace question names the file
        // that will really be written.
        path = WithExtension(path, texts.ext);
        std::error_code error;
        // When exists fails it reports false through error, so no question is asked and the path
        // is used.
        if (std::filesystem::exists(path, error) && !ConfirmReplace(path)) {
            return {};
        }
    }
    const std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has an empty parent path, and the remembered folder then stays as it was.
    if (!folder.empty()) {
        folders.SetFolder(kind, folder);
        folders.SaveFilePaths(kind);
    }
    return path;
}

}  // namespace

std::string WithExtension(const std::string& path, std::string_view ext) {
    const std::string name = std::filesystem::path(path).filename().string();
    const std::size_t dot = name.rfind('.');
    // The match is exact and case-sensitive: with ext "bin", "x.bin" stays, "x.BIN" becomes
    // "x.BIN.bin" and "x" becomes "x.bin".
    if (dot != std::string::npos && std::string_view(name).substr(dot + 1) == ext) {
        return path;
    }
    return path + "." + std::string(ext);
}

ViewFileCommands::ViewFileCommands(CVeltroDoc& doc, CSendHub& hub, CDeviceDataHandler& deviceData,
                                   FolderSettings& folders, FileCommandView& view)
    : m_doc(doc), m_hub(hub), m_deviceData(deviceData), m_folders(folders), m_view(view) {}

std::string ViewFileCommands::ChooseFile(int kind, bool save) {
    return ChooseOfKind(m_folders, kind, save);
}

void ViewFileCommands::SetPresetNameFromFile(std::string_view title) {
    const PresetFileName names = PresetNamesFromTitle(title);
    m_view.ShowFileName(names.display);
    // At most 13 ASCII bytes: the 16-byte field always takes them.
    std::array<std::uint8_t, PresetName::kSize> field{};
    // The field starts zeroed, so bytes past the text stay zero; an empty ASCII form falls back to
    // g_strCustomName.
    StringToChars(field, names.ascii.empty() ? g_strCustomName : std::string_view(names.ascii));
    {
        // The whole field is copied under the model mutex, so a reader holding that mutex sees
        // either the old name or the new one.
        ModelLock lock(g_ModelMutex);
        const auto name = PresetNameOf(g_LiveImage);
        std::copy(field.begin(), field.end(), name.begin());
        SetLastPresetName(names.display);
    }
    // Requested only after the model lock is released.
    RequestPresetNameSend(1);
}

int ViewFileCommands::SavePresetFile() {
    const std::string path = ChooseFile(FolderSettings::kPresetFiles, true);
    // A failed or cancelled save leaves the preset's name and modified mark as they were.
    if (path.empty() || !m_doc.SaveFile(PcFile::Preset, path)) {
        return 0;
    }
    SetPresetNameFromFile(TitleOf(path));
    ClearPresetModified();
    return 1;
}

int ViewFileCommands::ReadPresetFile() {
    const std::string path = ChooseFile(FolderSettings::kPresetFiles, false);
    if (path.empty() || !m_doc.ReadFile(PcFile::Preset, path)) {
        return 0;
    }
    {
        // Unlinking, renaming, the device write and the map-lock check run as one step under
        // g_LinkLock, outputs unlinked before the write.
        std::lock_guard link(g_LinkLock);
        m_view.UnlinkAllOutputs();
        SetPresetNameFromFile(TitleOf(path));
        m_hub.WritePresetToDevice(0, 0);
        m_view.CheckMapLockAfterLoad();
        g_SelectionState.Reset();
    }
    // Runs after the link lock is left, once every applying step is done.
    ClearPresetModified();
    m_view.PostApplyLockState();
    return 1;
}

int ViewFileCommands::SaveOutputMap() {
    const std::string path = ChooseFile(FolderSettings::kMapFiles, true);
    // SaveFile's bool comes back as 1 or 0.
    return path.empty() ? 0 : m_doc.SaveFile(PcFile::OutputMap, path);
}

int ViewFileCommands::ReadOutputMap() {
    const std::string path = ChooseFile(FolderSettings::kMapFiles, false);
    return path.empty() ? 0 : m_doc.ReadFile(PcFile::OutputMap, path);
}

int ViewFileCommands::AskAllPresetsFileName() {
    std::string path = ChooseFile(FolderSettings::kAllPresetsFiles, true);
    if (path.empty()) {
        return 0;
    }
    g_strAllPresetsPath = std::move(path);
    return 1;
}

int ViewFileCommands::SaveAllPresets() {
    // No dialog here: whatever g_strAllPresetsPath holds, even "", reaches SaveFile.
    return m_doc.SaveFile(PcFile::AllPresets, g_strAllPresetsPath);
}

int ViewFileCommands::ReadAllPresets() {
    const std::string path = ChooseFile(FolderSettings::kAllPresetsFiles, false);
    if (path.empty() || !m_doc.ReadFile(PcFile::AllPresets, path)) {
        return 0;
    }
    {
        // The reload's range box, if any, comes after the lock is left.
        LoadScope load;
        std::lock_guard link(g_LinkLock);
        ApplyAllPresets();
    }
    ClearPresetModified();
    m_view.PostApplyLockState();
    return 1;
}

// Runs inside the caller's g_LinkLock; it reads the loaded source, sub-mode and boot source, then
// drives menus, pages and device.
void ViewFileCommands::ApplyAllPresets() {
    int source = 0;
    int subMode = 0;
    int bootSource = 0;
    {
        // The three values are copied out, so the steps below run without the model mutex held.
        ModelLock lock(g_ModelMutex);
        source = g_InputBlock[0];
        subMode = g_InputBlock[1];
        bootSource = g_OptionBlock[kOptionBootSource];
    }
    SetCurInputMode(source, subMode);
    g_SourceMenuState.SelectMode(source, subMode);
    g_SourceMenuState.SelectBootSource(bootSource);
    m_view.SetInputSource(source);
    m_view.UnlinkAllOutputs();
    m_deviceData.ApplySpeakerPositions(0);
    m_hub.WriteAllPresetsToDevice();
    m_view.RefreshAllPages();
    m_view.CheckMapLockAfterLoad();
    g_SelectionState.Reset();
    m_view.ShowPresetNameAfterRead();
}

int BrowseFirmwareFile(FolderSettings& folders) {
    // An open dialog, never a save, so no extension is added and no replace question is asked.
    std::string path = ChooseOfKind(folders, FolderSettings::kFirmwareFiles, false);
    if (path.empty()) {
        return 0;
    }
    CUpdateLink::SetFirmwarePath(std::move(path));
    // Reached only after a file was chosen; a cancelled browse stores nothing.
    folders.SaveDspMcuSettings();
    return 1;
}
