#pragma once

#include <initializer_list>

// What the advanced window and the preset panel need of the main view. GUI
// thread only.
class AdvancedView {
public:
    virtual ~AdvancedView() = default;

    // One system write of slot; index 65 (the Wi-Fi module's reset) runs the
    // transfer window in its factory-reset mode.
    virtual void SendCommand(int index, int slot) = 0;
    // Several system writes of slot as one batch.
    virtual void SendCommands(std::initializer_list<int> indexes, int slot) = 0;
    // The change poller sends the input (master, option) block once; asked
    // for only while linked.
    virtual void RequestInputBlockSend(int flag) = 0;
    virtual void RequestMasterBlockSend(int flag) = 0;
    virtual void RequestOptionBlockSend() = 0;
    // Stores g_nLineSet in the settings and redraws the response graph.
    virtual void SaveLineSet() = 0;

    // The connect button's action; 1 when a device is linked afterwards.
    virtual int ClickConnect() = 0;
    virtual int IsLinked() const = 0;
    // Reads stored preset slot (1..6) into the live settings.
    virtual void ReadPresetFromDevice(int slot, int flag) = 0;
    // Applies g_bChinese to the view and stores the choice.
    virtual void SetLanguage() = 0;
    // The transfer window is on screen.
    virtual bool TransferWindowShown() const = 0;
    // Ends the transfer window for good: later transfers run without one.
    virtual void CloseTransferWindow() = 0;
};
