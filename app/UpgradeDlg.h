#pragma once

#include <QDialog>
#include <QString>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "device/StatusTextSink.h"
#include "device/UpData_Thread.h"
#include "platform/qt/MessageReceiver.h"

class CButtonRadio;
class CGradientProgressCtrl;
class CSxGroupBox;
class CTransparentStatic;
class CUpdateLink;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class FolderSettings;

// The firmware update dialog: the firmware file's path with a browse button,
// Update, a progress bar with a red status line, and Quit. Update closes the
// link, lets the user pick a USB device or the Wi-Fi module when there is a
// choice, loads the file and opens the update's link; the link worker then
// runs the update and moves the bar and the status line. When the link does
// not open at once, the probe tries again every half second for about ten
// seconds. Quit during an update asks first, since a cut-off update may
// leave the device unusable. Enter, Escape and Tab do nothing here.
//
// The update's state is the update link's (CUpdateLink): the dialog asks it
// and tells it, and writes no flag of its own. The dialog is the status line
// the link side writes to while attached: SetText may come from the link
// worker; it posts the text and never waits. Everything else runs on the GUI
// thread.
class CUpgradeDlg : public QDialog, public StatusTextSink {
    Q_OBJECT

public:
    // Control ids.
    static constexpr int kIdComPorts = 1898;
    static constexpr int kIdQuit = 1891;
    static constexpr int kIdFileGroup = 1889;
    static constexpr int kIdLinkGroup = 1890;
    static constexpr int kIdTitle = 1887;
    static constexpr int kIdStatus = 1886;
    static constexpr int kIdProgress = 1414;
    static constexpr int kIdFileLabel = 1878;
    static constexpr int kIdPath = 1882;
    static constexpr int kIdUpdate = 1881;
    static constexpr int kIdBrowse = 1883;
    static constexpr int kIdRadioUsb = 1798;
    static constexpr int kIdRadioWifi = 1880;
    static constexpr int kIdRadioCom = 1888;

    // link: the update's side of the link; folders: the main view's, which
    // remember the chosen file and its folder; probePeriod: the probe's pace
    // (tests shorten it).
    CUpgradeDlg(CUpdateLink& link, FolderSettings& folders, QWidget* parent = nullptr,
                std::chrono::milliseconds probePeriod = std::chrono::milliseconds(500));
    ~CUpgradeDlg() override;

    // StatusTextSink: any thread.
    void SetText(std::string_view utf8) override;

    // Button handlers.
    void OnUpdate();
    // The firmware file chooser in the remembered firmware folder: the
    // choice is remembered, shown and used by the next update.
    void OnBrowse();
    void OnQuit();
    // The link menu's choices.
    void OnUsbChoice();
    void OnNetChoice();
    void OnDeviceChoice(int id);

    QWidget* GetDlgItem(int id) const;
    CGradientProgressCtrl& Progress() const { return *m_progress; }
    CTransparentStatic& StatusLine() const { return *m_status; }
    QLineEdit& PathEdit() const { return *m_editPath; }
    QPushButton& UpdateButton() const { return *m_btnUpdate; }
    QPushButton& QuitButton() const { return *m_btnQuit; }
    // The link choice as last popped up.
    QMenu& LinkMenu() const { return *m_linkMenu; }
    bool IsProbing() const { return m_probe.IsRunning(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void CreateControls();
    void LayOut();
    void SetTexts();
    void FillComPortCombo();
    void ShowLinkMenu(bool withNet);
    void UpdateOverUsb(const std::string& path);
    void UpdateOverNetwork();
    // Steps shared by both links: the file loaded and the link closed.
    bool PrepareUpdate();
    void StartUpdate(int opened);
    void OnProbeResult(std::intptr_t result);
    void ShowPendingStatus();

    CUpdateLink& m_link;
    FolderSettings& m_folders;

    QComboBox* m_comboCom = nullptr;
    QPushButton* m_btnQuit = nullptr;
    CSxGroupBox* m_groupFile = nullptr;
    CSxGroupBox* m_groupLink = nullptr;
    CTransparentStatic* m_staticTitle = nullptr;
    CTransparentStatic* m_status = nullptr;
    CGradientProgressCtrl* m_progress = nullptr;
    CTransparentStatic* m_staticFile = nullptr;
    QLineEdit* m_editPath = nullptr;
    QPushButton* m_btnUpdate = nullptr;
    QPushButton* m_btnBrowse = nullptr;
    CButtonRadio* m_radioUsb = nullptr;
    CButtonRadio* m_radioWifi = nullptr;
    CButtonRadio* m_radioCom = nullptr;
    QMenu* m_linkMenu = nullptr;
    std::map<int, QWidget*> m_items;

    std::string m_strComPort;             // the hidden list's port ("NULL" when there is none)
    std::vector<std::string> m_hidPaths;  // as the last Update listed them

    std::mutex m_statusMutex;  // guards m_pendingStatus (written by the link worker)
    std::string m_pendingStatus;
    std::atomic<bool> m_statusQueued{false};

    MessageReceiver m_messages;  // before the probe, which posts to it
    CUpData_Thread m_probe;
};

// The view's firmware-update command: the dialog, modal and without a
// parent; afterwards nothing refers to it and no update mode is left on.
// Returns the dialog's result.
int RunFirmwareUpdate(CUpdateLink& link, FolderSettings& folders);
