#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "app/AdvancedView.h"
#include "app/FolderSettings.h"
#include "platform/core/MemorySettingsStore.h"

// The view's side of the advanced window and the preset panel, recorded:
// what they send and ask for. The curve switch is stored in its own
// settings store, as the view stores it.
class RecordingAdvancedView final : public AdvancedView {
public:
    // One send: its system indexes (several for one batch) and slot.
    struct Send {
        std::vector<int> indexes;
        int slot;
        bool operator==(const Send&) const = default;
    };

    void SendCommand(int index, int slot) override { sends.push_back({{index}, slot}); }
    void SendCommands(std::initializer_list<int> indexes, int slot) override {
        sends.push_back({indexes, slot});
    }
    void RequestInputBlockSend(int flag) override { inputRequests += flag; }
    void RequestMasterBlockSend(int flag) override { masterRequests += flag; }
    void RequestOptionBlockSend() override { ++optionRequests; }
    void SaveLineSet() override { m_folders.SaveLineSet(); }
    int ClickConnect() override {
        ++connects;
        linked = linkAfterConnect;
        return linked;
    }
    int IsLinked() const override { return linked; }
    void ReadPresetFromDevice(int slot, int) override { presetReads.push_back(slot); }
    void SetLanguage() override { ++languageSwitches; }
    bool TransferWindowShown() const override { return transferShown; }
    void CloseTransferWindow() override { ++transferClosed; }

    // The curve switch as stored.
    std::string StoredLineSet() const { return settings.ReadString("Line_Set", "Line_Set", ""); }

    std::vector<Send> sends;
    int inputRequests = 0;
    int masterRequests = 0;
    int optionRequests = 0;
    int connects = 0;
    int linked = 0;
    int linkAfterConnect = 0;
    std::vector<int> presetReads;
    int languageSwitches = 0;
    bool transferShown = false;
    int transferClosed = 0;
    MemorySettingsStore settings;

private:
    FolderSettings m_folders{settings, "/tmp"};
};
