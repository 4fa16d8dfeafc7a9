#include "app/VeltroView.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>

#include <mutex>

#include "app/CVersionDlg.h"
#include "app/DataViewDlg.h"
#include "app/DefSourceDlg.h"
#include "app/DeviceSwitchKeys.h"
#include "app/DisplayDlg.h"
#include "app/Encryption.h"
#include "app/INIT.h"
#include "app/InputNoiseDlg.h"
#include "app/LanguageChoice.h"
#include "app/LinkFace.h"
#include "app/LockDataDlg.h"
#include "app/PresetNameCaption.h"
#include "app/ProgramDlg.h"
#include "app/ShellGlobals.h"
#include "app/SystemLinkParts.h"
#include "app/UpgradeDlg.h"
#include "app/Veltro.h"
#include "app/ViewControls.h"
#include "app/ViewDelayHost.h"
#include "app/ViewInputHost.h"
#include "app/ViewKeyFilter.h"
#include "app/ViewLayout.h"
#include "app/ViewMenuKeys.h"
#include "app/ViewSendHost.h"
#include "app/ViewSourceLists.h"
#include "app/ViewStripMessages.h"
#include "app/ViewStripPages.h"
#include "app/WindowDrag.h"
#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ComBoxBtn.h"
#include "controls/ControlMessages.h"
#include "controls/DropWnd.h"
#include "controls/EnTabCtrl.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/LoadScope.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "device/LinkController.h"
#include "device/LinkMessages.h"
#include "device/LinkOptions.h"
#include "device/Net_Socket.h"
#include "device/SendHub.h"
#include "doc/VeltroDoc.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SpeakerGroups.h"
#include "image/SystemBlocks.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/input/GainDlg.h"
#include "pages/input/MixInPutCom.h"
#include "pages/input/MixMessages.h"
#include "pages/output/CFStatic.h"
#include "pages/output/CurSYSDlg.h"
#include "pages/output/HubOutputSends.h"
#include "pages/output/NewDelayDlg.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputCrossoverEditor.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputPositionMap.h"
#include "pages/output/SpeakerPosMenu.h"
#include "pages/output/ViewMessages.h"
#include "platform/core/Ask.h"
#include "platform/core/TransferProgress.h"
#include "platform/core/TransferProgressState.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"
#include "platform/qt/ResourceStore.h"
#include "res/ProgramTexts.h"

namespace {

// The page area's look.
constexpr unsigned kPageAreaColour = 0xEEE4E3;
constexpr int kPageAreaLook = 0x1F;
constexpr int kOutputs = 12;
// The master gain strip's background before the language is applied.
constexpr int kMasterStripBack = 739;

bool IsOutput(int output) {
    return output >= 0 && output < kOutputs;
}

}  // namespace

CVeltroView::CVeltroView(CVeltroDoc& doc, SettingsStore& settings, QWidget* parent,
                         std::optional<ViewLinkParts> parts)
    : QWidget(parent), m_doc(doc), m_settings(settings), m_fontView(ArialFont(20)) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
    resize(1282, 732);
    if (!parts) {
        m_systemLinks = std::make_unique<SystemLinkParts>();
        parts = m_systemLinks->Parts();
    }
    m_net = std::make_unique<CNet_Socket>(*parts->probe, parts->timings);
    m_controller =
        std::make_unique<CLinkController>(doc.m_KTVData, *parts->hid, *parts->claims, *m_net,
                                          TheLinkOptions(), m_receiver, parts->timings);
    m_pageSends = std::make_unique<HubOutputSends>(SendHub());
    m_files = std::make_unique<ViewFileCommands>(doc, SendHub(), m_controller->DeviceData(),
                                                 m_folders, *this);
    m_lock = std::make_unique<DataLock>(doc.m_KTVData, SendHub(), *this, this);
    m_inputHost = std::make_unique<ViewInputHost>(SendHub(), m_receiver);
    CreateControls();
    m_caption = std::make_unique<PresetNameCaption>(*m_btnPresetName, *m_editHidden);
    m_menuKeys = std::make_unique<ViewMenuKeys>(*m_btnPresetMenu, *m_btnSettingsMenu, m_receiver);
    m_linkFace =
        std::make_unique<LinkFace>(*m_btnConnect, *m_linkStatus, *m_sliderLinkPicture, *m_progress);
    m_switches = std::make_unique<DeviceSwitchKeys>(*m_btnMasterByte7, m_btnModeRow, SendHub());
    m_sendHost = std::make_unique<ViewSendHost>(SendHub(), m_controller->StatusHold(), *m_caption);
    m_sourceLists = std::make_unique<ViewSourceLists>(*m_cbInputSource, *m_cbBootSource, SendHub(),
                                                      m_controller->StatusHold(), *m_pGainDlg);
    m_controller->SetView(this);
    ConnectMessages();
    ConnectCommands();
    WatchScreens();
    qApp->installEventFilter(&m_keys);
    installEventFilter(&m_drag);
}

