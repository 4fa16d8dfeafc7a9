#include "app/VeltroView.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStandardPaths>

#include <algorithm>
#include <mutex>

#include "app/CVersionDlg.h"
#include "app/DataViewDlg.h"
#include "app/DefSourceDlg.h"
#include "app/DisplayDlg.h"
#include "app/Encryption.h"
#include "app/INIT.h"
#include "app/InputNoiseDlg.h"
#include "app/LanguageChoice.h"
#include "app/LockDataDlg.h"
#include "app/ProgramDlg.h"
#include "app/ShellGlobals.h"
#include "app/UpgradeDlg.h"
#include "app/SystemLinkParts.h"
#include "app/Veltro.h"
#include "app/ViewDelayHost.h"
#include "app/ViewLayout.h"
#include "app/ViewMenus.h"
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
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SpeakerGroups.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "image/SystemIndex.h"
#include "image/TextFields.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/input/GainDlg.h"
#include "pages/input/MixInPutCom.h"
#include "pages/input/MixMessages.h"
#include "pages/output/CFStatic.h"
#include "pages/output/CurSYSDlg.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/SpeakerPosMenu.h"
#include "pages/output/NewDelayDlg.h"
#include "pages/output/ViewMessages.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/core/TransferProgress.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/ResourceStore.h"
#include "res/ProgramTexts.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// Control ids of form 101.
constexpr int kIdLinkPicture = 2905;
constexpr int kIdBootSource = 2822;
constexpr int kIdDelay = 2823;
constexpr int kIdMapReset = 2821;
constexpr int kIdMixPage = 2855;
constexpr int kIdLeftRightLink = 1417;
constexpr int kIdLock = 1415;
constexpr int kIdOutputPage = 2819;
constexpr int kIdLinkStatus = 2776;
constexpr int kIdMinimize = 2772;
constexpr int kIdClose = 2773;
constexpr int kIdPresetName = 2770;
constexpr int kIdMasterByte7 = 2561;
constexpr int kIdPage0 = 2562;
constexpr int kIdPage2 = 2563;
constexpr int kIdModeRow0 = 2066;
constexpr int kIdHiddenEdit = 1002;
constexpr int kIdPresetMenu = 8801;
constexpr int kIdSystem = 8803;
constexpr int kIdReport = 8804;
constexpr int kIdSettingsMenu = 8802;
constexpr int kIdConnect = 1413;
constexpr int kIdProgress = 1414;
constexpr int kIdPageArea = 1368;
constexpr int kIdInputSource = 2824;
// Drop lists of the two source lists.
constexpr int kListInputSource = 2820;
constexpr int kListBootSource = 1310;

// Backgrounds by language and lock state.
constexpr int kBackEnglish = 284;
constexpr int kBackChinese = 285;
constexpr int kBackChineseLocked = 1208;
constexpr int kBackEnglishLocked = 1209;

// The page area's look.
constexpr unsigned kPageAreaColour = 0xEEE4E3;
constexpr int kPageAreaLook = 0x1F;
// The preset name's caption on its disabled face: COLORREF 0x8B0E0E.
constexpr unsigned kPresetNameColour = 0x8B0E0E;
constexpr int kPresetNameIndent = 50;
constexpr unsigned kProgressColour = 0x808080;
// Below the connect button, where its menu opens.
constexpr int kMenuGap = 2;

// g_MasterBlock: the master level word (bytes 0..1), shown at most 66 and
// stored as 60 above; byte 7 the processor-plus-amplifier switch.
constexpr int kMasterLevelMost = 66;
constexpr int kMasterLevelCapped = 60;
constexpr std::size_t kMasterByte7 = 7;
// g_ModeRows byte 96: the current mode row; rows 0..3 have a button.
constexpr std::size_t kModeRowCurrent = 96;
constexpr int kModeRows = 4;
constexpr int kOutputs = 12;
// An output's raw gain: 0..600.
constexpr int kGainMost = 600;
constexpr int kLastPosition = 30;
// The master gain strip's background before the language is applied.
constexpr int kMasterStripBack = 739;
// An output strip's mix inputs; the output page applies inputs 1..6 from
// m_nMixLevel, the view the rest.
constexpr int kMixInputs = 16;
constexpr int kPageAppliedInputs = 6;

// Bitmaps by language: unchecked normal, hover, pressed, then checked.
struct LanguageBitmaps {
    int id;
    std::array<int, 6> chinese;
    std::array<int, 6> english;
};
constexpr LanguageBitmaps kLanguageBitmaps[] = {
    {kIdDelay, {1252, 1253, 1253, 1254, 1254, 1254}, {1255, 1256, 1256, 1257, 1257, 1257}},
    {kIdMixPage, {1011, 1010, 1012, 1012, 1016, 1011}, {1013, 1014, 1015, 1015, 1017, 1013}},
    {kIdMapReset, {4403, 4402, 4402, 0, 0, 0}, {4407, 4406, 4406, 0, 0, 0}},
    {kIdMasterByte7, {4310, 4311, 4311, 4312, 4312, 4312}, {4300, 4301, 4302, 4302, 4302, 4302}},
    {kIdPage0, {4313, 4314, 4315, 4315, 4315, 4315}, {4303, 4304, 4305, 4305, 4305, 4305}},
    {kIdPage2, {4316, 4317, 4318, 4318, 4318, 4318}, {4306, 4307, 4308, 4308, 4308, 4308}},
    {kIdLock, {1125, 1126, 1126, 1127, 1128, 1128}, {1129, 1130, 1130, 1131, 1210, 1210}},
    {kIdLeftRightLink, {1138, 1139, 1140, 1140, 1141, 1138}, {1142, 1143, 1144, 1144, 1145, 1142}},
};

