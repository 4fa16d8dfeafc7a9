#include "doc/VeltroDoc.h"

#include <memory>
#include <mutex>

#include "doc/AllPresetsFile.h"
#include "doc/FileBytes.h"
#include "doc/ModeFile.h"
#include "doc/OutputMapFile.h"
#include "doc/PresetFile.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SettingsLock.h"
#include "image/TextFields.h"
#include "platform/core/Ask.h"
#include "platform/core/ByteArchive.h"
#include "res/ProgramTexts.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Byte 288 of output 1's record: the whole-record packets carry the lock
// there, so a device's copy of a locked preset is marked in it.
constexpr std::size_t kDeviceLockMark = OutRecord::kOffset + OutRecord::kName;  // 1736

// The slot LoadDeviceImage gets for a file: the effect block keeps its state.
constexpr int kFileSlot = -1;

struct FileKind {
    std::size_t size;
    TextPair saveError;
    TextPair readError;
};

const FileKind& KindOf(PcFile kind) {
    static const FileKind kPreset{PresetFile::kFileSize, g_strSavePresetFileError,
                                  g_strReadPresetFileError};
    static const FileKind kAllPresets{AllPresetsFile::kFileSize, g_strSaveAllPresetsError,
                                      g_strReadAllPresetsError};
    static const FileKind kOutputMap{OutputMapFile::kFileSize, g_strSaveOutputMapError,
                                     g_strReadOutputMapError};
    switch (kind) {
        case PcFile::AllPresets:
            return kAllPresets;
        case PcFile::OutputMap:
            return kOutputMap;
        case PcFile::Preset:
            break;
    }
    return kPreset;
}

void ShowFileError(const TextPair& text) {
    AfxMessageBox(Tr(text), MB_OK, g_bChinese ? -2 : -3);
}

// A file of system bytes only: take fills it from the blocks (false when they
// hold nothing the file can carry), Store puts a read file back; both under
// the model mutex.
template <typename File, typename Take>
int SerializeBlockFile(ByteArchive& ar, Take take) {
    File file;
    if (ar.IsStoring()) {
        bool taken = false;
        {
            Lock lock(g_ModelMutex);
            taken = take(file);
        }
        if (!taken) {
            return 0;
        }
        file.Write(ar);
        return 1;
    }
    if (!file.Read(ar)) {
        return 0;
    }
    Lock lock(g_ModelMutex);
    file.Store();
    return 1;
}

}  // namespace

DeviceImage CVeltroDoc::PackLiveImage() {
    // Outside the mutex: packing may show a name box.
    m_KTVData.WriteDeviceImage();
    Lock lock(g_ModelMutex);
    if (g_bDataLocked != 1) {
        g_LiveImage[kDeviceLockMark] = OutRecord::kUnlocked;
    }
    return g_LiveImage;
}

int CVeltroDoc::SerializePresetFile(ByteArchive& ar) {
    PresetFile file;
    if (ar.IsStoring()) {
        file.live = PackLiveImage();
        file.Write(ar);
        return 1;
    }
    if (!file.Read(ar)) {
        return 0;
    }
    Lock lock(g_ModelMutex);
    g_LiveImage = file.live;
    SetDataLocked(IsDataLocked());
    ProtectTweeters();
    m_KTVData.LoadDeviceImage(g_LiveImage, kFileSlot);
    return 1;
}

int CVeltroDoc::SerializeAllPresets(ByteArchive& ar) {
    auto file = std::make_unique<AllPresetsFile>();
    if (ar.IsStoring()) {
        file->live = PackLiveImage();
        {
            Lock lock(g_ModelMutex);
            file->stored = g_StoredImage;
            file->TakeSystemBytes();
        }
        file->Write(ar);
        return 1;
    }
    if (!file->Read(ar)) {
        return 0;
    }
    Lock lock(g_ModelMutex);
    g_StoredImage = file->stored;
    g_LiveImage = file->live;
    // Locking marks the twelve records but not output 1's device-side byte,
    // so either mark means locked; otherwise a file saved while locked would
    // open unlocked.
    SetDataLocked(IsDataLocked() || g_LiveImage[kDeviceLockMark] != OutRecord::kUnlocked ? 1 : 0);
    file->StoreSystemBytes();
    m_KTVData.LoadDeviceImage(g_LiveImage, kFileSlot);
    return 1;
}

int CVeltroDoc::SerializeOutputMap(ByteArchive& ar) {
    return SerializeBlockFile<OutputMapFile>(ar, [this](OutputMapFile& file) {
        m_KTVData.StoreCrossoverMap();
        file.Take();
        return true;
    });
}

int CVeltroDoc::SerializeModeFile(ByteArchive& ar) {
    return SerializeBlockFile<ModeFile>(ar, [](ModeFile& file) { return file.Take(); });
}

int CVeltroDoc::Serialize(PcFile kind, ByteArchive& ar) {
    switch (kind) {
        case PcFile::AllPresets:
            return SerializeAllPresets(ar);
        case PcFile::OutputMap:
            return SerializeOutputMap(ar);
        case PcFile::Preset:
            break;
    }
    return SerializePresetFile(ar);
}

int CVeltroDoc::SaveFile(PcFile kind, const std::string& path) {
    ByteArchive ar;
    if (Serialize(kind, ar) && ReplaceFileBytes(path, ar.Data())) {
        return 1;
    }
    ShowFileError(KindOf(kind).saveError);
    return 0;
}

int CVeltroDoc::ReadFile(PcFile kind, const std::string& path) {
    const FileKind& fileKind = KindOf(kind);
    if (const auto bytes = ReadFileBytes(path, fileKind.size)) {
        ByteArchive ar(*bytes);
        if (Serialize(kind, ar)) {
            return 1;
        }
    }
    ShowFileError(fileKind.readError);
    return 0;
}
