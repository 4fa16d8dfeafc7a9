#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "doc/VeltroDoc.h"
#include "model/InitData.h"
#include "platform/core/ByteArchive.h"

// The file a fuzz input stands for. An even first byte gives the input as it
// is; an odd one gives a file of the format's magic and exact length, filled
// with the rest of the input over and over, so that the fuzzer reaches the
// fields behind the magic without guessing the magic and some 35 KB.
inline std::vector<std::uint8_t> PcFileOf(const std::uint8_t* data, std::size_t size,
                                          std::string_view magic, std::size_t fileSize) {
    if (size == 0 || (data[0] & 1) == 0) {
        return {data, data + size};
    }
    std::vector<std::uint8_t> file{static_cast<std::uint8_t>(magic.size())};
    file.insert(file.end(), magic.begin(), magic.end());
    for (std::size_t i = 0; file.size() < fileSize; ++i) {
        file.push_back(size > 1 ? data[1 + i % (size - 1)] : 0);
    }
    return file;
}

// The document with the model's start-up values; later inputs see what
// earlier ones left, as a running program would.
inline CVeltroDoc& FuzzDocument() {
    static CVeltroDoc* doc = [] {
        Init_Data();
        return new CVeltroDoc;  // lives to the end of the process
    }();
    return *doc;
}

// Reads the file that the input stands for with one of the document's
// serializers.
inline void ReadPcFile(int (CVeltroDoc::*serializer)(ByteArchive&), const std::uint8_t* data,
                       std::size_t size, std::string_view magic, std::size_t fileSize) {
    const std::vector<std::uint8_t> file = PcFileOf(data, size, magic, fileSize);
    ByteArchive ar(file);
    (FuzzDocument().*serializer)(ar);
}
