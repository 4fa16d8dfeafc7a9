/*
 * Converts one preset between the live image and system blocks on one side and a cJSON tree on the
 * other, and moves that tree to and from a file. Writing copies everything needed into a ShareData
 * under g_ModelMutex, then builds the tree from that copy. Reading parses into a scratch header
 * and a ShareData and checks all of it. Only then does it take the lock and copy the data in, so a
 * file that fails a check changes nothing. Each created cJSON item is owned by a Json pointer
 * until Attach gives it to a parent.
 */
#include "doc/ShareFile.h"

#include <cjson/cJSON.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "doc/FileBytes.h"
#include "doc/ShareFileHeader.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SettingsLock.h"
#include "image/SystemBlocks.h"
#include "image/TextFields.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "res/ProgramTexts.h"

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;
using Bytes = std::vector<std::uint8_t>;

// The read failure's message, English then Chinese, passed through Tr when shown.
constexpr TextPair kReadShareFileError{"Read MusicFile  Error", "读音乐文件错误!"};

// A written file is some 20 KB; anything far larger is not one.
constexpr std::size_t kMaxShareFileSize = 1 << 20;
// The file carries the first 112 bytes of each music record (14 bands).
constexpr std::size_t kMusicBytes = 112;
// The first 50 bytes of g_ModeRows go to the file as sound_delay_field.
constexpr std::size_t kModeBytes = 50;

// These let unique_ptr free trees and printed text with cJSON's own functions.
struct JsonDelete {
    void operator()(cJSON* item) const { cJSON_Delete(item); }
};
using Json = std::unique_ptr<cJSON, JsonDelete>;
struct TextFree {
    void operator()(char* text) const { cJSON_free(text); }
};

// The keys of "data_info" in file order, each with its header field: a text,
// a number, or (neither) the encryption flag, which is written as false.
struct InfoField {
    const char* key;
    std::string ShareFileHeader::*text;
    int ShareFileHeader::*number;
};
using H = ShareFileHeader;
// Writing and reading both walk this table, so a key added here is written and read the same way.
// Its order is the order of the keys in data_info.
constexpr InfoField kInfoFields[] = {
    {"data_android_version", &H::m_strAndroidVersion, nullptr},
    {"data_car_brand", &H::m_strCarBrand, nullptr},
    {"data_car_type", &H::m_strCarType, nullptr},
    {"data_eff_briefing", &H::m_strEffectBriefing, nullptr},
    {"data_encryption_bool", nullptr, nullptr},
    {"data_encryption_byte", nullptr, &H::m_nEncryptionByte},
    {"data_group_name", &H::m_strGroupName, nullptr},
    {"data_group_num", nullptr, &H::m_nGroupNumber},
    {"data_head_data", nullptr, &H::m_nHeadData},
    {"data_ios_version", &H::m_strIosVersion, nullptr},
    {"data_json_version", &H::m_strJsonVersion, nullptr},
    {"data_machine_type", &H::m_strMachineType, nullptr},
    {"data_mcu_version", &H::m_strMcuVersion, nullptr},
    {"data_pc_version", &H::m_strPcVersion, nullptr},
    {"data_upload_time", &H::m_strUploadTime, nullptr},
    {"data_user_info", &H::m_strUserInfo, nullptr},
    {"data_user_mailbox", &H::m_strUserMailbox, nullptr},
    {"data_user_name", &H::m_strUserName, nullptr},
    {"data_user_tel", &H::m_strUserTel, nullptr},
};

// The system byte arrays: key and destination block.
struct SystemArray {
    const char* key;
    // A view of the global block itself: reading copies into it, and its size bounds how long the
    // file's array may be.
    std::span<std::uint8_t> block;
};
// Index k here matches ShareData::system[k]. SystemObject writes s[0]..s[4] by position and
// ReadSystem checks index 0, so this order must stay paired with both.
std::array<SystemArray, 5> SystemArrays() {
    return {{
        {"cur_password_data", g_CurPresetBlock},
        {"pc_source_set", g_InputBlock},
        {"sound_delay_field", std::span(g_ModeRows).first(kModeBytes)},
        {"system_data", g_MasterBlock},
        {"system_spk_type", g_OutputAssign},
    }};
}

// The live image's bytes and the system bytes a file carries.
struct ShareData {
    // Each vector holds 112 bytes when taken, and up to MusicRecord::kSize bytes when read from a
    // file.
    std::array<Bytes, MusicRecord::kCount> music;
    std::array<Bytes, OutRecord::kCount> output;
    // TakeShareData sets all five. After a read, an array the file lacks stays nullopt, and
    // StoreShareData leaves its block alone.
    std::array<std::optional<Bytes>, 5> system;  // in the order of SystemArrays
};

// ---- writing

