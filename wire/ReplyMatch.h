#pragma once

#include "wire/DeviceFrame.h"
#include "wire/SendData.h"

// Whether a checked reply answers the packet in flight, judged only by what
// a reply carries: a write (class 0xA1) is answered by a done or a refusal,
// which name no packet; a request (0xA2) by data of the type and index it
// asked for; a firmware step by a done or a refusal whose index byte is the
// step. Nothing else answers it.
bool AnswersPacket(const CSendData& packet, const DeviceFrame& reply);
