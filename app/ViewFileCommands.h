#pragma once

#include <string>
#include <string_view>

class CDeviceDataHandler;
class CSendHub;
class CVeltroDoc;
class FolderSettings;

// The path chosen for the next all-presets file: AskAllPresetsFileName sets
// it before a bulk read from the device, SaveAllPresets writes it once the
// presets arrived. GUI thread.
extern std::string g_strAllPresetsPath;

// What the file commands need of the main view. GUI thread; nothing here may
// show a modal box.
class FileCommandView {
public:
    virtual ~FileCommandView() = default;

    virtual void UnlinkAllOutputs() = 0;
    virtual void RefreshAllPages() = 0;
    // The input-source list shows source (nothing is sent).
    virtual void SetInputSource(int source) = 0;
    // A file's title became the preset name: the hidden edit and the name
    // button's caption show display, the button is checked unless it is "".
    virtual void ShowFileName(const std::string& display) = 0;
    // The name caption after an all-presets file was read.
    virtual void ShowPresetNameAfterRead() = 0;
    // The output page checks its map lock against the loaded positions.
    virtual void CheckMapLockAfterLoad() = 0;
    // Posts WM_APPLY_LOCK_STATE to the view.
    virtual void PostApplyLockState() = 0;
};

// The main view's file commands: presets, all presets and output maps
// between the program and PC files. Each asks for a file in the folder
// remembered for its kind, goes through the document's SaveFile or ReadFile,
// and returns 1 when a file was written or read, else 0.
//
// A save takes the chosen name with the kind's extension added unless it
// already ends in exactly that extension, and asks (Yes/No, naming the final
// file) before it replaces a file. A read checks the whole file first and
// changes nothing when it is not one (the document shows the message, with
// no lock held); only then do the applying steps and the device write run
// under g_LinkLock, and the preset counts as unmodified. GUI thread only.
class ViewFileCommands {
public:
    ViewFileCommands(CVeltroDoc& doc, CSendHub& hub, CDeviceDataHandler& deviceData,
                     FolderSettings& folders, FileCommandView& view);
    ViewFileCommands(const ViewFileCommands&) = delete;
    ViewFileCommands& operator=(const ViewFileCommands&) = delete;

    int SavePresetFile();
    // The file's preset on the pages and in the device's live preset.
    int ReadPresetFile();
    int SaveOutputMap();
    // The caller applies the map read.
    int ReadOutputMap();
    // The bulk read's file: chosen before the device is asked.
    int AskAllPresetsFileName();
    int SaveAllPresets();
    // The file's live settings and six presets on the pages and the device.
    int ReadAllPresets();

    // The file's title (UTF-8) becomes the live preset's name and caption;
    // the change poller sends the name.
    void SetPresetNameFromFile(std::string_view title);

    // The file dialog of kind (FolderSettings' kinds 1..3): the path, or ""
    // when cancelled or when the user would not replace an existing file.
    std::string ChooseFile(int kind, bool save);

private:
    void ApplyAllPresets();

    CVeltroDoc& m_doc;
    CSendHub& m_hub;
    CDeviceDataHandler& m_deviceData;
    FolderSettings& m_folders;
    FileCommandView& m_view;
};

// The firmware dialog's browse: an existing .bin file from the folder of
// kind 4; the choice becomes the update's firmware path, its folder the
// remembered one, and both are stored. 1 when a file was chosen.
int BrowseFirmwareFile(FolderSettings& folders);

// The save rule: path with "." and ext appended unless its name already ends
// in exactly "." + ext.
std::string WithExtension(const std::string& path, std::string_view ext);