CVeltroView::~CVeltroView() {
    OnDestroy();
    // The widgets go while the receiver they notify still lives.
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        delete child;
    }
}

// A view whose frame closes may live on, hidden, until the event loop turns:
// by then a new view may hold the link and the program-wide pointers, so
// this runs once and the destructor touches none of them again.
void CVeltroView::OnDestroy() {
    if (m_destroyed) {
        return;
    }
    m_destroyed = true;
    m_backgroundAhead.Collect();
    qApp->removeEventFilter(&m_keys);
    // Posts still waiting (the start-up connect, the link's notices) and
    // those of the threads until they stop are dropped.
    m_receiver.Close();
    if (!m_bClosing) {
        m_controller->Shutdown();
    }
    m_controller->CloseLink();
    m_controller.reset();
    m_net.reset();
    if (g_pLockDataDlg == m_lockData) {
        g_pLockDataDlg = nullptr;
    }
    if (g_pNotifyView == &m_receiver) {
        g_pNotifyView = nullptr;
    }
    if (g_pMainView == this) {
        g_pMainView = nullptr;
    }
}

CSendHub& CVeltroView::SendHub() {
    return m_controller->SendHub();
}

InputPageHost& CVeltroView::InputHost() {
    return *m_inputHost;
}

LevelDelayPageView& CVeltroView::LevelDelayHost() {
    return *m_sendHost;
}

QWidget* CVeltroView::Control(int id) const {
    const auto it = m_controls.find(id);
    return it == m_controls.end() ? nullptr : it->second;
}

// --- The form ---

template <class Control, class... Args>
Control* CVeltroView::Make(int id, Args&&... args) {
    auto* control = new Control(std::forward<Args>(args)..., this);
    const auto place = ViewPlaceOf(id);
    if (place) {
        control->setGeometry(place->x, place->y, place->width, place->height);
        control->setVisible(place->shown);
    }
    control->setObjectName(QString::number(id));
    m_controls[id] = control;
    return control;
}

void CVeltroView::CreateControls() {
    MessageTarget* owner = &m_receiver;
    m_tabPages = Make<CEnTabCtrl>(kIdPageArea);
    m_sliderLinkPicture = Make<CBitmapSlider>(kIdLinkPicture, owner, kIdLinkPicture);
    m_cbBootSource = Make<CComBoxBtn>(kIdBootSource, owner, kIdBootSource);
    m_btnDelay = Make<CBitButton>(kIdDelay, owner, kIdDelay);
    m_btnMapReset = Make<CBitButton>(kIdMapReset, owner, kIdMapReset);
    m_btnMixPage = Make<CBitButton>(kIdMixPage, owner, kIdMixPage);
    m_btnLeftRightLink = Make<CBitButton>(kIdLeftRightLink, owner, kIdLeftRightLink);
    m_btnLock = Make<CBitButton>(kIdLock, owner, kIdLock);
    m_btnOutputPage = Make<CBitButton>(kIdOutputPage, owner, kIdOutputPage);
    m_btnOutputPage->setEnabled(false);
    m_linkStatus = Make<CShow_Link>(kIdLinkStatus);
    m_linkStatus->setEnabled(false);
    m_btnMinimize = Make<CBitButton>(kIdMinimize, owner, kIdMinimize);
    m_btnClose = Make<CBitButton>(kIdClose, owner, kIdClose);
    m_btnPresetName = Make<CBitButton>(kIdPresetName, owner, kIdPresetName);
    m_btnPresetName->setEnabled(false);
    m_btnMasterByte7 = Make<CBitButton>(kIdMasterByte7, owner, kIdMasterByte7);
    m_btnPage0 = Make<CBitButton>(kIdPage0, owner, kIdPage0);
    m_btnPage2 = Make<CBitButton>(kIdPage2, owner, kIdPage2);
    for (int row = DeviceSwitchKeys::kModeRows - 1; row >= 0; --row) {
        m_btnModeRow[static_cast<std::size_t>(row)] =
            Make<CXPButton>(kIdModeRow0 + row, owner, kIdModeRow0 + row);
    }
    m_editHidden = Make<QLineEdit>(kIdHiddenEdit);
    m_btnPresetMenu = Make<CXPButton>(kIdPresetMenu, owner, kIdPresetMenu);
    m_btnSystem = Make<CXPButton>(kIdSystem, owner, kIdSystem);
    m_btnReport = Make<CXPButton>(kIdReport, owner, kIdReport);
    m_btnSettingsMenu = Make<CXPButton>(kIdSettingsMenu, owner, kIdSettingsMenu);
    m_btnConnect = Make<CXPButton>(kIdConnect, owner, kIdConnect);
    m_progress = Make<CGradientProgressCtrl>(kIdProgress);
    m_cbInputSource = Make<CComBoxBtn>(kIdInputSource, owner, kIdInputSource);
    // Made with the view, set up by CreatePages.
    m_pGainDlg = new CGainDlg(this);
    m_pGainDlg->hide();
}

