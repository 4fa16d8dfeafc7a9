#pragma once

#include "pages/output/OutputSends.h"

class CSendHub;

// The output page's and the strips' sends on the link's send hub. GUI thread.
class HubOutputSends final : public OutputSends {
public:
    explicit HubOutputSends(CSendHub& hub) : m_hub(hub) {}

    void SendOutputOff(int output) override;
    void SendWholeOutputChannel(int output) override;
    void SendWholeOutputChannelNoLock(int output) override;
    void ResetCurrentOutputEq() override;
    // The batch goes to the queue in one piece, under the link lock, once
    // the sends have packed everything (a pack may show a box: no lock
    // meanwhile).
    void SendAsOneBatch(const std::function<void()>& sends) override;
    void SendPackets(std::vector<std::unique_ptr<CSendData>> packets) override;
    void CopyOutputChannel(int source, int target) override;
    void CopyOutputForPosition(int source, int target) override;
    void SendSpeakerAssignment(int output, int all) override;

private:
    CSendHub& m_hub;
};
