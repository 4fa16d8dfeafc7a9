/*
 * Passes each input-page request straight through: the three sends go to the send hub, and the
 * drain goes to the view's receiver with WM_DEVICE_STATUS as its argument.
 */
#include "app/ViewInputHost.h"

#include "device/ReplyMessages.h"
#include "device/SendHub.h"
#include "platform/qt/MessageReceiver.h"

void ViewInputHost::SendCommand(int index, int slot) {
    m_hub.SendCommand(index, slot);
}

void ViewInputHost::SendWholeInputChannel(int input) {
    m_hub.SendWholeInputChannel(input);
}

void ViewInputHost::ResetInputEq(int input) {
    m_hub.ResetInputEq(input);
}

void ViewInputHost::DrainViewMessages() {
    m_view.DrainViewMessages(WM_DEVICE_STATUS);
}
