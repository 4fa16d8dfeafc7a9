/*
 * Decides whether a decoded reply belongs to the packet in flight by comparing the reply's fields
 * with bytes read straight from the sent frame. AnswersPacket picks its rule by the step code,
 * else by the sent class byte. StoredSlot is applied to both the request and the reply, so both
 * sides are judged alike.
 */
#include "wire/ReplyMatch.h"

#include "image/RecordLayout.h"
#include "image/SystemIndex.h"

namespace {

bool IsDoneOrRefusal(const DeviceFrame& reply) {
    return reply.frameClass == kClassDone || reply.frameClass == kClassFailed;
}

// A done or refusal that names a packet (a type byte other than 0) names
// this one.
bool NamesNoOtherPacket(const DeviceFrame& reply, std::span<const std::uint8_t> sent) {
    return reply.type == 0 ||
           (reply.type == sent[DeviceFrame::kTypeAt] && reply.index == sent[DeviceFrame::kIndexAt]);
}

bool IsTheDataAskedFor(const DeviceFrame& reply, std::span<const std::uint8_t> sent) {
    const int type = sent[DeviceFrame::kTypeAt];
    const int index = sent[DeviceFrame::kIndexAt];
    return reply.frameClass == kClassData && reply.type == type && reply.index == index &&
           StoredSlot(reply) ==
               StoredSlot(type, index, sent[DeviceFrame::kSlotAt], sent[DeviceFrame::kGroupAt]);
}

}  // namespace

bool AnswersPacket(const CSendData& packet, const DeviceFrame& reply) {
    const std::span<const std::uint8_t> sent = packet.GetData();
    // Shorter frames lack the type, index and group bytes the helpers read.
    if (sent.size() < DeviceFrame::kHeaderSize) {
        return false;
    }
    if (packet.GetStepCode() != 0) {
        return IsDoneOrRefusal(reply) && reply.index == packet.GetStepCode();
    }
    switch (sent[DeviceFrame::kClassAt]) {
        case kClassWrite:
            return IsDoneOrRefusal(reply) && NamesNoOtherPacket(reply, sent);
        case kClassRequest:
            if (reply.frameClass == kClassFailed) {
                return NamesNoOtherPacket(reply, sent);
            }
            return IsTheDataAskedFor(reply, sent);
        default:
            return false;
    }
}

int StoredSlot(int type, int index, int slot, int group) {
    const bool record =
        (type == kDataTypeMusic || type == kDataTypeOutput) && group == kGroupWholeStored;
    const bool name = type == kDataTypeSystem && index == kSysPresetName;
    return (record || name) ? slot : 0;
}

int StoredSlot(const DeviceFrame& frame) {
    return StoredSlot(frame.type, frame.index, frame.slot, frame.group);
}
