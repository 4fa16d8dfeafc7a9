#include "wire/ReplyMatch.h"

namespace {

// Header bytes of the frame a packet carries.
constexpr std::size_t kClassAt = 4;
constexpr std::size_t kTypeAt = 7;
constexpr std::size_t kIndexAt = 8;

bool IsDoneOrRefusal(const DeviceFrame& reply) {
    return reply.frameClass == kClassDone || reply.frameClass == kClassFailed;
}

}  // namespace

bool AnswersPacket(const CSendData& packet, const DeviceFrame& reply) {
    const auto& sent = packet.GetData();
    if (sent.size() < DeviceFrame::kHeaderSize) {
        return false;
    }
    if (packet.GetStepCode() != 0) {
        return IsDoneOrRefusal(reply) && reply.index == packet.GetStepCode();
    }
    switch (sent[kClassAt]) {
        case kClassWrite:
            return IsDoneOrRefusal(reply);
        case kClassRequest:
            return reply.frameClass == kClassData && reply.type == sent[kTypeAt] &&
                   reply.index == sent[kIndexAt];
        default:
            return false;
    }
}