// The menu keys: checked normal, then the other five.
struct MenuKeyBitmaps {
    int id;
    int chineseFace, chineseOther, englishFace, englishOther;
};
constexpr MenuKeyBitmaps kMenuKeyBitmaps[] = {
    {kIdPresetMenu, 8701, 8710, 8720, 8730},
    {kIdSettingsMenu, 8702, 8711, 8721, 8731},
};

// The connect key: normal, hover, pressed (Chinese, English), linked or not.
constexpr std::array<int, 3> kConnectLinked[2] = {{8743, 8752, 8752}, {8741, 8750, 8750}};
constexpr std::array<int, 3> kConnectUnlinked[2] = {{8753, 8742, 8742}, {8751, 8740, 8740}};
constexpr int kLinkPictureLinked = 1274;
constexpr int kLinkPictureUnlinked = 1275;

// The current input source list: its texts, and the entry of a source code.
constexpr TextPair kInputSourceNames[] = {
    {"Hi.level", "高电平"}, {"AUX", "低电平"}, {"SPDIF", "数字"}, {"Phone", "蓝牙"}};
constexpr std::array<int, 4> kInputSourceEntry = {2, 0, 3, 1};  // by code 0..3
// The code of each entry of the current-source list.
constexpr std::array<int, 4> kInputSourceCodes = {1, 3, 0, 2};
// The boot-default list: its texts and the code of each entry (255 off).
constexpr TextPair kBootSourceNames[] = {{"Hi.Level", "高电平"},
                                         {"AUX", "低电平"},
                                         {"S/PDIF", "数字"},
                                         {"Phone", "蓝牙"},
                                         {"OFF", "关闭"}};
constexpr std::array<int, 5> kBootSourceCodes = {1, 3, 0, 2, 255};
constexpr int kBootSourceOffEntry = 4;
// g_OptionBlock byte 4: the boot-default source code (255 off).
constexpr std::size_t kOptionBootSource = 4;

// The boot-default list's entry of a boot byte: codes 0..3 their own,
// anything else "OFF".
int BootEntryOf(int boot) {
    return boot >= 0 && boot < static_cast<int>(kInputSourceEntry.size())
               ? kInputSourceEntry[static_cast<std::size_t>(boot)]
               : kBootSourceOffEntry;
}

constexpr std::string_view kCustomChinese = "自定义";

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool IsOutput(int output) {
    return output >= 0 && output < kOutputs;
}

