// The view's remembered folders and stored settings over a memory store, with
// a temporary folder as the user's documents.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <QByteArray>

#include "app/DocumentsFolder.h"
#include "app/FolderSettings.h"
#include "app/LanguageChoice.h"
#include "device/FirmwareUpdate.h"
#include "platform/core/MemorySettingsStore.h"
#include "platform/core/TextTable.h"
#include "tests/support/simlink/TempFolder.h"

namespace folder_settings_test {
namespace {

constexpr const char* kValues[] = {"File_Path", "AllFile_Path", "Map_Path", "Hex"};

// A store whose writes of one value fail.
class RefusingStore final : public SettingsStore {
public:
    std::string ReadString(std::string_view key, std::string_view name,
                           std::string_view fallback) const override {
        return inner.ReadString(key, name, fallback);
    }
    int ReadInt(std::string_view key, std::string_view name, int fallback) const override {
        return inner.ReadInt(key, name, fallback);
    }
    bool WriteString(std::string_view key, std::string_view name, std::string_view value) override {
        if (name == refused && value != allowed) {
            return false;
        }
        return inner.WriteString(key, name, value);
    }
    bool WriteInt(std::string_view key, std::string_view name, int value) override {
        return WriteString(key, name, std::to_string(value));
    }
    void Remove(std::string_view key, std::string_view name) override { inner.Remove(key, name); }
    std::vector<std::string> Names(std::string_view key) const override { return inner.Names(key); }

    MemorySettingsStore inner;
    std::string refused;
    std::string allowed;  // the one value of it still taken
};

// The suite is named after the class it tests (::FolderSettings).
class FolderSettings : public ::testing::Test {
protected:
    void SetUp() override {
        g_strFirmwarePath.clear();
        g_strLanguage.clear();
        g_nLineSet = 1;
    }
    void TearDown() override {
        g_strFirmwarePath.clear();
        g_strLanguage.clear();
        g_nLineSet = 1;
        g_bChinese = 0;
    }

    std::string Stored(const char* name) const { return settings.ReadString("PC_File", name, "?"); }

