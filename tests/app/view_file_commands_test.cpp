// The view's file commands: the chooser of each kind and its folder, the
// extension rule and the replace question, the preset name a file gives,
// files that are not files of their kind, a save that cannot be written, and
// reads and the bulk save against the simulated device over loopback TCP.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <future>

#include "device/LinkLock.h"
#include "doc/AllPresetsFile.h"
#include "doc/FileFormat.h"
#include "doc/PresetFile.h"
#include "image/SelectionState.h"
#include "image/SourceMenuState.h"
#include "image/SystemBlocks.h"
#include "tests/app/file_commands_fixture.h"
#include "tests/app/preset_images.h"
#include "tests/support/valid_image.h"

namespace view_file_commands_test {

namespace fs = std::filesystem;

// The suite is named after the class it tests (::ViewFileCommands).
class ViewFileCommands : public FileCommandsRig {
protected:
    // The live image and the model become image.
    void Use(const DeviceImage& image) {
        {
            std::lock_guard guard(g_ModelMutex);
            g_LiveImage = image;
        }
        Model().LoadDeviceImage(g_LiveImage, 0);
    }

    // A single-preset file of image at name, written as the program writes it.
    std::string PresetFileOf(const DeviceImage& image, const std::string& name) {
        Use(image);
        const std::string path = FilePath(name);
        EXPECT_EQ(doc->SaveFile(PcFile::Preset, path), 1);
        return path;
    }

    // Everything a read may change.
    struct State {
        DeviceImage live;
        std::array<DeviceImage, kStoredPresets> stored;
        std::array<std::uint8_t, 8> input, option;
        std::array<std::uint8_t, 16> assign;
        int locked, modified;
        bool operator==(const State&) const = default;
    };
    static State Capture() {
        std::lock_guard guard(g_ModelMutex);
        return {g_LiveImage,    g_StoredImage, g_InputBlock,     g_OptionBlock,
                g_OutputAssign, g_bDataLocked, g_bPresetModified};
    }
};

// --- Choosers, extensions, folders ---

TEST_F(ViewFileCommands, TheExtensionIsAddedBeforeTheReplaceQuestion) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"show", "show.zqas"},
                 {"show.ZQAS", "show.ZQAS.zqas"},
                 {"a.txt", "a.txt.zqas"},
                 {"mix.zqas", "mix.zqas"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosen);
        ask.AnswerFile(FilePath(c.chosen));
        EXPECT_EQ(commands->SavePresetFile(), 1);
        EXPECT_EQ(Load(FilePath(c.written)).size(), PresetFile::kFileSize);
        EXPECT_EQ(fs::exists(FilePath(c.chosen)), std::string(c.chosen) == c.written);
    }
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
    const FileRequest request = ask.FileRequests().back();
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.defaultExt, "zqas");
    EXPECT_EQ(request.filter, ".zqas|*.zqas||");

    // The other kinds' saves.
    ask.AnswerFile(FilePath("all.txt"));
    EXPECT_EQ(commands->AskAllPresetsFileName(), 1);
    EXPECT_EQ(g_strAllPresetsPath, FilePath("all.txt.zqaa"));
    EXPECT_EQ(ask.FileRequests().back().filter, ".zqaa|*.zqaa||");
    ask.AnswerFile(FilePath("map"));
    EXPECT_EQ(commands->SaveOutputMap(), 1);
    EXPECT_TRUE(fs::exists(FilePath("map.rxvc")));
    EXPECT_EQ(ask.FileRequests().back().defaultExt, "rxvc");
}