std::string LivePresetName() {
    ModelLock lock(g_ModelMutex);
    return CharsToString(PresetNameOf(g_LiveImage));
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
    m_controller = std::make_unique<CLinkController>(doc.m_KTVData, *parts->hid, *parts->claims,
                                                     *m_net, TheLinkOptions(), m_receiver,
                                                     parts->timings);
    m_files = std::make_unique<ViewFileCommands>(doc, SendHub(), m_controller->DeviceData(),
                                                 m_folders, *this);
    m_lock = std::make_unique<DataLock>(doc.m_KTVData, SendHub(), *this, this);
    CreateControls();
    m_controller->SetView(this);
    ConnectMessages();
    WatchScreens();
    qApp->installEventFilter(this);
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
    qApp->removeEventFilter(this);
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
    for (int row = kModeRows - 1; row >= 0; --row) {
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
    m_pMixPage = new CMixInPutCom(owner, m_tabPages);
    m_pMixPage->hide();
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
    m_receiver.OnMessage(WM_SHOW_LINK_MENU, [this](std::intptr_t, std::intptr_t) {
        OnShowLinkMenu();
    });
    m_receiver.OnMessage(WM_SELECT_THIRD_PAGE,
                         [this](std::intptr_t, std::intptr_t) { SelectPage(2, 1); });
    const auto select = [this](std::intptr_t wParam, std::intptr_t) {
        OnStripSelect(static_cast<int>(wParam));
    };
    m_receiver.OnMessage(WM_STRIP_SELECT, select);
    m_receiver.OnMessage(WM_MIX_SELECT_CHANNEL, select);
    m_receiver.OnMessage(WM_STRIP_LEVEL, [this](std::intptr_t wParam, std::intptr_t lParam) {
        OnStripLevel(static_cast<int>(wParam), static_cast<int>(lParam));
    });
    m_receiver.OnMessage(WM_STRIP_POSITION, [this](std::intptr_t wParam, std::intptr_t lParam) {
        OnStripPosition(static_cast<int>(wParam), static_cast<int>(lParam));
    });
    for (int k = 1; k <= kMixInputs; ++k) {
        m_receiver.OnMessage(WM_STRIP_MIX_INPUT_FIRST + static_cast<std::uint32_t>(k - 1),
                             [this, k](std::intptr_t wParam, std::intptr_t lParam) {
                                 OnStripMixInput(k, static_cast<int>(wParam), lParam != 0);
                             });
    }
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
    ConnectStripMessages();
}

// The strips' on, polarity, delay and phase-angle changes go to the output
// page's appliers; the input-mix page's switches and the source lists' picks
// to the view's own handlers.
void CVeltroView::ConnectStripMessages() {
    using Applier = void (COutputDlg::*)(int, int);
    const std::pair<std::uint32_t, Applier> appliers[] = {
        {WM_STRIP_MUTE, &COutputDlg::ApplyStripOn},
        {WM_STRIP_POLARITY, &COutputDlg::ApplyStripPolarity},
        {WM_STRIP_DELAY, &COutputDlg::ApplyStripDelay},
        {WM_STRIP_PHASE_ANGLE, &COutputDlg::ApplyStripPhaseAngle},
    };
    for (const auto& [msg, applier] : appliers) {
        m_receiver.OnMessage(msg, [this, applier](std::intptr_t wParam, std::intptr_t lParam) {
            (m_OutputDlg->*applier)(static_cast<int>(wParam), static_cast<int>(lParam));
        });
    }
    m_receiver.OnMessage(WM_MIX_STRIP_SWITCH, [this](std::intptr_t wParam, std::intptr_t lParam) {
        OnMixStripSwitch(reinterpret_cast<const MixRowRef*>(wParam), static_cast<int>(lParam));
    });
    m_receiver.OnMessage(WM_COMBO_SELECT, [this](std::intptr_t wParam, std::intptr_t lParam) {
        OnSourceListSelect(static_cast<int>(wParam), static_cast<int>(lParam));
    });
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
        g_nLinkGroup[static_cast<std::size_t>(i)] = i;
    }
    // Help lies beside the program (HelpFilePath); file choosers start in
    // the documents.
    m_strDocumentsDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                            .toStdString();
    if (m_strDocumentsDir.empty()) {
        m_strDocumentsDir = QDir::homePath().toStdString();
    }
    m_folders.LoadDspMcuSettings();
    ChooseLanguage(m_settings);
    CreatePages();
    ToggleLanguage(0);
    {
        std::uint8_t row = 0;
        {
            ModelLock lock(g_ModelMutex);
            row = g_ModeRows[kModeRowCurrent];
        }
        SelectModeRow(row, 0);
    }
    SelectPage(g_nCurPage, 0);
    {
        int source = 0;
        {
            ModelLock lock(g_ModelMutex);
            source = g_InputBlock[0];
        }
        SetInputSource(source, 0);
    }
    ApplyDeviceMode();
    // The monitor window of written and read data, made hidden.
    m_lockData = new CLockDataDlg(this);
    g_pLockDataDlg = m_lockData;
    m_MsgBox.CreateHidden(this);
    m_rcClient = rect();
    m_bDragging = 0;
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
    m_progress->SetBkColor(FromColorRef(kProgressColour));

    m_btnPresetName->SetDisabledBitmaps(718, 716);
    m_btnPresetName->SetDisabledTextColor(FromColorRef(kPresetNameColour));
    m_btnPresetName->SetDisabledTextFormat(DT_LEFT);
    m_btnPresetName->SetDisabledTextIndent(kPresetNameIndent);
    m_btnPresetName->setText(QString());

    m_cbInputSource->SetBitmaps(701, 702);
    m_cbInputSource->CreateDropList(kListInputSource);
    FillInputSourceNames();
    m_cbInputSource->SetMoveNotify(1);
    m_cbBootSource->SetBitmaps(701, 702);
    m_cbBootSource->CreateDropList(kListBootSource);
    m_cbBootSource->SetMoveNotify(1);

    SetLanguageBitmaps();
    m_linkStatus->StartBlink();
    m_btnMinimize->SetBitmaps(4946, 4947, 4947);
    m_btnClose->SetBitmaps(4948, 4949, 4949);

    m_sliderLinkPicture->Enable(false);
    SetLinkPicture(0);

    m_tabPages->SetBkgndColor(FromColorRef(kPageAreaColour));
    m_tabPages->EnableDraw(2);
    CEnTabCtrl::EnableCustomLook(true, kPageAreaLook);
    m_tabPages->update();
    m_tabPages->SetItemSize(QSize(-1, -20));
    CreateLockPicture();

    // The output page over the page area, hidden, loaded.
    m_OutputDlg = new COutputDlg(m_tabPages);
    m_OutputDlg->Attach(this, m_pKTVData, QRect(QPoint(0, 0), m_tabPages->size()));

    m_editHidden->setFont(m_fontView);
    m_btnPresetName->SetDisabledFont(&m_fontView);

    // The input-mix page, hidden over the page area, with its twelve columns.
    m_pMixPage->setGeometry(m_tabPages->rect());
    m_pMixPage->hide();
    m_pMixPage->CreateStrips(*m_pKTVData, m_rcStrip);
    // The master gain strip, shown from the start, with the current level.
    m_pGainDlg->SetBackground(kMasterStripBack);
    m_pGainDlg->SetMainView(&m_receiver, this);
    m_pGainDlg->CompleteAsMasterStrip();
    ShowMasterLevel();

    // The twelve output strips along the bottom edge, the current one
    // selected, each loaded from its output.
    for (int i = 0; i < kOutputs; ++i) {
        auto*& strip = m_OutRoute[static_cast<std::size_t>(i)];
        strip = new COutRoute_Dlg(&m_receiver, this);
        strip->Attach(i, m_pKTVData->GetOutData(i), this);
    }
    if (IsOutput(g_nCurOutput)) {
        Strip(g_nCurOutput).SetSelected(1);
    }
    ReloadStrips();

    // The transfer window, hidden until a transfer shows it.
    g_pDisplayDlg = nullptr;
    m_transferWindow = new CDisplayDlg(this);
    g_pDisplayDlg = m_transferWindow;
    m_transferWindow->HideProgress();
    g_pTransferProgress = &m_transferWindow->Progress();
    m_controller->SetTransferWindow(m_transferWindow);

    if (g_bOutputMapLocked) {
        m_OutputDlg->SetMapLockButtons(1);
        m_OutputDlg->ApplyMapLock();
    }

    m_menus = MakeViewMenus();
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
        g_nCurPage = page;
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

void CVeltroView::SelectModeRow(int row, int select) {
    int current = 0;
    {
        ModelLock lock(g_ModelMutex);
        current = g_ModeRows[kModeRowCurrent];
    }
    if (select && row == current) {
        return;
    }
    if (current >= 0 && current < kModeRows) {
        m_btnModeRow[static_cast<std::size_t>(current)]->SetCheck(0);
    }
    if (select) {
        ModelLock lock(g_ModelMutex);
        g_ModeRows[kModeRowCurrent] = static_cast<std::uint8_t>(row);
    }
}

void CVeltroView::RefreshAllPages() {
    LoadScope load;
    g_SpeakerGroups.Rebuild();
    int byte7 = 0;
    {
        ModelLock lock(g_ModelMutex);
        byte7 = g_MasterBlock[kMasterByte7];
        const int level = g_MasterBlock[0] | (g_MasterBlock[1] << 8);
        if (level > kMasterLevelMost) {
            g_MasterBlock[0] = kMasterLevelCapped;
            g_MasterBlock[1] = 0;
        }
    }
    m_btnMasterByte7->SetCheck(byte7 != 0 ? 1 : 0);
    m_OutputDlg->RefreshPage();
    m_pMixPage->ReloadStrips();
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
    CSendHub& hub = SendHub();
    // One batch: the copies' packets go to the queue together when it ends.
    CSendHub::Batch batch(hub);
    int copied = 0;
    for (const SpkPair& pair : g_SpkLRPairs) {
        if (!pair.valid || !IsOutput(pair.first) || !IsOutput(pair.second)) {
            continue;
        }
        const int source = direction == 0 ? pair.first : pair.second;
        const int target = direction == 0 ? pair.second : pair.first;
        g_nLinkGroup[static_cast<std::size_t>(target)] = source;
        hub.CopyOutputChannel(source, target);
        copied = 1;
    }
    return copied;
}

void CVeltroView::UnlinkAllOutputs() {
    m_OutputDlg->RedrawLinkedCurves(g_nCurOutput);
    m_pKTVData->InitOutputLinks();
    g_bLinkActive = 0;
    m_btnLeftRightLink->SetCheck(0);
    m_OutputDlg->SetLinkButtons(0);
    m_OutputDlg->Graph().RedrawGraph(-1);
    for (int i = 0; i < kOutputs; ++i) {
        if (i != g_nCurOutput) {
            Strip(i).SetSelected(0);
        }
    }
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
    m_pMixPage->setVisible(!locked && m_btnMixPage->GetCheck());
    m_pGainDlg->update();
    update();
}

void CVeltroView::ShowMixPage(int show) {
    m_OutputDlg->ShowWindow(show ? 0 : 5);
    m_pMixPage->ShowPage(show);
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
    window()->setWindowTitle(FromUtf8(g_strProductName));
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
    SetViewMenuTexts(m_menus, systemChinese);
    FillInputSourceNames();
    SetConnectButton(m_bConnectLinked);
    if (g_bDeviceSynced && g_nCurPreset == 0) {
        const QString caption = m_btnPresetName->text();
        if (g_bChinese && caption == FromUtf8(g_strCustomName)) {
            m_btnPresetName->setText(FromUtf8(kCustomChinese));
        } else if (!g_bChinese && caption == FromUtf8(kCustomChinese)) {
            m_btnPresetName->setText(FromUtf8(g_strCustomName));
        }
    }
    m_pGainDlg->SwitchLanguage();
    for (COutRoute_Dlg* strip : m_OutRoute) {
        strip->ApplyLanguage();
    }
    LoadSpeakerPosMenu(g_bChinese);
    FillInputSourceList(0, 0);
    m_folders.SaveDspMcuSettings();
    m_OutputDlg->SetLanguage();
    m_pMixPage->ApplyLanguage();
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
        static_cast<CXPButton*>(Control(key.id))->SetBitmaps(face, other, other, other, other, other);
    }
}

