/*
 * Tests the share-file JSON writer and reader against the document's global state. SetUpState
 * fills the live image, the system blocks and a header with distinct values. WriteShareFile turns
 * them into a cJSON tree, and ReadShareFile must load that tree back into the globals and the
 * header. Written parses what the writer produced, and Edited reprints that tree after a caller's
 * change so that oddly shaped or malformed files can be fed to the reader. ChangeState overwrites
 * every place a file fills, so a read that restores values can be told apart from one that leaves
 * them alone.
 */
#include <cjson/cJSON.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>

#include "doc/ShareFile.h"
#include "doc/ShareFileHeader.h"
#include "doc_fixture.h"
#include "image/TextFields.h"
#include "tests/support/valid_image.h"

namespace {

// Frees a parsed tree with cJSON_Delete when the Json handle goes away, including when an ASSERT
// returns early.
struct JsonDelete {
    void operator()(cJSON* item) const { cJSON_Delete(item); }
};
using Json = std::unique_ptr<cJSON, JsonDelete>;

// Expected key order of both the pmx and client objects; the comparisons use ordered vectors, so a
// writer that emits these keys in any other order fails.
const std::vector<std::string> kCompanyKeys = {
    "company_brand",    "company_briefing_en", "company_briefing_zh",
    "company_contacts", "company_name",        "company_qq",
    "company_tel",      "company_web",         "company_weixin"};

// Walks the child list in order, so the result keeps the file's key order. A null object, such as
// a missing key found by At, gives an empty list, and an unnamed child gives an empty string.
std::vector<std::string> KeysOf(const cJSON* object) {
    std::vector<std::string> keys;
    for (const cJSON* item = object ? object->child : nullptr; item; item = item->next) {
        keys.emplace_back(item->string ? item->string : "");
    }
    return keys;
}

// Each element's valueint is cast to one byte, so 300 would come back as 44; a non-number fails
// the expectation but still adds a byte.
Bytes NumbersOf(const cJSON* array) {
    Bytes bytes;
    for (const cJSON* item = array ? array->child : nullptr; item; item = item->next) {
        EXPECT_TRUE(cJSON_IsNumber(item));
        bytes.push_back(static_cast<std::uint8_t>(item->valueint));
    }
    return bytes;
}

// Goes one level down per key, case-sensitively; once a key is missing, cJSON returns null for
// lookups on a null object, so the whole path yields null.
cJSON* At(cJSON* root, const std::vector<const char*>& path) {
    for (const char* key : path) {
        root = cJSON_GetObjectItemCaseSensitive(root, key);
    }
    return root;
}

// Copies a span into Bytes so fixed arrays, record views and header fields can be compared by
// value with NumbersOf results.
Bytes BytesOf(std::span<const std::uint8_t> bytes) {
    return Bytes(bytes.begin(), bytes.end());
}

// Upper-cases the key of the item and of every following sibling, recursing into children. Array
// elements have no key and are skipped, so only object keys change, e.g. data_info becomes
// DATA_INFO.
void Uppercase(cJSON* item) {
    for (; item; item = item->next) {
        for (char* c = item->string; c && *c; ++c) {
            *c = static_cast<char>(std::toupper(static_cast<unsigned char>(*c)));
        }
        Uppercase(item->child);
    }
}

// Used to lengthen records and blocks past the size the reader accepts.
void Append(cJSON* array, int count, int value = 1) {
    for (int i = 0; i < count; ++i) {
        cJSON_AddItemToArray(array, cJSON_CreateNumber(value));
    }
}

// Adds share-file state helpers to DocTest; header is the ShareFileHeader that most tests write
// and read.
class ShareFileTest : public DocTest {
protected:
    // A state worth sharing: a full live image and distinct system bytes.
    void SetUpState() {
        Use(ValidDeviceImage(20));
        for (int j = 0; j < 12; ++j) {
            OutRecordOf(g_LiveImage, j)[OutRecord::kLockMark] = 0x20;
        }
        // Every output's lock byte is 0x20 except output index 4; its 0x21 is what must set
        // g_bDataLocked after a read.
        OutRecordOf(g_LiveImage, 4)[OutRecord::kLockMark] = 0x21;
        // Each block holds different values, so a reader that copies one block into another, or
        // skips one, shows as a mismatch.
        g_CurPresetBlock = {2, 10, 11, 12, 13, 14, 15, 16};
        g_InputBlock = {1, 2, 3, 4, 5, 6, 7, 8};
        g_MasterBlock = {21, 22, 23, 24, 25, 26, 27, 28};
        g_OutputAssign = {6, 12, 15, 18, 0, 1, 2, 3, 4, 5, 22, 23, 31, 32, 33, 34};
        // Mode rows hold 100, 101 and so on; only the first 50 go into the file, so the rest show
        // whether the reader touches them.
        for (std::size_t i = 0; i < g_ModeRows.size(); ++i) {
            g_ModeRows[i] = static_cast<std::uint8_t>(100 + i);
        }
        header.m_strMaker[5] = "qq 12345";
        header.m_strClient[0] = "Client brand";
        header.m_strCarBrand = "Roadster";
        // Set to 1 although the writer emits data_encryption_bool as false, so the round trip
        // shows the flag is not carried through.
        header.m_nEncryptionFlag = 1;
        header.m_nGroupNumber = 3;
        header.m_EffectGroupName[0] = 'E';
        header.m_OutputLed[1] = 1;
        header.m_SystemGroupName[2] = 'S';
    }

