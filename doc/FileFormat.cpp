/*
 * Checks the start of a loading PC file archive.
 */
#include "doc/FileFormat.h"

#include <string>

#include "platform/core/ByteArchive.h"

bool ReadFileStart(ByteArchive& ar, std::size_t fileSize, std::string_view magic) {
    // Only a fresh loading archive of exactly fileSize bytes passes.
    if (!ar.IsLoading() || ar.Position() != 0 || ar.Remaining() != fileSize) {
        return false;
    }
    std::string text;
    return ar.ReadString(text, magic.size()) && text == magic;
}
