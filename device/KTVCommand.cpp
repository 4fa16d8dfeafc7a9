#include "device/KTVCommand.h"

#include <algorithm>

#include "device/LinkFlags.h"
#include "device/ReplyMessages.h"
#include "device/StatusTextSink.h"
#include "device/UpdateTexts.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "platform/core/TextTable.h"
#include "platform/core/TransferProgress.h"
#include "wire/FirmwareSteps.h"
#include "wire/FrameEncoders.h"
#include "wire/ReplyMatch.h"

namespace {

// Characters a stored preset name keeps; any other byte becomes 0.
constexpr std::size_t kNameStoredChars = 13;

// The fewest payload bytes a system store reads: a fixed block all of its
// bytes, the name its stored characters; status and mode rows take what
// comes.
std::size_t SystemReplyMinimum(int index) {
    switch (index) {
        case kSysPresetName:
            return kNameStoredChars;
        case kSysStatus:
        case kSysCurPreset:
        case kSysModeRows:
            return 1;
        default:
            return SystemReplyCapacity(index);
    }
}

bool ValidSlot(int slot) {
    return slot >= 0 && slot <= kStoredPresets;
}

// Whether a data reply's store can take it: type, channel or system index
// and slot in range, a payload no larger than the record or block and at
// least what the store reads. A reply that stores nothing fits as it is.
bool ReplyFits(const DeviceFrame& f) {
    const std::size_t n = f.payload.size();
    switch (f.type) {
        case kDataTypeMic:
        case kDataTypeEffect:
            return true;
        case kDataTypeMusic:
            return ValidSlot(f.slot) && f.index < MusicRecord::kCount && n <= MusicRecord::kSize;
        case kDataTypeOutput:
            return ValidSlot(f.slot) && f.index < OutRecord::kCount && n <= OutRecord::kSize;
        case kDataTypeSystem: {
            const std::size_t capacity = SystemReplyCapacity(f.index);
            if (capacity == 0) {
                return true;
            }
            if (n < SystemReplyMinimum(f.index) || n > capacity) {
                return false;
            }
            if (f.index == kSysPresetName) {
                return ValidSlot(f.slot);
            }
            if (f.index == kSysCurPreset) {
                return ValidSlot(f.payload[0]);
            }
            return true;
        }
        default:
            return false;
    }
}

bool IsHandshakeReply(const DeviceFrame& f) {
    return f.type == kDataTypeSystem && f.index == kSysHandshake && f.payload.size() == 1 &&
           f.payload[0] == 0;
}

// The image a record or name reply goes to, by its slot and group (the
// slot is in range: ReplyFits checked it).
DeviceImage& TargetImage(const DeviceFrame& f) {
    const int slot = StoredSlot(f);
    return slot != 0 ? g_StoredImage[slot - 1] : g_LiveImage;
}

template <std::size_t N>
void CopyInto(std::array<std::uint8_t, N>& block, std::size_t at,
              const std::vector<std::uint8_t>& p, std::size_t count) {
    std::copy_n(p.begin(), count, block.begin() + static_cast<std::ptrdiff_t>(at));
}

}  // namespace

int CKTVCommand::ReceiveHidReport(std::span<const std::uint8_t> report) {
    return report.size() < 2 ? 0 : AssembleFrame(report.subspan(1));
}

int CKTVCommand::ReceiveNetData(std::span<const std::uint8_t> bytes) {
    return AssembleFrame(bytes);
}

int CKTVCommand::ReceiveSerialByte(std::uint8_t byte) {
    return AssembleFrame(std::span(&byte, 1));
}

