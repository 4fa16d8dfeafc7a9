// Feeds arbitrary bytes to the reply assembler in chunks, as HID reports or
// TCP reads bring them, with a head packet of every kind waiting: a write or
// a request whose header comes from the input (or, with its type byte 0,
// from the first frame in the stream, which then mostly answers it), or a
// firmware step. So framing, the checks, the matching, the handshake, the
// fit check, every store and the progress steps all run. In its second mode
// the stream is cut at a chosen place into two connections: whatever the
// first left half received, the second starts with an empty assembler, so
// the first whole answer on it answers its packet.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "device/KTVCommand.h"
#include "device/LinkFlags.h"
#include "device/StatusTextSink.h"
#include "image/Flags.h"
#include "image/SystemIndex.h"
#include "platform/core/MessageQueue.h"
#include "platform/core/TransferProgress.h"
#include "wire/DeviceFrame.h"
#include "wire/FirmwareSteps.h"

namespace {

class Bar final : public TransferProgress {
public:
    void SetRange(int lower, int upper) override { m_upper = upper; }
    void SetPos(int pos) override { m_pos = pos; }
    int GetPos() const override { return m_pos; }
    int GetUpper() const override { return m_upper; }

private:
    int m_pos = 0;
    int m_upper = 8;
};

class Text final : public StatusTextSink {
public:
    void SetText(std::string_view) override {}
};

constexpr int kSteps[] = {
    0, HEXApply, HEXStart, HEXData, HEXEnd, IAP_DSP_REQUEST_INFO, IAP_DSP_DATA, HEXSync};

// The head's header: class (a write or a request), slot, type, index and
// group.
struct HeadFields {
    std::uint8_t frameClass, slot, type, index, group;
};

// The fields of the first frame in bytes, or the given ones when there is
// none.
HeadFields FirstFrameFields(std::span<const std::uint8_t> bytes, HeadFields fields) {
    for (std::size_t i = 0; i + DeviceFrame::kHeaderSize <= bytes.size(); ++i) {
        if (bytes[i] == 0x82 && bytes[i + 1] == 0x82 && bytes[i + 2] == 0x82 &&
            bytes[i + 3] == 0xEE) {
            fields.slot = bytes[i + DeviceFrame::kSlotAt];
            fields.type = bytes[i + DeviceFrame::kTypeAt];
            fields.index = bytes[i + DeviceFrame::kIndexAt];
            fields.group = bytes[i + DeviceFrame::kGroupAt];
            break;
        }
    }
    return fields;
}

// The head the replies answer, shaped by the two mode bytes and its fields.
std::unique_ptr<CSendData> Head(std::uint8_t a, std::uint8_t b, const HeadFields& f) {
    auto head = std::make_unique<CSendData>(
        DeviceFrame::Make(f.frameClass, f.slot, f.type, f.index, f.group,
                          std::vector<std::uint8_t>(8, 0))
            .Encode());
    head->SetProgressNo(a & 3);
    head->SetStepCode(kSteps[(a >> 2) & 7]);
    head->SetLongCommand((a >> 5) & 1);
    head->SetLastOfWriteBatch((a >> 6) & 1);
    head->SetLastOfReadBatch(a >> 7);
    g_nFlags[kFlagHandshakeWait] = b & 1;
    g_bUpdateCancel = (b >> 1) & 1;
    g_nLinkState = (b >> 2) & 3;
    return head;
}

// Gives every frame in the bytes a correct checksum and end byte, so the
// mutations reach the dispatch and the stores instead of dying at the check.
void RepairFrames(std::vector<std::uint8_t>& bytes) {
    std::size_t i = 0;
    while (i + DeviceFrame::kHeaderSize <= bytes.size()) {
        if (bytes[i] != 0x82 || bytes[i + 1] != 0x82 || bytes[i + 2] != 0x82 ||
            bytes[i + 3] != 0xEE) {
            ++i;
            continue;
        }
        const std::size_t end = i + DeviceFrame::kOverhead + (bytes[i + 12] | (bytes[i + 13] << 8));
        if (end > bytes.size()) {
            return;
        }
        Pack_Frame(std::span(bytes).subspan(i, end - i));
        i = end;
    }
}

void Feed(CKTVCommand& cmd, std::span<const std::uint8_t> bytes, std::size_t chunk, bool asReports,
          std::uint8_t a, std::uint8_t b, const HeadFields& fields) {
    for (std::size_t at = 0; at < bytes.size(); at += chunk) {
        if (cmd.GetCount() == 0) {
            cmd.AddPacket(Head(a, b, fields));
        }
        const auto piece = bytes.subspan(at, std::min(chunk, bytes.size() - at));
        if (asReports) {
            HidReport report{};
            std::copy(piece.begin(), piece.end(), report.begin() + 1);
            cmd.ReceiveHidReport(report);
        } else {
            cmd.ReceiveNetData(piece);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MessageQueue owner;
    static CKTVCommand cmd;
    static Bar bar;
    static Text text;
    if (size < 7) {
        return 0;
    }
    cmd.SetOwner(&owner);
    g_pTransferProgress = &bar;
    g_pUpdateProgress = &bar;
    g_pUpdateStatus = &text;
    const std::uint8_t a = data[0];
    const std::uint8_t b = data[1];
    const std::size_t chunk = data[2] % 64 + 1;
    const bool asReports = (b >> 5) & 1;
    const bool twoConnections = (b >> 7) & 1;
    HeadFields fields{((b >> 4) & 1) ? kClassRequest : kClassWrite, data[3], data[4], data[5],
                      data[6]};
    std::vector<std::uint8_t> bytes(data + 7, data + size);
    if ((b >> 6) & 1) {
        RepairFrames(bytes);
    }
    if (fields.type == 0) {
        fields = FirstFrameFields(bytes, fields);
    }

    cmd.ClearQueue();
    if (!twoConnections) {
        Feed(cmd, bytes, chunk, asReports, a, b, fields);
        owner.TakeAll();
        return 0;
    }
    // The cut: the first byte behind the mode bytes says where, as a
    // fraction of the rest.
    const std::span<const std::uint8_t> stream = std::span(bytes).subspan(bytes.empty() ? 0 : 1);
    const std::size_t cut = bytes.empty() ? 0 : stream.size() * bytes[0] / 255;
    Feed(cmd, stream.first(cut), chunk, asReports, a, b, fields);

    // A new connection, as every transport opens one.
    cmd.ResetReceiver();
    while (cmd.GetCount() > 0) {
        cmd.CompleteHead();
    }
    g_nFlags[kFlagHandshakeWait] = 0;
    cmd.AddPacket(
        std::make_unique<CSendData>(DeviceFrame::Make(kClassWrite, 0, kDataTypeSystem, kSysMaster,
                                                      0, std::vector<std::uint8_t>(8, 0))
                                        .Encode()));
    const auto done = DeviceFrame::Make(kClassDone, 0, kDataTypeSystem, kSysMaster, 0).Encode();
    if (cmd.ReceiveNetData(done) != 1) {
        __builtin_trap();  // the first connection's bytes swallowed the answer
    }
    Feed(cmd, stream.subspan(cut), chunk, asReports, a, b, fields);
    owner.TakeAll();
    return 0;
}