void CVeltroView::ConnectMessages() {
    for (const std::uint32_t msg : CLinkController::LinkMessages()) {
        m_receiver.OnMessage(msg, [this, msg](std::intptr_t wParam, std::intptr_t lParam) {
            m_controller->HandleLinkMessage(msg, wParam, lParam);
        });
    }
    m_receiver.OnMessage(WM_COMMAND, [this](std::intptr_t wParam, std::intptr_t) {
        OnCommand(static_cast<int>(wParam));
    });
    m_receiver.OnMessage(WM_SHOW_LINK_MENU,
                         [this](std::intptr_t, std::intptr_t) { OnShowLinkMenu(); });
    m_receiver.OnMessage(WM_SELECT_THIRD_PAGE,
                         [this](std::intptr_t, std::intptr_t) { SelectPage(2, 1); });
    m_receiver.OnMessage(WM_APPLY_POSITION_MIX, [this](std::intptr_t wParam, std::intptr_t lParam) {
        ApplyPositionMix(static_cast<int>(wParam), static_cast<int>(lParam));
    });
    m_receiver.OnMessage(WM_MASTER_LEVEL_CHANGED,
                         [this](std::intptr_t, std::intptr_t) { OnMasterLevelChanged(); });
    m_receiver.OnMessage(WM_SHOW_MIX_PAGE, [this](std::intptr_t, std::intptr_t lParam) {
        ShowMixPage(lParam != 0 ? 1 : 0);
    });
    m_receiver.OnMessage(WM_APPLY_LOCK_STATE,
                         [this](std::intptr_t, std::intptr_t) { m_lock->OnApplyLockState(); });
    m_receiver.OnMessage(WM_COMBO_SELECT, [this](std::intptr_t wParam, std::intptr_t lParam) {
        m_sourceLists->OnSourceListSelect(static_cast<int>(wParam), static_cast<int>(lParam));
    });
    RouteStripMessages(m_receiver, m_strips);
}

// A change of the screens' work area (a panel added, a resolution changed)
// applies the device mode again.
void CVeltroView::WatchScreens() {
    const auto watch = [this](QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, [this] {
            ApplyDeviceMode();
            if (QWidget* main = window()) {
                main->update();
            }
        });
    };
    for (QScreen* screen : QGuiApplication::screens()) {
        watch(screen);
    }
    connect(qGuiApp, &QGuiApplication::screenAdded, this, watch);
}

// --- Start-up ---