// A frame that answers nothing in flight is as if it had not come: the
// bytes behind it are looked at on. Behind any other complete frame they are
// dropped with it.
int CKTVCommand::AssembleFrame(std::span<const std::uint8_t> bytes) {
    std::size_t at = 0;
    for (;;) {
        std::optional<DeviceFrame> reply;
        bool complete = false;
        {
            std::lock_guard lock(m_receiveMutex);
            while (at < bytes.size() && !complete) {
                const FrameCollector::Pushed pushed = m_collector.PushSome(bytes.subspan(at));
                at += pushed.taken;
                switch (pushed.result) {
                    case FrameCollector::Result::Oversized:
                        g_LinkFlags[kLinkFlagFrameSeen] = 1;
                        g_LinkFlags[kLinkFlagFrameBad] = 1;
                        CountBad();
                        break;
                    case FrameCollector::Result::Complete:
                        complete = true;
                        reply = DeviceFrame::Decode(m_collector.Frame());
                        break;
                    case FrameCollector::Result::Pending:
                        break;
                }
            }
        }
        if (!complete) {
            return 0;
        }
        g_LinkFlags[kLinkFlagFrameSeen] = 1;
        if (!reply) {
            g_LinkFlags[kLinkFlagFrameBad] = 1;
            CountBad();
            return 0;
        }
        switch (Dispatch(*reply)) {
            case Outcome::Answered:
                return 1;
            case Outcome::Unanswered:
                return 0;
            case Outcome::Stray:
                DropStray(*reply);
                break;
        }
    }
}

// The head is read under the queue's lock, the line written outside it, so
// the GUI thread never waits on a write to the log.
void CKTVCommand::DropStray(const DeviceFrame& reply) {
    ++m_nStrayFrames;
    std::optional<StrayFrameLog::Packet> inFlight;
    m_queue.WithHead([&](CSendData& head) { inFlight = StrayFrameLog::PacketOf(head.GetData()); });
    m_strayLog.Dropped(reply, inFlight);
}

void CKTVCommand::ResetReceiver() {
    std::lock_guard lock(m_receiveMutex);
    m_collector.Reset();
}

// Nothing answered the end step: the update is over, but the device did not
// say it took the firmware, so the bar stays short of its end.
void CKTVCommand::UpdateUnconfirmed() {
    const bool inDoubt = m_bUpdateInDoubt;
    ShowUpdateStatus(inDoubt ? kTextUpdateInDoubt : kTextUpdateUnconfirmed);
    m_bProgrammingShown = false;
    g_bUpdateFinished = 1;
    Post({WM_UPDATE_DONE, 0, inDoubt ? kUpdateInDoubtCode : kUpdateUnconfirmedCode});
    CompleteHead();
}

void CKTVCommand::CompleteHead() {
    if (m_queue.RemoveHead()) {
        ClearLinkFlags();
        g_nFlags[kFlagSerialAwaited] = 0;
    }
}

void CKTVCommand::ClearQueue() {
    m_queue.Clear();
    ResetReceiver();
}

// Only a reply that answers the head goes on to be acted on; anything else
// is dropped before it can store, show or count as progress.
CKTVCommand::Outcome CKTVCommand::Dispatch(const DeviceFrame& reply) {
    if (reply.frameClass != kClassDone && reply.frameClass != kClassFailed &&
        reply.frameClass != kClassData) {
        CountBad();
        return Outcome::Unanswered;
    }
    if (!AnswersHead(reply)) {
        return Outcome::Stray;
    }
    switch (reply.frameClass) {
        case kClassDone:
            Progress();
            LongCommandNotice(true);
            FactoryResetNotice();
            CompleteHead();
            return Outcome::Answered;
        case kClassFailed:
            // The refused packet goes out again from its first byte; the
            // firmware reader looks for the mark.
            ResetReceiver();
            m_queue.WithHead([](CSendData& head) {
                head.Rewind();
                head.SetFailedMark(1);
            });
            LongCommandNotice(false);
            return Outcome::Unanswered;
        default:
            return DispatchData(reply);
    }
}

bool CKTVCommand::AnswersHead(const DeviceFrame& reply) {
    bool answers = false;
    m_queue.WithHead([&](CSendData& head) { answers = AnswersPacket(head, reply); });
    return answers;
}

