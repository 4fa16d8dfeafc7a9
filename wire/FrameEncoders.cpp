/*
 * Builds outgoing packets from bytes the caller already gathered, checking each header field
 * against the record layout and system index tables before encoding. Each encoder makes a
 * DeviceFrame with Make, sets the link flag where an output carries one, fills the payload and
 * wraps the encoded bytes in a new CSendData; a refused argument yields nullptr. The idle poll is
 * encoded once and copied into each packet, and IsIdlePoll compares against that same buffer.
 */
#include "wire/FrameEncoders.h"

#include <algorithm>
#include <vector>

#include "image/RecordLayout.h"
#include "image/SystemIndex.h"
#include "wire/DeviceFrame.h"

namespace {

std::unique_ptr<CSendData> Packet(const DeviceFrame& frame) {
    return std::make_unique<CSendData>(frame.Encode());
}

bool ValidSlot(int slot) {
    // Slot 0 is the live image and 1..kStoredPresets are the stored presets; any other slot has
    // nowhere to go.
    return slot >= 0 && slot <= kStoredPresets;
}

// The effect block is one record whatever the channel byte says.
std::size_t AddressedRecordSize(int type, int channel) {
    // Passing channel 0 for the effect lets any channel byte address the single effect record,
    // while the frame still carries the caller's channel.
    return RecordSize(type, type == kDataTypeEffect ? 0 : channel);
}

// Group packets of an output carry the link flag except on the level,
// high mix, limiter and name groups.
bool GroupCarriesLinkFlag(int group) {
    return group != OutRecord::kLevelGroup && group != OutRecord::kMixHighGroup &&
           group != OutRecord::kLimiterGroup && group != OutRecord::kNameGroup;
}

// The idle poll's frame, encoded once: the worker asks for it every other
// cycle of an idle link.
const std::vector<std::uint8_t>& IdlePollBytes() {
    // A function-local static is built once, on first use, with the language's thread-safe
    // initialisation, so every caller shares one encoded buffer.
    static const std::vector<std::uint8_t> frame =
        DeviceFrame::Make(kClassRequest, 0, kDataTypeSystem, kSysStatus, 0,
                          std::vector<std::uint8_t>(8, 0))
            .Encode();
    return frame;
}

}  // namespace

std::size_t BlockLength(int type) {
    switch (type) {
        case kDataTypeMic:
            return MicRecord::kSize;
        case kDataTypeEffect:
            return EffectRecord::kSentSize;
        case kDataTypeMusic:
            return MusicRecord::kSize;
        case kDataTypeOutput:
            return OutRecord::kSize;
        default:
            return 0;
    }
}

std::unique_ptr<CSendData> EncodeGroupWrite(int type, int channel, int group,
                                            std::span<const std::uint8_t> bytes, bool linkShared) {
    const std::size_t record = AddressedRecordSize(type, channel);
    // The group must lie wholly inside the record: with 8-byte groups and a 24-byte record, groups
    // 0..2 pass, and group 3 would need 32 bytes and is refused.
    if (group < 0 || (static_cast<std::size_t>(group) + 1) * kGroupSize > record ||
        bytes.size() != kGroupSize) {
        return nullptr;
    }
    DeviceFrame f = DeviceFrame::Make(kClassWrite, 0, type, channel, group);
    if (type == kDataTypeOutput && GroupCarriesLinkFlag(group)) {
        f.linkShared = linkShared ? 1 : 0;
    }
    f.payload.assign(bytes.begin(), bytes.end());
    return Packet(f);
}

std::unique_ptr<CSendData> EncodeIdlePoll() {
    return std::make_unique<CSendData>(IdlePollBytes());
}

bool IsIdlePoll(std::span<const std::uint8_t> frame) {
    return std::ranges::equal(frame, IdlePollBytes());
}

bool IsSystemWrite(std::span<const std::uint8_t> frame, int index) {
    // Only header bytes are inspected, so a frame can be tested without decoding it.
    return frame.size() >= DeviceFrame::kHeaderSize &&
           frame[DeviceFrame::kClassAt] == kClassWrite &&
           frame[DeviceFrame::kTypeAt] == kDataTypeSystem && frame[DeviceFrame::kIndexAt] == index;
}

std::unique_ptr<CSendData> EncodeRecordWrite(int slot, int type, int channel,
                                             std::span<const std::uint8_t> record,
                                             bool linkShared) {
    const std::size_t length = BlockLength(type);
    // A short record is refused rather than padded; a longer one is cut to BlockLength(type) bytes
    // below.
    if (length == 0 || !ValidSlot(slot) || AddressedRecordSize(type, channel) == 0 ||
        record.size() < length) {
        return nullptr;
    }
    DeviceFrame f = DeviceFrame::Make(kClassWrite, slot, type, channel, 0);
    if (type == kDataTypeOutput) {
        f.linkShared = linkShared ? 1 : 0;
    }
    f.payload.assign(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
    return Packet(f);
}

std::unique_ptr<CSendData> EncodeRecordRequest(int slot, int type, int channel, bool liveLoad) {
    // A channel that names no record would ask the device for nothing.
    if (!ValidSlot(slot) || BlockLength(type) == 0 || AddressedRecordSize(type, channel) == 0) {
        return nullptr;
    }
    // Slot 0 always asks with 0x77, so liveLoad changes only requests for stored slots.
    const int group = (liveLoad && slot != 0) ? 0 : kGroupWholeStored;
    return Packet(DeviceFrame::Make(kClassRequest, slot, type, channel, group,
                                    std::vector<std::uint8_t>(8, 0)));
}

std::unique_ptr<CSendData> EncodeSystemRequest(int index, int slot) {
    if (!ValidSlot(slot) || index < 0 || index > 255) {
        return nullptr;
    }
    return Packet(DeviceFrame::Make(kClassRequest, slot, kDataTypeSystem, index, 0,
                                    std::vector<std::uint8_t>(8, 0)));
}

std::unique_ptr<CSendData> EncodeSystemWrite(int index, int slot,
                                             std::span<const std::uint8_t> bytes) {
    // An index without a write length in the system index table is refused.
    const auto length = SystemWriteLength(index);
    if (!length || !ValidSlot(slot) || bytes.size() > *length) {
        return nullptr;
    }
    DeviceFrame f = DeviceFrame::Make(kClassWrite, slot, kDataTypeSystem, index, 0);
    // Zero-filling first and then copying to the front leaves zeros behind a short span; for
    // example 3 bytes into a 16-byte payload leave 13 zeros.
    f.payload.assign(*length, 0);
    std::ranges::copy(bytes, f.payload.begin());
    return Packet(f);
}
