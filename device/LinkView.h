#pragma once

#include <span>
#include <string>

// One item of the connect button's menu: a command id and its text.
struct LinkMenuItem {
    int id = 0;
    std::string text;
};

// Connect-menu command ids: the static menu's "USB" and network items, and
// the first of the per-device items of the dynamic menu.
inline constexpr int kCmdConnectUsb = 732;
inline constexpr int kCmdConnectNet = 733;
inline constexpr int kCmdDeviceFirst = 6600;
inline constexpr int kCmdDeviceLast = 6700;

// What the link controller and the send functions need of the main view's
// widgets. The controller keeps the model, the link and the flags; these only
// show the result. Called on the GUI thread, never under g_ModelMutex or
// g_LinkLock; none may show a modal box or wait for the link worker. Every
// default does nothing, so a view implements what it shows.
class LinkView {
public:
    virtual ~LinkView() = default;

    // The connect button's bitmaps and the blinking link-status text.
    virtual void SetConnectButton(int /*linked*/) {}
    // The link picture.
    virtual void SetLinkPicture(int /*linked*/) {}
    // A link closed: the view's progress bar back to 0, its link display reset.
    virtual void ResetLinkDisplay() {}
    // The view's own progress bar gets the range 0..upper, position 0.
    virtual void SetProgressRange(int /*upper*/) {}
    // Pops the connect button's menu under the button; a choice comes back as
    // the item's command (OnConnectUsbCommand, OnConnectNetCommand,
    // OnDeviceMenu).
    virtual void ShowLinkMenu(std::span<const LinkMenuItem> /*items*/) {}

    // A preset arrived from the device, in this order: the pages by lock
    // state (locked: pages, lock picture and strips hidden), the output links
    // dissolved on screen (the model's are already), every page and strip
    // reloaded, the boot-source list shown, the live preset name shown, a
    // repaint.
    virtual void ShowLockState(int /*locked*/) {}
    virtual void UnlinkAllOutputs() {}
    virtual void RefreshAllPages() {}
    virtual void ShowBootSourceList() {}
    virtual void ShowLivePresetName() {}
    virtual void Repaint() {}
    // The poller renamed the live preset: the name button shows "Custom".
    virtual void ShowCustomPresetName() {}

    // The system settings arrived: every strip's position caption, the
    // output page's map lock, the current input source (shown, not sent).
    virtual void ShowPositionNames() {}
    virtual void ApplyMapLock() {}
    virtual void SetInputSource(int /*source*/) {}
    // The master gain strip shows the stored level of the current source.
    virtual void ShowMasterLevel() {}
    // The output page reloads its band controls after an EQ reset.
    virtual void RefreshEqBands() {}

    // The advanced window, while one is open: the device's state was applied
    // (it shows the device's values); the device came into step or left it
    // (its reset key follows synced); the link's worker woke (1) or stopped
    // (0) (its controls follow); the module's address and port are the
    // start-up ones again (it shows them).
    virtual void RefreshFromDevice() {}
    virtual void EnableWifiResetButton(int /*synced*/) {}
    virtual void EnableAdvancedControls(int /*running*/) {}
    virtual void ShowNetAddress() {}

    // The save dialog of an all-presets file: 1 when a path was chosen.
    virtual int ChooseAllPresetsFile() { return 0; }
    // Writes the chosen all-presets file once the device's presets arrived.
    virtual void SaveAllPresets() {}
};