    // Something else in every place the file fills.
    void ChangeState() {
        // A different valid image rather than zeros, so music bytes past 112, which the file does
        // not carry, can be checked against this image after a read.
        g_LiveImage = ValidDeviceImage(21);
        g_CurPresetBlock.fill(0);
        g_InputBlock.fill(0);
        g_MasterBlock.fill(0);
        g_OutputAssign.fill(0);
        g_ModeRows.fill(0);
        // Cleared so that the reader setting it back to 1 can be observed.
        g_bDataLocked = 0;
    }

    // Returns an empty Json if the written text does not parse, which the first test asserts
    // against.
    Json Written() {
        const std::string path = Path("written.json");
        EXPECT_EQ(WriteShareFile(path, header), 1);
        const Bytes text = Load(path);
        return Json(cJSON_ParseWithLength(reinterpret_cast<const char*>(text.data()), text.size()));
    }

    // The written file after edit, at a path of its own.
    std::string Edited(const std::function<void(cJSON*)>& edit) {
        Json root = Written();
        edit(root.get());
        // Every call stores at the same edited.json and overwrites the previous one, so a caller
        // that keeps several files must move each one away first.
        const std::string path = Path("edited.json");
        // cJSON_Print allocates with cJSON's allocator, hence cJSON_free once the text has been
        // copied into Bytes.
        char* text = cJSON_Print(root.get());
        Store(path, Bytes(text, text + std::strlen(text)));
        cJSON_free(text);
        return path;
    }

    ShareFileHeader header;
};

}  // namespace