// Adds item under key (or to an array when key is null); frees it when that
// fails.
bool Attach(cJSON* parent, const char* key, cJSON* item) {
    // A null item means its creation already failed, so there is nothing to free.
    if (!item) {
        return false;
    }
    const bool added =
        key ? cJSON_AddItemToObject(parent, key, item) : cJSON_AddItemToArray(parent, item);
    if (!added) {
        cJSON_Delete(item);
    }
    return added;
}

cJSON* NumberArray(std::span<const std::uint8_t> bytes) {
    // cJSON builds from an int array, so the bytes are widened first; each value stays 0..255.
    const std::vector<int> numbers(bytes.begin(), bytes.end());
    return cJSON_CreateIntArray(numbers.data(), static_cast<int>(numbers.size()));
}

bool AddBytes(cJSON* parent, const char* key, std::span<const std::uint8_t> bytes) {
    return Attach(parent, key, NumberArray(bytes));
}

bool AddText(cJSON* parent, const char* key, const std::string& text) {
    return Attach(parent, key, cJSON_CreateString(text.c_str()));
}

bool AddNumber(cJSON* parent, const char* key, int value) {
    return Attach(parent, key, cJSON_CreateNumber(value));
}

// {key: [[record 1], [record 2], ...]}
cJSON* RecordSet(const char* key, std::span<const Bytes> records) {
    // The Json owners free the partial list or object on any early return. The caller attaches the
    // result under the same key, giving data.music.music, the nesting ReadRecordSet expects.
    Json list(cJSON_CreateArray());
    if (!list) {
        return nullptr;
    }
    for (const Bytes& record : records) {
        if (!Attach(list.get(), nullptr, NumberArray(record))) {
            return nullptr;
        }
    }
    Json object(cJSON_CreateObject());
    if (!object || !Attach(object.get(), key, list.release())) {
        return nullptr;
    }
    return object.release();
}

cJSON* CompanyObject(const std::array<std::string, ShareFileHeader::kCompanyKeys>& texts) {
    Json object(cJSON_CreateObject());
    if (!object) {
        return nullptr;
    }
    // Keys follow kCompanyKeyNames; any failure drops the half-built object.
    for (std::size_t k = 0; k < texts.size(); ++k) {
        if (!AddText(object.get(), ShareFileHeader::kCompanyKeyNames[k], texts[k])) {
            return nullptr;
        }
    }
    return object.release();
}

cJSON* InfoObject(const ShareFileHeader& h) {
    Json info(cJSON_CreateObject());
    if (!info) {
        return nullptr;
    }
    for (const InfoField& field : kInfoFields) {
        cJSON* o = info.get();
        const bool added = field.text     ? AddText(o, field.key, h.*field.text)
                           : field.number ? AddNumber(o, field.key, h.*field.number)
                                          : Attach(o, field.key, cJSON_CreateFalse());
        if (!added) {
            return nullptr;
        }
    }
    return info.release();
}

cJSON* SystemObject(const ShareFileHeader& h, const ShareData& data) {
    Json system(cJSON_CreateObject());
    // o may be null; the && chain tests it before any AddBytes runs on it.
    cJSON* o = system.get();
    const auto& s = data.system;
    // Every s[k] is set by TakeShareData, so the dereferences hold. The keys go in alphabetical
    // order, with the header's three 16-byte arrays placed among the system arrays.
    const bool ok = o && AddBytes(o, "cur_password_data", *s[0]) &&
                    AddBytes(o, "eff_group_name", h.m_EffectGroupName) &&
                    AddBytes(o, "out_led", h.m_OutputLed) && AddBytes(o, "pc_source_set", *s[1]) &&
                    AddBytes(o, "sound_delay_field", *s[2]) && AddBytes(o, "system_data", *s[3]) &&
                    AddBytes(o, "system_group_name", h.m_SystemGroupName) &&
                    AddBytes(o, "system_spk_type", *s[4]);
    return ok ? system.release() : nullptr;
}

ShareData TakeShareData() {
    ShareData data;
    // All copying happens under the lock, so the file reflects one state of the globals. The lock
    // is released on return, before BuildShareJson builds the tree.
    Lock lock(g_ModelMutex);
    for (int i = 0; i < MusicRecord::kCount; ++i) {
        // Only the first 112 bytes of each music record go to the file.
        const auto record = MusicRecordOf(g_LiveImage, i).first(kMusicBytes);
        data.music[static_cast<std::size_t>(i)].assign(record.begin(), record.end());
    }
    for (int j = 0; j < OutRecord::kCount; ++j) {
        const auto record = OutRecordOf(g_LiveImage, j);
        data.output[static_cast<std::size_t>(j)].assign(record.begin(), record.end());
    }
    const auto arrays = SystemArrays();
    for (std::size_t k = 0; k < arrays.size(); ++k) {
        // Copies, not spans, so changes to the globals after the lock is released do not reach the
        // file.
        data.system[k] = Bytes(arrays[k].block.begin(), arrays[k].block.end());
    }
    return data;
}

