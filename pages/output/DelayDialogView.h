#pragma once

class MessageTarget;

// What the delay dialog needs of the main view: where a strip's select goes
// and the view's output strips, which show each new delay at once. The view
// implements it; the dialog never includes the view. GUI thread.
class DelayDialogView {
public:
    virtual ~DelayDialogView() = default;

    // The view's receiver: a delay strip's select posts WM_STRIP_SELECT
    // (output, 0) to it. Null: the select is posted nowhere.
    virtual MessageTarget* NotifyTarget() = 0;
    // The view's output strip of output shows delay (COutRoute_Dlg::SetDelay).
    virtual void ShowStripDelay(int output, int delay) = 0;
};
