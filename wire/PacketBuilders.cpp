/*
 * Builds outgoing packets straight from the shared device images, holding the model mutex while it
 * reads record or system bytes. Writes read the live image or a slot's image, take the link flag
 * from the shared link-group table and wrap the encoded frame in a new CSendData. A whole-record
 * write from the live image also marks the preset modified for music inputs and outputs and, for
 * output 1, carries the settings lock marks. Requests carry eight zero bytes.
 */
#include "wire/PacketBuilders.h"

#include <algorithm>
#include <mutex>

#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SettingsLock.h"
#include "image/SystemBlocks.h"
#include "wire/DeviceFrame.h"

namespace {

std::unique_ptr<CSendData> Packet(const DeviceFrame& frame) {
    return std::make_unique<CSendData>(frame.Encode());
}

bool ValidSlot(int slot) {
    return slot >= 0 && slot <= kStoredPresets;
}

// Group packets of an output carry the link flag except on the level,
// high mix, limiter and name groups.
bool GroupCarriesLinkFlag(int group) {
    return group != OutRecord::kLevelGroup && group != OutRecord::kMixHighGroup &&
           group != OutRecord::kLimiterGroup && group != OutRecord::kNameGroup;
}

// The settings lock travels in output 1's name group of a whole-record write,
// never in the image itself.
void ApplyLockMarks(std::vector<std::uint8_t>& payload) {
    // A locked state writes the locked mark and up to six password characters; only when not
    // locked does a just-unlocked state write the unlocked mark.
    if (g_bDataLocked.load()) {
        payload[OutRecord::kName] = OutRecord::kLocked;
        const std::size_t n = std::min<std::size_t>(6, g_strDataPassword.size());
        std::copy_n(g_strDataPassword.begin(), n, payload.begin() + OutRecord::kLockMark + 1);
    } else if (g_bJustUnlocked.load()) {
        payload[OutRecord::kName] = OutRecord::kUnlocked;
    }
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

// Returns 1 when any other output shares this output's link group: with groups 2, 5, 2 for outputs
// 0..2, outputs 0 and 2 are shared, while output 1 is shared only if a later output also has 5.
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
    // The idle poll reads no image, so it is built before the mutex is taken.
    if (type == kDataTypeIdlePoll) {
        DeviceFrame f = DeviceFrame::Make(kClassRequest, 0, kDataTypeSystem, kSysStatus, 0);
        f.payload.assign(8, 0);
        return Packet(f);
    }
    std::lock_guard lock(g_ModelMutex);
    // The effect block is one record, so its group is read from record 0 while the frame keeps the
    // caller's channel byte.
    const int recordChannel = type == kDataTypeEffect ? 0 : channel;
    const auto bytes = GroupOfRecord(RecordOf(g_LiveImage, type, recordChannel), group);
    // An empty group means the type, channel or group names nothing in the image.
    if (bytes.empty()) {
        return nullptr;
    }
    DeviceFrame f = DeviceFrame::Make(kClassWrite, 0, type, channel, group);
    if (type == kDataTypeOutput && GroupCarriesLinkFlag(group)) {
        f.linkShared = static_cast<std::uint8_t>(Is_Link_Shared(channel));
    }
    f.payload.assign(bytes.begin(), bytes.end());
    return Packet(f);
}

std::unique_ptr<CSendData> Make_Block_Packet(int slot, int type, int channel, int fromLive,
                                             int fromSlot) {
    (void)fromSlot;
    const std::size_t length = BlockLength(type);
    // A write into slot 0 must come from the live image.
    if (length == 0 || !ValidSlot(slot) || (!fromLive && slot == 0)) {
        return nullptr;
    }
    std::lock_guard lock(g_ModelMutex);
    // With fromLive the live image is the source whatever slot the frame targets; otherwise the
    // record comes from the image of slot itself.
    DeviceImage* image = fromLive ? &g_LiveImage : ImageOfSlot(slot);
    const auto record = RecordOf(*image, type, type == kDataTypeEffect ? 0 : channel);
    if (record.empty()) {
        return nullptr;
    }
    DeviceFrame f = DeviceFrame::Make(kClassWrite, slot, type, channel, 0);
    if (type == kDataTypeOutput) {
        f.linkShared = static_cast<std::uint8_t>(Is_Link_Shared(channel));
    }
    f.payload.assign(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(length));
    if (fromLive && (type == kDataTypeMusic || type == kDataTypeOutput)) {
        g_bPresetModified = 1;
    }
    // The lock marks go into the copied payload, after the record is taken, so the image itself
    // keeps no lock bytes.
    if (fromLive && type == kDataTypeOutput && channel == 0) {
        ApplyLockMarks(f.payload);
    }
    return Packet(f);
}

std::unique_ptr<CSendData> Make_Request_Packet(int slot, int type, int channel, int liveLoad,
                                               int second) {
    (void)second;
    // A channel that names no record would ask the device for nothing.
    const int recordChannel = type == kDataTypeEffect ? 0 : channel;
    if (!ValidSlot(slot) || BlockLength(type) == 0 ||
        RecordOf(g_LiveImage, type, recordChannel).empty()) {
        return nullptr;
    }
    const int group = (liveLoad && slot != 0) ? 0 : kGroupWholeStored;
    DeviceFrame f = DeviceFrame::Make(kClassRequest, slot, type, channel, group);
    f.payload.assign(8, 0);
    return Packet(f);
}

std::unique_ptr<CSendData> Make_System_Request_Packet(int index, int slot) {
    if (!ValidSlot(slot) || index < 0 || index > 255) {
        return nullptr;
    }
    DeviceFrame f = DeviceFrame::Make(kClassRequest, slot, kDataTypeSystem, index, 0);
    f.payload.assign(8, 0);
    return Packet(f);
}

std::unique_ptr<CSendData> Make_System_Packet(int index, int slot) {
    const auto write = SystemWriteOf(index);
    if (!write || !ValidSlot(slot)) {
        return nullptr;
    }
    DeviceFrame f = DeviceFrame::Make(kClassWrite, slot, kDataTypeSystem, index, 0);
    f.payload.assign(write->length, 0);
    std::lock_guard lock(g_ModelMutex);
    if (index == kSysPresetName) {
        const auto name = PresetNameOf(*ImageOfSlot(slot));
        // The name comes from the target slot's own image; the rest of the payload stays zero from
        // the assign above.
        std::copy_n(name.begin(), 15, f.payload.begin());  // byte 15 stays 0
    } else {
        std::copy(write->source.begin(), write->source.end(), f.payload.begin());
    }
    return Packet(f);
}
