#pragma once

class CKTV_Data;
class CSendHub;
class CStatusGate;
class CStatusHold;
class LinkView;

// Brings what the device sent into the model: the main view's handlers of
// the reply side's notices (WM_DEVICE_PRESET_READ, WM_DEVICE_ALL_PRESETS_READ,
// WM_DEVICE_SYSTEM_READ, WM_DEVICE_STATUS) and of the poller's
// WM_PRESET_NAME_CUSTOM. The model half is done here; the widgets follow
// through LinkView. GUI thread only.
class CDeviceDataHandler {
public:
    CDeviceDataHandler(CKTV_Data& model, CSendHub& hub, const CStatusHold& hold, CStatusGate& gate)
        : m_model(model), m_hub(hub), m_hold(hold), m_gate(gate) {}
    CDeviceDataHandler(const CDeviceDataHandler&) = delete;
    CDeviceDataHandler& operator=(const CDeviceDataHandler&) = delete;

    void SetView(LinkView* view) { m_view = view; }

    // A preset's records arrived in the live image: lock state, channels,
    // pages; the device counts as in step.
    void OnDevicePresetRead(int slot);
    // The six stored presets arrived: the chosen file is written.
    void OnAllPresetsRead();
    // The device information, option block or mode rows arrived.
    void OnDeviceSystemRead(int keepPositions);
    // A status reply: input source, levels, master output, link picture;
    // what was applied is marked on the gate.
    void OnDeviceStatus(int length);
    void OnPresetNameCustom();

    // The device-state read of a connect announces itself twice: with the
    // device information (first) and the option block (last). Only the last
    // notice finds the system blocks and the live name read, so the first is
    // passed over.
    void ExpectDeviceStateRead() { m_nStateNoticesLeft = 2; }
    void ForgetDeviceStateRead() { m_nStateNoticesLeft = 0; }

    // The settings lock and its password from the live image.
    static void RefreshLockFromImage();
    // After an all-presets file was read: the positions from the assignment
    // (repeats dropped and sent), and the output map unlocked unless
    // skipMapLock.
    void ApplySpeakerPositions(int skipMapLock);
    // Each output takes its position code from g_OutSpkPos.
    void PushSpeakerPositions();

private:
    void TakeAssignedPositions();

    CKTV_Data& m_model;
    CSendHub& m_hub;
    const CStatusHold& m_hold;
    CStatusGate& m_gate;
    LinkView* m_view = nullptr;
    int m_nStateNoticesLeft = 0;
};