// The question names the file the save would replace (after the rule); No
// writes nothing and changes nothing.
TEST_F(ViewFileCommands, TheReplaceQuestionNamesTheFinalFile) {
    const std::vector<std::uint8_t> old(100, 0xAB);
    Store(FilePath("a.txt"), old);
    Store(FilePath("a.txt.zqas"), old);
    const struct {
        int chinese;
        int answer;
        const char* question;
    } cases[] = {
        {0, IDNO, "a.txt.zqas already exists.\nDo you want to replace it?"},
        {1, IDNO, "a.txt.zqas 已存在。\n要替换它吗?"},
        {0, IDYES, "a.txt.zqas already exists.\nDo you want to replace it?"},
    };
    for (const auto& c : cases) {
        g_bChinese = c.chinese;
        ask.Clear();
        fake.calls.clear();
        g_bPresetModified = 1;
        const std::string nameBefore = LiveName();
        ask.AnswerFile(FilePath("a.txt"));
        ask.Answer(c.answer);
        EXPECT_EQ(commands->SavePresetFile(), c.answer == IDYES ? 1 : 0);
        ASSERT_EQ(ask.Boxes().size(), 1u);
        EXPECT_EQ(ask.Boxes()[0].text, c.question);
        EXPECT_EQ(ask.Boxes()[0].type, MB_YESNO);
        EXPECT_EQ(ask.Boxes()[0].code, c.chinese ? -2 : -3);
        EXPECT_EQ(Load(FilePath("a.txt")), old);
        if (c.answer == IDNO) {
            EXPECT_EQ(Load(FilePath("a.txt.zqas")), old);
            EXPECT_EQ(LiveName(), nameBefore);
            EXPECT_EQ(g_bPresetModified, 1);
            EXPECT_TRUE(fake.calls.empty());
        } else {
            EXPECT_EQ(Load(FilePath("a.txt.zqas")).size(), PresetFile::kFileSize);
            EXPECT_EQ(LiveName(), "a.txt");
            EXPECT_EQ(g_bPresetModified, 0);
        }
    }
    g_bChinese = 0;
}

// Each kind starts in its remembered folder; a chosen file's folder becomes
// the remembered one; a deleted folder gives the documents folder again and
// is stored; Cancel changes nothing; the process's directory stays.
TEST_F(ViewFileCommands, FoldersAreRememberedPerKind) {
    const fs::path cwd = fs::current_path();
    TempFolder other;
    store.WriteString("PC_File", "File_Path", other.path);
    store.WriteString("PC_File", "AllFile_Path", other.path + "/gone");
    Store(FilePath("x.zqas"), {});

    ask.AnswerFile(FilePath("x.zqas"));
    commands->ChooseFile(FolderSettings::kPresetFiles, false);
    EXPECT_EQ(ask.FileRequests().back().folder, other.path);
    EXPECT_FALSE(ask.FileRequests().back().save);
    EXPECT_EQ(store.ReadString("PC_File", "File_Path", ""), files.path);

    commands->ChooseFile(FolderSettings::kPresetFiles, false);  // cancelled
    EXPECT_EQ(ask.FileRequests().back().folder, files.path);
    EXPECT_EQ(store.ReadString("PC_File", "File_Path", ""), files.path);
    EXPECT_EQ(folders.Folder(FolderSettings::kPresetFiles), files.path);

    commands->ChooseFile(FolderSettings::kAllPresetsFiles, true);  // cancelled
    EXPECT_EQ(ask.FileRequests().back().folder, documents.path);
    EXPECT_EQ(store.ReadString("PC_File", "AllFile_Path", ""), documents.path);
    EXPECT_EQ(store.ReadString("PC_File", "Map_Path", ""), "");
    EXPECT_EQ(fs::current_path(), cwd);
}

TEST_F(ViewFileCommands, CancelEndsEveryCommandWithNothingDone) {
    g_bPresetModified = 1;
    const State before = Capture();
    const auto keys = store.Names("PC_File");
    for (int (::ViewFileCommands::*command)() :
         {&::ViewFileCommands::SavePresetFile, &::ViewFileCommands::ReadPresetFile,
          &::ViewFileCommands::SaveOutputMap, &::ViewFileCommands::ReadOutputMap,
          &::ViewFileCommands::AskAllPresetsFileName, &::ViewFileCommands::ReadAllPresets}) {
        EXPECT_EQ((commands.get()->*command)(), 0);
    }
    EXPECT_EQ(ask.FileRequests().size(), 6u);
    EXPECT_TRUE(Capture() == before);
    EXPECT_TRUE(g_strAllPresetsPath.empty());
    EXPECT_TRUE(fake.calls.empty());
    EXPECT_TRUE(ask.Boxes().empty());
    EXPECT_TRUE(fs::is_empty(files.path));
}

// --- Names and the modified flag ---