void CVeltroView::OnInitialUpdate() {
    // Pages post to the view from their creation on.
    g_pMainView = this;
    g_pNotifyView = &m_receiver;
    BindModel();
    for (int i = 0; i < kOutputs; ++i) {
        SetLinkGroup(i, i);
    }
    // Help lies beside the program (HelpFilePath); file choosers start in
    // the documents.
    m_strDocumentsDir = UserDocumentsFolder();
    m_folders.LoadDspMcuSettings();
    ChooseLanguage(m_settings);
    m_backgroundAhead.Start(ResKind::Bitmap, BackgroundId());
    CreatePages();
    ToggleLanguage(0);
    m_switches->ShowModeRow();
    SelectPage(g_nCurPage, 0);
    m_sourceLists->ShowInputBlockSource();
    ApplyDeviceMode();
    // The monitor window of written and read data, made hidden.
    m_lockData = new CLockDataDlg(this);
    g_pLockDataDlg = m_lockData;
    m_MsgBox.CreateHidden(this);
    m_drag.SetArea(rect());
    // The stored firmware file, folders and curve setting (the language was
    // chosen above).
    m_folders.LoadDspMcuSettings();
    m_folders.SaveFilePaths(0);
    m_folders.LoadLineSet();
    m_receiver.PostMessage(WM_CONNECT_USB);
}

void CVeltroView::BindModel() {
    m_pKTVData = &m_doc.m_KTVData;
}

void CVeltroView::CreatePages() {
    // The pages and strips fill their controls from the model here.
    LoadScope load;
    m_linkFace->SetUp();
    m_caption->SetUp();
    m_sourceLists->SetUp();
    SetLanguageBitmaps();
    m_btnMinimize->SetBitmaps(4946, 4947, 4947);
    m_btnClose->SetBitmaps(4948, 4949, 4949);
    m_caption->SetFont(m_fontView);
    CreatePageArea();
    CreateStrips();
    // The transfer window, hidden until a transfer shows it.
    g_pDisplayDlg = nullptr;
    m_transferWindow = new CDisplayDlg(this);
    g_pDisplayDlg = m_transferWindow;
    m_transferWindow->HideProgress();
    m_transferProgress = m_transferWindow->ProgressState();
    g_pTransferProgress = m_transferProgress.get();
    m_controller->SetTransferWindow(m_transferWindow);
    if (g_bOutputMapLocked) {
        m_OutputDlg->Map().SetMapLockButtons(1);
        m_OutputDlg->Map().ApplyMapLock();
    }
    m_menuKeys->SetUp();
}

// The page area with the lock picture and the output page over it, both
// hidden; the master gain strip beside them. The input-mix page comes when
// first needed (MixPage).
void CVeltroView::CreatePageArea() {
    m_tabPages->SetBkgndColor(FromColorRef(kPageAreaColour));
    m_tabPages->EnableDraw(2);
    CEnTabCtrl::EnableCustomLook(true, kPageAreaLook);
    m_tabPages->update();
    m_tabPages->SetItemSize(QSize(-1, -20));
    m_pEncryption = new CEncryption(m_tabPages);
    m_pEncryption->setGeometry(m_tabPages->rect());
    m_pEncryption->hide();

    // The output page, loaded, with a master gain strip of its own that is
    // never shown; it and the strips share the strips' logic.
    m_strips.SetModel(m_pKTVData);
    m_strips.SetSends(m_pageSends.get());
    m_OutputDlg = new COutputDlg(m_tabPages, std::make_unique<CGainDlg>());
    m_OutputDlg->SetStrips(&m_strips);
    m_keys.SetOutputPage(m_OutputDlg);
    m_OutputDlg->Attach(this, m_pageSends.get(), m_pKTVData,
                        QRect(QPoint(0, 0), m_tabPages->size()));

    m_stripPages = std::make_unique<ViewStripPages>(
        *m_OutputDlg, [this] { return m_pMixPage; }, [this]() -> CMixInPutCom& { return MixPage(); },
        m_rcStrip);
    m_strips.SetPages(m_stripPages.get());
    m_strips.SetLinkBook(&theApp);
    // The master gain strip, shown from the start, with the current level.
    m_pGainDlg->SetBackground(kMasterStripBack);
    m_pGainDlg->SetMainView(&m_receiver, m_sendHost.get());
    m_pGainDlg->CompleteAsMasterStrip();
    ShowMasterLevel();
}

CMixInPutCom& CVeltroView::MixPage() {
    if (!m_pMixPage) {
        CreateMixPage();
    }
    return *m_pMixPage;
}

// The input-mix page with its twelve columns, hidden, under the lock picture
// as if made before it. Until now every reload, language switch and selection
// passed it by, so it loads everything from the model and the program state
// now: levels, language, the current output's skin.
void CVeltroView::CreateMixPage() {
    LoadScope load;
    m_pMixPage = new CMixInPutCom(&m_receiver, m_tabPages);
    m_pMixPage->hide();
    m_pMixPage->stackUnder(m_pEncryption);
    m_pMixPage->setGeometry(m_tabPages->rect());
    m_pMixPage->CreateStrips(*m_pKTVData, m_rcStrip);
    m_keys.SetMixPage(m_pMixPage);
}

