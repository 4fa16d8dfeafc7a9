#include "device/LinkController.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <thread>

#include "device/LinkFlags.h"
#include "device/LinkLock.h"
#include "device/LinkMessages.h"
#include "device/LinkOptions.h"
#include "device/LinkView.h"
#include "device/Net_Socket.h"
#include "device/ReplyMessages.h"
#include "device/TransferWindow.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "image/TextFields.h"
#include "model/KTV_Data.h"
#include "model/ModelMessages.h"
#include "platform/core/Ask.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/TextTable.h"
#include "platform/core/TransferProgress.h"
#include "res/ProgramTexts.h"
#include "wire/FirmwareSteps.h"

namespace {

// Message-box codes: a prompt and a warning that close themselves.
constexpr int kPromptCode = 2000;
constexpr int kWarningCode = 2001;

constexpr TextPair kTextNoConnection{"No connection can be opened", "没有连接可以打开"};
constexpr TextPair kTextUpdateFirmware{"Please Update the Firmware!", "设备异常 请更新固件!"};

// The label's family and kind, then its major version digit.
constexpr std::size_t kFamilyChars = 7;
constexpr std::size_t kMajorAt = 7;

// No message number in rows twice: a second row would never run.
template <typename Row, std::size_t N>
constexpr bool EachOnce(const Row (&rows)[N]) {
    for (std::size_t i = 0; i < N; ++i) {
        for (std::size_t j = i + 1; j < N; ++j) {
            if (rows[i].msg == rows[j].msg) {
                return false;
            }
        }
    }
    return true;
}

int DigitValue(std::uint8_t c) {
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

bool SamePath(const std::string& a, const std::string& b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

CLinkController::CLinkController(CKTV_Data& model, HidBackend& hid, HidPathClaims& claims,
                                 CNet_Socket& net, LinkOptions& options,
                                 MessageTarget& target, const LinkTimings& timings,
                                 const Clock& clock)
    : m_model(model),
      m_net(net),
      m_options(options),
      m_target(target),
      m_timings(timings),
      m_usb(hid, claims),
      m_worker(m_command, model, m_usb, net, timings, clock),
      m_serial(m_command, model, timings),
      m_hold(clock),
      m_hub(m_command, model, m_worker, m_usb),
      m_data(model, m_hub, m_hold, m_command.StatusGate()),
      m_hidWatch(hid),
      m_update(
          m_command, m_usb, m_worker, net, m_hub, target, [this] { CloseLink(); }, timings, clock) {
    m_command.SetOwner(&target);
    m_worker.SetOwner(&target);
    m_worker.SetRunNotice([this](int running) {
        if (m_view) {
            m_view->EnableAdvancedControls(running);
        }
    });
    m_net.SetNotifyTarget(&target);
    m_model.SetNotifyTarget(&target);
}

CLinkController::~CLinkController() {
    Shutdown();
    m_model.SetNotifyTarget(nullptr);
    m_net.SetNotifyTarget(nullptr);
    m_command.SetOwner(nullptr);
}

void CLinkController::SetView(LinkView* view) {
    m_view = view;
    m_hub.SetView(view);
    m_data.SetView(view);
}

// Every link message the controller takes, and what it does with it. The
// list of handled messages is read from here, so the view's receiver and the
// dispatch cannot disagree.
std::span<const CLinkController::MessageHandler> CLinkController::MessageTable() {
    using Self = CLinkController;
    using W = std::intptr_t;
    static constexpr MessageHandler kTable[] = {
        {WM_CONNECT_USB, [](Self& c, W, W) { c.OnConnectUsbMessage(); }},
        {WM_NET_DEVICE_FOUND, [](Self& c, W, W) { c.OnNetDeviceFound(); }},
        {WM_STOP_PING_WATCH, [](Self& c, W, W) { c.OnStopPingWatch(); }},
        {WM_DEVICECHANGE, [](Self& c, W, W) { c.OnDeviceChange(); }},
        {WM_DEVICE_VERSION, [](Self& c, W, W) { c.CheckDeviceVersion(); }},
        {WM_LINK_LOST, [](Self& c, W, W lParam) { c.OnLinkLost(lParam); }},
        {WM_DEVICE_EMPTY_REPLY, [](Self& c, W, W) { c.OnEmptyReply(); }},
        {WM_TRANSFER_DONE, [](Self& c, W, W) { c.OnTransferDone(); }},
        {WM_UPDATE_DONE, [](Self& c, W, W lParam) { c.m_update.OnUpdateDone(lParam); }},
        {WM_NET_UPDATE_FAILED, [](Self& c, W, W) { c.m_update.OnNetUpdateFailed(); }},
        {WM_DEVICE_PRESET_READ,
         [](Self& c, W wParam, W) { c.m_data.OnDevicePresetRead(static_cast<int>(wParam)); }},
        {WM_DEVICE_ALL_PRESETS_READ, [](Self& c, W, W) { c.m_data.OnAllPresetsRead(); }},
        {WM_DEVICE_SYSTEM_READ,
         [](Self& c, W wParam, W) { c.m_data.OnDeviceSystemRead(static_cast<int>(wParam)); }},
        {WM_DEVICE_STATUS,
         [](Self& c, W, W lParam) { c.m_data.OnDeviceStatus(static_cast<int>(lParam)); }},
        {WM_PRESET_NAME_CUSTOM, [](Self& c, W, W) { c.m_data.OnPresetNameCustom(); }},
        {WM_WIFI_RESET_DONE, [](Self& c, W, W lParam) { c.OnWifiResetDone(lParam); }},
        {WM_DEVICE_RESET_DONE, [](Self& c, W, W) { c.OnDeviceResetDone(); }},
    };
    static_assert(EachOnce(kTable), "a link message has two rows");
    return kTable;
}

std::span<const std::uint32_t> CLinkController::LinkMessages() {
    static const std::vector<std::uint32_t> numbers = [] {
        std::vector<std::uint32_t> out;
        for (const MessageHandler& row : MessageTable()) {
            out.push_back(row.msg);
        }
        return out;
    }();
    return numbers;
}

bool CLinkController::HandleLinkMessage(std::uint32_t msg, std::intptr_t wParam,
                                        std::intptr_t lParam) {
    for (const MessageHandler& row : MessageTable()) {
        if (row.msg == msg) {
            row.handle(*this, wParam, lParam);
            return true;
        }
    }
    return false;
}

// --- Opening and closing ---

void CLinkController::OpenLink() {
    m_command.ClearQueue();
    m_command.StatusGate().Forget();
    m_model.ClearPending(0);
    m_hub.ResetPacketNo();
    m_data.ForgetDeviceStateRead();
    m_worker.SetLinked(1);
    {
        std::lock_guard lock(g_LinkLock);
        if (g_nLinkState == kLinkNet) {
            g_bNetOpen = 1;
        }
        m_hub.RequestDeviceState(0);
    }
    SetConnectButton(1);
    if (g_nLinkState == kLinkSerial) {
        m_serial.StartThread();  // the port thread runs the serial exchange itself
    } else {
        m_worker.WakeCommThread();
    }
}

int CLinkController::ConnectUsb() {
    return m_usb.ConnectUsb();
}

int CLinkController::ConnectUsbPath(const std::string& path) {
    if (!m_usb.ConnectUsbPath(path)) {
        return 0;
    }
    OpenLink();
    return 1;
}

int CLinkController::ConnectNet() {
    int expected = kLinkNone;
    if (!g_nLinkState.compare_exchange_strong(expected, kLinkNet)) {
        return 0;
    }
    if (m_net.IsOnDeviceSubnet() && m_net.Connect()) {
        m_command.SetOwner(&m_target);
        OpenLink();
        return 1;
    }
    g_nLinkState = kLinkNone;
    AfxMessageBox(Tr(g_strNetConnectFailed), MB_OK, kPromptCode);
    return 0;
}

int CLinkController::ConnectSerial() {
    return OpenSerial(m_options.serialPort);
}

int CLinkController::OpenSerial(const std::string& port) {
    int expected = kLinkNone;
    if (!g_nLinkState.compare_exchange_strong(expected, kLinkSerial)) {
        return 0;
    }
    if (!m_serial.Open(&m_target, port, CSerialPort::kBaud, 'N', 8, 1)) {
        g_nLinkState = kLinkNone;
        return 0;
    }
    m_serialPort = port;
    OpenLink();
    return 1;
}

void CLinkController::ConnectChosenLink(int state) {
    if (state != kLinkUsb && state != kLinkNet && state != kLinkSerial) {
        return;
    }
    CUpdateLink::ChooseConnectLink(state);
    if (IsLinked()) {
        if (state == g_nLinkState && (state != kLinkSerial || m_serialPort == g_strSerialPort)) {
            return;
        }
        DisconnectLink();
    }
    g_nFlags[kFlagHandshakeWait] = 0;
    if (state == kLinkUsb) {
        OnConnectUsbCommand();
    } else if (state == kLinkNet) {
        ConnectNet();
    } else if (!OpenSerial(g_strSerialPort)) {
        m_hub.ShowConnectFailureOf(kLinkSerial);
    }
}

void CLinkController::CloseSerial() {
    m_serial.Close();
    MarkClosed();
}

void CLinkController::CloseUsb() {
    m_usb.CloseHidDevice();  // its claim goes with it
    MarkClosed();
    g_nFlags[kFlagModeRowChanged] = 0;
    SetLinkPicture(0);
    ResetUsbLinkState();
}

void CLinkController::CloseNet() {
    m_net.Close();
    MarkClosed();  // the link picture stays as it is
    ResetNetLinkState();
}

// What every close leaves: not linked, nothing in step or in transfer, no
// change pending, the transfer window hidden.
void CLinkController::MarkClosed() {
    m_worker.SetLinked(0);
    m_command.StatusGate().Forget();
    g_bTransferBusy = 0;
    g_bDeviceSynced = 0;
    if (m_view) {
        m_view->EnableWifiResetButton(0);
        m_view->ResetLinkDisplay();
    }
    m_model.ClearPending(0);  // also the master and input block requests
    if (TransferWindow* window = m_hub.Window()) {
        window->HideProgress();
    }
    SetConnectButton(0);
    m_data.ForgetDeviceStateRead();
    g_nLinkState = kLinkNone;
}

void CLinkController::CloseLink() {
    switch (g_nLinkState.load()) {
        case kLinkUsb:
            CloseUsb();
            break;
        case kLinkNet:
            CloseNet();
            break;
        case kLinkSerial:
            CloseSerial();
            break;
        default:
            break;
    }
}

void CLinkController::SetConnectButton(int linked) {
    if (m_view) {
        m_view->SetConnectButton(linked);
    }
}

void CLinkController::SetLinkPicture(int linked) {
    m_bLinkPicture = linked;
    m_command.StatusGate().Forget();
    if (m_view) {
        m_view->SetLinkPicture(linked);
    }
}

void CLinkController::Shutdown() {
    m_hidWatch.Stop();
    m_serial.Close();
    m_worker.StopCommThread(0);
    m_usb.ForgetHidPath();
    m_net.StopPingWatch();
}

// --- Handlers ---

void CLinkController::OnConnectUsbMessage() {
    if (SerialChosen()) {
        // The port named on the command line is the one link to try.
        if (!ConnectSerial()) {
            m_hub.ShowConnectFailureOf(kLinkSerial);
        }
        return;
    }
    if (ConnectUsb()) {
        OpenLink();
    } else if (m_usb.LastOpenError() == HidOpenError::NoPermission) {
        // A device is there but may not be opened: with no connect button
        // yet this is the one place the user can learn why.
        m_usb.ShowConnectFailure();
    }
    m_net.StartPingWatch();
    m_hidWatch.Start(m_target, m_timings.hidWatchTick);
}

bool CLinkController::SerialChosen() const {
    return !m_options.serialPort.empty();
}

// The serial port's thread ends with the port; the worker has to be stopped.
void CLinkController::StopLinkThread() {
    if (g_nLinkState != kLinkSerial) {
        m_worker.StopCommThread(1);
    }
}

void CLinkController::DisconnectLink() {
    if (g_nLinkState == kLinkSerial) {
        CloseLink();
        return;
    }
    m_worker.StopCommThread(1);
    std::this_thread::sleep_for(m_timings.disconnectPause);
    CloseLink();
}

void CLinkController::OnConnectButton() {
    g_nFlags[kFlagHandshakeWait] = 0;
    if (IsLinked()) {
        DisconnectLink();
        return;
    }
    if (SerialChosen()) {
        if (!ConnectSerial()) {
            m_hub.ShowConnectFailureOf(kLinkSerial);
        }
        return;
    }
    m_usb.FindHidDevices();
    m_freeHidPaths.clear();
    for (const std::string& path : m_usb.GetHidPaths()) {
        if (m_usb.IsHidPathFree(path)) {
            m_freeHidPaths.push_back(path);
        }
    }
    const bool netFound = m_net.IsReachable() != 0;
    std::vector<LinkMenuItem> items;
    if (m_freeHidPaths.size() == 1 && netFound) {
        items = {{kCmdConnectUsb, "USB"}, {kCmdConnectNet, std::string(g_strWifiItem)}};
    } else if (m_freeHidPaths.size() > 1) {
        for (std::size_t i = 0; i < m_freeHidPaths.size(); ++i) {
            items.push_back({kCmdDeviceFirst + static_cast<int>(i), "USB" + std::to_string(i + 1)});
        }
        if (netFound) {
            items.push_back({kCmdConnectNet, m_options.DeviceAddress()});
        }
    }
    if (!items.empty()) {
        if (m_view) {
            m_view->ShowLinkMenu(items);
        }
    } else if (m_freeHidPaths.size() == 1) {
        if (!ConnectUsbPath(m_freeHidPaths.front())) {
            m_usb.ShowConnectFailure();
        }
    } else if (netFound) {
        ConnectNet();
    } else {
        AfxMessageBox(Tr(kTextNoConnection), MB_OK, kPromptCode);
    }
}

void CLinkController::OnDeviceMenu(int id) {
    const int i = id - kCmdDeviceFirst;
    if (IsLinked() || i < 0 || i >= static_cast<int>(m_freeHidPaths.size())) {
        return;
    }
    if (!ConnectUsbPath(m_freeHidPaths[static_cast<std::size_t>(i)])) {
        m_usb.ShowConnectFailure();
    }
}

void CLinkController::OnConnectUsbCommand() {
    if (IsLinked()) {
        return;
    }
    g_nLinkState = kLinkUsb;
    if (ConnectUsb()) {
        OpenLink();
        return;
    }
    g_nLinkState = kLinkNone;
    m_usb.ShowConnectFailure();
}

void CLinkController::OnNetDeviceFound() {
    if (!SerialChosen()) {
        ConnectNet();
    }
    m_target.PostMessage(WM_STOP_PING_WATCH, 0, 0);
}

void CLinkController::OnStopPingWatch() {
    m_net.StopPingWatch();
}

void CLinkController::OnDeviceChange() {
    for (const CHidWatch::Change& change : m_hidWatch.TakeChanges()) {
        OnDeviceChange(change.arrived, change.path);
    }
}

void CLinkController::OnDeviceChange(bool arrived, const std::string& path) {
    if (arrived) {
        if (g_nLinkState == kLinkNone && !IsLinked() && !m_update.IsProbeRunning()) {
            ConnectUsbPath(path);
        }
        return;
    }
    if (g_nLinkState != kLinkUsb || !SamePath(path, m_usb.GetHidPath())) {
        m_usb.FindHidDevices();
        return;
    }
    if (!g_bLinkRunning || !IsLinked()) {
        return;
    }
    // The device leaves the bus on purpose during an update's apply step
    // and its sync, and may restart after its end step: the firmware
    // exchange reopens it after the apply step, and tells an end step whose
    // answer did not come as sent but not confirmed.
    const int step = m_update.FirmwareStep();
    if (step == HEXApply || step == HEXEnd) {
        g_bLinkRunning = 0;
        return;
    }
    if (step == HEXSync) {
        return;
    }
    const bool updating = m_update.IsFirmwareMode() != 0;
    g_bLinkRunning = 0;
    m_worker.StopCommThread(1);
    CloseLink();
    m_usb.FindHidDevices();
    m_update.EndFirmwareMode();
    m_usb.SetHidPath({});
    if (updating) {
        m_update.ShowUpdateFailed();
    } else {
        m_usb.ShowConnectFailure();
    }
}

// A label from another family closes the link silently; another major
// version closes it with the message that says which side to change.
void CLinkController::CheckDeviceVersion() {
    if (!IsLinked()) {
        return;  // the link closed before the label was looked at
    }
    std::array<std::uint8_t, 12> label{};
    {
        std::lock_guard lock(g_ModelMutex);
        label = g_VersionBlock;
    }
    const bool family =
        std::equal(label.begin(), label.begin() + kFamilyChars, kExpectedVersion.begin());
    const bool major = label[kMajorAt] == static_cast<std::uint8_t>(kExpectedVersion[kMajorAt]);
    if (family && major) {
        ReadDeviceState();
        return;
    }
    DisconnectLink();
    m_command.ClearQueue();
    {
        std::lock_guard lock(g_ModelMutex);
        g_VersionBlock.fill(' ');
    }
    if (family) {
        ShowVersionMismatch(DigitValue(kExpectedVersion[kMajorAt]), DigitValue(label[kMajorAt]));
    }
}

void CLinkController::ReadDeviceState() {
    m_data.ExpectDeviceStateRead();
    m_hub.ReadDeviceStateAndPreset();
    g_bDeviceSynced = 1;
    if (m_view) {
        m_view->EnableWifiResetButton(1);
    }
}

// The device holds its factory settings now, and the window must show them:
// it is read again as a connect reads it. Changes not yet sent were made to
// the settings the reset threw away and are dropped. A device that restarts
// and drops the link instead is read by the connect that follows.
void CLinkController::OnDeviceResetDone() {
    if (!IsLinked()) {
        return;
    }
    m_model.ClearPending(0);
    ReadDeviceState();
}

void CLinkController::ShowVersionMismatch(int expected, int device) const {
    const std::string e = std::to_string(expected);
    const std::string d = std::to_string(device);
    std::string text;
    if (g_bChinese) {
        text = device < expected
                   ? "设备版本比PC软件版本号低，只有版本号为“MPQB-MV" + e + ".01到MPQB-MV" + e +
                         ".99”之间的设备才能和该版本的PC软件连接。"
                   : "PC软件版本比设备版本号低，只有版本号为“PPQB-MV" + d + ".01到PPQB-MV" + d +
                         ".99”之间的PC软件才能和该版本的设备连接。";
    } else {
        text = device < expected
                   ? " If device version is lower than the software version, only the device at "
                     "version, MPQB-MV" +
                         e + ".01 to MPQB-MV" + e + ".99, can be connected with this software."
                   : " If software version is lower than the device version, only the software at "
                     "version, PPQB-MV" +
                         d + ".01 to PPQB-MV" + d + ".99, can be connected with this device.";
    }
    AfxMessageBox(text, MB_OK, g_bChinese ? -4 : -5);
}

void CLinkController::OnLinkLost(std::intptr_t /*how*/) {
    if (!IsLinked()) {
        return;  // already closed, by a removal or the user
    }
    const int state = g_nLinkState.load();
    StopLinkThread();
    const bool updating = m_update.EndFirmwareMode() != 0;
    CloseLink();
    m_command.ClearQueue();
    if (updating) {
        m_update.ShowUpdateFailed();
    }
    m_hub.ShowConnectFailureOf(state);
}

void CLinkController::OnEmptyReply() {
    if (!IsLinked()) {
        return;
    }
    StopLinkThread();
    CloseLink();
    AfxMessageBox(Tr(kTextUpdateFirmware), MB_OK, kWarningCode);
}

void CLinkController::OnTransferDone() {
    g_bTransferBusy = 0;
}

// Over USB the reset's answer ends its transfer and is told; a module that
// reset itself listens at its start-up address and port again. Over the
// network the module went away with its link: the link is closed, the
// module counts as unreachable until the watch finds it again, and the
// user is told the link failed.
void CLinkController::OnWifiResetDone(std::intptr_t done) {
    switch (g_nLinkState.load()) {
        case kLinkUsb:
            g_bTransferBusy = 0;
            if (done) {
                RestoreModuleEndpoint();
            }
            AfxMessageBox(Tr(done ? g_strWifiResetOk : g_strWifiResetFailed), MB_OK, kPromptCode);
            break;
        case kLinkNet:
            if (IsLinked()) {
                OnConnectButton();  // the connect button's disconnect
            }
            m_net.SetReachable(0);
            RestoreModuleEndpoint();
            AfxMessageBox(Tr(g_strNetConnectFailed), MB_OK, kPromptCode);
            break;
        default:
            break;
    }
}

void CLinkController::RestoreModuleEndpoint() {
    m_options.RestoreStartEndpoint();
    if (m_view) {
        m_view->ShowNetAddress();
    }
}

void CLinkController::RelinkDevice(int state) {
    if (state != kLinkUsb && state != kLinkNet) {
        return;
    }
    m_worker.StopCommThread(1);
    CloseLink();
    if (state == kLinkNet) {
        ConnectNet();
    } else if (ConnectUsb()) {
        OpenLink();
    } else {
        m_usb.ShowConnectFailure();
    }
}