    TempFolder documents;
    TempFolder remembered;
    MemorySettingsStore settings;
    ::FolderSettings folders{settings, documents.path};
};

}  // namespace

TEST_F(FolderSettings, AMissingKeyIsMadeWithTheDocumentsFolderInEveryValue) {
    for (const int kind : {0, 1, 4, 9}) {
        MemorySettingsStore empty;
        ::FolderSettings fresh(empty, documents.path);
        fresh.LoadFilePaths(kind);
        for (int k = 1; k <= 4; ++k) {
            EXPECT_EQ(fresh.Folder(k), documents.path) << kind;
            EXPECT_EQ(empty.ReadString("PC_File", kValues[k - 1], "?"), documents.path) << kind;
        }
    }
    // Saving does the same on a missing key; on a present one kind 0 writes
    // nothing.
    MemorySettingsStore empty;
    ::FolderSettings fresh(empty, documents.path);
    fresh.SetFolder(2, remembered.path);
    fresh.SaveFilePaths(0);
    EXPECT_EQ(fresh.Folder(2), documents.path);
    EXPECT_EQ(empty.ReadString("PC_File", "AllFile_Path", "?"), documents.path);
    fresh.SetFolder(2, remembered.path);
    fresh.SaveFilePaths(0);
    EXPECT_EQ(empty.ReadString("PC_File", "AllFile_Path", "?"), documents.path);
}

TEST_F(FolderSettings, EachKindReadsItsOwnFolderAndFallsBackWhenItIsGone) {
    const std::string gone = remembered.path + "/deleted";
    std::filesystem::create_directory(gone);
    settings.WriteString("PC_File", "File_Path", remembered.path);
    settings.WriteString("PC_File", "AllFile_Path", gone);
    settings.WriteString("PC_File", "Map_Path", "");
    // "Hex" is missing.
    std::filesystem::remove(gone);
    for (int kind = 1; kind <= 4; ++kind) {
        folders.LoadFilePaths(kind);
    }
    EXPECT_EQ(folders.Folder(1), remembered.path);
    EXPECT_EQ(Stored("File_Path"), remembered.path);
    for (int kind = 2; kind <= 4; ++kind) {
        EXPECT_EQ(folders.Folder(kind), documents.path) << kind;
        EXPECT_EQ(Stored(kValues[kind - 1]), documents.path) << kind;
    }
    // A file is not a folder.
    const std::string file = remembered.path + "/a.zqas";
    std::FILE* f = std::fopen(file.c_str(), "w");
    std::fclose(f);
    EXPECT_EQ(::FolderSettings::IsMissingFolder(file), 1);
    EXPECT_EQ(::FolderSettings::IsMissingFolder(remembered.path), 0);
    EXPECT_EQ(::FolderSettings::IsMissingFolder(""), 1);
}

TEST_F(FolderSettings, SavingWritesOnlyItsKindAndFallsBackWhenTheWriteFails) {
    folders.LoadFilePaths(1);
    folders.SetFolder(3, remembered.path);
    folders.SetFolder(1, "/elsewhere");
    folders.SaveFilePaths(3);
    EXPECT_EQ(Stored("Map_Path"), remembered.path);
    EXPECT_EQ(Stored("File_Path"), documents.path);

    RefusingStore refusing;
    refusing.refused = "Hex";
    refusing.allowed = documents.path;
    ::FolderSettings failing(refusing, documents.path);
    failing.LoadFilePaths(4);
    failing.SetFolder(4, remembered.path);
    failing.SaveFilePaths(4);
    EXPECT_EQ(failing.Folder(4), documents.path);
    EXPECT_EQ(refusing.ReadString("PC_File", "Hex", "?"), documents.path);
}

// Kind 4 is the firmware folder under both names: "PC_File"/"Hex" before a
// chooser, "DspMcu"/"Path" with the firmware file and the language.
TEST_F(FolderSettings, TheFirmwareFolderUnderBothNames) {
    g_strFirmwarePath = "/firmware/old.bin";
    g_strLanguage = "English";
    folders.SetFolder(4, remembered.path);
    folders.LoadDspMcuSettings();  // no key yet: made with the current values
    EXPECT_EQ(settings.ReadString("DspMcu", "Name", "?"), "/firmware/old.bin");
    EXPECT_EQ(settings.ReadString("DspMcu", "Path", "?"), remembered.path);
    EXPECT_EQ(settings.ReadString("DspMcu", "Language", "?"), "English");

    settings.WriteString("DspMcu", "Name", "/firmware/v2.bin");
    settings.WriteString("DspMcu", "Language", "Chinese");
    ::FolderSettings later(settings, documents.path);
    later.LoadDspMcuSettings();
    EXPECT_EQ(g_strFirmwarePath, "/firmware/v2.bin");
    EXPECT_EQ(later.Folder(4), remembered.path);
    EXPECT_EQ(g_strLanguage, "Chinese");
    // The language's one reader: the start-up choice takes the same value.
    g_bChinese = 0;
    ChooseLanguage(settings);
    EXPECT_EQ(g_bChinese, 1);

    // The chooser's folder comes from "Hex"; saving the firmware settings
    // writes it as "Path".
    settings.WriteString("PC_File", "Hex", documents.path);
    later.LoadFilePaths(4);
    EXPECT_EQ(later.Folder(4), documents.path);
    g_strFirmwarePath = "/firmware/v3.bin";
    later.SaveDspMcuSettings();
    EXPECT_EQ(settings.ReadString("DspMcu", "Path", "?"), documents.path);
    EXPECT_EQ(settings.ReadString("DspMcu", "Name", "?"), "/firmware/v3.bin");

    // A stored folder that is gone reads as the documents folder.
    settings.WriteString("DspMcu", "Path", remembered.path + "/gone");
    later.LoadDspMcuSettings();
    EXPECT_EQ(later.Folder(4), documents.path);
}

TEST_F(FolderSettings, FirmwareSettingsAreSavedOnlyWhileTheirKeyExists) {
    g_strFirmwarePath = "/firmware/v2.bin";
    folders.SaveDspMcuSettings();
    EXPECT_TRUE(settings.Names("DspMcu").empty());
    // A key without the values keeps the current firmware file and language.
    settings.WriteString("DspMcu", "Other", "x");
    g_strLanguage = "English";
    folders.LoadDspMcuSettings();
    EXPECT_EQ(g_strFirmwarePath, "/firmware/v2.bin");
    EXPECT_EQ(g_strLanguage, "English");
    EXPECT_EQ(folders.Folder(4), documents.path);
    folders.SaveDspMcuSettings();
    EXPECT_EQ(settings.ReadString("DspMcu", "Name", "?"), "/firmware/v2.bin");
}

TEST_F(FolderSettings, LineSetIsADecimalNumberElseOne) {
    folders.LoadLineSet();  // missing: made with the current value
    EXPECT_EQ(settings.ReadString("Line_Set", "Line_Set", "?"), "1");
    EXPECT_EQ(g_nLineSet, 1);
    const struct {
        const char* stored;
        int value;
    } cases[] = {{"0", 0}, {"1", 1},  {"12", 12}, {"-3", -3},         {"", 1},
                 {"x", 1}, {"7x", 1}, {" 7", 1},  {"99999999999", 1}, {"2147483647", 2147483647}};
    for (const auto& c : cases) {
        g_nLineSet = 5;
        settings.WriteString("Line_Set", "Line_Set", c.stored);
        folders.LoadLineSet();
        EXPECT_EQ(g_nLineSet, c.value) << c.stored;
    }
    g_nLineSet = 0;
    folders.SaveLineSet();
    EXPECT_EQ(settings.ReadString("Line_Set", "Line_Set", "?"), "0");
}

}  // namespace folder_settings_test

namespace folder_settings_test {

// Where choosers start when nothing is remembered: the documents folder
// while it exists, else the home folder (a fresh account has no documents
// folder, and a chooser given one that is missing would take its name as
// the file's).
TEST(UserDocumentsFolder, IsTheDocumentsFolderOnlyWhileItExists) {
    TempFolder home;
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QByteArray::fromStdString(home.path));
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(UserDocumentsFolder(), home.path);
    std::filesystem::create_directory(home.path + "/Documents");
    EXPECT_EQ(UserDocumentsFolder(), home.path + "/Documents");
    qputenv("HOME", oldHome);
    if (!oldConfig.isNull()) {
        qputenv("XDG_CONFIG_HOME", oldConfig);
    }
}

}  // namespace folder_settings_test
