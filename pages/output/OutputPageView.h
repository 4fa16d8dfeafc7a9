#pragma once

// What the output page needs of the main view: the application's per-output
// edited marks, the device mode, the view's whole-record senders and its
// strips' delay unit. The view implements it; the page never includes the
// view. Called on the GUI thread, never under g_ModelMutex or g_LinkLock.
class OutputPageView {
public:
    virtual ~OutputPageView() = default;

    // The output was edited on the page (CVeltroApp::m_bOutEdited[output] = 1).
    virtual void MarkOutputEdited(int output) = 0;
    // g_nDeviceMode: the response graph draws an output only while it is 1
    // or 2.
    virtual int DeviceMode() const = 0;

    // The send hub's whole-record writes (CSendHub).
    virtual void SendOutputOff(int output) = 0;
    virtual void SendWholeOutputChannel(int output) = 0;
    virtual void SendWholeOutputChannelNoLock(int output) = 0;
    // Every band of the current output and of its link group back to its
    // reset values, the records queued; the hub then has the page reload its
    // bands (LinkView::RefreshEqBands).
    virtual void ResetCurrentOutputEq() = 0;

    // The button panel's delay unit (1 ms, 2 cm, 3 inch) to every output
    // strip; wParam is the panel's control id, which the view ignores.
    virtual void SetDelayUnit(int wParam, int unit) = 0;
};
