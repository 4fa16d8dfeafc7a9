#pragma once

#include <QFont>
#include <QLocale>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/AdvancedView.h"
#include "app/DataLock.h"
#include "app/DocumentsFolder.h"
#include "app/FolderSettings.h"
#include "app/HelpCommand.h"
#include "app/MeterAnimation.h"
#include "app/ViewFileCommands.h"
#include "app/ViewKeyFilter.h"
#include "app/ViewLinkParts.h"
#include "app/WindowDrag.h"
#include "device/LinkView.h"
#include "pages/input/InPutDlg.h"
#include "pages/output/OutputPageView.h"
#include "pages/output/OutputStripLogic.h"
#include "pages/output/StripView.h"
#include "platform/qt/ArtAhead.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/MsgBox.h"

class CBitButton;
class CBitmapSlider;
class CComBoxBtn;
class CDisplayDlg;
class CEncryption;
class CEnTabCtrl;
class CGainDlg;
class CGradientProgressCtrl;
class CKTV_Data;
class CLinkController;
class CMixInPutCom;
class CNewDelayDlg;
class CLockDataDlg;
class CNet_Socket;
class COutRoute_Dlg;
class COutputDlg;
class CSendHub;
class CShow_Link;
class CVeltroDoc;
class CXPButton;
class DeviceSwitchKeys;
class HubOutputSends;
class LinkFace;
class PresetNameCaption;
class QLineEdit;
class SettingsStore;
class SystemLinkParts;
class TransferProgressState;
class ViewDelayHost;
class LevelDelayPageView;
class ViewInputHost;
class ViewMenuKeys;
class ViewSendHost;
class ViewSourceLists;
class ViewStripPages;

