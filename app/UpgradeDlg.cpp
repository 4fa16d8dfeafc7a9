#include "app/UpgradeDlg.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

#include "app/ComPortCombo.h"
#include "app/FolderSettings.h"
#include "app/ViewFileCommands.h"
#include "controls/ButtonRadio.h"
#include "controls/ControlMessages.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/SxGroupBox.h"
#include "controls/TransparentStatic.h"
#include "device/ComPortList.h"
#include "device/LinkOptions.h"
#include "device/LinkView.h"
#include "device/UpdateLink.h"
#include "device/UpdateTexts.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/core/TypedText.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"

namespace {

// The status text the link side left for the status line.
constexpr std::uint32_t WM_SETTEXT = 0x000C;

// A prompt that closes itself after two seconds.
constexpr int kPromptCode = 2000;

constexpr QSize kDialogSize{397, 160};
const QColor kStatusRed{255, 0, 0};
const QColor kBarFrame{100, 100, 100};

constexpr TextPair kCaption{"Device Firmware Update", "设备固件更新"};
constexpr TextPair kFileGroup{"Update File", "Hex文件"};
// The room a group box's top line leaves clear either side of its caption.
constexpr int kGroupCaptionPadding = 4;
constexpr TextPair kLinkGroup{"Communication interface", "通信接口"};
constexpr TextPair kFileLabel{"Hex File", "Hex文件"};
constexpr TextPair kBrowse{"Browse file", "浏览文件"};
constexpr TextPair kUpdate{"Update", "更新"};
constexpr TextPair kQuit{"Quit", "退出"};
constexpr TextPair kTextNoConnection{"No connection can be opened", "没有连接可以打开"};
constexpr TextPair kQuitQuestion{
    "Update is not completed, will be forced to exit the damaged equipment, whether to exit?",
    "更新未完成，强行退出会损坏设备，是否退出?"};

QPushButton* PlainButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    // Enter never presses a button here.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

}  // namespace

CUpgradeDlg::CUpgradeDlg(CUpdateLink& link, FolderSettings& folders, QWidget* parent,
                         std::chrono::milliseconds probePeriod)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_link(link),
      m_folders(folders),
      m_probe(
          m_messages, [this](int quiet) { return m_link.ProbeUpdateLink(quiet); }, probePeriod) {
    setFont(ArialFont(14));
    CreateControls();
    LayOut();
    FillComPortCombo();
    SetTexts();

    m_messages.OnMessage(WM_UPDATE_PROBE_TICK,
                         [this](std::intptr_t run, std::intptr_t) { m_probe.OnTimer(run); });
    m_messages.OnMessage(WM_UPDATE_PROBE_RESULT,
                         [this](std::intptr_t, std::intptr_t result) { OnProbeResult(result); });
    m_messages.OnMessage(WM_SETTEXT, [this](std::intptr_t, std::intptr_t) { ShowPendingStatus(); });
    m_messages.OnMessage(WM_COMMAND, [this](std::intptr_t id, std::intptr_t) {
        if (id == kIdQuit) {
            OnQuit();
        }
    });

    m_link.SetProbeRunning(0);
    m_editPath->setText(Text(CUpdateLink::FirmwarePath()));
    m_progress->ShowPercent(true);
    m_status->SetTextColor(kStatusRed);
    m_status->SetText(QString());
    m_link.AttachDialog(m_progress, this);

    // Every control but the link menu keeps Enter and Escape from the dialog.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
    m_linkMenu = new QMenu(this);
}

CUpgradeDlg::~CUpgradeDlg() {
    m_probe.StopTimer();
    m_link.DetachDialog(m_progress, this);
}

