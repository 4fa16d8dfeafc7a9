/*
 * Builds the firmware update's packets on demand. Load copies both images and resets the stage
 * enums under m_mutex. After that, each NextFirmwarePacket call with an empty command queue emits
 * one batch: the sync, then signal-processor packets until that image is used up, then controller
 * packets. A builder falls through every stage it enters within the same call, so one batch can
 * hold several steps. Progress numbers count from 1 inside each batch, so a batch of apply, info
 * request and first block carries 1, 2 and 3.
 */
#include "device/FirmwareUpdate.h"

#include <algorithm>

#include "device/KTVCommand.h"
#include "device/LinkFlags.h"
#include "image/Flags.h"
#include "wire/DeviceFrame.h"
#include "wire/FirmwareSteps.h"

std::string g_strFirmwarePath;

namespace {

// One step as a system write whose index byte is the step code.
std::unique_ptr<CSendData> StepPacket(int step, std::vector<std::uint8_t> payload, int progressNo) {
    auto packet = std::make_unique<CSendData>(
        DeviceFrame::Make(kClassWrite, 0, kDataTypeSystem, step, 0, std::move(payload)).Encode());
    packet->SetStepCode(step);
    packet->SetProgressNo(progressNo);
    return packet;
}

// The number the next packet would get in this batch: its 1-based position, so out holding two
// packets gives 3.
int NextNumber(const std::vector<std::unique_ptr<CSendData>>& out) {
    return static_cast<int>(out.size()) + 1;
}

}  // namespace

void CFirmwareUpdate::Load(const FirmwareFile& file) {
    std::lock_guard lock(m_mutex);
    m_DspImage = file.dspImage;
    m_McuImage = file.mcuImage;
    m_dspSent = 0;
    m_mcuSent = 0;
    m_byMcuChecksum = file.mcuChecksum;
    m_bSyncPending = true;
    m_nDspOffset = 0;
    m_nDspStep = file.HasDsp() ? DspStep::Start : DspStep::Done;
    // After a signal-processor part the device has had its apply step.
    m_nMcuStep = !file.HasMcu() ? McuStep::Done : file.HasDsp() ? McuStep::Start : McuStep::Apply;
    m_nUpdateSteps = file.UpdateSteps();
    // Besides the update's own state, Load publishes which parts the file has and clears the
    // finished flag in shared globals.
    g_nFlags[kFlagHasMcuImage] = file.HasMcu() ? 1 : 0;
    g_nFlags[kFlagHasDspImage] = file.HasDsp() ? 1 : 0;
    g_bUpdateFinished = 0;
}

void CFirmwareUpdate::Clear() {
    std::lock_guard lock(m_mutex);
    // The sent counters are left as they are: with both images empty, the size checks in
    // NextFirmwarePacket fail and nothing more is built.
    m_DspImage.clear();
    m_McuImage.clear();
    m_bSyncPending = false;
    m_nDspStep = DspStep::Done;
    m_nMcuStep = McuStep::Done;
}

int CFirmwareUpdate::UpdateSteps() const {
    std::lock_guard lock(m_mutex);
    return m_nUpdateSteps;
}

void CFirmwareUpdate::NextFirmwarePacket(CKTVCommand& command) {
    // A non-empty queue means earlier steps are still pending, so nothing is built until they have
    // drained.
    if (command.GetCount() != 0) {
        return;
    }
    Packets out;
    {
        std::lock_guard lock(m_mutex);
        if (m_bSyncPending) {
            MakeSyncPacket(out);
            m_bSyncPending = false;
        } else if (m_dspSent < m_DspImage.size()) {
            NextDspPacket(out);
        } else if (m_mcuSent < m_McuImage.size()) {
            NextMcuPacket(out);
        }
    }
    // The queue is filled after the lock is released, so m_mutex is never held while command's
    // queue is touched.
    if (!out.empty()) {
        command.AddPackets(std::move(out));
    }
}

// The sync frame never goes out: the firmware writers see its step and send
// the sync reports instead. It carries no progress number.
void CFirmwareUpdate::MakeSyncPacket(Packets& out) {
    std::vector<std::uint8_t> pairs(kSyncBytes);
    FillSyncPairs(pairs);
    out.push_back(StepPacket(HEXSync, std::move(pairs), 0));
}

