#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "image/DataDefine.h"
#include "tools/simdevice/SimFaults.h"
#include "tools/simdevice/SimFirmware.h"
#include "tools/simdevice/WireLog.h"
#include "wire/DeviceFrame.h"

// A frame ready to go out once its delay has passed. An empty frame sends
// nothing (a dropped answer whose restart still happens).
struct SimReply {
    std::vector<std::uint8_t> frame;
    std::chrono::milliseconds delay{0};
    // The device restarts once this has gone out: it took the apply step. A
    // USB device then leaves the bus for a while; the Wi-Fi module stays.
    bool restart = false;
    // The link drops once this has gone out: the Wi-Fi module closes the
    // connection (over HID the frame is only cut short).
    bool closeAfter = false;
};

// The simulated signal processor: its own live image, six stored presets and
// system blocks (never the program's), answering every request and write of
// the protocol as the device does. Transports hand it whole frames; it logs
// them and its replies and applies the configured faults. Any thread.
class SimDevice {
public:
    static constexpr std::string_view kVersionLabel = "DOVO-DI2.00";

    explicit SimDevice(WireLog& log);

    // One request that came over link ("tcp", "hid"): the frames to send in
    // order, the reply and whatever a fault puts around it; none when no
    // reply goes out (silent, dropped; a dropped answer to the apply step
    // still comes, empty, for its restart).
    std::vector<SimReply> Exchange(const DeviceFrame& request, std::string_view link);

    WireLog& Log() { return m_log; }

    // Faults from now on; the generator restarts from their seed.
    void SetFaults(const SimFaults& faults);
    // How often a link sends an unasked frame now (SimFaults::strayEvery
    // while a firmware update runs); 0 for none.
    std::chrono::milliseconds StrayPeriod() const;
    // That frame, logged as going out on link.
    std::vector<std::uint8_t> SteadyStray(std::string_view link);
    // A silent device takes every frame and neither does nor answers it.
    void SetSilent(bool silent);
    // Firmware too old for the program: data replies carry no payload.
    void SetEmptyData(bool empty);

    // The factory state: default outputs, empty names, default blocks.
    void FactoryReset();
    void SetVersionLabel(std::string_view label);
    // Slot 0 is the live image, 1..6 the stored ones.
    DeviceImage Image(int slot) const;
    void SetImage(int slot, const DeviceImage& image);
    // What a request of system index would carry (empty for none).
    std::vector<std::uint8_t> SystemData(int index, int slot = 0) const;
    void SetSystemData(int index, std::span<const std::uint8_t> bytes);
    // Every firmware step received so far, resends included, in order.
    std::vector<int> FirmwareSteps() const;
    // The signal-processor image rebuilt from its blocks, up to the end of
    // the highest block written.
    std::vector<std::uint8_t> FirmwareDspImage() const;
    // The start step's four bytes, then every controller block in order.
    std::vector<std::uint8_t> FirmwareMcuImage() const;
    // The end step's byte, once one was taken (since the last apply step).
    std::optional<std::uint8_t> FirmwareChecksum() const;
    SimFirmwareState FirmwareState() const;
    bool FirmwareFinished() const;
    // The next `times` frames of a step (-1: every one until cleared; 0
    // clears) are refused or taken silently, before any drawn fault.
    void SetFirmwareFault(int step, SimFirmwareFault kind, int times);
    void ClearFirmwareFaults();
    // Called with the live image after every request the device has done,
    // on the link's thread and under the device's lock (so it must not call
    // the device): a test sees each state the image passes through, however
    // quickly the next write follows. An empty function stops the calls.
    void WatchLiveImage(std::function<void(const DeviceImage&)> watch);

private:
    // What happens to the reply itself; the names in the wire log follow
    // the order.
    enum class Fault {
        None,
        Refuse,
        Drop,
        Corrupt,
        Delay,
        Other,
        Truncate,
        StepRefuse,
        StepLose,
        StepCut,
        OtherSlot,
    };

    Fault DrawFault();
    Fault StepFault(unsigned stepFaults);
    bool Draw(double chance);
    std::optional<SimReply> Send(const DeviceFrame& reply, Fault fault, bool restart);
    DeviceFrame Answer(const DeviceFrame& request);
    // Replies that answer no packet in flight.
    DeviceFrame OtherReply(const DeviceFrame& request);
    bool AnswersFromOtherSlot(const DeviceFrame& request) const;
    DeviceFrame OtherSlotRecord(const DeviceFrame& request);
    DeviceFrame UnaskedReply();
    DeviceFrame StatusReply() const;
    void AddStrays(const DeviceFrame& request, unsigned stepFaults, std::string_view link,
                   std::vector<SimReply>& out);
    std::span<std::uint8_t> AddressedRecord(int slot, int type, int channel);
    DeviceFrame WriteRecord(const DeviceFrame& request);
    DeviceFrame ReadRecord(const DeviceFrame& request);
    DeviceFrame WriteSystem(const DeviceFrame& request);
    DeviceFrame ReadSystem(const DeviceFrame& request);
    DeviceFrame FirmwareStep(const DeviceFrame& request);
    std::optional<std::vector<std::uint8_t>> SystemPayload(int index, int slot) const;
    // The block of a system index and the image of a slot (nullptr for a
    // slot outside 0..6), const or not as the device is.
    template <class Self>
    using Byte = std::conditional_t<std::is_const_v<Self>, const std::uint8_t, std::uint8_t>;
    template <class Self>
    static auto BlockIn(Self& self, int index) -> std::span<Byte<Self>>;
    template <class Self>
    static auto ImageIn(Self& self, int slot) -> decltype(&self.m_live);
    void Reset();

    WireLog& m_log;

    mutable std::mutex m_mutex;  // guards everything below
    DeviceImage m_live{};
    std::array<DeviceImage, kStoredPresets> m_stored{};
    std::array<std::uint8_t, 8> m_input{};
    std::array<std::uint8_t, 8> m_master{};
    std::array<std::uint8_t, 16> m_assign{};
    std::array<std::uint8_t, 8> m_option{};
    std::array<std::uint8_t, 48> m_info{};
    std::array<std::uint8_t, 98> m_modeRows{};
    std::uint8_t m_curPreset = 0;
    std::string m_version{kVersionLabel};
    SimFirmware m_firmware;
    SimFaults m_faults;
    std::mt19937 m_random{1};
    int m_unaskedSent = 0;  // unasked replies so far; they take turns
    bool m_silent = false;
    std::function<void(const DeviceImage&)> m_liveWatch;
    bool m_emptyData = false;
};