void CUpgradeDlg::CreateControls() {
    m_comboCom = new QComboBox(this);
    m_btnQuit = PlainButton(this);
    m_groupFile = new CSxGroupBox(this, BS_GROUPBOX | BS_CENTER);
    m_groupLink = new CSxGroupBox(this, BS_GROUPBOX | BS_CENTER);
    for (CSxGroupBox* group : {m_groupFile, m_groupLink}) {
        group->SetCaptionPadding(kGroupCaptionPadding);
    }
    m_staticTitle = new CTransparentStatic(this);
    m_status = new CTransparentStatic(this, SS_NOPREFIX);
    m_progress = new CGradientProgressCtrl(this);
    m_staticFile = new CTransparentStatic(this);
    m_editPath = new QLineEdit(this);
    m_btnUpdate = PlainButton(this);
    m_btnBrowse = PlainButton(this);
    m_radioUsb = new CButtonRadio(&m_messages, kIdRadioUsb, this);
    m_radioWifi = new CButtonRadio(&m_messages, kIdRadioWifi, this);
    m_radioCom = new CButtonRadio(&m_messages, kIdRadioCom, this);
    m_items = {
        {kIdComPorts, m_comboCom},   {kIdQuit, m_btnQuit},         {kIdFileGroup, m_groupFile},
        {kIdLinkGroup, m_groupLink}, {kIdTitle, m_staticTitle},    {kIdStatus, m_status},
        {kIdProgress, m_progress},   {kIdFileLabel, m_staticFile}, {kIdPath, m_editPath},
        {kIdUpdate, m_btnUpdate},    {kIdBrowse, m_btnBrowse},     {kIdRadioUsb, m_radioUsb},
        {kIdRadioWifi, m_radioWifi}, {kIdRadioCom, m_radioCom}};

    // The link is chosen when Update is pressed; these stay hidden.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{m_comboCom, m_groupLink, m_staticTitle, m_staticFile,
                                         m_radioUsb, m_radioWifi, m_radioCom}) {
        hidden->hide();
    }
    m_radioUsb->setText(QStringLiteral("USB"));
    m_radioWifi->setText(QStringLiteral("WIFI"));
    m_radioCom->setText(QStringLiteral("COM"));

    connect(m_btnUpdate, &QPushButton::clicked, this, [this] { OnUpdate(); });
    connect(m_btnBrowse, &QPushButton::clicked, this, [this] { OnBrowse(); });
    connect(m_btnQuit, &QPushButton::clicked, this, [this] { OnQuit(); });
}

// The file row in its box, the bar with the status line under it, and the
// two buttons at the bottom right.
void CUpgradeDlg::LayOut() {
    setFixedSize(kDialogSize);
    m_groupFile->setGeometry(8, 4, 381, 54);
    m_editPath->setGeometry(18, 25, 268, 24);
    m_btnBrowse->setGeometry(294, 24, 86, 26);
    m_progress->setGeometry(9, 68, 379, 18);
    m_status->setGeometry(8, 90, 381, 32);  // two lines for the longest text
    m_btnUpdate->setGeometry(198, 128, 92, 26);
    m_btnQuit->setGeometry(297, 128, 92, 26);
}

void CUpgradeDlg::SetTexts() {
    setWindowTitle(Text(kCaption));
    m_groupLink->SetCaption(Text(kLinkGroup), false);
    m_groupFile->SetCaption(Text(kFileGroup), false);
    m_staticFile->SetText(Text(kFileLabel));
    m_staticTitle->SetText(Text(kLinkGroup));
    m_btnBrowse->setText(Text(kBrowse));
    m_btnUpdate->setText(Text(kUpdate));
    m_btnQuit->setText(Text(kQuit));
}

void CUpgradeDlg::FillComPortCombo() {
    m_strComPort = FillPortCombo(*m_comboCom, ListComPorts(false), m_strComPort);
}

