#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/HidPathClaims.h"
#include "wire/HidBackend.h"

// The USB side of the link: finds the device's HID interfaces, picks one no
// other running instance holds, claims it while it is open and hands the
// open device to the link worker. The GUI thread enumerates, selects, opens
// and closes; the worker reads and writes through Device() and reopens a
// device that was closed under it.
class CUsbLink {
public:
    static constexpr std::uint16_t g_nHidVendorId = 0x0483;
    static constexpr std::uint16_t g_nHidProductId = 0x5750;
    static constexpr std::uint16_t g_nHidVersion = 0x0200;

    // backend: the system's devices or the simulated bus (not owned).
    CUsbLink(HidBackend& backend, HidPathClaims& claims) : m_backend(backend), m_claims(claims) {}
    ~CUsbLink();
    CUsbLink(const CUsbLink&) = delete;
    CUsbLink& operator=(const CUsbLink&) = delete;

    // Rebuilds the list of matching interfaces; 1 when there is one. With
    // none the link counts as not running (g_bLinkRunning). An open device
    // is left as it is.
    int FindHidDevices();
    std::vector<std::string> GetHidPaths() const;
    // The matching interfaces on the bus now; the list above and the link
    // flags stay as they are.
    std::vector<std::string> ListHidPaths() const;
    // 1 when no instance, this one included, holds path.
    int IsHidPathFree(const std::string& path) const;
    // Makes the current path a free matching one: the current path when it
    // is still free, else the first free one of a new enumeration. 0 when
    // there is none (the current path is emptied when devices exist but all
    // are taken).
    int SelectHidPath();
    // Claims the current path and opens it. 1 on success (g_bLinkRunning
    // set); 0 when the path is taken or will not open (LastOpenError says
    // why). Also the worker's reopen.
    int OpenHidDevice();
    // SelectHidPath and OpenHidDevice, else every other free path in turn;
    // success sets g_nLinkState to USB. None: the current path is emptied.
    int ConnectUsb();
    // Opens path when it is free; success sets g_nLinkState to USB.
    int ConnectUsbPath(const std::string& path);
    // Closes the device (a read under way returns Closed) and releases the
    // claim.
    void CloseHidDevice();
    // Releases the claim of the current path.
    void ForgetHidPath();

    std::string GetHidPath() const;
    void SetHidPath(const std::string& path);
    bool IsOpen() const;
    // Why the last open failed.
    HidOpenError LastOpenError() const;
    // The USB connection failure, telling a device the user may not open
    // apart from a missing one; silent in firmware-update mode.
    void ShowConnectFailure() const;

    // The open device, shared so that a close never pulls it from under a
    // read; null while closed. Any thread.
    std::shared_ptr<HidDevice> Device() const;
    // Ends the read under way (or the next one) at once.
    void Interrupt() const;

private:
    HidBackend& m_backend;
    HidPathClaims& m_claims;

    mutable std::mutex m_mutex;        // guards the fields below
    std::vector<std::string> m_paths;  // matching interfaces, in enumeration order
    std::string m_path;                // the current path
    std::shared_ptr<HidDevice> m_device;
    HidOpenError m_lastError = HidOpenError::None;
};
