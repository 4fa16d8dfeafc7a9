#pragma once

// What the device-preset dialog needs of the main view: the preset-name
// caption and the send functions that move a stored preset between the
// program and the device. The view implements it over its send hub; tests
// record the calls.
class ProgramDlgView {
public:
    virtual ~ProgramDlgView() = default;

    // The caption shows the live name; send queues the name for the device.
    virtual void ShowPresetName(int send) = 0;
    // One system write of slot (index 0: the slot's preset name).
    virtual void SendCommand(int index, int slot) = 0;
    // The device loads stored preset slot; the program reads it back into
    // the live image, with progress.
    virtual void ReadPresetFromDevice(int slot, int flag) = 0;
    // The live settings (packed first with pack) go into stored preset slot,
    // with its name.
    virtual void WritePresetToDevice(int slot, int pack) = 0;
    // The emptied name of slot, then the current preset 0.
    virtual void SendDeletedCurrentPreset(int slot) = 0;
};
