#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "device/FirmwareFile.h"
#include "wire/SendData.h"

class CKTVCommand;

// The firmware file's path as the update dialog shows it and the loader
// reads it; CUpdateLink reads and writes it for everyone. GUI thread only.
extern std::string g_strFirmwarePath;

// The state of one firmware update and the builders of its packets. Loading
// resets everything; then, whenever the pending queue is empty, the firmware
// exchange asks NextFirmwarePacket for the next step or steps:
//   sync, then the signal-processor part (apply, erase, blocks), then the
//   controller part ([apply], start, blocks), then the end step.
// Every packet but the sync carries a progress number, which makes the reply
// side advance the update's bar. Load runs on the GUI thread before the
// worker is woken; the builders run on the worker.
class CFirmwareUpdate {
public:
    // Frame payloads of the steps.
    static constexpr std::size_t kSyncBytes = 48;
    static constexpr std::size_t kControlBytes = 16;  // apply and erase
    static constexpr std::size_t kBlockBytes = 48;
    static constexpr std::size_t kDspBlockData = 44;  // behind the offset word

    // Takes the file's images; the update starts over with its sync.
    void Load(const FirmwareFile& file);
    // Forgets the images: nothing more is built.
    void Clear();
    // Appends the next packet or packets to command's queue when it is empty
    // and the update has more to send.
    void NextFirmwarePacket(CKTVCommand& command);
    // The update dialog's progress range.
    int UpdateSteps() const;

private:
    using Packets = std::vector<std::unique_ptr<CSendData>>;
    // Where each part stands; a call serves the stage it moves into at once.
    enum class DspStep { Start, Blocks, EndStep, ControllerNext, Done };
    enum class McuStep { Apply, Start, Blocks, EndStep, Done };

    void MakeSyncPacket(Packets& out);
    void NextDspPacket(Packets& out);
    void NextMcuPacket(Packets& out);
    // The end step under the progress number of the packet before it.
    void AppendEndStep(Packets& out);

    mutable std::mutex
        m_mutex;  // guards every member below (loaded on the GUI, built on the worker)
    std::vector<std::uint8_t> m_DspImage;  // what is left to send, front first
    std::vector<std::uint8_t> m_McuImage;
    std::size_t m_dspSent = 0;  // bytes of m_DspImage already in blocks
    std::size_t m_mcuSent = 0;
    std::uint8_t m_byMcuChecksum = FirmwareFile::kChecksumSeed;
    bool m_bSyncPending = false;
    DspStep m_nDspStep = DspStep::Done;
    McuStep m_nMcuStep = McuStep::Done;
    std::uint32_t m_nDspOffset = 0;
    int m_nUpdateSteps = 0;
};
