// Feeds arbitrary mode files to the document's reader.
#include "doc/ModeFile.h"
#include "fuzz/doc/pc_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadPcFile(&CVeltroDoc::SerializeModeFile, data, size, g_strModeMagic, ModeFile::kFileSize);
    return 0;
}