// The twelve output strips along the bottom edge, the current one selected,
// each loaded from its output.
void CVeltroView::CreateStrips() {
    for (int i = 0; i < kOutputs; ++i) {
        auto*& strip = m_OutRoute[static_cast<std::size_t>(i)];
        strip = new COutRoute_Dlg(&m_receiver, this);
        strip->Attach(i, m_pKTVData->GetOutData(i), this);
        m_strips.SetStrip(i, strip);
    }
    if (IsOutput(g_nCurOutput)) {
        Strip(g_nCurOutput).SetSelected(1);
    }
    ReloadStrips();
}

// --- Pages ---

void CVeltroView::SelectPage(int page, int fromUser) {
    if (fromUser) {
        switch (g_nCurPage.load()) {
            case 0:
                m_btnPage0->SetCheck(0);
                break;
            case 1:
                m_OutputDlg->ShowWindow(0);
                break;
            case 2:
                m_btnPage2->SetCheck(0);
                break;
            default:
                break;
        }
        SetCurPage(page);
    }
    switch (g_nCurPage.load()) {
        case 0:
            m_btnPage0->SetCheck(1);
            break;
        case 1:
            m_OutputDlg->ShowWindow(5);
            m_OutputDlg->RefreshChannel();
            break;
        case 2:
            m_btnPage2->SetCheck(1);
            break;
        default:
            break;
    }
}

void CVeltroView::RefreshAllPages() {
    LoadScope load;
    g_SpeakerGroups.Rebuild();
    m_switches->Reload();
    m_OutputDlg->RefreshPage();
    if (m_pMixPage) {
        m_pMixPage->ReloadStrips();
    }
    ShowMasterLevel();
    ReloadStrips();
    if (g_pInputNoiseDlg) {
        g_pInputNoiseDlg->RefreshValues();
    }
}

void CVeltroView::ShowMasterLevel() {
    m_pGainDlg->ShowStoredLevel();
}

void CVeltroView::ReloadStrips() {
    LoadScope load;
    for (COutRoute_Dlg* strip : m_OutRoute) {
        strip->Reload();
    }
}

int CVeltroView::ApplyLeftRightLink(int direction) {
    return m_strips.ApplyLeftRightLink(direction);
}

void CVeltroView::UnlinkAllOutputs() {
    m_OutputDlg->RedrawLinkedCurves(g_nCurOutput);
    m_strips.UnlinkAll();
    m_btnLeftRightLink->SetCheck(0);
    m_OutputDlg->Map().SetLinkButtons(0);
    m_OutputDlg->Graph().RedrawGraph(-1);
}

void CVeltroView::ShowLockState(int locked) {
    m_btnLock->SetCheck(locked ? 1 : 0);
    // Every change of the lock state hides the lock picture; nothing shows it.
    if (m_pEncryption) {
        m_pEncryption->hide();
    }
    m_tabPages->setVisible(!locked);
    m_OutputDlg->ShowWindow(!locked && !m_btnMixPage->GetCheck() ? 5 : 0);
    for (COutRoute_Dlg* strip : m_OutRoute) {
        strip->setVisible(!locked);
    }
    // Unlocked, the mix page shows when the mixer button says so; the master
    // strip stays, in its locked or unlocked face.
    const bool mixShown = !locked && m_btnMixPage->GetCheck();
    if (mixShown || m_pMixPage) {
        MixPage().setVisible(mixShown);
    }
    m_pGainDlg->update();
    update();
}

void CVeltroView::ShowMixPage(int show) {
    m_OutputDlg->ShowWindow(show ? 0 : 5);
    if (show || m_pMixPage) {
        MixPage().ShowPage(show);
    }
    update();
}

void CVeltroView::OnMixPageButton() {
    const int checked = m_btnMixPage->GetCheck();
    ShowMixPage(checked ? 0 : 1);
    m_btnMixPage->SetCheck(checked ? 0 : 1);
    if (checked) {
        m_OutputDlg->RefreshChannel();
    }
}