// ---- reading

const cJSON* ObjectIn(const cJSON* parent, const char* key) {
    // cJSON returns null for a null parent and IsObject rejects null, so lookups can chain through
    // a missing object.
    const cJSON* item = cJSON_GetObjectItem(parent, key);
    return cJSON_IsObject(item) ? item : nullptr;
}

// The items of an array of numbers as bytes (the low 8 bits of each value);
// nullopt when item is not such an array or holds more than limit.
std::optional<Bytes> BytesOf(const cJSON* item, std::size_t limit) {
    if (!cJSON_IsArray(item)) {
        return std::nullopt;
    }
    Bytes bytes;
    for (const cJSON* element = item->child; element; element = element->next) {
        // The size test before push_back rejects an array longer than limit; an empty array gives
        // an empty vector.
        if (!cJSON_IsNumber(element) || bytes.size() == limit) {
            return std::nullopt;
        }
        // Only the low byte of valueint is kept: 300 becomes 44, and -1 becomes 255.
        bytes.push_back(static_cast<std::uint8_t>(element->valueint));
    }
    return bytes;
}

// The first records.size() inner arrays of data's object key and its array
// of the same name; extra inner arrays are ignored.
template <std::size_t N>
bool ReadRecordSet(const cJSON* data, const char* key, std::size_t limit,
                   std::array<Bytes, N>& records, std::size_t& count) {
    // Reads data.key.key, the nesting RecordSet writes; a missing object gives a null list and
    // false.
    const cJSON* list = cJSON_GetObjectItem(ObjectIn(data, key), key);
    if (!cJSON_IsArray(list)) {
        return false;
    }
    count = 0;
    // Stops after N inner arrays. With fewer than N, count stays short and StoreShareData copies
    // only count records.
    for (const cJSON* inner = list->child; inner && count < N; inner = inner->next) {
        // A record may be shorter than limit. StoreShareData then overwrites only its first bytes,
        // so a 112-byte music record leaves the rest of the live record as it was.
        auto bytes = BytesOf(inner, limit);
        if (!bytes) {
            return false;
        }
        records[count++] = std::move(*bytes);
    }
    return true;
}

void TakeText(const cJSON* object, const char* key, std::string& text) {
    const cJSON* item = cJSON_GetObjectItem(object, key);
    // An absent or non-string key leaves text unchanged, keeping the value from the caller's
    // header copied into scratch.
    if (cJSON_IsString(item) && item->valuestring) {
        text = item->valuestring;
    }
}

void TakeNumber(const cJSON* object, const char* key, int& value) {
    const cJSON* item = cJSON_GetObjectItem(object, key);
    if (cJSON_IsNumber(item)) {
        value = item->valueint;
    }
}

void TakeCompanyTexts(const cJSON* object,
                      std::array<std::string, ShareFileHeader::kCompanyKeys>& texts) {
    for (std::size_t k = 0; k < texts.size(); ++k) {
        TakeText(object, ShareFileHeader::kCompanyKeyNames[k], texts[k]);
    }
}

void TakeInfo(const cJSON* info, ShareFileHeader& h) {
    for (const InfoField& field : kInfoFields) {
        if (field.text) {
            TakeText(info, field.key, h.*field.text);
        } else if (field.number) {
            TakeNumber(info, field.key, h.*field.number);
        } else if (const cJSON* flag = cJSON_GetObjectItem(info, field.key); cJSON_IsBool(flag)) {
            h.m_nEncryptionFlag = cJSON_IsTrue(flag) ? 1 : 0;
        }
    }
}

// The system arrays present in the file, each no longer than its block; the
// current preset must name the live preset or a stored one.
bool ReadSystem(const cJSON* system, ShareData& data) {
    const auto arrays = SystemArrays();
    for (std::size_t k = 0; k < arrays.size(); ++k) {
        const cJSON* item = cJSON_GetObjectItem(system, arrays[k].key);
        // A missing array is allowed and leaves its block untouched. A present one that is not a
        // fitting number array fails the whole read.
        if (!item) {
            continue;
        }
        data.system[k] = BytesOf(item, arrays[k].block.size());
        if (!data.system[k]) {
            return false;
        }
    }
    const std::optional<Bytes>& preset = data.system[0];
    // The check runs on the bytes already read, before anything is stored, so a bad preset number
    // changes nothing.
    return !preset || preset->empty() || preset->front() <= kStoredPresets;
}