TEST_F(ShareFileTest, WriterBuildsTheTreeInItsOrder) {
    SetUpState();
    const Json root = Written();
    ASSERT_TRUE(root);
    EXPECT_EQ(KeysOf(root.get()),
              (std::vector<std::string>{"pmx", "client", "data_info", "data", "fileType"}));
    EXPECT_EQ(KeysOf(At(root.get(), {"pmx"})), kCompanyKeys);
    EXPECT_EQ(KeysOf(At(root.get(), {"client"})), kCompanyKeys);
    EXPECT_STREQ(At(root.get(), {"pmx", "company_qq"})->valuestring, "qq 12345");
    EXPECT_STREQ(At(root.get(), {"client", "company_brand"})->valuestring, "Client brand");
    EXPECT_EQ(KeysOf(At(root.get(), {"data_info"})),
              (std::vector<std::string>{
                  "data_android_version", "data_car_brand", "data_car_type", "data_eff_briefing",
                  "data_encryption_bool", "data_encryption_byte", "data_group_name",
                  "data_group_num", "data_head_data", "data_ios_version", "data_json_version",
                  "data_machine_type", "data_mcu_version", "data_pc_version", "data_upload_time",
                  "data_user_info", "data_user_mailbox", "data_user_name", "data_user_tel"}));
    // The header's flag is 1 from SetUpState, yet the writer must write false.
    EXPECT_TRUE(cJSON_IsFalse(At(root.get(), {"data_info", "data_encryption_bool"})));
    EXPECT_EQ(At(root.get(), {"data_info", "data_group_num"})->valueint, 3);
    EXPECT_EQ(At(root.get(), {"data_info", "data_head_data"})->valueint, 94);
    EXPECT_STREQ(At(root.get(), {"fileType"})->valuestring, "single");

    EXPECT_EQ(KeysOf(At(root.get(), {"data"})),
              (std::vector<std::string>{"music", "output", "system"}));
    // Music is nested as data.music.music: four arrays holding only the first 112 bytes of each
    // record, while each output array holds a whole record.
    const cJSON* music = At(root.get(), {"data", "music", "music"});
    ASSERT_EQ(cJSON_GetArraySize(music), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(NumbersOf(cJSON_GetArrayItem(music, i)),
                  BytesOf(MusicRecordOf(g_LiveImage, i).first(112)));
    }
    const cJSON* output = At(root.get(), {"data", "output", "output"});
    ASSERT_EQ(cJSON_GetArraySize(output), 12);
    for (int j = 0; j < 12; ++j) {
        EXPECT_EQ(NumbersOf(cJSON_GetArrayItem(output, j)), BytesOf(OutRecordOf(g_LiveImage, j)));
    }
    // Listed in the order the writer must emit these keys; the key list built from this table is
    // compared with the file's order at the end.
    const struct {
        const char* key;
        Bytes bytes;
    } system[] = {
        {"cur_password_data", BytesOf(g_CurPresetBlock)},
        {"eff_group_name", BytesOf(header.m_EffectGroupName)},
        {"out_led", BytesOf(header.m_OutputLed)},
        {"pc_source_set", BytesOf(g_InputBlock)},
        {"sound_delay_field", BytesOf(std::span(g_ModeRows).first(50))},
        {"system_data", BytesOf(g_MasterBlock)},
        {"system_group_name", BytesOf(header.m_SystemGroupName)},
        {"system_spk_type", BytesOf(g_OutputAssign)},
    };
    std::vector<std::string> keys;
    for (const auto& s : system) {
        keys.emplace_back(s.key);
        EXPECT_EQ(NumbersOf(At(root.get(), {"data", "system", s.key})), s.bytes) << s.key;
    }
    EXPECT_EQ(KeysOf(At(root.get(), {"data", "system"})), keys);
}

