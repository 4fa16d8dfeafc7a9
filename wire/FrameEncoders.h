#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "image/SystemIndex.h"
#include "wire/SendData.h"

// The frame encoders: each makes one packet's frame from the bytes it
// carries and its header fields, in a buffer of its own, with every header
// byte written. They read and write nothing else, so any thread may call
// them at any time; gathering the bytes (under the model mutex) is the
// caller's. Given a type, channel, group, slot, index or payload the
// protocol cannot address, an encoder returns nullptr.

// Data type of the idle poll: it leaves as a request for system index 3.
inline constexpr int kDataTypeIdlePoll = 7;

// The bytes a whole-record write (and its request's reply) carries of a
// record type 1..4; 0 for another type.
std::size_t BlockLength(int type);

// A write of one 8-byte group of a live record (type 1 mic, 2 effect,
// 3 music input, 4 output). linkShared: another output shares this output's
// link group; it travels in the link flag of the output groups that carry
// one (all but the level, high mix, limiter and name groups).
std::unique_ptr<CSendData> EncodeGroupWrite(int type, int channel, int group,
                                            std::span<const std::uint8_t> bytes, bool linkShared);

// The idle poll: a request for the device status with eight zero bytes.
std::unique_ptr<CSendData> EncodeIdlePoll();
// Whether frame is the idle poll's.
bool IsIdlePoll(std::span<const std::uint8_t> frame);
// Whether frame is a write of system index.
bool IsSystemWrite(std::span<const std::uint8_t> frame, int index);

// A write of a whole record into slot (0 live, 1..6 stored): the first
// BlockLength(type) bytes of record. An output's record carries linkShared
// in its link flag.
std::unique_ptr<CSendData> EncodeRecordWrite(int slot, int type, int channel,
                                             std::span<const std::uint8_t> record, bool linkShared);

// A request for one record of slot. With liveLoad and a stored slot the
// reply goes to the live image (group 0), else where the slot says (group
// 0x77).
std::unique_ptr<CSendData> EncodeRecordRequest(int slot, int type, int channel, bool liveLoad);

// A request for one system index of one slot.
std::unique_ptr<CSendData> EncodeSystemRequest(int index, int slot);

// A write of system data into slot: the index's payload length, bytes at its
// front and zeros behind (a reset command is all zeros). Refused when bytes
// are longer than the payload.
std::unique_ptr<CSendData> EncodeSystemWrite(int index, int slot,
                                             std::span<const std::uint8_t> bytes);