void CVeltroView::FillInputSourceNames() {
    m_cbInputSource->ResetContent();
    for (const TextPair& name : kInputSourceNames) {
        m_cbInputSource->AddString(FromUtf8(Tr(name)));
    }
    int code = 0;
    {
        ModelLock lock(g_ModelMutex);
        code = g_InputBlock[0];
    }
    m_cbInputSource->SetCurSel(code < static_cast<int>(kInputSourceEntry.size())
                                   ? kInputSourceEntry[static_cast<std::size_t>(code)]
                                   : -1);
}

// --- The preset name ---

void CVeltroView::SetPresetCaption(const std::string& name) {
    m_btnPresetName->setText(QString::fromStdString(name));
}

void CVeltroView::ShowPresetName(int send) {
    const std::string name = LivePresetName();
    m_btnPresetName->SetCheck(name.empty() ? 0 : 1);
    m_editHidden->setText(QString::fromStdString(name));
    SetPresetCaption(name);
    g_bSendPresetName = send;
}

void CVeltroView::ShowLivePresetName() {
    const std::string name = LivePresetName();
    if (name.empty()) {
        m_btnPresetName->SetCheck(0);
        SetPresetCaption({});
        return;
    }
    m_btnPresetName->SetCheck(1);
    const bool custom = g_nCurPreset == 0 && name == g_strCustomName;
    SetPresetCaption(custom && g_bChinese ? std::string(kCustomChinese) : name);
}

void CVeltroView::ShowPresetNameAfterRead() {
    const std::string name = LivePresetName();
    m_btnPresetName->SetCheck(name.empty() ? 0 : 1);
    const bool custom = name == g_strCustomName;
    SetPresetCaption(custom && g_bChinese ? std::string(kCustomChinese) : name);
    g_bSendPresetName = 1;
}

void CVeltroView::ShowCustomPresetName() {
    m_btnPresetName->SetCheck(1);
    SetPresetCaption(g_bChinese ? std::string(kCustomChinese) : std::string(g_strCustomName));
}

// --- What the output page and the strips need of the view ---

void CVeltroView::MarkOutputEdited(int output) {
    if (IsOutput(output)) {
        theApp.m_bOutEdited[static_cast<std::size_t>(output)] = 1;
    }
}