TEST_F(ShareFileTest, ReadingBackRestoresWhatTheFileCarries) {
    SetUpState();
    DeviceImage original = g_LiveImage;
    const auto curPreset = g_CurPresetBlock;
    const auto input = g_InputBlock;
    const auto master = g_MasterBlock;
    const auto assign = g_OutputAssign;
    const auto modeRows = g_ModeRows;
    const std::string path = Path("share.json");
    ASSERT_EQ(WriteShareFile(path, header), 1);

    ChangeState();
    // Snapshot of the changed image, used to show that music bytes beyond 112 stay as ChangeState
    // left them.
    DeviceImage changed = g_LiveImage;
    // Channel state before the read, for the check that reading does not reload the channels.
    const DocState before = Capture();
    ShareFileHeader read;
    ASSERT_EQ(ReadShareFile(path, read), 1);
    // A successful read raises no message box.
    EXPECT_TRUE(ask.Boxes().empty());
    for (int i = 0; i < 4; ++i) {
        const auto rec = MusicRecordOf(g_LiveImage, i);
        EXPECT_EQ(BytesOf(rec.first(112)), BytesOf(MusicRecordOf(original, i).first(112)));
        EXPECT_EQ(BytesOf(rec.subspan(112)), BytesOf(MusicRecordOf(changed, i).subspan(112)));
    }
    for (int j = 0; j < 12; ++j) {
        EXPECT_EQ(BytesOf(OutRecordOf(g_LiveImage, j)), BytesOf(OutRecordOf(original, j)));
    }
    EXPECT_EQ(g_CurPresetBlock, curPreset);
    EXPECT_EQ(g_InputBlock, input);
    EXPECT_EQ(g_MasterBlock, master);
    EXPECT_EQ(g_OutputAssign, assign);
    EXPECT_TRUE(std::equal(modeRows.begin(), modeRows.begin() + 50, g_ModeRows.begin()));
    // Rows past 50 are expected to be zero, as ChangeState left them.
    EXPECT_TRUE(
        std::all_of(g_ModeRows.begin() + 50, g_ModeRows.end(), [](auto b) { return b == 0; }));
    EXPECT_EQ(g_bDataLocked, 1);                     // output 5 carries the lock mark
    EXPECT_TRUE(Capture().packed == before.packed);  // the channels are not reloaded

    EXPECT_EQ(read.m_strMaker, header.m_strMaker);
    EXPECT_EQ(read.m_strClient, header.m_strClient);
    EXPECT_EQ(read.m_strCarBrand, "Roadster");
    EXPECT_EQ(read.m_nGroupNumber, 3);
    EXPECT_EQ(read.m_nEncryptionFlag, 0);  // written as false
}

TEST_F(ShareFileTest, KeysIgnoreCaseAndExtraOuterArraysAreIgnored) {
    SetUpState();
    const std::string plain = Path("plain.json");
    ASSERT_EQ(WriteShareFile(plain, header), 1);
    const std::string edited = Edited([](cJSON* root) {
        cJSON* extraMusic = cJSON_CreateArray();
        Append(extraMusic, 400);  // longer than any record, but never read
        cJSON_AddItemToArray(At(root, {"data", "music", "music"}), extraMusic);
        // A thirteenth output entry that is not even an array, again beyond the twelve that are
        // read.
        cJSON_AddItemToArray(At(root, {"data", "output", "output"}), cJSON_CreateString("x"));
        // Starting at the first top-level key, the sibling walk and recursion change the case of
        // every key in the file, down to the system arrays.
        Uppercase(root->child);
    });
    ChangeState();
    // Reading the unedited file gives the state that the edited one must reproduce exactly.
    ASSERT_EQ(ReadShareFile(plain, header), 1);
    const DocState expected = Capture();
    ChangeState();
    ASSERT_EQ(ReadShareFile(edited, header), 1);
    EXPECT_TRUE(Capture() == expected);
}

TEST_F(ShareFileTest, EncryptionFlagTakesTheBooleansMeaning) {
    for (bool encrypted : {true, false}) {
        const std::string path = Edited([encrypted](cJSON* root) {
            cJSON_ReplaceItemInObject(At(root, {"data_info"}), "data_encryption_bool",
                                      cJSON_CreateBool(encrypted));
        });
        // Starts from the opposite value so the check proves the reader set the flag: true gives 1
        // and false gives 0.
        header.m_nEncryptionFlag = encrypted ? 0 : 1;
        ASSERT_EQ(ReadShareFile(path, header), 1);
        EXPECT_EQ(header.m_nEncryptionFlag, encrypted ? 1 : 0);
    }
}