QWidget* CUpgradeDlg::GetDlgItem(int id) const {
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

// --- The status line ---

// The worker's texts come faster than they can be read: only the latest
// waits, and one message at a time is on its way.
void CUpgradeDlg::SetText(std::string_view utf8) {
    {
        std::lock_guard lock(m_statusMutex);
        m_pendingStatus.assign(utf8);
    }
    if (!m_statusQueued.exchange(true)) {
        m_messages.PostMessage(WM_SETTEXT);
    }
}

void CUpgradeDlg::ShowPendingStatus() {
    m_statusQueued = false;
    std::string text;
    {
        std::lock_guard lock(m_statusMutex);
        text = m_pendingStatus;
    }
    m_status->SetText(Text(text));
}

// --- Choosing the link and starting ---

void CUpgradeDlg::OnUpdate() {
    m_link.DropHandshakeWait();
    if (m_link.IsUnderWay()) {
        return;
    }
    // A file that cannot be sent leaves the link as it was: closing it first
    // would leave the program unlinked for nothing.
    if (!m_link.BeginUpdate(m_editPath->text().toStdString())) {
        return;  // it told the user
    }
    m_link.CloseLinkForUpdate();
    m_hidPaths = m_link.FindUsbPaths();
    const bool net = m_link.IsNetReachable() != 0;
    if (m_hidPaths.empty()) {
        if (net) {
            UpdateOverNetwork();
        } else {
            AfxMessageBox(Tr(kTextNoConnection), MB_OK, kPromptCode);
        }
    } else if (m_hidPaths.size() == 1 && !net) {
        UpdateOverUsb(m_hidPaths.front());
    } else {
        ShowLinkMenu(net);
    }
}

// The menu does not block: its items call back when chosen.
void CUpgradeDlg::ShowLinkMenu(bool withNet) {
    m_linkMenu->clear();
    if (m_hidPaths.size() == 1) {
        m_linkMenu->addAction(QStringLiteral("USB"), this, [this] { OnUsbChoice(); });
    } else {
        for (std::size_t i = 0; i < m_hidPaths.size(); ++i) {
            const int id = kCmdDeviceFirst + static_cast<int>(i);
            m_linkMenu->addAction(QStringLiteral("USB%1").arg(i + 1), this,
                                  [this, id] { OnDeviceChoice(id); });
        }
    }
    if (withNet) {
        m_linkMenu->addAction(Text(TypedText(TheLinkOptions().DeviceAddress())), this,
                              [this] { OnNetChoice(); });
    }
    m_linkMenu->popup(frameGeometry().bottomLeft() + QPoint(0, 2));
}

void CUpgradeDlg::OnUsbChoice() {
    if (!m_hidPaths.empty()) {
        UpdateOverUsb(m_hidPaths.front());
    }
}

void CUpgradeDlg::OnNetChoice() {
    UpdateOverNetwork();
}

void CUpgradeDlg::OnDeviceChoice(int id) {
    const int i = id - kCmdDeviceFirst;
    if (i >= 0 && i < static_cast<int>(m_hidPaths.size())) {
        UpdateOverUsb(m_hidPaths[static_cast<std::size_t>(i)]);
    }
}

void CUpgradeDlg::UpdateOverUsb(const std::string& path) {
    if (!PrepareUpdate()) {
        return;
    }
    StartUpdate(m_link.OpenUsbForUpdate(path));
}

void CUpgradeDlg::UpdateOverNetwork() {
    if (!PrepareUpdate()) {
        return;
    }
    StartUpdate(m_link.OpenNetForUpdate());
}

bool CUpgradeDlg::PrepareUpdate() {
    // A menu item chosen late must not start a second update.
    if (m_link.IsUnderWay()) {
        return false;
    }
    if (!m_link.BeginUpdate(m_editPath->text().toStdString())) {
        return false;  // it told the user
    }
    // The bar's range goes in before the worker can move the bar.
    m_progress->SetRange(0, m_link.UpdateSteps());
    m_link.CloseLinkForUpdate();
    return true;
}

void CUpgradeDlg::StartUpdate(int opened) {
    if (opened) {
        return;  // the worker runs the update
    }
    m_probe.StartTimer();
    m_link.SetProbeRunning(1);
}

void CUpgradeDlg::OnProbeResult(std::intptr_t result) {
    m_probe.StopTimer();
    m_link.SetProbeRunning(0);
    if (result != 1) {
        m_link.ForgetUnopenedLink();
        SetText(Tr(kTextUpdateFailed));
    }
}

// --- Browsing ---

void CUpgradeDlg::OnBrowse() {
    if (BrowseFirmwareFile(m_folders)) {
        m_editPath->setText(Text(CUpdateLink::FirmwarePath()));
    }
}

// --- Leaving ---

void CUpgradeDlg::OnQuit() {
    if (m_link.IsFirmwareMode()) {
        if (AfxMessageBox(Tr(kQuitQuestion), MB_YESNO, g_bChinese ? -4 : -5) != IDYES) {
            return;
        }
        // The update may have ended while the question was open; only one
        // still running is cut off (and reported as failed).
        if (m_link.IsFirmwareMode()) {
            m_link.CancelUpdateLink();
        }
    } else if (m_link.IsProbeRunning()) {
        m_probe.StopTimer();
        m_link.SetProbeRunning(0);
        m_link.ForgetUnopenedLink();
    }
    done(QDialog::Rejected);
}

void CUpgradeDlg::closeEvent(QCloseEvent* event) {
    event->ignore();
    m_messages.PostMessage(WM_COMMAND, kIdQuit);
}

// Enter and Escape only take the focus to the dialog, so neither presses a
// button nor ends the dialog.
bool CUpgradeDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Neither Tab nor the arrow keys move between the controls.
bool CUpgradeDlg::focusNextPrevChild(bool) {
    return false;
}

void CUpgradeDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), g_brushDialog);
    painter.setPen(kBarFrame);
    painter.drawRect(m_progress->geometry().adjusted(-1, -1, 0, 0));
}

int RunFirmwareUpdate(CUpdateLink& link, FolderSettings& folders) {
    link.SetProbeRunning(0);
    int result = 0;
    {
        CUpgradeDlg dialog(link, folders);
        result = RunModal(dialog);
    }
    link.EndDialog();
    return result;
}
