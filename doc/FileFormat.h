#pragma once

#include <cstddef>
#include <string_view>

class ByteArchive;

// What the PC files share: each begins with its magic text as an archived
// string (a length byte and the characters) and has one fixed length.

inline constexpr std::string_view g_strAllPresetsMagic = "Veltron_ALLFile_2.0";
inline constexpr std::string_view g_strPresetMagic = "Veltron_File_2.0";
inline constexpr std::string_view g_strMapMagic = "Veltron_Map";
inline constexpr std::string_view g_strModeMagic = "Mode_File";

// The length of a file of magic and payloadSize bytes after it.
constexpr std::size_t FileSizeOf(std::string_view magic, std::size_t payloadSize) {
    return 1 + magic.size() + payloadSize;
}

// Loading: true when the archive holds exactly fileSize bytes and starts with
// magic (case counts); the archive then stands after the magic. A declared
// length longer than the magic fails without reading on.
bool ReadFileStart(ByteArchive& ar, std::size_t fileSize, std::string_view magic);
