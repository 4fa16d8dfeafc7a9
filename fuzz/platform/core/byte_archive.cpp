// Feeds arbitrary bytes to the archive's string and value readers.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/ByteArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteArchive in({data, size});
    std::string text;
    std::uint16_t word = 0;
    while (!in.Failed() && !in.AtEnd()) {
        in.ReadString(text, 4096);
        in.ReadWord(word);
    }
    return 0;
}
