#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wire/DeviceFrame.h"

// How the device meets the next frames of one firmware step, set by a test.
enum class SimFirmwareFault {
    Refuse,  // answer class 0x52 and apply nothing
    Silent,  // apply nothing and answer nothing
};

// Where the device stands in an update.
enum class SimFirmwareState {
    Idle,      // no apply step yet
    Updating,  // the apply step was taken
    Finished,  // the end step was taken
};

// The firmware side of the simulated device: takes each step apart and
// rebuilds the two images from their blocks, so a test can compare them with
// the file the program sent. The owner serialises every call.
class SimFirmware {
public:
    static constexpr std::size_t kDspBlockBytes = 44;
    static constexpr std::size_t kMcuBlockBytes = 48;
    // No signal-processor block may end past this: the image is 0x3FFFF
    // bytes, so only a broken offset reaches further.
    static constexpr std::size_t kDspLimit = 0x40000 + kDspBlockBytes;
    // Erased flash, what a gap left between blocks reads as.
    static constexpr std::uint8_t kErased = 0xFF;

    // A write of type 9 whose index is a firmware step.
    static bool IsStep(const DeviceFrame& frame);
    // The step decoded for the wire log: its name and, for blocks, the
    // offset or block number and the image bytes it carries.
    std::string Describe(const DeviceFrame& step) const;

    // Every step frame that arrived, whatever became of it.
    void Record(int step) { m_steps.push_back(step); }
    // The fault the frame of this step meets, counting it down.
    std::optional<SimFirmwareFault> TakeFault(int step);
    // times > 0: the next that many frames of the step; -1: every one until
    // cleared; 0 clears the step's fault.
    void SetFault(int step, SimFirmwareFault kind, int times);
    void ClearFaults() { m_faults.clear(); }

    // Does the step; empty when done, else why it is refused (then nothing
    // changed).
    std::string_view Apply(const DeviceFrame& step);

    const std::vector<std::uint8_t>& DspImage() const { return m_dsp; }
    const std::vector<std::uint8_t>& McuImage() const { return m_mcu; }
    std::optional<std::uint8_t> Checksum() const { return m_checksum; }
    SimFirmwareState State() const { return m_state; }
    const std::vector<int>& Steps() const { return m_steps; }

private:
    struct PendingFault {
        SimFirmwareFault kind;
        int times;  // -1: until cleared
    };

    std::string_view WriteDspBlock(const std::vector<std::uint8_t>& payload);

    std::vector<std::uint8_t> m_dsp;
    std::vector<std::uint8_t> m_mcu;
    int m_mcuBlocks = 0;
    std::optional<std::uint8_t> m_checksum;
    SimFirmwareState m_state = SimFirmwareState::Idle;
    std::vector<int> m_steps;
    std::map<int, PendingFault> m_faults;  // by step code
};
