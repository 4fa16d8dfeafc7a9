#pragma once

#include "pages/output/DelayDialogView.h"

class MessageTarget;
class OutputPageView;

// The view's side of the delay dialog: the view's receiver takes the delay
// strips' selects (WM_STRIP_SELECT), and the view's output strips show each
// new delay at once. GUI thread.
class ViewDelayHost final : public DelayDialogView {
public:
    ViewDelayHost(OutputPageView& view, MessageTarget& receiver)
        : m_view(view), m_receiver(receiver) {}

    MessageTarget* NotifyTarget() override { return &m_receiver; }
    // The output strip of that output, if the view has it, shows delay.
    void ShowStripDelay(int output, int delay) override;

private:
    OutputPageView& m_view;
    MessageTarget& m_receiver;
};
