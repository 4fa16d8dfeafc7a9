/*
 * Carries out the firmware steps of an update on the simulated device. Apply checks each step's
 * payload length and then changes state. Signal-processor blocks land at the offset they carry,
 * and controller blocks are appended after the start step's four bytes. The state moves from Idle
 * through Updating to Finished. TakeFaults counts down the per-step faults set by SetFault, and
 * Describe turns a step into text for the wire log. A refused step returns its reason before
 * anything is changed.
 */
#include "tools/simdevice/SimFirmware.h"

#include <algorithm>
#include <cstdio>

#include "wire/FirmwareSteps.h"

namespace {

// Payload length of the apply and erase steps, which carry nothing else.
constexpr std::size_t kOpenBytes = 16;  // apply and erase carry zeros only

const char* StepName(int step) {
    switch (step) {
        case HEXApply:
            return "apply";
        case HEXStart:
            return "mcu-start";
        case HEXData:
            return "mcu-block";
        case HEXEnd:
            return "end";
        case IAP_DSP_REQUEST_INFO:
            return "dsp-erase";
        case IAP_DSP_DATA:
            return "dsp-block";
        default:
            return "dsp-end";
    }
}

// Reads the first four payload bytes as a little-endian offset: bytes 00 10 02 00 give 0x21000.
// The payload must hold at least four bytes, which both callers check first.
std::uint32_t OffsetOf(const std::vector<std::uint8_t>& payload) {
    return static_cast<std::uint32_t>(payload[0] | payload[1] << 8 | payload[2] << 16 |
                                      static_cast<std::uint32_t>(payload[3]) << 24);
}

}  // namespace

bool SimFirmware::IsStep(const DeviceFrame& frame) {
    return frame.frameClass == kClassWrite && frame.type == kDataTypeSystem &&
           IsFirmwareStep(frame.index);
}

std::string SimFirmware::Describe(const DeviceFrame& step) const {
    const auto& p = step.payload;
    char text[80];
    if (step.index == IAP_DSP_DATA && p.size() >= 4) {
        std::snprintf(text, sizeof text, "step=dsp-block offset=0x%05X bytes=%zu", OffsetOf(p),
                      p.size() - 4);
    } else if (step.index == HEXData) {
        // Numbers the block as the one Apply would count next.
        std::snprintf(text, sizeof text, "step=mcu-block #%d bytes=%zu", m_mcuBlocks + 1, p.size());
    } else if (step.index == HEXEnd && p.size() == 1) {
        std::snprintf(text, sizeof text, "step=end checksum=0x%02X", p[0]);
    } else {
        std::snprintf(text, sizeof text, "step=%s bytes=%zu", StepName(step.index), p.size());
    }
    return text;
}

unsigned SimFirmware::TakeFaults(int step) {
    unsigned faults = 0;
    // The default kind, Refuse, sorts lowest, so the search starts at this step's first entry. The
    // walk stops at the next step.
    for (auto it = m_faults.lower_bound({step, SimFirmwareFault{}});
         it != m_faults.end() && it->first.first == step;) {
        faults |= FaultBit(it->first.second);
        // An entry of -1 is never counted down. A counted entry is removed once its last frame has
        // met it.
        if (it->second > 0 && --it->second == 0) {
            it = m_faults.erase(it);
        } else {
            ++it;
        }
    }
    return faults;
}

void SimFirmware::SetFault(int step, SimFirmwareFault kind, int times) {
    if (times == 0) {
        m_faults.erase({step, kind});
    } else {
        // Any negative count is stored as -1, meaning until cleared.
        m_faults[{step, kind}] = times < 0 ? -1 : times;
    }
}

std::string_view SimFirmware::Apply(const DeviceFrame& step) {
    const auto& p = step.payload;
    switch (step.index) {
        case HEXApply:
            if (p.size() != kOpenBytes) {
                return "apply step of wrong length";
            }
            m_state = SimFirmwareState::Updating;
            // A new apply step forgets the checksum of an earlier update.
            m_checksum.reset();
            return {};
        case IAP_DSP_REQUEST_INFO:
            if (p.size() != kOpenBytes) {
                return "erase step of wrong length";
            }
            m_dsp.clear();
            return {};
        case IAP_DSP_DATA:
            return WriteDspBlock(p);
        case HEXStart:
            if (p.size() != 4) {
                return "controller start of wrong length";
            }
            m_mcu = p;
            // The start step replaces the controller image, so blocks from an earlier start are
            // gone.
            m_mcuBlocks = 0;
            return {};
        case HEXData:
            if (p.size() != kMcuBlockBytes) {
                return "controller block of wrong length";
            }
            m_mcu.insert(m_mcu.end(), p.begin(), p.end());
            ++m_mcuBlocks;
            return {};
        case HEXEnd:
            if (p.size() != 1) {
                return "end step of wrong length";
            }
            // The checksum cannot be verified here: the padded last block
            // hides where the image ends.
            m_checksum = p[0];
            m_state = SimFirmwareState::Finished;
            m_running = false;
            return {};
        default:
            return {};  // never sent; taken without effect
    }
}

std::string_view SimFirmware::WriteDspBlock(const std::vector<std::uint8_t>& payload) {
    if (payload.size() != 4 + kDspBlockBytes) {
        return "signal-processor block of wrong length";
    }
    const std::uint32_t offset = OffsetOf(payload);
    // Written as a subtraction so a huge offset cannot wrap the sum. Offset 0x40000 passes and
    // ends exactly at kDspLimit; 0x40001 is refused.
    if (offset > kDspLimit - kDspBlockBytes) {
        return "signal-processor block past the image";
    }
    const std::size_t end = offset + kDspBlockBytes;
    // The image only grows, and gaps are filled as erased flash. A first block at 0x100 makes the
    // image 0x12C bytes long, with 0x000..0x0FF read as 0xFF.
    if (m_dsp.size() < end) {
        m_dsp.resize(end, kErased);
    }
    std::copy(payload.begin() + 4, payload.end(), m_dsp.begin() + offset);
    return {};
}