// The handshake opens every link and brings the exchange into step: while
// it is awaited its request is the head, and only its answer counts. Any
// other reply that comes first answers a packet sent before the link opened
// (a serial port closed and opened again while the device was still
// answering); taken for the handshake's, it would leave the wait on and every
// later data reply dropped. A handshake answer after the wait is such a late
// one too, and answers nothing.
CKTVCommand::Outcome CKTVCommand::DispatchData(const DeviceFrame& reply) {
    if (g_nFlags[kFlagHandshakeWait].load()) {
        if (!IsHandshakeReply(reply)) {
            return Outcome::Stray;
        }
        g_nFlags[kFlagHandshakeWait] = 0;
        Progress();
        CompleteHead();
        return Outcome::Answered;
    }
    if (reply.type == kDataTypeSystem && reply.index == kSysHandshake) {
        return Outcome::Stray;
    }
    if (reply.payload.empty()) {
        g_bEmptyReply = 1;
        Post({WM_DEVICE_EMPTY_REPLY, 0, 0});
        return Outcome::Answered;
    }
    if (!ReplyFits(reply)) {
        CountBad();
        return Outcome::Unanswered;
    }
    Progress();
    std::optional<Message> note;
    {
        std::lock_guard lock(g_ModelMutex);
        note = Store(reply);
    }
    if (note) {
        Post(*note);
    }
    CompleteHead();
    return Outcome::Answered;
}

std::optional<Message> CKTVCommand::Store(const DeviceFrame& reply) {
    switch (reply.type) {
        case kDataTypeMusic:
        case kDataTypeOutput:
            return StoreRecord(reply);
        case kDataTypeSystem:
            return StoreSystem(reply);
        default:
            return std::nullopt;  // mic and effect replies only answer
    }
}

std::optional<Message> CKTVCommand::StoreRecord(const DeviceFrame& reply) {
    const bool wholeStored = reply.group == kGroupWholeStored;
    const auto record = RecordOf(TargetImage(reply), reply.type, reply.index);
    std::copy(reply.payload.begin(), reply.payload.end(), record.begin());
    if (reply.type != kDataTypeOutput || reply.index != OutRecord::kCount - 1) {
        return std::nullopt;
    }
    if (!wholeStored) {
        return Message{WM_DEVICE_PRESET_READ, reply.slot, 0};
    }
    if (reply.slot == kStoredPresets) {
        return Message{WM_DEVICE_ALL_PRESETS_READ, kStoredPresets, 0};
    }
    if (reply.slot == 0) {
        return Message{WM_DEVICE_PRESET_READ, 0, 0};
    }
    return std::nullopt;
}

std::optional<Message> CKTVCommand::StoreSystem(const DeviceFrame& reply) {
    const auto& p = reply.payload;
    switch (reply.index) {
        case kSysPresetName: {
            const auto name = PresetNameOf(TargetImage(reply));
            for (std::size_t k = 0; k < kNameStoredChars; ++k) {
                name[k] = p[k] >= 0x20 && p[k] <= 0x7F ? p[k] : 0;
            }
            name[13] = name[14] = 0;
            return std::nullopt;
        }
        case kSysInput:
            CopyInto(g_InputBlock, 0, p, 8);
            return std::nullopt;
        case kSysStatus:
            std::copy(p.begin(), p.end(), g_nDeviceStatus.begin());
            if (!m_statusGate.ShouldPost()) {
                return std::nullopt;
            }
            return Message{WM_DEVICE_STATUS, 0, static_cast<std::intptr_t>(p.size())};
        case kSysVersion:
            CopyInto(g_VersionBlock, 0, p, 11);
            return Message{WM_DEVICE_VERSION, 0, 0};
        case kSysMaster:
            CopyInto(g_MasterBlock, 0, p, 8);
            return std::nullopt;
        case kSysAssignLow:
            CopyInto(g_OutputAssign, 0, p, 8);
            return std::nullopt;
        case kSysAssignHigh:
            CopyInto(g_OutputAssign, 8, p, 8);
            return std::nullopt;
        case kSysOption:
            CopyInto(g_OptionBlock, 0, p, 8);
            return Message{WM_DEVICE_SYSTEM_READ, 0, 0};
        case kSysDeviceInfo:
            CopyInto(g_DeviceInfoBlock, 0, p, g_DeviceInfoBlock.size());
            return Message{WM_DEVICE_SYSTEM_READ, 0, 0};
        case kSysCurPreset: {
            const int v = p[0];
            if (v != 0) {
                const auto from = PresetNameOf(g_StoredImage[v - 1]);
                std::copy_n(from.begin(), 15, PresetNameOf(g_LiveImage).begin());
            }
            g_nCurPreset = static_cast<std::uint8_t>(v);
            return std::nullopt;
        }
        case kSysModeRows:
            std::copy(p.begin(), p.end(), g_ModeRows.begin());
            return Message{WM_DEVICE_SYSTEM_READ, 0, 0};
        default:
            return std::nullopt;
    }
}