TEST_F(ViewFileCommands, SaveAndReadNameThePresetAfterTheFile) {
    g_bPresetModified = 1;
    ask.AnswerFile(FilePath("Abc中文"));
    ASSERT_EQ(commands->SavePresetFile(), 1);
    EXPECT_EQ(LiveName(), "Abc");
    EXPECT_EQ(fake.shownName, "Abc中文");
    EXPECT_EQ(g_bPresetModified, 0);

    fs::rename(FilePath("Abc中文.zqas"), FilePath("Tune 2.zqas"));
    g_bPresetModified = 1;
    ask.AnswerFile(FilePath("Tune 2.zqas"));
    ASSERT_EQ(commands->ReadPresetFile(), 1);
    EXPECT_EQ(LiveName(), "Tune 2");
    EXPECT_EQ(fake.shownName, "Tune 2");
    EXPECT_EQ(g_bPresetModified, 0);
}

// Without a device a read still loads the model and the name, in order,
// queues nothing and shows nothing; the lock state follows by a post.
TEST_F(ViewFileCommands, AReadWithoutADeviceLoadsPagesAndName) {
    const DeviceImage image = ValidDeviceImage(3);
    const std::string path = PresetFileOf(image, "Preset.zqas");
    Use(ValidDeviceImage(4));
    g_SelectionState.current = 5;
    fake.calls.clear();
    ask.AnswerFile(path);
    ASSERT_EQ(commands->ReadPresetFile(), 1);
    EXPECT_EQ(fake.calls,
              (std::vector<std::string>{"unlink", "name Preset", "map lock", "post lock state"}));
    EXPECT_EQ(g_SelectionState.current, -1);
    EXPECT_EQ(controller->PendingPackets(), 0);
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
    EXPECT_EQ(LiveName(), "Preset");
    // The model holds the file's outputs (compared by what it packs).
    const DeviceImage read = g_LiveImage;
    Model().WriteDeviceImage();
    for (int j = 0; j < OutRecord::kCount; ++j) {
        EXPECT_TRUE(std::ranges::equal(OutRecordOf(g_LiveImage, j), OutRecordOf(read, j))) << j;
    }

    // The all-presets read: the source menu from the file's blocks, option
    // byte 4 above the menu's items meaning off.
    {
        std::lock_guard guard(g_ModelMutex);
        g_OptionBlock[4] = 9;
        g_InputBlock[0] = 1;
        g_InputBlock[1] = 0;
    }
    ask.AnswerFile(FilePath("All"));
    ASSERT_EQ(commands->AskAllPresetsFileName(), 1);
    ASSERT_EQ(commands->SaveAllPresets(), 1);
    g_SourceMenuState.currentSource = 2;
    fake.calls.clear();
    ask.AnswerFile(FilePath("All.zqaa"));
    ASSERT_EQ(commands->ReadAllPresets(), 1);
    EXPECT_EQ(g_SourceMenuState.currentSource, SourceMenuState::kOff);
    EXPECT_EQ(g_nCurInputSource, 1);
    EXPECT_EQ(fake.calls, (std::vector<std::string>{"source 1", "unlink", "refresh", "map lock",
                                                    "name after read", "post lock state"}));
    EXPECT_EQ(controller->PendingPackets(), 0);
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
}

// --- Files that are not files of their kind, saves that fail ---