void CVeltroView::OnOutputPageButton() {
    const int mix = m_btnOutputPage->GetCheck() ? 0 : 1;
    ShowMixPage(mix);
    m_btnOutputPage->SetCheck(mix);
    if (!mix) {
        m_OutputDlg->RefreshChannel();
    }
}

void CVeltroView::ApplyDeviceMode() {
    if (g_nDeviceMode != 1 && g_nDeviceMode != 2) {
        return;
    }
    window()->setWindowTitle(Text(g_strProductName));
}

// --- Language ---

void CVeltroView::ToggleLanguage(int toggle) {
    if (toggle) {
        g_bChinese = g_bChinese ? 0 : 1;
    }
    SetLanguage();
    update();
}

void CVeltroView::SetLanguage() {
    const bool systemChinese = LocaleIsChinese(m_systemLocale.value_or(QLocale::system()));
    m_btnPage0->ShowWindow(0);
    m_btnPage2->ShowWindow(0);
    m_linkStatus->hide();
    g_strLanguage = g_bChinese ? "Chinese" : "English";
    SetLanguageBitmaps();
    m_menuKeys->ApplyLanguage(systemChinese);
    m_sourceLists->FillInputSourceNames();
    m_linkFace->ApplyLanguage();
    m_caption->ApplyLanguage();
    m_pGainDlg->SwitchLanguage();
    for (COutRoute_Dlg* strip : m_OutRoute) {
        strip->ApplyLanguage();
    }
    LoadSpeakerPosMenu(g_bChinese);
    m_sourceLists->FillInputSourceList(0, 0);
    m_folders.SaveDspMcuSettings();
    m_OutputDlg->SetLanguage();
    if (m_pMixPage) {
        m_pMixPage->ApplyLanguage();
    }
}

void CVeltroView::SetLanguageBitmaps() {
    const bool chinese = g_bChinese != 0;
    for (const LanguageBitmaps& set : kLanguageBitmaps) {
        const std::array<int, 6>& ids = chinese ? set.chinese : set.english;
        static_cast<CBitButton*>(Control(set.id))
            ->SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
    }
    for (const MenuKeyBitmaps& key : kMenuKeyBitmaps) {
        const int face = chinese ? key.chineseFace : key.englishFace;
        const int other = chinese ? key.chineseOther : key.englishOther;
        static_cast<CXPButton*>(Control(key.id))
            ->SetBitmaps(face, other, other, other, other, other);
    }
}

// --- The preset name ---

void CVeltroView::ShowLivePresetName() {
    m_caption->ShowLivePresetName();
}

void CVeltroView::ShowPresetNameAfterRead() {
    m_caption->ShowPresetNameAfterRead();
}

void CVeltroView::ShowCustomPresetName() {
    m_caption->ShowCustomPresetName();
}

void CVeltroView::ShowFileName(const std::string& display) {
    m_caption->ShowFileName(display);
}

// --- What the output page and the strips need of the view ---

void CVeltroView::MarkOutputEdited(int output) {
    if (IsOutput(output)) {
        theApp.m_bOutEdited[static_cast<std::size_t>(output)] = 1;
    }
}

MessageTarget* CVeltroView::OutputPageTarget() {
    return m_OutputDlg ? &m_OutputDlg->Receiver() : nullptr;
}

int CVeltroView::DeviceMode() const {
    return g_nDeviceMode;
}

// The panel's control id does not matter: every strip shows the unit.
void CVeltroView::SetDelayUnit(int /*wParam*/, int unit) {
    SetDelayUnit(unit);
}

void CVeltroView::RefreshEqBands() {
    m_OutputDlg->RefreshEqBands();
}

void CVeltroView::ShowPositionNames() {
    for (COutRoute_Dlg* strip : m_OutRoute) {
        strip->ShowPositionName();
    }
}

void CVeltroView::ApplyMapLock() {
    m_OutputDlg->Map().ApplyMapLock();
}

// --- The link's widgets ---

void CVeltroView::SetConnectButton(int linked) {
    m_linkFace->SetConnectButton(linked);
}

void CVeltroView::SetLinkPicture(int linked) {
    m_linkFace->SetLinkPicture(linked);
}

void CVeltroView::ResetLinkDisplay() {
    m_meters.Stop();
    m_linkFace->ResetProgress();
    m_caption->Clear();
}

void CVeltroView::SetProgressRange(int upper) {
    m_linkFace->SetProgressRange(upper);
}

