// Feeds arbitrary text to the Intel-HEX reader a line at a time, as a HEX
// file brings it, then reads what it kept: the label (through the CP936
// codec) and the version check over it. The image never outgrows its limit
// and only lines that were taken are counted.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "device/HexParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    HexParser parser;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    int taken = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        taken += parser.ParseHexLine(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    if (parser.Image().size() > HexParser::kMaxImage || parser.RecordCount() != taken) {
        __builtin_trap();
    }
    (void)parser.Label();
    (void)ConfirmFirmwareVersion(parser);
    return 0;
}