int CVeltroView::DeviceMode() const {
    return g_nDeviceMode;
}

void CVeltroView::SendOutputOff(int output) {
    SendHub().SendOutputOff(output);
}

void CVeltroView::SendWholeOutputChannel(int output) {
    SendHub().SendWholeOutputChannel(output);
}

void CVeltroView::SendWholeOutputChannelNoLock(int output) {
    SendHub().SendWholeOutputChannelNoLock(output);
}

void CVeltroView::ResetCurrentOutputEq() {
    SendHub().ResetCurrentOutputEq();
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
    m_OutputDlg->ApplyMapLock();
}

COutRoute_Dlg* CVeltroView::OutputStrip(int output) {
    return IsOutput(output) ? m_OutRoute[static_cast<std::size_t>(output)] : nullptr;
}

int CVeltroView::MixLevel(int source) const {
    return source >= 1 && source <= static_cast<int>(m_nMixLevel.size())
               ? m_nMixLevel[static_cast<std::size_t>(source - 1)]
               : 0;
}

// The batch goes to the queue in one piece, under the link lock, once the
// sends have packed everything (a pack may show a box: no lock meanwhile).
void CVeltroView::SendAsOneBatch(const std::function<void()>& sends) {
    CSendHub::Batch batch(SendHub());
    sends();
}

void CVeltroView::SendPackets(std::vector<std::unique_ptr<CSendData>> packets) {
    SendHub().SendPackets(std::move(packets));
}

void CVeltroView::CopyOutputChannel(int source, int target) {
    SendHub().CopyOutputChannel(source, target);
}

void CVeltroView::CopyOutputForPosition(int source, int target) {
    SendHub().CopyOutputForPosition(source, target);
}

void CVeltroView::SendSpeakerAssignment(int output, int all) {
    SendHub().SendSpeakerAssignment(output, all);
}

// --- The link's widgets ---

void CVeltroView::SetConnectButton(int linked) {
    m_bConnectLinked = linked;
    const std::array<int, 3>& ids =
        linked ? kConnectLinked[g_bChinese ? 1 : 0] : kConnectUnlinked[g_bChinese ? 1 : 0];
    m_btnConnect->SetBitmaps(ids[0], ids[1], ids[2], 0, 0, 0);
    if (linked) {
        m_linkStatus->StopBlink();
    } else {
        m_linkStatus->StartBlink();
    }
    m_linkStatus->SetText(FromUtf8(Tr(linked ? g_strConnected : g_strNotConnected)));
}

void CVeltroView::SetLinkPicture(int linked) {
    const int id = linked ? kLinkPictureLinked : kLinkPictureUnlinked;
    m_sliderLinkPicture->SetBitmapChannel(id, id);
}

void CVeltroView::ResetLinkDisplay() {
    m_progress->SetPos(0);
    m_editHidden->clear();
    SetPresetCaption({});
}

void CVeltroView::SetProgressRange(int upper) {
    m_progress->SetRange(0, upper);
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
    m_linkMenu.assign(items.begin(), items.end());
    m_receiver.PostMessage(WM_SHOW_LINK_MENU);
}

void CVeltroView::OnShowLinkMenu() {
    std::vector<MenuItem> items;
    for (const LinkMenuItem& item : m_linkMenu) {
        items.push_back(MenuItem::Command(item.id, item.text));
    }
    m_linkMenu.clear();
    if (items.empty()) {
        return;
    }
    const QPoint anchor = m_btnConnect->mapToGlobal(QPoint(0, m_btnConnect->height() + kMenuGap));
    if (const int id = Ask::Current().TrackMenu(items, anchor.x(), anchor.y())) {
        OnCommand(id);
    }
}

// --- Commands and notifications ---

void CVeltroView::OnCommand(int id) {
    if (id >= kCmdDeviceFirst && id <= kCmdDeviceLast) {
        m_controller->OnDeviceMenu(id);
        return;
    }
    if (OnFileOrLockCommand(id)) {
        return;
    }
    switch (id) {
        case kIdConnect:
            OnConnectButton();
            break;
        case kIdMixPage:
            OnMixPageButton();
            break;
        case kIdOutputPage:
            OnOutputPageButton();
            break;
        case kIdLeftRightLink:
            OnLeftRightLinkButton();
            break;
        case kIdMapReset:
            m_OutputDlg->ResetOutputMap();
            break;
        case kIdDelay:
            OnDelayButton();
            break;
        case kIdSystem:
            OnSystemButton();
            break;
        case kCmdConnectUsb:
            m_controller->OnConnectUsbCommand();
            break;
        case kCmdConnectNet:
            m_controller->OnConnectNetCommand();
            break;
        case kIdPresetMenu:
            OnPresetMenuButton();
            break;
        case kIdSettingsMenu:
            OnSettingsMenuButton();
            break;
        case kCmdLoadMachinePreset:
        case kCmdSaveMachinePreset:
        case kCmdDeleteMachinePreset:
            RunProgramDlg(id - kCmdLoadMachinePreset);
            break;
        case kCmdSaveAllPresets:
            // The file is asked for first (ChooseAllPresetsFile); the presets
            // are written into it once they arrived (SaveAllPresets).
            SendHub().ReadAllPresetsFromDevice();
            break;
        case kCmdFirmwareUpdate:
            RunFirmwareUpdate();
            break;
        case kCmdAdvanced:
            RunAdvancedSettings(SendHub(), this);
            break;
        case kCmdLanguage:
            ToggleLanguage(1);
            break;
        case kCmdHelp:
            OpenHelpFile(m_helpOpener);
            break;
        case kCmdAbout:
            RunVersionDialog(this);
            break;
        case kCmdFactoryReset:
            RunFactoryReset(SendHub(), this);
            break;
        case kCmdBootSource:
            RunBootSourceDialog(SendHub(), this);
            break;
        case kIdMasterByte7:
            OnMasterByte7Button();
            break;
        case kIdPage0:
            if (g_nCurPage != 0) {
                SelectPage(0, 1);
            }
            break;
        case kIdPage2:
            if (g_nCurPage != 2) {
                SelectPage(2, 1);
            }
            break;
        case kIdModeRow0:
        case kIdModeRow0 + 1:
        case kIdModeRow0 + 2:
        case kIdModeRow0 + 3:
            OnModeRowButton(id - kIdModeRow0);
            break;
        case kIdMinimize:
            OnMinimizeButton();
            break;
        case kIdClose:
            OnCloseButton();
            break;
        default:
            break;
    }
}

