/*
 * Writes the live image after the preset magic, and reads it back only when the length and magic
 * match.
 */
#include "doc/PresetFile.h"

#include "platform/core/ByteArchive.h"

void PresetFile::Write(ByteArchive& ar) const {
    ar.WriteString(g_strPresetMagic);
    ar.WriteBytes(live);
}

bool PresetFile::Read(ByteArchive& ar) {
    return ReadFileStart(ar, kFileSize, g_strPresetMagic) && ar.ReadBytes(live) && ar.AtEnd();
}
