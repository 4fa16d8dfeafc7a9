#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "wire/DeviceFrame.h"

// How the device meets the next frames of one firmware step, set by a test
// or an option. One step may have several at once: a frame meets every one
// that is set, silence before refusal before the rest.
enum class SimFirmwareFault {
    Refuse,     // answer class 0x52 and apply nothing
    Silent,     // apply nothing and answer nothing
    Lose,       // apply the step; its answer is lost
    Cut,        // apply the step; half its answer goes out, then the TCP link drops
    Duplicate,  // apply the step and answer it twice
    Stray,      // before the answer, a done naming another step and a status reply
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

    // Every step frame that arrived, whatever became of it. The first one
    // starts an update.
    void Record(int step) {
        m_steps.push_back(step);
        m_running = true;
    }
    // An update runs: a step frame came, and no end step was taken since.
    bool Running() const { return m_running; }
    // The faults a frame of this step meets, one bit per kind
    // (FaultBit), each counted down.
    unsigned TakeFaults(int step);
    static constexpr unsigned FaultBit(SimFirmwareFault kind) {
        return 1u << static_cast<unsigned>(kind);
    }
    // times > 0: the next that many frames of the step; -1: every one until
    // cleared; 0 clears that fault of the step.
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
    std::string_view WriteDspBlock(const std::vector<std::uint8_t>& payload);

    std::vector<std::uint8_t> m_dsp;
    std::vector<std::uint8_t> m_mcu;
    int m_mcuBlocks = 0;
    std::optional<std::uint8_t> m_checksum;
    SimFirmwareState m_state = SimFirmwareState::Idle;
    bool m_running = false;
    std::vector<int> m_steps;
    // Frames left to meet each fault, by step code and kind; -1: until
    // cleared.
    std::map<std::pair<int, SimFirmwareFault>, int> m_faults;
};
