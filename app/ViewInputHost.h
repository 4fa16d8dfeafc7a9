#pragma once

#include "pages/input/InputPageHost.h"

class CSendHub;
class MessageReceiver;

// The view's side of the input page: the send hub's system write, whole
// input record and EQ reset, and the drain of the view's own receiver, which
// drops the status notices (the next poll brings them again). GUI thread.
class ViewInputHost final : public InputPageHost {
public:
    ViewInputHost(CSendHub& hub, MessageReceiver& view) : m_hub(hub), m_view(view) {}

    void SendCommand(int index, int slot) override;
    void SendWholeInputChannel(int input) override;
    void ResetInputEq(int input) override;
    void DrainViewMessages() override;

private:
    CSendHub& m_hub;
    MessageReceiver& m_view;
};
