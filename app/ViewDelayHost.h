#pragma once

#include "pages/output/DelayDialogView.h"

class MessageTarget;
class OutputStripLogic;

// The view's side of the delay dialog: the view's receiver takes the delay
// strips' selects (WM_STRIP_SELECT), and the view's output strips show each
// new delay at once. GUI thread.
class ViewDelayHost final : public DelayDialogView {
public:
    ViewDelayHost(OutputStripLogic& strips, MessageTarget& receiver)
        : m_strips(strips), m_receiver(receiver) {}

    MessageTarget* NotifyTarget() override { return &m_receiver; }
    // The output strip of that output, if there is one, shows delay.
    void ShowStripDelay(int output, int delay) override;

private:
    OutputStripLogic& m_strips;
    MessageTarget& m_receiver;
};
