// The help command: the language's file from the program's folder, handed
// to an opener (never a browser here); a missing file or a failed open
// gives its box.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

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

    // Notes how the shown box looked, then answers it with its Cancel key.
    void NoteAndCancel(QDialog& shown) {
        auto* box = dynamic_cast<CMessageBox*>(&shown);
        ASSERT_NE(box, nullptr);
        seen = SeenBox{box->windowTitle(), box->Text(), box->OkButton()->isVisible(),
                       box->CancelButton()->isVisible(), box->CancelButton()->text()};
        box->CancelButton()->click();
    }

    // Runs the command with an opener that answers opens; the box, if any,
    // is looked at and closed.
    int Run(bool opens) {
        ModalHandler handler([&](QDialog& shown) { NoteAndCancel(shown); });
        return OpenHelpFile([&](const std::string& path, const HelpOpenDone& done) {
            opened.push_back(path);
            done(opens);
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
        {"open fails, English", true, false, 0, "Help",
         "The help file could not be opened:\n/EN_Help.html", "Quit"},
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
        EXPECT_EQ(Run(c.opens), c.files ? 1 : 0);
        EXPECT_EQ(opened.size(), c.files ? 1u : 0u) << "a missing file is never opened";
        ASSERT_TRUE(seen);
        EXPECT_EQ(seen->caption.toStdString(), c.caption);
        // A failed open names the file's full path.
        const std::string text =
            c.files ? std::string(c.text).insert(std::string(c.text).find('\n') + 1, folder.path)
                    : std::string(c.text);
        EXPECT_EQ(seen->text.toStdString(), text);
        // Type 6: only a Quit button; code 0: the caption given.
        EXPECT_FALSE(seen->okShown);
        EXPECT_TRUE(seen->cancelShown);
        EXPECT_EQ(seen->cancelLabel.toStdString(), c.quit);
    }
}

namespace {

// The desktop's opener found on PATH in place of xdg-open: a script that
// writes its argument and many lines of errors and ends with the status in
// file "go", once that file is there.
class DesktopOpener {
public:
    DesktopOpener() : m_path(qgetenv("PATH")) {
        const std::string script = folder.path + "/xdg-open";
        std::ofstream(script) << "#!/bin/sh\n"
                              << "while [ ! -e '" << folder.path << "/go' ]; do sleep 0.01; done\n"
                              << "echo \"$1\" > '" << folder.path << "/opened'\n"
                              << "for i in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16; do\n"
                              << "  echo \"xdg-open: a line of noise $i\" >&2\n"
                              << "done\n"
                              << "echo \"xdg-open: no method available for opening '$1'\" >&2\n"
                              << "exit $(cat '" << folder.path << "/go')\n";
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        qputenv("PATH", QByteArray::fromStdString(folder.path) + ":" + m_path);
    }
    ~DesktopOpener() { qputenv("PATH", m_path); }
    DesktopOpener(const DesktopOpener&) = delete;
    DesktopOpener& operator=(const DesktopOpener&) = delete;

    // Lets the opener end with status.
    void Go(int status) const { std::ofstream(folder.path + "/go") << status << "\n"; }
    std::string Opened() const {
        std::ifstream in(folder.path + "/opened");
        std::string line;
        std::getline(in, line);
        return line;
    }

private:
    TempFolder folder;
    QByteArray m_path;
};

// What the process writes to its standard error while it lives.
class ErrorCapture {
public:
    ErrorCapture() : m_saved(::dup(2)) {
        const int file =
            ::open((folder.path + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, 2);
        ::close(file);
    }
    ~ErrorCapture() { Stop(); }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    // The lines written, the capture ended.
    std::vector<std::string> Lines() {
        Stop();
        std::ifstream in(folder.path + "/stderr");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    void Stop() {
        if (m_saved >= 0) {
            ::dup2(m_saved, 2);
            ::close(m_saved);
            m_saved = -1;
        }
    }
    TempFolder folder;
    int m_saved;
};

}  // namespace

// Help through the desktop's opener: the command returns while the opener
// still runs, and when the opener fails the box names the file. The
// opener's own errors reach no terminal; one line says why the file did not
// open.
TEST_F(HelpCommand, AFailingDesktopOpenerShowsTheBoxWithoutHoldingTheWindow) {
    WriteHelpFiles();
    const DesktopOpener opener;
    ErrorCapture errors;
    ModalHandler handler([&](QDialog& shown) { NoteAndCancel(shown); });
    OpenHelpFile();
    EXPECT_FALSE(seen) << "the opener has not ended";
    opener.Go(3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return seen.has_value(); }, 60000));
    EXPECT_EQ(opener.Opened(), folder.path + "/EN_Help.html");
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->text.toStdString(),
              "The help file could not be opened:\n" + folder.path + "/EN_Help.html");
    EXPECT_EQ(handler.Count(), 1);
    std::vector<std::string> told;
    for (const std::string& line : errors.Lines()) {
        if (line.find("xdg-open") != std::string::npos) {
            told.push_back(line);
        }
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("no method available"), std::string::npos) << told[0];
}

// The opener's outcome decides: one that ends well shows no box, one that
// fails or cannot be started the box; the outcome reaches the command once.
TEST_F(HelpCommand, OnlyAnOpenerThatFailedOrDidNotStartShowsTheBox) {
    WriteHelpFiles();
    struct Case {
        const char* name;
        int status;  // -1: no opener on PATH
        bool box;
    };
    const Case cases[] = {{"opened", 0, false}, {"failed", 3, true}, {"none", -1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.reset();
        std::optional<DesktopOpener> opener;
        std::optional<QByteArray> path;
        if (c.status >= 0) {
            opener.emplace();
            opener->Go(c.status);
        } else {
            path = qgetenv("PATH");
            qputenv("PATH", QByteArray::fromStdString(folder.path));  // holds no xdg-open
        }
        ModalHandler handler([&](QDialog& shown) {
            seen = SeenBox{
                shown.windowTitle(), dynamic_cast<CMessageBox&>(shown).Text(), false, false, {}};
            shown.reject();
        });
        std::vector<bool> outcomes;
        EXPECT_EQ(OpenHelpFile([&](const std::string& file, HelpOpenDone done) {
                      OpenWithDesktop(file, [&, done](bool opened) {
                          outcomes.push_back(opened);
                          done(opened);
                      });
                  }),
                  1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !outcomes.empty(); }, 60000));
        QCoreApplication::processEvents();
        if (path) {
            qputenv("PATH", *path);
        }
        EXPECT_EQ(outcomes, std::vector<bool>{!c.box});
        EXPECT_EQ(seen.has_value(), c.box);
        EXPECT_EQ(handler.Count(), c.box ? 1 : 0);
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
        for (const auto& [want, path] :
             {std::pair{c.besideFile, beside}, {c.installedFile, installed}}) {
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