void CKTVCommand::Progress() {
    int step = 0;
    int number = 0;
    bool lastWrite = false;
    bool lastRead = false;
    const bool any = m_queue.WithHead([&](CSendData& head) {
        step = head.GetStepCode();
        number = head.GetProgressNo();
        lastWrite = head.IsLastOfWriteBatch(g_nLinkState.load());
        lastRead = head.IsLastOfReadBatch(g_nLinkState.load());
    });
    if (!any || number == 0) {
        return;
    }
    if (step != 0) {
        FirmwareProgress(step);
        return;
    }
    if (TransferProgress* bar = g_pTransferProgress.load()) {
        bar->SetPos(number);
    }
    if (lastWrite) {
        Post({WM_TRANSFER_DONE, 0, 1});
    }
    if (lastRead) {
        Post({WM_TRANSFER_DONE, 0, 0});
    }
}

void CKTVCommand::FirmwareProgress(int step) {
    TransferProgress* bar = g_pUpdateProgress.load();
    const int upper = bar ? bar->GetUpper() : 0;
    int pos = (bar ? bar->GetPos() : 0) + 1;
    auto holdBelowEnd = [&] {
        if (pos >= upper) {
            pos = upper - 1;
        }
    };
    switch (step) {
        case HEXApply:
            m_bProgrammingShown = false;
            m_bUpdateInDoubt = false;  // an update starts over on the device
            ShowUpdateStatus(kTextUpdateBegins);
            break;
        case HEXStart:
            m_bProgrammingShown = false;
            break;
        case HEXData:
            if (!m_bProgrammingShown) {
                ShowUpdateStatus(kTextProgramming);
                holdBelowEnd();
                m_bProgrammingShown = true;
            }
            break;
        case HEXEnd:
            m_bProgrammingShown = false;
            g_bUpdateFinished = 1;
            if (m_bUpdateInDoubt) {
                // Confirmed, but over an image that may hold a step twice.
                ShowUpdateStatus(kTextUpdateInDoubt);
                Post({WM_UPDATE_DONE, 0, kUpdateInDoubtCode});
                break;
            }
            ShowUpdateStatus(kTextUpdateDone);
            pos = upper;
            Post({WM_UPDATE_DONE, 0, kUpdateDoneCode});
            break;
        case IAP_DSP_REQUEST_INFO:
            ShowUpdateStatus(kTextProgramming);
            m_bProgrammingShown = true;
            break;
        case IAP_DSP_DATA:
            ShowUpdateStatus(kTextProgramming);
            holdBelowEnd();
            m_bProgrammingShown = true;
            break;
        default:
            // The sync, and the signal processor's end information, which no
            // builder sends: nothing confirms an update but the end step.
            break;
    }
    if (bar && !g_bUpdateCancel.load()) {
        bar->SetPos(pos);
    }
}

void CKTVCommand::LongCommandNotice(bool done) {
    bool isLong = false;
    m_queue.WithHead([&](CSendData& head) { isLong = head.GetLongCommand() != 0; });
    if (!isLong) {
        return;
    }
    if (!done) {
        CompleteHead();
    }
    Post({WM_WIFI_RESET_DONE, 0, done ? 1 : 0});
}

void CKTVCommand::FactoryResetNotice() {
    bool reset = false;
    m_queue.WithHead(
        [&](CSendData& head) { reset = IsSystemWrite(head.GetData(), kSysFactoryReset); });
    if (reset) {
        Post({WM_DEVICE_RESET_DONE, 0, 0});
    }
}

void CKTVCommand::Post(const Message& m) {
    if (MessageTarget* owner = m_owner.load()) {
        owner->PostMessage(m.msg, m.wParam, m.lParam);
    }
}
