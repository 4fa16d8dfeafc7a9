#pragma once

#include <array>
#include <cstdint>

#include "doc/FileFormat.h"
#include "image/DataDefine.h"

class ByteArchive;

// The all-presets file: the magic, the six stored images, the live image and
// 28 system bytes in the order below.
struct AllPresetsFile {
    static constexpr std::size_t kSystemBytes = 28;
    static constexpr std::size_t kFileSize =
        FileSizeOf(g_strAllPresetsMagic, (kStoredPresets + 1) * kImageSize + kSystemBytes);

    std::array<DeviceImage, kStoredPresets> stored{};  // presets 1..6
    DeviceImage live{};
    // The system bytes, in file order.
    std::uint8_t inputSource = 0;  // g_InputBlock byte 0
    std::uint8_t masterByte2 = 0;
    std::uint16_t masterWord = 0;  // g_MasterBlock bytes 0..1
    std::uint8_t inputByte1 = 0;
    std::uint8_t masterByte3 = 0;
    std::uint8_t inputSourceAgain = 0;          // byte 0 once more; a reader keeps this copy
    std::uint16_t optionWord = 0;               // g_OptionBlock bytes 2..3
    std::array<std::uint8_t, 4> optionBytes{};  // g_OptionBlock bytes 4..7
    std::array<std::uint8_t, 3> masterBytes{};  // g_MasterBlock bytes 4..6
    std::array<std::uint8_t, 12> assign{};      // g_OutputAssign bytes 0..11

    // The system bytes from and into the system blocks; the caller holds
    // g_ModelMutex.
    void TakeSystemBytes();
    void StoreSystemBytes() const;

    void Write(ByteArchive& ar) const;
    // The whole archive; false when its length or magic is wrong.
    bool Read(ByteArchive& ar);
};
