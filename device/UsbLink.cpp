/*
 * Handles the HID side of the link. FindHidDevices fills the list of matching paths, SelectHidPath
 * picks one no instance has claimed, OpenHidDevice claims it before opening and stores the device,
 * and CloseHidDevice closes it and releases the claim. One mutex guards the list, current path,
 * device and last error. Enumeration, claims and device opens and closes run outside that mutex.
 * The device is handed out as a shared_ptr, so a reader keeps it alive across a close.
 */
#include "device/UsbLink.h"

#include "device/LinkFlags.h"
#include "image/Flags.h"
#include "platform/core/Ask.h"
#include "res/ProgramTexts.h"

namespace {

// The device is there but its node is closed to this user: the udev rule
// that gives the logged-in user access is missing.
constexpr TextPair kTextNoPermission{
    "The USB device cannot be opened: no permission.\nInstall the udev rule "
    "(70-veltro.rules) and plug the device in again.",
    "没有权限打开USB设备!\n请安装udev规则(70-veltro.rules)后重新插入设备。"};

// Self-closing prompt of a failed connection.
constexpr int kPromptCode = 2000;

}  // namespace

CUsbLink::~CUsbLink() {
    CloseHidDevice();
}

int CUsbLink::FindHidDevices() {
    auto found = m_backend.Enumerate(g_nHidVendorId, g_nHidProductId, g_nHidVersion);
    // Enumeration runs before the lock is taken, so the lock covers only the replacement of the
    // list.
    std::lock_guard lock(m_mutex);
    m_paths.clear();
    for (auto& info : found) {
        m_paths.push_back(std::move(info.path));
    }
    if (m_paths.empty()) {
        // An empty bus marks the link as not running even when a device is still open.
        g_bLinkRunning = 0;
        return 0;
    }
    return 1;
}

std::vector<std::string> CUsbLink::GetHidPaths() const {
    std::lock_guard lock(m_mutex);
    return m_paths;
}

std::vector<std::string> CUsbLink::ListHidPaths() const {
    std::vector<std::string> paths;
    auto found = m_backend.Enumerate(g_nHidVendorId, g_nHidProductId, g_nHidVersion);
    for (HidDeviceInfo& info : found) {
        paths.push_back(std::move(info.path));
    }
    return paths;
}

int CUsbLink::IsHidPathFree(const std::string& path) const {
    return m_claims.IsFree(path) ? 1 : 0;
}

int CUsbLink::SelectHidPath() {
    const std::string current = GetHidPath();
    // A current path that is still free stays selected without a new enumeration.
    if (!current.empty() && IsHidPathFree(current)) {
        return 1;
    }
    if (!FindHidDevices()) {
        return 0;
    }
    for (const std::string& path : GetHidPaths()) {
        if (IsHidPathFree(path)) {
            SetHidPath(path);
            return 1;
        }
    }
    // Devices exist but every one is claimed: the current path is emptied so no taken path stays
    // selected.
    SetHidPath({});
    return 0;
}

// The claim comes first, so two instances racing for one path never both
// open it.
int CUsbLink::OpenHidDevice() {
    const std::string path = GetHidPath();
    // A missing or already claimed path records Other, since no open was tried.
    if (path.empty() || !m_claims.Claim(path)) {
        std::lock_guard lock(m_mutex);
        m_lastError = HidOpenError::Other;
        return 0;
    }
    HidOpenError error = HidOpenError::None;
    std::shared_ptr<HidDevice> device = m_backend.Open(path, error);
    if (!device) {
        // The claim is released after a failed open, so a later try or another instance can take
        // the path.
        m_claims.Release(path);
        std::lock_guard lock(m_mutex);
        m_lastError = error;
        return 0;
    }
    {
        std::lock_guard lock(m_mutex);
        // The new device goes in under the lock and any earlier one comes out; the earlier one is
        // closed after the lock is released.
        device.swap(m_device);
        m_lastError = HidOpenError::None;
    }
    if (device) {
        device->Close();  // a handle left open before
    }
    g_bLinkRunning = 1;
    return 1;
}

int CUsbLink::ConnectUsb() {
    // Why nothing opened: no device, every device taken, or the first
    // failure of an open unless a later one was for lack of permission.
    HidOpenError reason = HidOpenError::NoDevice;
    // Example: two devices, the first claimed elsewhere; SelectHidPath picks the second, and if
    // its open fails with NoPermission the loop below tries every free path again while keeping
    // that reason.
    if (SelectHidPath()) {
        if (OpenHidDevice()) {
            g_nLinkState = kLinkUsb;
            return 1;
        }
        reason = LastOpenError();
    } else if (!GetHidPaths().empty()) {
        reason = HidOpenError::Other;
    }
    // The path that just failed is free again, since OpenHidDevice released its claim, so it is
    // tried once more with the rest.
    for (const std::string& path : GetHidPaths()) {
        if (!IsHidPathFree(path)) {
            continue;
        }
        SetHidPath(path);
        if (OpenHidDevice()) {
            g_nLinkState = kLinkUsb;
            return 1;
        }
        // Once NoPermission is recorded it stays, so ShowConnectFailure can show the permission
        // text even if later paths fail for other reasons.
        if (reason != HidOpenError::NoPermission) {
            reason = LastOpenError();
        }
    }
    // Nothing opened: the current path is cleared and the reason kept for LastOpenError.
    std::lock_guard lock(m_mutex);
    m_path.clear();
    m_lastError = reason;
    return 0;
}

int CUsbLink::ConnectUsbPath(const std::string& path) {
    if (!IsHidPathFree(path)) {
        return 0;
    }
    SetHidPath(path);
    if (!OpenHidDevice()) {
        return 0;
    }
    g_nLinkState = kLinkUsb;
    return 1;
}

void CUsbLink::CloseHidDevice() {
    std::shared_ptr<HidDevice> device;
    {
        std::lock_guard lock(m_mutex);
        // The device is moved out under the lock and closed outside it; readers holding a copy
        // keep the object alive.
        device = std::move(m_device);
    }
    if (device) {
        device->Close();
    }
    // Releases the claim on m_path; m_path itself stays set.
    ForgetHidPath();
}

void CUsbLink::ForgetHidPath() {
    const std::string path = GetHidPath();
    if (!path.empty()) {
        m_claims.Release(path);
    }
}

std::string CUsbLink::GetHidPath() const {
    std::lock_guard lock(m_mutex);
    return m_path;
}

void CUsbLink::SetHidPath(const std::string& path) {
    std::lock_guard lock(m_mutex);
    m_path = path;
}

bool CUsbLink::IsOpen() const {
    std::lock_guard lock(m_mutex);
    return m_device != nullptr;
}

HidOpenError CUsbLink::LastOpenError() const {
    std::lock_guard lock(m_mutex);
    return m_lastError;
}

void CUsbLink::ShowConnectFailure() const {
    if (g_nFlags[kFlagFirmwareMode]) {
        return;
    }
    const bool denied = LastOpenError() == HidOpenError::NoPermission;
    AfxMessageBox(Tr(denied ? kTextNoPermission : g_strUsbConnectFailed), MB_OK, kPromptCode);
}

std::shared_ptr<HidDevice> CUsbLink::Device() const {
    std::lock_guard lock(m_mutex);
    return m_device;
}

void CUsbLink::Interrupt() const {
    // The copy is taken under the lock and used outside it, so the interrupt neither holds the
    // mutex nor races a close that frees the device.
    if (auto device = Device()) {
        device->Interrupt();
    }
}
