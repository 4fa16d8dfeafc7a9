/*
 * Forwards each OutputSends call unchanged to the CSendHub it was built with. The hub is held by
 * reference, so it must outlive this object.
 */
#include "pages/output/HubOutputSends.h"

#include "device/SendHub.h"

void HubOutputSends::SendOutputOff(int output) {
    m_hub.SendOutputOff(output);
}

void HubOutputSends::SendWholeOutputChannel(int output) {
    m_hub.SendWholeOutputChannel(output);
}

void HubOutputSends::SendWholeOutputChannelNoLock(int output) {
    m_hub.SendWholeOutputChannelNoLock(output);
}

void HubOutputSends::ResetCurrentOutputEq() {
    m_hub.ResetCurrentOutputEq();
}

void HubOutputSends::SendAsOneBatch(const std::function<void()>& sends) {
    // The Batch object's scope brackets the call to sends(), so every send made inside falls
    // within one batch.
    CSendHub::Batch batch(m_hub);
    sends();
}

void HubOutputSends::SendPackets(std::vector<std::unique_ptr<CSendData>> packets) {
    // The packets are moved, so the caller's vector passes to the hub.
    m_hub.SendPackets(std::move(packets));
}

void HubOutputSends::CopyOutputChannel(int source, int target) {
    m_hub.CopyOutputChannel(source, target);
}

void HubOutputSends::CopyOutputForPosition(int source, int target) {
    m_hub.CopyOutputForPosition(source, target);
}

void HubOutputSends::SendSpeakerAssignment(int output, int all) {
    m_hub.SendSpeakerAssignment(output, all);
}