bool CVeltroView::OnFileOrLockCommand(int id) {
    switch (id) {
        case kCmdLoadPresetFile:
            m_files->ReadPresetFile();
            return true;
        case kCmdLoadAllPresets:
            m_files->ReadAllPresets();
            return true;
        case kCmdSavePresetFile:
            m_files->SavePresetFile();
            return true;
        case kIdLock:
            m_lock->OnLockButton();
            return true;
        default:
            return false;
    }
}

void CVeltroView::OnDelayButton() {
    if (!m_pNewDelayDlg) {
        m_delayHost = std::make_unique<ViewDelayHost>(*this, m_receiver);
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

void CVeltroView::OnPresetMenuButton() {
    EnablePresetMenu(m_menus, m_controller->IsLinked());
    TrackViewMenu(m_menus.preset, *m_btnPresetMenu);
}

void CVeltroView::OnSettingsMenuButton() {
    TrackViewMenu(m_menus.settings, *m_btnSettingsMenu);
}

// The menu runs its own event loop; the chosen command comes back once the
// button's handler has returned, as a menu's command does.
void CVeltroView::TrackViewMenu(const std::vector<MenuItem>& items, const QWidget& button) {
    const QPoint at = MenuAnchor(QRect(button.mapToGlobal(QPoint(0, 0)), button.size()));
    if (const int id = Ask::Current().TrackMenu(items, at.x(), at.y())) {
        m_receiver.PostMessage(WM_COMMAND, id, 0);
    }
}

// The processor-plus-amplifier switch: the button's state flips, byte 7
// follows it and the master block goes out.
void CVeltroView::OnMasterByte7Button() {
    const int on = m_btnMasterByte7->GetCheck() ? 0 : 1;
    {
        ModelLock lock(g_ModelMutex);
        g_MasterBlock[kMasterByte7] = static_cast<std::uint8_t>(on);
    }
    m_btnMasterByte7->SetCheck(on);
    SendHub().SendCommand(kSysMaster, 0);
}

void CVeltroView::OnModeRowButton(int row) {
    int current = 0;
    {
        ModelLock lock(g_ModelMutex);
        current = g_ModeRows[kModeRowCurrent];
    }
    if (current == row) {
        return;
    }
    SelectModeRow(row, 1);
    SendHub().SendCommand(kSysModeRows, 0);
}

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
        CProgramDlg dialog(this, mode, SendHub().IsLinked(), this);
        RunModal(dialog);
    }
    // Once the dialog has ended nothing points to it.
    g_pProgramDlg = nullptr;
}

void CVeltroView::OnConnectButton() {
    m_controller->OnConnectButton();
}

void CVeltroView::OnStripSelect(int output) {
    if (!IsOutput(output) || output == g_nCurOutput) {
        return;
    }
    const int old = g_nCurOutput;
    for (COutRoute_Dlg* strip : m_OutRoute) {
        strip->SetSelected(0);
    }
    m_pMixPage->ResetFaderThumbs();
    if (IsOutput(old)) {
        m_pMixPage->update(m_rcStrip[static_cast<std::size_t>(old)]);
    }
    m_OutputDlg->RedrawLinkedCurves(old);
    g_nCurOutput = output;
    const int group = g_nLinkGroup[static_cast<std::size_t>(output)];
    for (int i = 0; i < kOutputs; ++i) {
        if (g_nLinkGroup[static_cast<std::size_t>(i)] == group) {
            Strip(i).SetSelected(1);
        }
    }
    m_pMixPage->UpdateSelectionSkin();
    m_OutputDlg->RefreshChannel();
    m_pMixPage->update(m_rcStrip[static_cast<std::size_t>(output)]);
}

void CVeltroView::OnStripLevel(int output, int gain) {
    CKTV_OutData* out = IsOutput(output) ? m_pKTVData->GetOutData(output) : nullptr;
    if (!out) {
        return;
    }
    // The strip shows the model's gain limited to its range; posting that
    // back is no change.
    bool changed = false;
    {
        ModelLock lock(g_ModelMutex);
        if (std::clamp(out->GetEffectiveGain() & 0xFFFF, 0, kGainMost) != gain) {
            out->SetGain(gain);
            out->SetOn(1);
            changed = true;
        }
    }
    COutRoute_Dlg& strip = Strip(output);
    if (changed && !strip.IsOn()) {
        strip.SetOn(1);
    }
    ShowGroupLevels(output);
}

// Every other strip of output's link group shows its own output's level (a
// gain edit reaches the whole group).
void CVeltroView::ShowGroupLevels(int output) {
    const int group = g_nLinkGroup[static_cast<std::size_t>(output)];
    LoadScope load;
    for (int i = 0; i < kOutputs; ++i) {
        if (i != output && g_nLinkGroup[static_cast<std::size_t>(i)] == group) {
            int gain = 0;
            {
                ModelLock lock(g_ModelMutex);
                gain = m_pKTVData->GetOutData(i)->GetEffectiveGain() & 0xFFFF;
            }
            Strip(i).SetLevel(gain);
        }
    }
}

