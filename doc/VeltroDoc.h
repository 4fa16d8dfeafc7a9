#pragma once

#include <string>

#include "model/KTV_Data.h"

class ByteArchive;

// The PC files that the file commands save and read.
enum class PcFile { Preset, AllPresets, OutputMap };

// The one document: it holds the preset model and moves presets between the
// program and the PC files.
//
// The serializers store into a storing archive or read a whole file from a
// loading archive. A read checks the file's length, magic and fields before
// it changes anything; only then does it copy the file into the images and
// system blocks, under g_ModelMutex, so a bad file leaves every image, block,
// flag and channel as it was.
class CVeltroDoc {
public:
    CVeltroDoc() = default;
    CVeltroDoc(const CVeltroDoc&) = delete;
    CVeltroDoc& operator=(const CVeltroDoc&) = delete;

    // The single-preset file: the model packed into the live image. A read
    // sets the lock flag from the image's lock marks, repairs the tweeters'
    // crossovers and reloads every channel but the effect block. 1 on
    // success, 0 for a file that is not one.
    int SerializePresetFile(ByteArchive& ar);
    // The all-presets file: the six stored images, the packed live image and
    // the system bytes; a read reloads the channels like the single preset.
    int SerializeAllPresets(ByteArchive& ar);
    // The output-map file: the outputs' speaker positions and crossovers. A
    // read changes g_OutputAssign and g_XoverMap only; the caller applies them.
    int SerializeOutputMap(ByteArchive& ar);
    // The mode file: the current mode row. Storing returns 0 and writes
    // nothing while the current row's number names no row.
    int SerializeModeFile(ByteArchive& ar);

    // The file commands' save: serializes kind and puts it at path through a
    // temporary file. 1 when written; otherwise the kind's save message, any
    // old file at path unchanged, and 0.
    int SaveFile(PcFile kind, const std::string& path);
    // The file commands' read: reads the whole file at path and applies it.
    // 1 when applied; otherwise the kind's read message, nothing changed, and
    // 0. May show a box, so the caller holds neither g_ModelMutex nor
    // g_LinkLock.
    int ReadFile(PcFile kind, const std::string& path);

    // The preset model; the view binds to it.
    CKTV_Data m_KTVData;

private:
    int Serialize(PcFile kind, ByteArchive& ar);
    // Packs the model into the live image and returns a copy of it, with
    // output 1's device-side lock mark cleared while the settings are unlocked.
    DeviceImage PackLiveImage();
};