void StoreShareData(const ShareData& data, std::size_t musicCount, std::size_t outputCount) {
    // The lock is taken only here, after every check has passed.
    Lock lock(g_ModelMutex);
    for (std::size_t i = 0; i < musicCount; ++i) {
        const Bytes& bytes = data.music[i];
        // Each record's bytes overwrite the start of the live record; bytes past its length keep
        // their values.
        std::copy(bytes.begin(), bytes.end(),
                  MusicRecordOf(g_LiveImage, static_cast<int>(i)).begin());
    }
    for (std::size_t j = 0; j < outputCount; ++j) {
        const Bytes& bytes = data.output[j];
        std::copy(bytes.begin(), bytes.end(),
                  OutRecordOf(g_LiveImage, static_cast<int>(j)).begin());
    }
    const auto arrays = SystemArrays();
    for (std::size_t k = 0; k < arrays.size(); ++k) {
        if (data.system[k]) {
            std::copy(data.system[k]->begin(), data.system[k]->end(), arrays[k].block.begin());
        }
    }
    // Runs under the same lock after the image is written, so the flag follows the new bytes.
    SetDataLocked(IsDataLocked());
}

}  // namespace

int BuildShareJson(cJSON* root, const ShareFileHeader& header) {
    const ShareData data = TakeShareData();
    Json dataObject(cJSON_CreateObject());
    // Each Attach frees its item when attaching fails. dataObject stays owned here until its own
    // Attach, so a failure before that frees it.
    const bool ok = dataObject &&
                    Attach(dataObject.get(), "music", RecordSet("music", data.music)) &&
                    Attach(dataObject.get(), "output", RecordSet("output", data.output)) &&
                    Attach(dataObject.get(), "system", SystemObject(header, data));
    // On failure root may already hold some children; the caller owns root and frees them with it.
    return ok && root && Attach(root, "pmx", CompanyObject(header.m_strMaker)) &&
                   Attach(root, "client", CompanyObject(header.m_strClient)) &&
                   Attach(root, "data_info", InfoObject(header)) &&
                   Attach(root, "data", dataObject.release()) && AddText(root, "fileType", "single")
               ? 1
               : 0;
}

int WriteShareFile(const std::string& path, const ShareFileHeader& header) {
    Json root(cJSON_CreateObject());
    if (root && BuildShareJson(root.get(), header)) {
        // A null result means printing failed. strlen sizes the text without its terminator.
        const std::unique_ptr<char, TextFree> text(cJSON_Print(root.get()));
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.get());
        if (text && ReplaceFileBytes(path, {bytes, std::strlen(text.get())})) {
            return 1;
        }
    }
    // Shown for any failure, whether in building, printing or replacing the file.
    AfxMessageBox(Tr(g_strSavePresetFileError), MB_OK, g_bChinese ? -2 : -3);
    return 0;
}

int ParseShareJson(const cJSON* tree, ShareFileHeader& header) {
    // Works on a copy, so header is replaced only after every read and check has passed.
    ShareFileHeader scratch = header;
    const cJSON* maker = ObjectIn(tree, "pmx");
    const cJSON* client = ObjectIn(tree, "client");
    const cJSON* info = ObjectIn(tree, "data_info");
    const cJSON* dataObject = ObjectIn(tree, "data");
    const cJSON* system = ObjectIn(dataObject, "system");
    // All five objects are required. The music and output arrays inside data are checked by
    // ReadRecordSet.
    if (!maker || !client || !info || !dataObject || !system) {
        return 0;
    }
    TakeCompanyTexts(maker, scratch.m_strMaker);
    TakeCompanyTexts(client, scratch.m_strClient);
    TakeInfo(info, scratch);
    TakeText(tree, "fileType", scratch.m_strFileType);

    auto data = std::make_unique<ShareData>();
    std::size_t musicCount = 0;
    std::size_t outputCount = 0;
    // All three checks finish before StoreShareData, so any failure returns 0 with the image,
    // blocks and header unchanged.
    if (!ReadRecordSet(dataObject, "music", MusicRecord::kSize, data->music, musicCount) ||
        !ReadRecordSet(dataObject, "output", OutRecord::kSize, data->output, outputCount) ||
        !ReadSystem(system, *data)) {
        return 0;
    }
    StoreShareData(*data, musicCount, outputCount);
    header = std::move(scratch);
    return 1;
}

int ReadShareFile(const std::string& path, ShareFileHeader& header) {
    // The file is read with kMaxShareFileSize as its limit.
    if (const auto bytes = ReadFileBytes(path, kMaxShareFileSize)) {
        const Json tree(
            cJSON_ParseWithLength(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
        if (tree && ParseShareJson(tree.get(), header)) {
            return 1;
        }
    }
    // The same message is shown for an unreadable file, bad JSON or a failed check.
    AfxMessageBox(Tr(kReadShareFileError), MB_OK, 0);
    return 0;
}