void CVeltroView::OnStripPosition(int output, int code) {
    if (!IsOutput(output) || code < 0 || code > kLastPosition) {
        return;
    }
    const auto at = static_cast<std::size_t>(output);
    Spk_Pos_Release(g_OutSpkPos[at], output);
    g_OutSpkPos[at] = static_cast<std::uint8_t>(code);
    Spk_Pos_Take(code);
    {
        ModelLock lock(g_ModelMutex);
        g_OutputAssign[at] = static_cast<std::uint8_t>(code);
    }
    Strip(output).ShowPositionName();
    SendHub().SendSpeakerAssignment(output, 0);
    if (output == g_nCurOutput) {
        m_OutputDlg->RefreshCrossover();
    }
    m_OutputDlg->Graph().RedrawGraph(-1);
    ApplyPositionMix(output, code);
}

void CVeltroView::OnMixStripSwitch(const MixRowRef* ref, int state) {
    if (ref && IsOutput(ref->output)) {
        Strip(ref->output).SetMixInput(ref->row, state);
    }
}

void CVeltroView::OnLeftRightLinkButton() {
    const int checked = m_btnLeftRightLink->GetCheck();
    if (m_OutputDlg->ToggleLRLink()) {
        m_btnLeftRightLink->SetCheck(checked ? 0 : 1);
    }
}

void CVeltroView::SyncLinkGroupStrips(int output, int group) {
    if (!IsOutput(output)) {
        return;
    }
    const auto member = [group](int i) {
        return g_nLinkGroup[static_cast<std::size_t>(i)] == group;
    };
    bool anySelected = false;
    for (int i = 0; i < kOutputs; ++i) {
        anySelected |= member(i) && Strip(i).SelectButton().GetCheck() != 0;
    }
    int gain = 0;
    {
        ModelLock lock(g_ModelMutex);
        gain = m_pKTVData->GetOutData(output)->GetEffectiveGain() & 0xFFFF;
    }
    LoadScope load;
    for (int i = 0; i < kOutputs; ++i) {
        if (!member(i)) {
            continue;
        }
        Strip(i).SetSelected(anySelected ? 1 : 0);
        if (i != output) {
            Strip(i).SetLevel(gain);
        }
    }
}

void CVeltroView::CheckMapLockAfterLoad() {
    m_OutputDlg->CheckMapLockAfterLoad();
}

void CVeltroView::SetDelayUnit(int unit) {
    for (COutRoute_Dlg* strip : m_OutRoute) {
        strip->SetDelayUnit(unit);
    }
}

// --- The source lists ---

void CVeltroView::SetInputSource(int source) {
    SetInputSource(source, 0);
}

void CVeltroView::SetInputSource(int code, int apply) {
    if (code >= 0 && code < static_cast<int>(kInputSourceEntry.size())) {
        m_cbInputSource->SetCurSel(kInputSourceEntry[static_cast<std::size_t>(code)]);
    }
    if (apply) {
        {
            ModelLock lock(g_ModelMutex);
            g_InputBlock[0] = static_cast<std::uint8_t>(code);
        }
        g_nCurInputSource = code;
        ShowMasterLevel();
        SendHub().SendCommand(kSysInput, 0);
    }
    FillInputSourceList(code, apply);
    ShowSourceIsBoot();
}

// The boot-default list in the language, its entry chosen from the option
// block; the arguments are not used.
void CVeltroView::FillInputSourceList(int /*code*/, int /*apply*/) {
    m_cbBootSource->ResetContent();
    for (const TextPair& name : kBootSourceNames) {
        m_cbBootSource->AddString(FromUtf8(Tr(name)));
    }
    int boot = 0;
    {
        ModelLock lock(g_ModelMutex);
        boot = g_OptionBlock[kOptionBootSource];
    }
    m_cbBootSource->SetCurSel(BootEntryOf(boot));
    m_cbBootSource->update();
}

// The entry is read back from the list, not taken from the message.
void CVeltroView::OnSourceListSelect(int listId, int /*index*/) {
    if (listId == kListBootSource) {
        const int entry = m_cbBootSource->GetCurSel();
        const int code = entry >= 0 && entry < static_cast<int>(kBootSourceCodes.size())
                             ? kBootSourceCodes[static_cast<std::size_t>(entry)]
                             : entry;
        bool changed = false;
        {
            ModelLock lock(g_ModelMutex);
            changed = g_OptionBlock[kOptionBootSource] != static_cast<std::uint8_t>(code);
            g_OptionBlock[kOptionBootSource] = static_cast<std::uint8_t>(code);
        }
        if (!changed) {
            return;
        }
        SendHub().SendCommand(kSysOption, 0);
        ShowSourceIsBoot();
        m_cbBootSource->SetHover(0);
    } else if (listId == kListInputSource) {
        const int entry = m_cbInputSource->GetCurSel();
        if (entry < 0 || entry >= static_cast<int>(kInputSourceCodes.size())) {
            return;
        }
        const int code = kInputSourceCodes[static_cast<std::size_t>(entry)];
        int source = 0;
        {
            ModelLock lock(g_ModelMutex);
            source = g_InputBlock[0];
        }
        if (code != source) {
            StartBusyTimer();
            SetInputSource(code, 1);
        }
    }
}

// g_nFlags[35]: the current source is the boot default; the boot list's
// face shows it.
void CVeltroView::ShowSourceIsBoot() {
    {
        ModelLock lock(g_ModelMutex);
        g_nFlags[kFlagSourceIsBoot] = g_InputBlock[0] == g_OptionBlock[kOptionBootSource] ? 1 : 0;
    }
    m_cbBootSource->update();
}