void CFirmwareUpdate::NextDspPacket(Packets& out) {
    if (m_nDspStep == DspStep::Start) {
        out.push_back(
            StepPacket(HEXApply, std::vector<std::uint8_t>(kControlBytes), NextNumber(out)));
        out.push_back(StepPacket(IAP_DSP_REQUEST_INFO, std::vector<std::uint8_t>(kControlBytes),
                                 NextNumber(out)));
        m_nDspStep = DspStep::Blocks;
    }
    if (m_nDspStep == DspStep::Blocks) {
        // Each block carries at most 44 image bytes behind a 4-byte offset. A 100-byte image goes
        // out as 44, 44 and 12 bytes at offsets 0, 44 and 88, the last block zero-padded.
        const std::size_t left = m_DspImage.size() - m_dspSent;
        const std::size_t take = std::min(left, kDspBlockData);
        std::vector<std::uint8_t> block(kBlockBytes, 0);
        // The offset is written least significant byte first into block[0..3].
        for (int k = 0; k < 4; ++k) {
            block[k] = static_cast<std::uint8_t>(m_nDspOffset >> (8 * k));
        }
        std::copy_n(m_DspImage.begin() + static_cast<std::ptrdiff_t>(m_dspSent), take,
                    block.begin() + 4);
        out.push_back(StepPacket(IAP_DSP_DATA, std::move(block), NextNumber(out)));
        m_dspSent += take;
        // The offset grows by the full 44 even for a short last block; no block follows it.
        m_nDspOffset += static_cast<std::uint32_t>(kDspBlockData);
        if (m_dspSent == m_DspImage.size()) {
            // ControllerNext does nothing here: the next call finds m_dspSent at the image's size
            // and moves on to NextMcuPacket.
            m_nDspStep = m_McuImage.empty() ? DspStep::EndStep : DspStep::ControllerNext;
        }
    }
    if (m_nDspStep == DspStep::EndStep) {
        // Without a controller part the end step carries the checksum of an
        // empty controller image.
        AppendEndStep(out);
        m_nDspStep = DspStep::Done;
    }
}

void CFirmwareUpdate::NextMcuPacket(Packets& out) {
    if (m_nMcuStep == McuStep::Apply) {
        out.push_back(
            StepPacket(HEXApply, std::vector<std::uint8_t>(kControlBytes), NextNumber(out)));
        m_nMcuStep = McuStep::Start;
    }
    if (m_nMcuStep == McuStep::Start) {
        // The image must hold at least kMcuStartBytes bytes. They go out whole in the start step,
        // and blocks begin after them.
        std::vector<std::uint8_t> first(m_McuImage.begin(),
                                        m_McuImage.begin() + FirmwareFile::kMcuStartBytes);
        out.push_back(StepPacket(HEXStart, std::move(first), NextNumber(out)));
        m_mcuSent = FirmwareFile::kMcuStartBytes;
        m_nMcuStep = McuStep::Blocks;
    }
    if (m_nMcuStep == McuStep::Blocks) {
        const std::size_t left = m_McuImage.size() - m_mcuSent;
        const std::size_t take = std::min(left, kBlockBytes);
        // Controller blocks are padded with 0xFF instead of zero. A remainder of 100 bytes goes
        // out as 48, 48 and 4 bytes followed by 44 bytes of 0xFF.
        std::vector<std::uint8_t> block(kBlockBytes, 0xFF);
        std::copy_n(m_McuImage.begin() + static_cast<std::ptrdiff_t>(m_mcuSent), take,
                    block.begin());
        out.push_back(StepPacket(HEXData, std::move(block), NextNumber(out)));
        m_mcuSent += take;
        if (left <= kBlockBytes) {
            m_nMcuStep = McuStep::EndStep;
        }
    }
    if (m_nMcuStep == McuStep::EndStep) {
        AppendEndStep(out);
        m_nMcuStep = McuStep::Done;
    }
}

void CFirmwareUpdate::AppendEndStep(Packets& out) {
    // The end step always follows a block in the same batch, so it takes that block's number
    // instead of advancing the count. It takes 1 only when the batch is empty.
    const int number = out.empty() ? 1 : out.back()->GetProgressNo();
    out.push_back(StepPacket(HEXEnd, {m_byMcuChecksum}, number));
}
