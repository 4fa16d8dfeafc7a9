#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// Frame classes: host to device, then device to host.
inline constexpr std::uint8_t kClassWrite = 0xA1;
inline constexpr std::uint8_t kClassRequest = 0xA2;
inline constexpr std::uint8_t kClassDone = 0x51;
inline constexpr std::uint8_t kClassFailed = 0x52;
inline constexpr std::uint8_t kClassData = 0x53;

// Data type of system data; the index byte then names the system index.
inline constexpr std::uint8_t kDataTypeSystem = 9;
// Group byte of a whole record of a stored slot.
inline constexpr std::uint8_t kGroupWholeStored = 0x77;

// The wire frame in both directions:
//   82 82 82 EE, class, address (1), slot, type, index, group, link flag, 0,
//   payload length (little-endian word), payload, XOR of class..payload, AA.
struct DeviceFrame {
    static constexpr std::size_t kHeaderSize = 14;
    static constexpr std::size_t kOverhead = 16;
    // Where the class, slot, type, index and group bytes sit in a whole
    // frame.
    static constexpr std::size_t kClassAt = 4;
    static constexpr std::size_t kSlotAt = 6;
    static constexpr std::size_t kTypeAt = 7;
    static constexpr std::size_t kIndexAt = 8;
    static constexpr std::size_t kGroupAt = 9;
    // The largest payload a reply may declare: 400 bytes from the start byte.
    static constexpr std::size_t kMaxReplyPayload = 387;
    static constexpr std::uint8_t kSyncByte = 0x82;
    static constexpr std::uint8_t kStartByte = 0xEE;
    static constexpr std::uint8_t kEndByte = 0xAA;
    static constexpr std::uint8_t kDeviceAddress = 1;

    std::uint8_t frameClass = 0;
    std::uint8_t address = kDeviceAddress;
    std::uint8_t slot = 0;
    std::uint8_t type = 0;
    std::uint8_t index = 0;
    std::uint8_t group = 0;
    std::uint8_t linkShared = 0;
    std::vector<std::uint8_t> payload;

    // A frame with its header fields (the address is the device's).
    static DeviceFrame Make(std::uint8_t frameClass, int slot, int type, int index, int group,
                            std::vector<std::uint8_t> payload = {});
    // The whole frame, every byte written, in a buffer of its own.
    std::vector<std::uint8_t> Encode() const;
    // One complete frame from its first sync byte, or nullopt when the bytes
    // are not exactly one well-formed frame (sync, start, length, checksum,
    // end byte).
    static std::optional<DeviceFrame> Decode(std::span<const std::uint8_t> bytes);
    // XOR of the frame bytes from the class byte to the last payload byte.
    static std::uint8_t Checksum(std::span<const std::uint8_t> frame);
};

// Closes a frame whose header and payload are written: its checksum into the
// second-last byte and the end byte into the last. The frame must be at least
// kOverhead bytes.
void Pack_Frame(std::span<std::uint8_t> frame);
