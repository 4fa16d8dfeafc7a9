#pragma once

#include "wire/DeviceFrame.h"
#include "wire/SendData.h"

// Whether a checked reply answers the packet in flight, judged only by what
// a reply carries:
// - a firmware step: a done or a refusal whose index byte is the step;
// - a write (class 0xA1): a done or a refusal;
// - a request (0xA2): a refusal, or data of the type and index it asked for
//   that is stored where the request puts its answer (StoredSlot).
// A done or refusal whose type byte is not 0 names its packet by type and
// index, and answers only a packet of that type and index; one of type 0
// names nothing and answers the packet in flight, as a device that does not
// echo the header needs. Nothing else answers.
bool AnswersPacket(const CSendData& packet, const DeviceFrame& reply);

// Where the data a frame carries is stored, read from its slot and group:
// the stored preset s (1..6, or past them: the store checks the range) for
// a record (music input or output) of group 0x77 and for a preset name, when
// the slot s is not 0; 0, the live image, for every other frame. A request
// asks for its answer where its own header says by the same rule.
int StoredSlot(int type, int index, int slot, int group);
int StoredSlot(const DeviceFrame& frame);
