#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class ByteArchive;

// One value of an object's archive form, in the direction of the archive:
// a storing archive takes value, a loading one reads into it. A read that
// does not fit leaves value as it was and fails the archive for good, so a
// loader reads its fields into copies and keeps them only when the archive
// has not failed.
void ArchiveByte(ByteArchive& ar, int& value);       // 8 bits
void ArchiveWord(ByteArchive& ar, int& value);       // 16 bits, unsigned
void ArchiveInt(ByteArchive& ar, int& value);        // 32 bits, signed
void ArchiveDouble(ByteArchive& ar, double& value);  // 64-bit IEEE
// The archive's length-prefixed form; a longer text fails a load.
void ArchiveString(ByteArchive& ar, std::string& value, std::size_t maxLength);
