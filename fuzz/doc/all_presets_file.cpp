// Feeds arbitrary all-presets files to the document's reader.
#include "doc/AllPresetsFile.h"
#include "fuzz/doc/pc_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadPcFile(&CVeltroDoc::SerializeAllPresets, data, size, g_strAllPresetsMagic,
               AllPresetsFile::kFileSize);
    return 0;
}
