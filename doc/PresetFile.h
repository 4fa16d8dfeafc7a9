#pragma once

#include "doc/FileFormat.h"
#include "image/DataDefine.h"

class ByteArchive;

// The single-preset file: the magic, then the live image byte for byte.
struct PresetFile {
    static constexpr std::size_t kFileSize = FileSizeOf(g_strPresetMagic, kImageSize);  // 5017

    DeviceImage live{};

    void Write(ByteArchive& ar) const;
    // The whole archive; false when its length or magic is wrong.
    bool Read(ByteArchive& ar);
};
