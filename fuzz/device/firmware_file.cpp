// Feeds arbitrary firmware files to the reader, and runs the step builders
// over every file it accepts. An even first byte gives the input as it is; an
// odd one puts the rest of the input behind a signal-processor image, where
// the optional controller part lies, since no fuzzer guesses 256 KiB.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "device/FirmwareFile.h"
#include "device/FirmwareUpdate.h"
#include "device/KTVCommand.h"

namespace {

std::vector<std::uint8_t> FileOf(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || (data[0] & 1) == 0) {
        return {data, data + size};
    }
    std::vector<std::uint8_t> file{'W', 'D', 'S', 'P'};
    file.resize(FirmwareFile::kMcuTagAt, 0x5A);
    file.insert(file.end(), data + 1, data + size);
    return file;
}

// Every packet the update would send; a long signal-processor part only for
// some inputs, to keep the runs quick.
void Build(const FirmwareFile& file, bool whole) {
    CFirmwareUpdate update;
    CKTVCommand command;
    update.Load(file);
    const int calls = whole || !file.HasDsp() ? 1 << 20 : 16;
    for (int call = 0; call < calls; ++call) {
        update.NextFirmwarePacket(command);
        if (command.GetCount() == 0) {
            return;
        }
        command.ClearQueue();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes = FileOf(data, size);
    if (const auto file = FirmwareFile::Parse(bytes)) {
        Build(*file, size > 1 && data[1] == 0);
    }
    return 0;
}
