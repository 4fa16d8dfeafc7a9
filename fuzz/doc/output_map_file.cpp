// Feeds arbitrary output-map files to the document's reader.
#include "doc/OutputMapFile.h"
#include "fuzz/doc/pc_file_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ReadPcFile(&CVeltroDoc::SerializeOutputMap, data, size, g_strMapMagic,
               OutputMapFile::kFileSize);
    return 0;
}
