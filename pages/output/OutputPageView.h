#pragma once

// What the output page needs of the main view: the application's per-output
// edited marks, the device mode, its strips' delay unit and the master
// block's send request; the page's sends go through OutputSends. The view
// implements it; the page never includes the view. Called on the GUI thread,
// never under g_ModelMutex or g_LinkLock.
class OutputPageView {
public:
    virtual ~OutputPageView() = default;

    // The output was edited on the page (CVeltroApp::m_bOutEdited[output] = 1).
    virtual void MarkOutputEdited(int output) = 0;
    // g_nDeviceMode: the response graph draws an output only while it is 1
    // or 2.
    virtual int DeviceMode() const = 0;

    // The button panel's delay unit (1 ms, 2 cm, 3 inch) to every output
    // strip; wParam is the panel's control id, which the view ignores.
    virtual void SetDelayUnit(int wParam, int unit) = 0;

    // The speaker positions and the links. Each default does nothing
    // (nothing read), so a view without strips or links implements only
    // what it has.
    // The output's input mix becomes the default mix of position code.
    virtual void ApplyPositionMix(int /*output*/, int /*code*/) {}
    // Copies every left/right pair one way (0 left to right, 1 right to
    // left) and links them: 1 when a pair was copied.
    virtual int ApplyLeftRightLink(int /*direction*/) { return 0; }
    virtual void RefreshAllPages() {}
    // Every output back in a group of its own, on every display.
    virtual void UnlinkAllOutputs() {}
    // The output-map file commands: 1 when a map was read (into the
    // assignment bytes and the crossover map) or written.
    virtual int ReadOutputMap() { return 0; }
    virtual int SaveOutputMap() { return 0; }
    // The change poller sends the master block once when flag is set
    // (CSendHub::RequestMasterBlockSend); by default nothing goes out.
    virtual void RequestMasterBlockSend(int /*flag*/) {}
};
