/*
 * Builds the packets the program sends from byte copies taken under g_ModelMutex, then passes them
 * to the frame encoders. Parameter writes take one group of a live record, and record writes take
 * a whole record from either the live image or a slot's image. Along the way they add the
 * link-shared flag, mark the live preset as modified, and add the settings-lock marks. Request and
 * system builders hand their arguments to the encoders, and a system write reads either the preset
 * name or a system block.
 */
#include "model/PacketBuilders.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SettingsLock.h"
#include "image/SystemBlocks.h"

namespace {

// Characters of the preset name a name write carries; its 16th byte is 0.
constexpr std::size_t kNameWriteChars = 15;

// Only outputs can share a link; any other type gets 0.
bool LinkSharedOf(int type, int channel) {
    return type == kDataTypeOutput && Is_Link_Shared(channel) != 0;
}

// The settings lock travels in output 1's name group of a whole-record write,
// never in the image itself.
void ApplyLockMarks(std::vector<std::uint8_t>& payload) {
    // While locked, the name byte carries kLocked and up to 6 password characters follow
    // kLockMark, so "abc" copies 3 bytes. These marks go only into the copied payload, never into
    // the image.
    if (g_bDataLocked.load()) {
        payload[OutRecord::kName] = OutRecord::kLocked;
        const std::size_t n = std::min<std::size_t>(6, g_strDataPassword.size());
        std::copy_n(g_strDataPassword.begin(), n, payload.begin() + OutRecord::kLockMark + 1);
    } else if (g_bJustUnlocked.load()) {
        payload[OutRecord::kName] = OutRecord::kUnlocked;
    }
}

}  // namespace

// Out-of-range outputs give 0. Otherwise it scans for another output with the same group id: with
// groups 0,1,0,… output 0 gives 1 and output 1 gives 0.
int Is_Link_Shared(int output) {
    if (output < 0 || output >= OutRecord::kCount) {
        return 0;
    }
    const int group = g_nLinkGroup[output].load();
    for (int j = 0; j < OutRecord::kCount; ++j) {
        if (j != output && g_nLinkGroup[j].load() == group) {
            return 1;
        }
    }
    return 0;
}

std::unique_ptr<CSendData> Make_Param_Packet(int type, int channel, int group) {
    // The idle poll returns before the mutex is taken, since it reads no record.
    if (type == kDataTypeIdlePoll) {
        return EncodeIdlePoll();
    }
    std::lock_guard lock(g_ModelMutex);
    // Effect writes always read record 0, but the packet still carries the channel that was passed
    // in.
    const int recordChannel = type == kDataTypeEffect ? 0 : channel;
    const auto bytes = GroupOfRecord(RecordOf(g_LiveImage, type, recordChannel), group);
    return EncodeGroupWrite(type, channel, group, bytes, LinkSharedOf(type, channel));
}

std::unique_ptr<CSendData> Make_Block_Packet(int slot, int type, int channel, int fromLive,
                                             int fromSlot) {
    (void)fromSlot;
    const std::size_t length = BlockLength(type);
    DeviceImage* slotImage = ImageOfSlot(slot);
    // The builder returns nullptr for an unknown type length, an unknown slot, or slot 0 without
    // fromLive.
    if (length == 0 || !slotImage || (!fromLive && slot == 0)) {
        return nullptr;
    }
    DeviceImage& image = fromLive ? g_LiveImage : *slotImage;
    std::vector<std::uint8_t> record;
    {
        std::lock_guard lock(g_ModelMutex);
        const auto source = RecordOf(image, type, type == kDataTypeEffect ? 0 : channel);
        // The copy is cut to the block length, so an over-long record sends only length bytes.
        record.assign(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(
                                                           std::min(length, source.size())));
        if (record.empty()) {
            return nullptr;
        }
        // Sending a live music or output record marks the live preset as modified.
        if (fromLive && (type == kDataTypeMusic || type == kDataTypeOutput)) {
            g_bPresetModified = 1;
        }
        if (fromLive && type == kDataTypeOutput && channel == 0) {
            ApplyLockMarks(record);
        }
    }
    // Encoding happens after the lock is released, working on the copy.
    return EncodeRecordWrite(slot, type, channel, record, LinkSharedOf(type, channel));
}

std::unique_ptr<CSendData> Make_Request_Packet(int slot, int type, int channel, int liveLoad,
                                               int second) {
    (void)second;
    return EncodeRecordRequest(slot, type, channel, liveLoad != 0);
}

std::unique_ptr<CSendData> Make_System_Request_Packet(int index, int slot) {
    return EncodeSystemRequest(index, slot);
}

std::unique_ptr<CSendData> Make_System_Packet(int index, int slot) {
    DeviceImage* image = ImageOfSlot(slot);
    if (!image) {
        return nullptr;
    }
    std::lock_guard lock(g_ModelMutex);
    // The preset name write takes its first 15 bytes; any other index sends that system block.
    const std::span<const std::uint8_t> bytes = index == kSysPresetName
                                                    ? PresetNameOf(*image).first(kNameWriteChars)
                                                    : SystemBlockOf(index);
    return EncodeSystemWrite(index, slot, bytes);
}
