/*
 * Forwards the master strip's and the preset dialog's calls unchanged. The busy timer goes to the
 * status hold and the preset name to the caption. Every send, preset read, write and delete goes
 * to the send hub.
 */
#include "app/ViewSendHost.h"

#include "app/PresetNameCaption.h"
#include "device/SendHub.h"
#include "device/StatusHold.h"

void ViewSendHost::StartBusyTimer() {
    m_hold.StartBusyTimer();
}

void ViewSendHost::RequestMasterBlockSend(int flag) {
    m_hub.RequestMasterBlockSend(flag);
}

void ViewSendHost::SendCommand(int index, int slot) {
    m_hub.SendCommand(index, slot);
}

void ViewSendHost::ShowPresetName(int send) {
    m_caption.ShowPresetName(send);
}

void ViewSendHost::ReadPresetFromDevice(int slot, int flag) {
    m_hub.ReadPresetFromDevice(slot, flag);
}

void ViewSendHost::WritePresetToDevice(int slot, int pack) {
    m_hub.WritePresetToDevice(slot, pack);
}

void ViewSendHost::SendDeletedCurrentPreset(int slot) {
    m_hub.SendDeletedCurrentPreset(slot);
}
