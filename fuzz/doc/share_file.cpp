// Feeds arbitrary text to the share file's parser and reader.
#include <cjson/cJSON.h>

#include <cstddef>
#include <cstdint>

#include "doc/ShareFile.h"
#include "doc/ShareFileHeader.h"
#include "model/InitData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Init_Data runs once per process, through the static's initializer, before the first input is
    // parsed; s_header is also static, so each parse sees whatever earlier inputs left in it.
    static const bool s_ready = (Init_Data(), true);
    static ShareFileHeader s_header;
    (void)s_ready;
    cJSON* tree = cJSON_ParseWithLength(reinterpret_cast<const char*>(data), size);
    if (tree) {
        ParseShareJson(tree, s_header);
        cJSON_Delete(tree);
    }
    return 0;
}
