// The help command: the language's file from the program's folder, handed
// to an opener (never a browser here); a missing file or a failed open
// gives its box.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPushButton>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/HelpCommand.h"
#include "app/ShellGlobals.h"
#include "platform/core/TextTable.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/ModalDialog.h"
#include "tests/device/link_fixture.h"

namespace {

// What a box looked like while it showed.
struct SeenBox {
    QString caption;
    QString text;
    bool okShown = false;
    bool cancelShown = false;
    QString cancelLabel;
};

class HelpCommand : public ::testing::Test {
protected:
    void SetUp() override { g_szProgramDir = folder.path; }
    void TearDown() override {
        g_szProgramDir.clear();
        g_bChinese = 0;
    }

    void WriteHelpFiles() {
        for (const auto name : {kHelpFileEn, kHelpFileCh}) {
            std::ofstream(folder.path + "/" + std::string(name)) << "<html></html>";
        }
    }

    // Runs the command with an opener that answers opens; the box, if any,
    // is looked at and closed.
    int Run(bool opens) {
        ModalHandler handler([&](QDialog& shown) {
            auto* box = dynamic_cast<CMessageBox*>(&shown);
            ASSERT_NE(box, nullptr);
            seen = SeenBox{box->windowTitle(), box->Text(), box->OkButton()->isVisible(),
                           box->CancelButton()->isVisible(), box->CancelButton()->text()};
            box->CancelButton()->click();
        });
        return OpenHelpFile([&](const std::string& path) {
            opened.push_back(path);
            return opens;
        });
    }

    TempFolder folder;
    std::vector<std::string> opened;
    std::optional<SeenBox> seen;
};

}  // namespace

TEST_F(HelpCommand, TheLanguagesFileReachesTheOpener) {
    WriteHelpFiles();
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        opened.clear();
        EXPECT_EQ(Run(true), 1);
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], folder.path + (chinese ? "/CH_Help.html" : "/EN_Help.html"));
    }
    EXPECT_FALSE(seen) << "no box";
}

TEST_F(HelpCommand, AMissingFileOrAFailedOpenSaysSoInAQuitBox) {
    struct Case {
        const char* name;
        bool files;
        bool opens;
        int chinese;
        const char* caption;
        const char* text;
        const char* quit;
    };
    const Case cases[] = {
        {"missing, English", false, true, 0, "Help", "Not find help file!", "Quit"},
        {"missing, Chinese", false, true, 1, "帮助", "没有发现帮助文件!", "退出"},
        {"open fails, English", true, false, 0, "Help", "The help file could not be opened:\n/EN_Help.html", "Quit"},
        {"open fails, Chinese", true, false, 1, "帮助", "无法打开帮助文件:\n/CH_Help.html", "退出"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.files) {
            WriteHelpFiles();
        }
        g_bChinese = c.chinese;
        seen.reset();
        opened.clear();
        EXPECT_EQ(Run(c.opens), 0);
        EXPECT_EQ(opened.size(), c.files ? 1u : 0u) << "a missing file is never opened";
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->caption.toStdString(), c.caption);
        // A failed open names the file's full path.
        const std::string text = c.files ? std::string(c.text).insert(std::string(c.text).find('\n') + 1, folder.path)
                                         : std::string(c.text);
        EXPECT_EQ(seen->text.toStdString(), text);
        // Type 6: only a Quit button; code 0: the caption given.
        EXPECT_FALSE(seen->okShown);
        EXPECT_TRUE(seen->cancelShown);
        EXPECT_EQ(seen->cancelLabel.toStdString(), c.quit);
    }
}

// From the build folder the files lie beside the program; installed, in
// share/veltro beside bin/. Only the program's own folder counts: a relative
// one (which would mean the current directory) finds nothing.
TEST_F(HelpCommand, FilesAreFoundBesideTheProgramOrInTheInstalledDataFolder) {
    const std::string bin = folder.path + "/bin";
    const std::string beside = bin + "/EN_Help.html";
    const std::string installed = folder.path + "/share/veltro/EN_Help.html";
    std::filesystem::create_directories(folder.path + "/share/veltro");
    std::filesystem::create_directories(bin);
    struct Case {
        bool besideFile;
        bool installedFile;
        std::string found;
    };
    const Case cases[] = {
        {true, false, beside},
        {false, true, installed},
        {true, true, beside},
        {false, false, beside},  // the missing file the box names
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.besideFile << c.installedFile);
        std::filesystem::remove(beside);
        std::filesystem::remove(installed);
        for (const auto& [want, path] : {std::pair{c.besideFile, beside}, {c.installedFile, installed}}) {
            if (want) {
                std::ofstream(path) << "<html></html>";
            }
        }
        EXPECT_EQ(FindHelpFile(bin, kHelpFileEn), c.found);
        EXPECT_EQ(FindHelpFile(bin + "/", kHelpFileEn), c.found);
    }
    EXPECT_EQ(FindHelpFile("bin", kHelpFileEn), "");
    EXPECT_EQ(FindHelpFile("", kHelpFileEn), "");
    g_szProgramDir.clear();
    g_bChinese = 0;
    EXPECT_EQ(Run(true), 0) << "no program folder, no help";
    EXPECT_TRUE(opened.empty());
}

// The build puts both files beside the program, where the command looks.
TEST_F(HelpCommand, TheBuildPutsBothFilesBesideTheProgram) {
    g_szProgramDir = VELTRO_PROGRAM_DIR;
    for (const int chinese : {0, 1}) {
        const QFileInfo file(QString::fromStdString(HelpFilePath(chinese)));
        EXPECT_TRUE(file.isFile()) << HelpFilePath(chinese);
        EXPECT_GT(file.size(), 500) << HelpFilePath(chinese);
    }
}
