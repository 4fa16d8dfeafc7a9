// Feeds arbitrary single-preset files to the document's reader.
#include "doc/PresetFile.h"
#include "fuzz/doc/pc_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadPcFile(&CVeltroDoc::SerializePresetFile, data, size, g_strPresetMagic,
               PresetFile::kFileSize);
    return 0;
}
