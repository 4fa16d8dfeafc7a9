#include "wire/ReplyMatch.h"

namespace {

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
    switch (sent[DeviceFrame::kClassAt]) {
        case kClassWrite:
            return IsDoneOrRefusal(reply);
        case kClassRequest:
            return reply.frameClass == kClassData && reply.type == sent[DeviceFrame::kTypeAt] &&
                   reply.index == sent[DeviceFrame::kIndexAt];
        default:
            return false;
    }
}
