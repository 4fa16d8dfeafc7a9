#pragma once

#include <memory>

#include "wire/FrameEncoders.h"
#include "wire/SendData.h"

// Builders of the packets the program sends, by what they address. Each
// gathers the bytes from the live and stored images and the system blocks
// under g_ModelMutex, adds what the model keeps outside the images (the link
// groups, the settings-lock marks, the live preset's modified mark) and hands
// them to the frame encoders (wire/FrameEncoders.h), so the GUI thread and
// the link worker may build at the same time. A builder given a type,
// channel, group, slot or index outside the protocol returns nullptr.

// 1 when another output shares output's link group, else 0.
int Is_Link_Shared(int output);

// A write of one 8-byte group of a live record (type 1 mic, 2 effect,
// 3 music input, 4 output), or for type 7 the idle status request.
std::unique_ptr<CSendData> Make_Param_Packet(int type, int channel, int group);

// A write of one whole record into slot: from the live image with fromLive,
// else from the stored image of the slot (1..6). fromSlot is kept for the
// callers' sake; the record's source is decided by fromLive alone.
std::unique_ptr<CSendData> Make_Block_Packet(int slot, int type, int channel, int fromLive,
                                             int fromSlot);

// A request for one record. With liveLoad and a stored slot the reply goes to
// the live image (group 0), else where the slot says (group 0x77).
std::unique_ptr<CSendData> Make_Request_Packet(int slot, int type, int channel, int liveLoad,
                                               int second);

// A request for one system index of one slot.
std::unique_ptr<CSendData> Make_System_Request_Packet(int index, int slot);

// A write of system data: the preset name of the slot (index 0), a system
// block, or a reset command.
std::unique_ptr<CSendData> Make_System_Packet(int index, int slot);