TEST_F(ViewFileCommands, BadFilesChangeNothingInEitherLanguage) {
    Connect();
    const auto good = [&](PcFile kind) {
        const std::string path = FilePath("good");
        EXPECT_EQ(doc->SaveFile(kind, path), 1);
        return Load(path);
    };
    const struct {
        int (::ViewFileCommands::*read)();
        PcFile kind;
        const char* english;
        const char* chinese;
    } kinds[] = {
        {&::ViewFileCommands::ReadPresetFile, PcFile::Preset, "Read presets file  error!",
         "读场景文件错误!"},
        {&::ViewFileCommands::ReadAllPresets, PcFile::AllPresets, "Read all presets file error!",
         "读整机场景文件错误!"},
        {&::ViewFileCommands::ReadOutputMap, PcFile::OutputMap, "Read output map error!",
         "读输出配置错误!"},
    };
    // A modified preset: the change poller renames it "Custom" once, before
    // the mark.
    g_bPresetModified = 1;
    Settle();
    for (const auto& k : kinds) {
        std::vector<std::uint8_t> truncated = good(k.kind);
        truncated.pop_back();
        std::vector<std::uint8_t> wrongMagic = good(k.kind);
        wrongMagic[1] ^= 0x20;  // the magic's first letter in the other case
        Store(FilePath("truncated"), truncated);
        Store(FilePath("magic"), wrongMagic);
        fs::create_directory(FilePath("folder"));
        const std::size_t mark = log.Total();
        for (const char* name : {"truncated", "magic", "folder", "missing"}) {
            for (const int chinese : {0, 1}) {
                SCOPED_TRACE(std::string(k.english) + " " + name);
                g_bChinese = chinese;
                ask.Clear();
                fake.calls.clear();
                const State before = Capture();
                ask.AnswerFile(FilePath(name));
                EXPECT_EQ((commands.get()->*k.read)(), 0);
                ASSERT_EQ(ask.Boxes().size(), 1u);
                EXPECT_EQ(ask.Boxes()[0].text, chinese ? k.chinese : k.english);
                EXPECT_EQ(ask.Boxes()[0].code, chinese ? -2 : -3);
                EXPECT_TRUE(Capture() == before);
                EXPECT_TRUE(fake.calls.empty());
            }
        }
        Settle();
        const auto writes = WritesSince(mark);
        EXPECT_TRUE(writes.empty()) << writes.front();
    }
    g_bChinese = 0;
}

// Answers the file chooser and, for each box, records whether another thread
// could take the link lock and the model mutex while it showed.
class LockProbeAsk final : public Ask {
public:
    explicit LockProbeAsk(std::string file) : m_file(std::move(file)) { Ask::Install(this); }
    ~LockProbeAsk() override { Ask::Install(nullptr); }

    std::string ChooseFile(const FileRequest&) override { return m_file; }
    int MessageBox(std::string_view, unsigned type, int) override {
        const auto free = [](auto& mutex) {
            return std::async(std::launch::async,
                              [&mutex] {
                                  const bool taken = mutex.try_lock();
                                  if (taken) {
                                      mutex.unlock();
                                  }
                                  return taken;
                              })
                .get();
        };
        freeAtBox.push_back(free(g_LinkLock) && free(g_ModelMutex));
        return DefaultAnswer(type);
    }

    std::vector<bool> freeAtBox;

private:
    std::string m_file;
};

// A read's message shows with neither the link lock nor the model mutex
// held, so the link worker goes on meanwhile.
TEST_F(ViewFileCommands, TheReadMessageShowsWithNoLockHeld) {
    Store(FilePath("short.zqas"), std::vector<std::uint8_t>(10, 1));
    Store(FilePath("short.zqaa"), std::vector<std::uint8_t>(10, 1));
    {
        LockProbeAsk probe(FilePath("short.zqas"));
        EXPECT_EQ(commands->ReadPresetFile(), 0);
        EXPECT_EQ(probe.freeAtBox, std::vector<bool>{true});
    }
    {
        LockProbeAsk probe(FilePath("short.zqaa"));
        EXPECT_EQ(commands->ReadAllPresets(), 0);
        EXPECT_EQ(probe.freeAtBox, std::vector<bool>{true});
    }
    Ask::Install(&ask);
}

// The old file, the preset's name and the modified flag stay when the save
// cannot be written into its folder.
TEST_F(ViewFileCommands, ASaveThatCannotBeWrittenKeepsTheOldFileNameAndFlag) {
    const std::vector<std::uint8_t> old(100, 0x5A);
    const std::string folder = FilePath("locked");
    fs::create_directory(folder);
    Store(folder + "/old.zqas", old);
    ::chmod(folder.c_str(), 0555);
    commands->SetPresetNameFromFile("Before");
    g_bPresetModified = 1;
    fake.calls.clear();
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        ask.Clear();
        ask.AnswerFile(folder + "/old");
        ask.Answer(IDYES);
        {
            FileSizeLimit limit(1000);  // root writes into a read-only folder
            EXPECT_EQ(commands->SavePresetFile(), 0);
        }
        ASSERT_EQ(ask.Boxes().size(), 2u);
        EXPECT_EQ(ask.Boxes()[1].text, chinese ? "保存场景文件错误!" : "Save presets file error!");
        EXPECT_EQ(Load(folder + "/old.zqas"), old);
        EXPECT_EQ(LiveName(), "Before");
        EXPECT_EQ(g_bPresetModified, 1);
        EXPECT_TRUE(fake.calls.empty());
    }
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
    g_bChinese = 0;
}