void CVeltroView::ShowBootSourceList() {
    m_cbBootSource->show();
}

void CVeltroView::Repaint() {
    update();
}

// The controller asks from inside its handler; the menu runs its own event
// loop, so it opens once that handler has returned.
void CVeltroView::ShowLinkMenu(std::span<const LinkMenuItem> items) {
    m_linkFace->SetLinkMenu(items);
    m_receiver.PostMessage(WM_SHOW_LINK_MENU);
}

void CVeltroView::OnShowLinkMenu() {
    if (const int id = m_linkFace->TrackLinkMenu()) {
        OnCommand(id);
    }
}

// --- Commands and notifications ---

void CVeltroView::OnCommand(int id) {
    if (id >= kCmdDeviceFirst && id <= kCmdDeviceLast) {
        m_controller->OnDeviceMenu(id);
    } else if (const auto command = m_commands.find(id); command != m_commands.end()) {
        command->second();
    }
}

// The commands of the view's keys and of its menus, by id.
void CVeltroView::ConnectCommands() {
    const std::pair<int, std::function<void()>> commands[] = {
        // The preset files and the settings lock.
        {kCmdLoadPresetFile, [this] { m_files->ReadPresetFile(); }},
        {kCmdLoadAllPresets, [this] { m_files->ReadAllPresets(); }},
        {kCmdSavePresetFile, [this] { m_files->SavePresetFile(); }},
        {kIdLock, [this] { m_lock->OnLockButton(); }},
        // The header's keys.
        {kIdConnect, [this] { OnConnectButton(); }},
        {kIdMixPage, [this] { OnMixPageButton(); }},
        {kIdOutputPage, [this] { OnOutputPageButton(); }},
        {kIdLeftRightLink, [this] { OnLeftRightLinkButton(); }},
        {kIdMapReset, [this] { m_OutputDlg->Map().ResetOutputMap(); }},
        {kIdDelay, [this] { OnDelayButton(); }},
        {kIdSystem, [this] { OnSystemButton(); }},
        {kIdPresetMenu, [this] { m_menuKeys->OnPresetKey(m_controller->IsLinked()); }},
        {kIdSettingsMenu, [this] { m_menuKeys->OnSettingsKey(); }},
        {kIdMasterByte7, [this] { m_switches->OnByte7Key(); }},
        {kIdPage0, [this] { OnPageButton(0); }},
        {kIdPage2, [this] { OnPageButton(2); }},
        {kIdMinimize, [this] { OnMinimizeButton(); }},
        {kIdClose, [this] { OnCloseButton(); }},
        // The menus' commands.
        {kCmdConnectUsb, [this] { m_controller->OnConnectUsbCommand(); }},
        {kCmdConnectNet, [this] { m_controller->OnConnectNetCommand(); }},
        {kCmdLoadMachinePreset, [this] { RunProgramDlg(0); }},
        {kCmdSaveMachinePreset, [this] { RunProgramDlg(1); }},
        {kCmdDeleteMachinePreset, [this] { RunProgramDlg(2); }},
        // The file is asked for first (ChooseAllPresetsFile); the presets are
        // written into it once they arrived (SaveAllPresets).
        {kCmdSaveAllPresets, [this] { SendHub().ReadAllPresetsFromDevice(); }},
        {kCmdFirmwareUpdate, [this] { RunFirmwareUpdate(); }},
        {kCmdAdvanced, [this] { RunAdvancedSettings(SendHub(), this); }},
        {kCmdLanguage, [this] { ToggleLanguage(1); }},
        {kCmdHelp, [this] { OpenHelpFile(m_helpOpener); }},
        {kCmdAbout, [this] { RunVersionDialog(this); }},
        {kCmdFactoryReset, [this] { RunFactoryReset(SendHub(), this); }},
        {kCmdBootSource, [this] { RunBootSourceDialog(SendHub(), this); }},
    };
    for (const auto& [id, command] : commands) {
        m_commands.emplace(id, command);
    }
    for (int row = 0; row < DeviceSwitchKeys::kModeRows; ++row) {
        m_commands.emplace(kIdModeRow0 + row, [this, row] { m_switches->OnModeRowKey(row); });
    }
}

// Page 0's and page 2's keys select their page unless it is current.
void CVeltroView::OnPageButton(int page) {
    if (g_nCurPage != page) {
        SelectPage(page, 1);
    }
}

