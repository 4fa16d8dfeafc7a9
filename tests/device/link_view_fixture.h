#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "device/LinkView.h"
#include "device/TransferWindow.h"
#include "platform/core/TransferProgress.h"

// The view's widgets as the link controller drives them, remembered.
class RecordingView final : public LinkView {
public:
    void SetConnectButton(int linked) override { connectButton.push_back(linked); }
    void ShowLinkMenu(std::span<const LinkMenuItem> items) override {
        menu.assign(items.begin(), items.end());
    }
    void SetLinkPicture(int linked) override { linkPicture.push_back(linked); }
    void ShowLockState(int locked) override { lockState.push_back(locked); }
    void RefreshAllPages() override { ++pageRefreshes; }
    void SetInputSource(int source) override { inputSource.push_back(source); }
    void ShowMasterLevel() override { ++masterLevels; }
    void ShowCustomPresetName() override { ++customNames; }
    void RefreshEqBands() override { ++eqRefreshes; }
    int ChooseAllPresetsFile() override { return chooseFile; }
    void SaveAllPresets() override { ++saves; }

    std::vector<int> connectButton;
    std::vector<LinkMenuItem> menu;
    std::vector<int> linkPicture;
    std::vector<int> lockState;
    std::vector<int> inputSource;
    int masterLevels = 0;
    int pageRefreshes = 0;
    int customNames = 0;
    int eqRefreshes = 0;
    int chooseFile = 1;
    int saves = 0;
};

// The transfer window's calls, in order: "show 0", "show 1", "hide", "reset".
class RecordingWindow final : public TransferWindow {
public:
    void ShowProgress(int disableOther) override {
        calls.push_back("show " + std::to_string(disableOther));
    }
    void HideProgress() override { calls.push_back("hide"); }
    void BeginFactoryReset(int) override { calls.push_back("reset"); }
    std::vector<std::string> calls;
};

// A transfer bar the link worker may move while the test thread sets its
// range.
class AtomicProgress final : public TransferProgress {
public:
    void SetRange(int, int upper) override {
        m_upper = upper;
        m_pos = 0;
    }
    int GetUpper() const override { return m_upper; }
    int GetPos() const override { return m_pos; }
    void SetPos(int pos) override { m_pos = pos > m_upper ? m_upper.load() : pos; }

private:
    std::atomic<int> m_upper{100};
    std::atomic<int> m_pos{0};
};
