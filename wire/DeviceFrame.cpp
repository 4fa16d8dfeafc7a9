/*
 * Builds and parses the device's framed byte format. A frame is three sync bytes and a start byte,
 * a fixed header with a little-endian payload length in bytes 12 and 13, the payload from
 * kHeaderSize, then an XOR checksum and an end byte. Encode, through Pack_Frame, uses the same
 * Checksum as Decode, so both ends cover the same bytes.
 */
#include "wire/DeviceFrame.h"

#include <algorithm>

DeviceFrame DeviceFrame::Make(std::uint8_t frameClass, int slot, int type, int index, int group,
                              std::vector<std::uint8_t> payload) {
    DeviceFrame f;
    f.frameClass = frameClass;
    // The casts reduce values outside 0..255 modulo 256.
    f.slot = static_cast<std::uint8_t>(slot);
    f.type = static_cast<std::uint8_t>(type);
    f.index = static_cast<std::uint8_t>(index);
    f.group = static_cast<std::uint8_t>(group);
    f.payload = std::move(payload);
    return f;
}

std::vector<std::uint8_t> DeviceFrame::Encode() const {
    const std::size_t length = payload.size();
    std::vector<std::uint8_t> frame(length + kOverhead, 0);
    frame[0] = frame[1] = frame[2] = kSyncByte;
    frame[3] = kStartByte;
    frame[4] = frameClass;
    frame[5] = address;
    frame[6] = slot;
    frame[7] = type;
    frame[8] = index;
    frame[9] = group;
    frame[10] = linkShared;
    frame[11] = 0;
    frame[12] = static_cast<std::uint8_t>(length);
    frame[13] = static_cast<std::uint8_t>(length >> 8);
    std::copy(payload.begin(), payload.end(), frame.begin() + kHeaderSize);
    // The last two bytes are still zero here; Pack_Frame fills in the checksum and the end byte.
    Pack_Frame(frame);
    return frame;
}

std::uint8_t DeviceFrame::Checksum(std::span<const std::uint8_t> frame) {
    std::uint8_t x = 0;
    // Covers byte 4 up to, but not including, the checksum and end byte, so neither the sync and
    // start bytes nor the checksum slot are counted.
    for (std::size_t i = 4; i + 2 < frame.size(); ++i) {
        x ^= frame[i];
    }
    return x;
}

std::optional<DeviceFrame> DeviceFrame::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kOverhead || bytes[0] != kSyncByte || bytes[1] != kSyncByte ||
        bytes[2] != kSyncByte || bytes[3] != kStartByte) {
        return std::nullopt;
    }
    // Little-endian, so bytes 0x10 and 0x01 give 272.
    const std::size_t length = bytes[12] | (bytes[13] << 8);
    // The size must match the length exactly, so trailing bytes also reject the frame.
    if (bytes.size() != length + kOverhead || bytes.back() != kEndByte ||
        bytes[bytes.size() - 2] != Checksum(bytes)) {
        return std::nullopt;
    }
    DeviceFrame f;
    f.frameClass = bytes[4];
    f.address = bytes[5];
    f.slot = bytes[6];
    f.type = bytes[7];
    f.index = bytes[8];
    f.group = bytes[9];
    f.linkShared = bytes[10];
    f.payload.assign(bytes.begin() + kHeaderSize, bytes.begin() + kHeaderSize + length);
    return f;
}

void Pack_Frame(std::span<std::uint8_t> frame) {
    frame[frame.size() - 2] = DeviceFrame::Checksum(frame);
    frame[frame.size() - 1] = DeviceFrame::kEndByte;
}