TEST_F(ShareFileTest, HostileFilesChangeNothing) {
    using Edit = std::function<void(cJSON*)>;
    using KeyPath = std::vector<const char*>;
    // setFirst puts value into element 0 of the array at path; extend appends count ones to that
    // array.
    const auto setFirst = [](KeyPath path, int value) {
        return [path, value](cJSON* root) {
            cJSON_SetNumberValue(cJSON_GetArrayItem(At(root, path), 0), value);
        };
    };
    const auto extend = [](KeyPath path, int count) {
        return [path, count](cJSON* root) { Append(At(root, path), count); };
    };
    const struct {
        const char* name;
        Edit edit;
    } cases[] = {
        {"output record of 297",
         [](cJSON* root) {
             // Output index 11 gains one byte, making it 297 long.
             Append(cJSON_GetArrayItem(At(root, {"data", "output", "output"}), 11), 1);
         }},
        {"music record of 289",
         [](cJSON* root) {
             // Adds 289 - 112 = 177 entries, so music record 3 holds 289.
             Append(cJSON_GetArrayItem(At(root, {"data", "music", "music"}), 3), 289 - 112);
         }},
        {"current preset block of 9", extend({"data", "system", "cur_password_data"}, 1)},
        {"current preset 7", setFirst({"data", "system", "cur_password_data"}, 7)},
        {"input block of 9", extend({"data", "system", "pc_source_set"}, 1)},
        {"mode bytes of 51", extend({"data", "system", "sound_delay_field"}, 1)},
        {"master block of 9", extend({"data", "system", "system_data"}, 1)},
        {"positions of 17", extend({"data", "system", "system_spk_type"}, 1)},
        {"a text among the bytes",
         [](cJSON* root) {
             cJSON_AddItemToArray(At(root, {"data", "system", "pc_source_set"}),
                                  cJSON_CreateString("1"));
         }},
        {"an output that is no array",
         [](cJSON* root) {
             cJSON_ReplaceItemInArray(At(root, {"data", "output", "output"}), 2,
                                      cJSON_CreateNumber(5));
         }},
        {"outputs in an object",
         [](cJSON* root) {
             cJSON_ReplaceItemInObject(At(root, {"data", "output"}), "output",
                                       cJSON_CreateObject());
         }},
        {"no system after good records",
         [](cJSON* root) { cJSON_DeleteItemFromObject(At(root, {"data"}), "system"); }},
        {"no maker", [](cJSON* root) { cJSON_DeleteItemFromObject(root, "pmx"); }},
    };
    SetUpState();
    std::vector<std::string> paths;
    for (const auto& c : cases) {
        paths.push_back(Edited(c.edit));
        // Renamed at once, since the next Edited call writes the same edited.json.
        std::filesystem::rename(paths.back(), Path(c.name));
        paths.back() = Path(c.name);
    }
    // Truncated JSON that cJSON cannot parse.
    Store(Path("unparsable"), Bytes{'{', '"'});
    paths.push_back(Path("unparsable"));
    // Valid JSON, but the root is an array rather than an object.
    Store(Path("root array"), Bytes{'[', ']'});
    paths.push_back(Path("root array"));
    // Never created, so the read cannot open it.
    paths.push_back(Path("missing"));

    // State and header differ from every file's contents before the loop, so any partial apply,
    // even of records read before a later failure, changes Capture or the car brand.
    ChangeState();
    header = ShareFileHeader();
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        // Cleared for each file so that LastText belongs to this read alone.
        ask.Clear();
        const DocState before = Capture();
        EXPECT_EQ(ReadShareFile(path, header), 0);
        EXPECT_TRUE(Capture() == before);
        EXPECT_EQ(header.m_strCarBrand, ShareFileHeader().m_strCarBrand);
        EXPECT_EQ(ask.LastText(), "Read MusicFile  Error");
    }
}

TEST_F(ShareFileTest, AFileThatCannotBeWrittenIsReported) {
    // A regular file named plain makes plain/share.json impossible to open, since its parent is
    // not a directory.
    Store(Path("plain"), Bytes{1});
    EXPECT_EQ(WriteShareFile(Path("plain") + "/share.json", header), 0);
    EXPECT_EQ(ask.LastText(), "Save presets file error!");
}