void CVeltroView::OnDelayButton() {
    if (!m_pNewDelayDlg) {
        m_delayHost = std::make_unique<ViewDelayHost>(m_strips, m_receiver);
        m_pNewDelayDlg = new CNewDelayDlg(this);
    }
    m_pNewDelayDlg->SetView(m_delayHost.get());
    m_pNewDelayDlg->SetData(m_pKTVData);
    m_pNewDelayDlg->DoModal();
}

// The dialog's limiter attacks are the strips' phase angles (byte 282):
// the strips show the model's again, or a click on one would write its old
// angle back.
void CVeltroView::OnSystemButton() {
    CCurSYSDlg dialog;
    dialog.SetData(m_pKTVData);
    dialog.DoModal();
    LoadScope load;
    for (COutRoute_Dlg* strip : m_OutRoute) {
        strip->ReloadPhase();
    }
}

// --- Menus and buttons ---

// As a posted system command: the frame minimises once this handler is done.
void CVeltroView::OnMinimizeButton() {
    QMetaObject::invokeMethod(window(), &QWidget::showMinimized, Qt::QueuedConnection);
}

// The link stops first (worker, USB claim, watches), so nothing reaches the
// device while the frame goes; nothing is asked and nothing is saved.
void CVeltroView::OnCloseButton() {
    m_controller->Shutdown();
    SetClosing();
    window()->close();
}

int CVeltroView::RunFirmwareUpdate() {
    return ::RunFirmwareUpdate(m_controller->UpdateLink(), m_folders);
}

void CVeltroView::RunProgramDlg(int mode) {
    {
        CProgramDlg dialog(m_sendHost.get(), mode, SendHub().IsLinked(), this);
        RunModal(dialog);
    }
    // Once the dialog has ended nothing points to it.
    g_pProgramDlg = nullptr;
}

void CVeltroView::OnConnectButton() {
    m_controller->OnConnectButton();
}

void CVeltroView::OnLeftRightLinkButton() {
    const int checked = m_btnLeftRightLink->GetCheck();
    if (m_OutputDlg->Map().ToggleLRLink()) {
        m_btnLeftRightLink->SetCheck(checked ? 0 : 1);
    }
}

void CVeltroView::CheckMapLockAfterLoad() {
    m_OutputDlg->Map().CheckMapLockAfterLoad();
}

void CVeltroView::SetDelayUnit(int unit) {
    for (COutRoute_Dlg* strip : m_OutRoute) {
        strip->SetDelayUnit(unit);
    }
}

// --- The source lists ---

void CVeltroView::SetInputSource(int source) {
    m_sourceLists->SetInputSource(source, 0);
}

void CVeltroView::ApplyPositionMix(int output, int code) {
    if (IsOutput(output)) {
        MixPage().ApplyPositionMix(output, code);
    }
}

void CVeltroView::OnMasterLevelChanged() {
    m_pGainDlg->StoreLevelChange();
}

// --- Painting ---

int CVeltroView::BackgroundId() const {
    const bool locked = g_nFlags[kFlagDataLocked].load() == 1;
    if (g_bChinese) {
        return locked ? kBackChineseLocked : kBackChinese;
    }
    return locked ? kBackEnglishLocked : kBackEnglish;
}

void CVeltroView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    m_backgroundAhead.Collect();
    painter.drawPixmap(0, 0, ResourceStore::Instance().Bitmap(BackgroundId()));
    if (!m_painted) {
        m_painted = true;
        emit firstPainted();
    }
}

// --- Preset files and the settings lock ---

int CVeltroView::ChooseAllPresetsFile() {
    return m_files->AskAllPresetsFileName();
}

void CVeltroView::SaveAllPresets() {
    m_files->SaveAllPresets();
}

int CVeltroView::ReadOutputMap() {
    return m_files->ReadOutputMap();
}

int CVeltroView::SaveOutputMap() {
    return m_files->SaveOutputMap();
}

void CVeltroView::PostApplyLockState() {
    m_receiver.PostMessage(WM_APPLY_LOCK_STATE);
}

// The output page's crossover controls after the reset.
void CVeltroView::RefreshCrossover() {
    m_OutputDlg->Crossover().Refresh();
}

int CVeltroView::RunDataViewDlg() {
    CDataViewDlg dialog(m_pKTVData, this);
    return RunModal(dialog);
}