// --- Against the simulated device ---

// "Load PC Presets File": the device's live preset becomes the file's, with
// the file's ASCII name.
TEST_F(ViewFileCommands, LoadPresetFileWritesTheDevicesLivePreset) {
    Connect();
    const std::string path = PresetFileOf(ValidDeviceImage(11), "Tune A中.zqas");
    Use(ValidDeviceImage(12));
    ask.AnswerFile(path);
    ASSERT_EQ(commands->ReadPresetFile(), 1);
    DeviceImage expected;
    {
        std::lock_guard guard(g_ModelMutex);
        expected = g_LiveImage;
    }
    EXPECT_EQ(PresetNameText(expected), "Tune A");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const DeviceImage live = device.Image(0);
            return SamePresetRecords(live, expected) && PresetNameText(live) == "Tune A";
        },
        kPatienceMs));
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
    EXPECT_EQ(g_bPresetModified, 0);
}

// "Load All Presets": the device's six stored presets and its live preset
// become the file's.
TEST_F(ViewFileCommands, LoadAllPresetsWritesTheDevicesPresets) {
    Connect();
    std::array<DeviceImage, kStoredPresets> stored;
    for (int k = 0; k < kStoredPresets; ++k) {
        stored[static_cast<std::size_t>(k)] = ValidDeviceImage(30 + static_cast<unsigned>(k));
        const std::string name = "Slot " + std::to_string(k + 1);
        std::fill_n(stored[static_cast<std::size_t>(k)].begin(), PresetName::kSize, 0);
        std::copy(name.begin(), name.end(), stored[static_cast<std::size_t>(k)].begin());
    }
    {
        std::lock_guard guard(g_ModelMutex);
        g_StoredImage = stored;
    }
    Use(ValidDeviceImage(40));
    ask.AnswerFile(FilePath("Bank"));
    ASSERT_EQ(commands->AskAllPresetsFileName(), 1);
    ASSERT_EQ(commands->SaveAllPresets(), 1);
    DeviceImage live;
    {
        std::lock_guard guard(g_ModelMutex);
        live = g_LiveImage;
        for (auto& image : g_StoredImage) {
            image = ValidDeviceImage(50);
        }
    }
    Use(ValidDeviceImage(51));

    ask.AnswerFile(FilePath("Bank.zqaa"));
    ASSERT_EQ(commands->ReadAllPresets(), 1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return DeviceHoldsPresets(device, stored, live); }, kPatienceMs));
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
}

// "Save All Presets": the bulk read asks for the file first and writes the
// device's six presets into it once they arrived.
TEST_F(ViewFileCommands, SaveAllPresetsWritesTheDevicesPresets) {
    Connect();
    for (int k = 1; k <= kStoredPresets; ++k) {
        device.SetImage(k, ValidDeviceImage(60 + static_cast<unsigned>(k)));
    }
    ask.AnswerFile(FilePath("Device"));
    Hub().ReadAllPresetsFromDevice();
    ASSERT_EQ(ask.FileRequests().size(), 1u);
    EXPECT_TRUE(ask.FileRequests()[0].save);
    const std::string path = FilePath("Device.zqaa");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Load(path).size() == AllPresetsFile::kFileSize; },
                                kPatienceMs));
    ASSERT_NO_FATAL_FAILURE(ExpectStoredPresetsReadBack(*doc, path, device));
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
}

// A bad file read while linked puts nothing on the wire (above); a good one
// cancelled at the chooser neither.
TEST_F(ViewFileCommands, ACancelledReadSendsNothing) {
    Connect();
    ASSERT_TRUE(WaitForIdleLink());
    const std::size_t mark = log.Total();
    EXPECT_EQ(commands->ReadPresetFile(), 0);
    EXPECT_EQ(commands->ReadAllPresets(), 0);
    Settle();
    EXPECT_TRUE(WritesSince(mark).empty());
}

}  // namespace view_file_commands_test
