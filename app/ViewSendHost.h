#pragma once

#include "app/ProgramDlgView.h"
#include "pages/input/MasterStripHost.h"

class CSendHub;
class CStatusHold;
class PresetNameCaption;

// The view's side of the master gain strip and of the device-preset dialog:
// their sends go to the link's send hub, the strip's busy time to the status
// hold and the dialog's name to the preset-name caption. GUI thread.
class ViewSendHost final : public MasterStripHost, public ProgramDlgView {
public:
    // Not owned; each outlives the host.
    ViewSendHost(CSendHub& hub, CStatusHold& hold, PresetNameCaption& caption)
        : m_hub(hub), m_hold(hold), m_caption(caption) {}

    void StartBusyTimer() override;
    void RequestMasterBlockSend(int flag) override;
    void SendCommand(int index, int slot) override;
    void ShowPresetName(int send) override;
    void ReadPresetFromDevice(int slot, int flag) override;
    void WritePresetToDevice(int slot, int pack) override;
    void SendDeletedCurrentPreset(int slot) override;

private:
    CSendHub& m_hub;
    CStatusHold& m_hold;
    PresetNameCaption& m_caption;
};