void CVeltroView::ApplyPositionMix(int output, int code) {
    m_pMixPage->ApplyPositionMix(output, code);
}

void CVeltroView::OnStripMixInput(int k, int output, int on) {
    CRouteMixCom* column = m_pMixPage->Column(output);
    if (!column || k < 1 || k > kMixInputs) {
        return;
    }
    column->SwitchFromStrip(k, on);
    // The remembered level, 100 when it was 0 and the input goes on.
    const int level = column->RememberedLevel(k);
    m_nMixLevel[static_cast<std::size_t>(k - 1)] = level;
    using Applier = void (COutputDlg::*)(int, int);
    static constexpr std::array<Applier, kPageAppliedInputs> kPageAppliers = {
        &COutputDlg::ApplyStripMixInput1, &COutputDlg::ApplyStripMixInput2,
        &COutputDlg::ApplyStripMixInput3, &COutputDlg::ApplyStripMixInput4,
        &COutputDlg::ApplyStripMixInput5, &COutputDlg::ApplyStripMixInput6};
    if (k > kPageAppliedInputs) {
        m_pKTVData->GetOutData(output)->SetMixIn(k, on ? level : 0);
    } else {
        (m_OutputDlg->*kPageAppliers[static_cast<std::size_t>(k - 1)])(output, on);
    }
}

void CVeltroView::OnMasterLevelChanged() {
    m_pGainDlg->StoreLevelChange();
}

// --- The master strip's host ---

void CVeltroView::StartBusyTimer() {
    m_controller->StatusHold().StartBusyTimer();
}

void CVeltroView::RequestMasterBlockSend(int flag) {
    SendHub().RequestMasterBlockSend(flag);
}

void CVeltroView::SendCommand(int index, int slot) {
    SendHub().SendCommand(index, slot);
}

void CVeltroView::ReadPresetFromDevice(int slot, int flag) {
    SendHub().ReadPresetFromDevice(slot, flag);
}

void CVeltroView::WritePresetToDevice(int slot, int pack) {
    SendHub().WritePresetToDevice(slot, pack);
}

void CVeltroView::SendDeletedCurrentPreset(int slot) {
    SendHub().SendDeletedCurrentPreset(slot);
}

// --- Painting, dragging, keys ---

int CVeltroView::BackgroundId() const {
    const bool locked = g_nFlags[kFlagDataLocked].load() == 1;
    if (g_bChinese) {
        return locked ? kBackChineseLocked : kBackChinese;
    }
    return locked ? kBackEnglishLocked : kBackEnglish;
}

void CVeltroView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, ResourceStore::Instance().Bitmap(BackgroundId()));
    if (!m_painted) {
        m_painted = true;
        emit firstPainted();
    }
}

// A press on the background drags the whole window; a press on a control
// goes to the control.
void CVeltroView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && m_rcClient.contains(event->position().toPoint())) {
        m_ptDragStart = event->position().toPoint();
        m_bDragging = 1;
        grabMouse();
    }
    QWidget::mousePressEvent(event);
}

void CVeltroView::mouseMoveEvent(QMouseEvent* event) {
    if (m_bDragging) {
        if (QWidget* main = window()) {
            main->move(event->globalPosition().toPoint() - m_ptDragStart);
        }
    }
    QWidget::mouseMoveEvent(event);
}

void CVeltroView::mouseReleaseEvent(QMouseEvent* event) {
    if (m_bDragging) {
        m_bDragging = 0;
        releaseMouse();
    }
    QWidget::mouseReleaseEvent(event);
}

bool CVeltroView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* target = qobject_cast<QWidget*>(watched);
        if (target && (target == this || isAncestorOf(target))) {
            const auto* key = static_cast<QKeyEvent*>(event);
            return FilterKey(key->key(), key->modifiers());
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Enter and Esc first take the focus to the view (an edit commits as it
// loses it), then go on to where they were going. Tab never walks the
// focus from control to control.
bool CVeltroView::FilterKey(int key, Qt::KeyboardModifiers modifiers) {
    switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            setFocus(Qt::OtherFocusReason);
            return false;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
                return false;
            }
            return !TabToOutputPage();
        default:
            return false;
    }
}

// While the output page shows, Tab walks its band edits: from one of its
// edits the key goes on to the page's own key handling, which takes the
// step; from anywhere else the page starts the walk.
bool CVeltroView::TabToOutputPage() {
    if (!m_OutputDlg || !m_OutputDlg->isVisible()) {
        return false;
    }
    m_OutputDlg->OnTabKey();
    QWidget* focus = QApplication::focusWidget();
    return qobject_cast<QLineEdit*>(focus) && m_OutputDlg->isAncestorOf(focus);
}

// --- Preset files and the settings lock ---

// The lock picture over the page area, hidden.
void CVeltroView::CreateLockPicture() {
    m_pEncryption = new CEncryption(m_tabPages);
    m_pEncryption->setGeometry(m_tabPages->rect());
    m_pEncryption->hide();
}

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

void CVeltroView::ShowFileName(const std::string& display) {
    m_editHidden->setText(QString::fromStdString(display));
    SetPresetCaption(display);
    m_btnPresetName->SetCheck(display.empty() ? 0 : 1);
}

void CVeltroView::PostApplyLockState() {
    m_receiver.PostMessage(WM_APPLY_LOCK_STATE);
}

// The output page's crossover controls after the reset.
void CVeltroView::RefreshCrossover() {
    m_OutputDlg->RefreshCrossover();
}

int CVeltroView::RunDataViewDlg() {
    CDataViewDlg dialog(m_pKTVData, this);
    return RunModal(dialog);
}