// The program's one view: it fills the child frame and so the whole window
// ((0, 0) is the window's), paints the background, carries the header's
// controls and the page area, owns the link (the controller and its parts)
// and the transfer window, and is the one receiver of every notification of
// the pages, the strips, the controls and the link threads. The link
// controller reaches its widgets through LinkView.
//
// The view keeps the window's job: its widgets and their layout, the
// language, the lock face and the routing of messages and commands to their
// handlers. The strips' logic is OutputStripLogic (the view's pages serve it
// through ViewStripPages); the header's parts have classes of their own
// (ViewSourceLists, PresetNameCaption, LinkFace, DeviceSwitchKeys); the
// pages' sends go to the send hub through HubOutputSends, the master strip's,
// the level page's and the device-preset dialog's through ViewSendHost. Pages and strips are
// made in CreatePages (the input-mix page by MixPage, when first needed),
// reloaded in RefreshAllPages, switched in SetLanguage and shown in
// ShowLockState. The preset-file commands and the settings lock
// see the view through FileCommandView and LockView; a function they share
// with LinkView is one override serving all.
// GUI thread only.
class CVeltroView : public QWidget,
                    public LinkView,
                    public OutputPageView,
                    public StripView,
                    public FileCommandView,
                    public LockView,
                    public AdvancedView {
    Q_OBJECT

public:
    // doc: the document whose preset model the view binds; settings: the
    // program's settings; parts: the link's USB bus, claims and probe (none:
    // the system's).
    CVeltroView(CVeltroDoc& doc, SettingsStore& settings, QWidget* parent = nullptr,
                std::optional<ViewLinkParts> parts = std::nullopt);
    // The destroy path (OnDestroy) unless it ran already, then the widgets.
    ~CVeltroView() override;
    CVeltroView(const CVeltroView&) = delete;
    CVeltroView& operator=(const CVeltroView&) = delete;

    // Start-up: binds the model, chooses the language, builds the pages,
    // applies the language, selects the page and posts the start-up connect
    // (WM_CONNECT_USB), last.
    void OnInitialUpdate();
    void CreatePages();
    void BindModel() override;
    // page 0, 1 or 2; fromUser undoes the current page first.
    void SelectPage(int page, int fromUser);
    // The strips' logic's left/right link (OutputStripLogic).
    int ApplyLeftRightLink(int direction) override;
    // In a device mode, the main window's title is the product name.
    void ApplyDeviceMode();
    // Flips the language when toggle is set, applies it and repaints.
    void ToggleLanguage(int toggle);
    // Applies g_bChinese to the view (and its pages) and stores the choice.
    void SetLanguage() override;

    // The preset-name caption, as a read from a file shows it.
    void ShowPresetNameAfterRead() override;
    PresetNameCaption& Caption() { return *m_caption; }

    // Notifications, as their messages bring them.
    void OnCommand(int id);
    void OnConnectButton();
    // The mixer button: the other page, and its check follows.
    void OnMixPageButton();
    // The master strip's level against the stored level of the current
    // source: a change is stored and sent.
    void OnMasterLevelChanged();
    // 1 the input-mix page instead of the output page, 0 the reverse.
    void ShowMixPage(int show);
    // A speaker position's default mix on an output's mix column.
    void ApplyPositionMix(int output, int code) override;
    // 1417: the left/right link; its check follows a change.
    void OnLeftRightLinkButton();
    // The delay unit (1 ms, 2 cm, 3 inch) of every strip.
    void SetDelayUnit(int unit);
    // Button 2823: the delay dialog over the preset model, modal; its
    // result is not used.
    void OnDelayButton();
    // The hidden 8803: the dynamics dialog over the preset; the strips then
    // show their outputs' phase angle and polarity again.
    void OnSystemButton();
    // The delay dialog, once button 2823 has run it (null before).
    CNewDelayDlg* DelayDialog() const { return m_pNewDelayDlg; }

    // The firmware-update command: the update dialog, modal, on the link's
    // update side; its result.
    int RunFirmwareUpdate();
    // The device-preset commands: mode 0 loads a stored preset, 1 saves the
    // live settings as one, 2 deletes one.
    void RunProgramDlg(int mode);
    // The parameter table, modal, with no parent, over the model; no
    // command runs it.
    int RunDataViewDlg();

    // The two popup menus of buttons 8801 and 8802 as they open next.
    // How the help command opens its file (the desktop's viewer unless set).
    void SetHelpOpener(HelpOpener opener) { m_helpOpener = std::move(opener); }
    // The system's locale, which names the language item in English
    // (QLocale::system() unless set).
    void SetSystemLocale(const QLocale& locale) { m_systemLocale = locale; }

    // The close button has stopped the link already; the destroy path does
    // not repeat it.
    void SetClosing() { m_bClosing = 1; }
    // The destroy path, once, when the view's frame closes: no message
    // reaches the view any more, the link ends (the worker joined, the
    // USB claim, the watches and the connection closed, the link state none)
    // and nothing program-wide points at the view. The widgets stay until
    // the view is deleted.
    void OnDestroy();
    // The link's objects exist: from construction to the destroy path.
    bool HasLink() const { return m_controller != nullptr; }

    // LinkView.
    void SetConnectButton(int linked) override;
    void SetLinkPicture(int linked) override;
    void ResetLinkDisplay() override;
    void SetProgressRange(int upper) override;
    void ShowLinkMenu(std::span<const LinkMenuItem> items) override;
    void ShowLockState(int locked) override;
    void UnlinkAllOutputs() override;
    void RefreshAllPages() override;
    void ShowBootSourceList() override;
    void ShowLivePresetName() override;
    void Repaint() override;
    void ShowCustomPresetName() override;
    void RefreshEqBands() override;
    void ShowPositionNames() override;
    void ApplyMapLock() override;
    void SetInputSource(int source) override;

    // OutputPageView and StripView: the edited marks are the application's.
    void MarkOutputEdited(int output) override;
    // StripView: the link button and its menu.
    OutputStripLogic& StripLogic() override { return m_strips; }
    MessageTarget* OutputPageTarget() override;
    int DeviceMode() const override;
    void SetDelayUnit(int wParam, int unit) override;

    // The output page's map file commands, through the file commands.
    int ReadOutputMap() override;
    int SaveOutputMap() override;
    void ShowMasterLevel() override;
    int ChooseAllPresetsFile() override;
    void SaveAllPresets() override;

    // FileCommandView (with LinkView's above).
    void ShowFileName(const std::string& display) override;
    // After a file was read: the output page keeps or releases its map lock.
    void CheckMapLockAfterLoad() override;
    void PostApplyLockState() override;
    // LockView (with those above).
    void RefreshCrossover() override;

    // The source lists and the device switches.
    ViewSourceLists& SourceLists() { return *m_sourceLists; }
    DeviceSwitchKeys& Switches() { return *m_switches; }
    // Timer 1, which nothing starts; a link's close stops it.
    MeterAnimation& Meters() { return m_meters; }
    // The preset-file commands, the remembered folders and the settings lock.
    ViewFileCommands& FileCommands() { return *m_files; }
    FolderSettings& Folders() { return m_folders; }
    DataLock& SettingsLock() { return *m_lock; }

    // AdvancedView (VeltroViewAdvanced.cpp).
    void SendCommand(int index, int slot) override;
    void SendCommands(std::initializer_list<int> indexes, int slot) override;
    void RequestInputBlockSend(int flag) override;
    void RequestMasterBlockSend(int flag) override;
    void RequestOptionBlockSend() override;
    void SaveLineSet() override;
    int ClickConnect() override;
    int IsLinked() const override;
    void ReadPresetFromDevice(int slot, int flag) override;
    bool TransferWindowShown() const override;
    void CloseTransferWindow() override;
    // LinkView: the advanced window, while one is open.
    void RefreshFromDevice() override;
    void EnableWifiResetButton(int synced) override;
    void EnableAdvancedControls(int running) override;
    void ShowNetAddress() override;

    MessageReceiver& Receiver() { return m_receiver; }
    CLinkController& Controller() { return *m_controller; }
    CSendHub& SendHub();
    // The level page's sends and status hold, for whoever makes the page.
    LevelDelayPageView& LevelDelayHost();
    CKTV_Data* Model() const { return m_pKTVData; }
    // The output page and the strips, once CreatePages made them.
    COutputDlg& OutputPage() const { return *m_OutputDlg; }
    COutRoute_Dlg& Strip(int output) const {
        return *m_OutRoute.at(static_cast<std::size_t>(output));
    }
    // The strips' logic, to which the strips' messages go.
    OutputStripLogic& Strips() { return m_strips; }
    // A control of the view by its id; null for none.
    QWidget* Control(int id) const;
    // The background the view paints now: language and lock state.
    int BackgroundId() const;
    // The user's documents folder, where file choosers start.
    const std::string& DocumentsFolder() const { return m_strDocumentsDir; }
    // The input-mix page (a child of the page area), made hidden and loaded
    // from the model the first time anything needs it; MadeMixPage: the page,
    // or null while it is not made.
    CMixInPutCom& MixPage();
    CMixInPutCom* MadeMixPage() const { return m_pMixPage; }
    CGainDlg& MasterStrip() const { return *m_pGainDlg; }
    // Mix column i's rectangle on the input-mix page, once the page is made.
    const std::array<QRect, 12>& StripRects() const { return m_rcStrip; }
    // The input page, which the view keeps without making its window, and
    // the host a maker of that window gives it.
    CInPutDlg& InputPage() { return m_InPutDlg; }
    InputPageHost& InputHost();

signals:
    // Once, when the view has drawn its background for the first time; its
    // children paint after it.
    void firstPainted();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void CreateControls();
    void CreatePageArea();
    void CreateMixPage();
    void CreateStrips();
    template <class Control, class... Args>
    Control* Make(int id, Args&&... args);
    void ConnectMessages();
    void ConnectCommands();
    void WatchScreens();
    void OnShowLinkMenu();
    // Buttons 8801 and 8802: their menu under the button; the choice comes
    // back as a command.
    // Buttons of the header.
    void OnPageButton(int page);
    void OnMinimizeButton();
    void OnCloseButton();
    void SetLanguageBitmaps();
    void OnOutputPageButton();
    // The twelve strips from their outputs, as one load.
    void ReloadStrips();

    CVeltroDoc& m_doc;
    SettingsStore& m_settings;
    CKTV_Data* m_pKTVData = nullptr;
    FolderSettings m_folders{m_settings, UserDocumentsFolder()};

    // The link: its parts (the system's unless given), the receiver every
    // post goes to (it outlives the controller), the network link and the
    // controller.
    std::unique_ptr<SystemLinkParts> m_systemLinks;
    MessageReceiver m_receiver;
    std::unique_ptr<CNet_Socket> m_net;
    std::unique_ptr<CLinkController> m_controller;
    // Over the controller's send hub, so made after it.
    std::unique_ptr<HubOutputSends> m_pageSends;
    std::unique_ptr<ViewFileCommands> m_files;
    std::unique_ptr<DataLock> m_lock;

    // Controls of the form (child widgets).
    std::map<int, QWidget*> m_controls;
    CBitmapSlider* m_sliderLinkPicture = nullptr;
    CComBoxBtn* m_cbBootSource = nullptr;
    CBitButton* m_btnDelay = nullptr;
    CBitButton* m_btnMapReset = nullptr;
    CBitButton* m_btnMixPage = nullptr;
    CBitButton* m_btnLeftRightLink = nullptr;
    CBitButton* m_btnLock = nullptr;
    CBitButton* m_btnOutputPage = nullptr;
    CShow_Link* m_linkStatus = nullptr;
    CBitButton* m_btnMinimize = nullptr;
    CBitButton* m_btnClose = nullptr;
    CBitButton* m_btnPresetName = nullptr;
    CBitButton* m_btnMasterByte7 = nullptr;
    CBitButton* m_btnPage0 = nullptr;
    CBitButton* m_btnPage2 = nullptr;
    std::array<CXPButton*, 4> m_btnModeRow{};  // row k: button 2066 + k
    QLineEdit* m_editHidden = nullptr;
    CXPButton* m_btnPresetMenu = nullptr;
    CXPButton* m_btnSystem = nullptr;
    CXPButton* m_btnReport = nullptr;
    CXPButton* m_btnSettingsMenu = nullptr;
    CXPButton* m_btnConnect = nullptr;
    CGradientProgressCtrl* m_progress = nullptr;
    CEnTabCtrl* m_tabPages = nullptr;
    CComBoxBtn* m_cbInputSource = nullptr;
    // Over the controls above.
    std::unique_ptr<PresetNameCaption> m_caption;
    std::unique_ptr<ViewSourceLists> m_sourceLists;
    std::unique_ptr<LinkFace> m_linkFace;
    std::unique_ptr<DeviceSwitchKeys> m_switches;
    std::unique_ptr<ViewSendHost> m_sendHost;
    // Made by MixPage, at its first need.
    CMixInPutCom* m_pMixPage = nullptr;  // a child of m_tabPages
    // Made with the view, set up by CreatePages.
    CGainDlg* m_pGainDlg = nullptr;        // a child of the view
    CEncryption* m_pEncryption = nullptr;  // the lock picture, a child of m_tabPages
    std::array<QRect, 12> m_rcStrip{};     // the mix columns, page coordinates
    // The delay dialog, a child window made at its first run, and its way
    // back to the view.
    CNewDelayDlg* m_pNewDelayDlg = nullptr;
    std::unique_ptr<ViewDelayHost> m_delayHost;

    CInPutDlg m_InPutDlg;  // never created: no parent, no window
    std::unique_ptr<ViewInputHost> m_inputHost;

    // Pages and strips (child widgets), made by CreatePages, and the strips'
    // logic over them.
    COutputDlg* m_OutputDlg = nullptr;  // in the page area
    std::array<COutRoute_Dlg*, 12> m_OutRoute{};
    OutputStripLogic m_strips;
    std::unique_ptr<ViewStripPages> m_stripPages;

    QPointer<CDisplayDlg> m_transferWindow;  // a child window, made by CreatePages
    // Its progress, which the link worker moves: kept while the link lives,
    // past the window's end.
    std::shared_ptr<TransferProgressState> m_transferProgress;
    QPointer<CLockDataDlg> m_lockData;       // hidden, made by OnInitialUpdate
    CMsgBox m_MsgBox;                        // its hidden window made by OnInitialUpdate
    std::unique_ptr<ViewMenuKeys> m_menuKeys;
    // What each command id runs (OnCommand).
    std::unordered_map<int, std::function<void()>> m_commands;
    HelpOpener m_helpOpener = OpenWithDesktop;
    std::optional<QLocale> m_systemLocale;
    QFont m_fontView;
    std::string m_strDocumentsDir;
    int m_bClosing = 0;
    bool m_destroyed = false;
    ViewKeyFilter m_keys{*this};
    WindowDrag m_drag{*this};
    bool m_painted = false;
    MeterAnimation m_meters;
    // The background, the largest image and the first painted, is drawn
    // while the pages are made.
    ArtAhead m_backgroundAhead{ResourceStore::Instance()};
};
