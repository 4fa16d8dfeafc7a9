/*
 * Tests a file dialog wrapper in three areas: splitting a path into title, extension and folder;
 * walking the buffer of chosen names in its null-separated and space-separated forms; and running
 * the dialog. In the run tests a ScriptedAsk held by the fixture supplies the queued answers and
 * records each file request and message box. Walk drives GetStartPosition and GetNextPathName as a
 * caller would. The run tests check what each DoModal puts in its request, what it leaves in
 * m_ofn.file and the path getters, and that a cancel keeps the last choice. The fixture makes real
 * files in a temporary folder so the replace question can fire, and it restores g_bChinese after
 * each test.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

#include "controls/FileDialogST.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"

namespace {

using namespace std::string_literals;

// Every path the walk gives, in order.
std::vector<std::string> Walk(const CFileDialogST& dialog) {
    // The cap of 10 paths stops a position that never clears: the test then fails with a long list
    // instead of hanging.
    std::vector<std::string> paths;
    // The position tests false once the walk has handed out its last path.
    FilePosition position = dialog.GetStartPosition();
    while (position && paths.size() < 10) {
        paths.push_back(dialog.GetNextPathName(position));
    }
    return paths;
}

}  // namespace

// Only the last dot of the file name starts the extension, so "c.tar.gz" splits into "c.tar" and
// ".gz". A dot in a folder name ("a.d") is not an extension. The folder keeps its trailing slash,
// a bare name has an empty folder, and "/" alone has an empty title and the folder "/".
TEST(FileDialogST, PartsOfThePath) {
    struct Case {
        std::string path;
        std::string title;
        std::string ext;
        std::string dir;
    };
    const Case cases[] = {
        {"/home/a/show.zqas", "show", ".zqas", "/home/a/"},
        {"/home/a/show", "show", "", "/home/a/"},
        {"/home/a.d/show", "show", "", "/home/a.d/"},
        {"/home/a/c.tar.gz", "c.tar", ".gz", "/home/a/"},
        {"名字.zqas", "名字", ".zqas", ""},
        {"/", "", "", "/"},
    };
    for (const Case& c : cases) {
        // The arguments are the open flag, the default extension, the first file name, the flags
        // and the filter, as the run tests read them back from the request.
        CFileDialogST dialog(true, "", c.path, 0, "");
        EXPECT_EQ(dialog.GetPathName(), c.path);
        EXPECT_EQ(dialog.GetFileTitle(), c.title) << c.path;
        EXPECT_EQ(dialog.GetFileExt(), c.ext) << c.path;
        EXPECT_EQ(dialog.GetFileDir(), c.dir) << c.path;
        // No path here has a drive part, so each case expects an empty drive.
        EXPECT_EQ(dialog.GetFileDrive(), "");
    }
}

// The walk over the buffer in each of its forms.
TEST(FileDialogST, WalkOverTheChosenNames) {
    struct Case {
        const char* name;
        std::string buffer;
        unsigned flags;
        std::vector<std::string> paths;
    };
    // With both flags the buffer is the folder, then each name, each ended by a NUL, with a second
    // NUL at the end. With OFN_ALLOWMULTISELECT alone, spaces separate them instead. Without
    // multiple choice a space is part of the name, as in "b c.txt". The root case shows a folder
    // of "/" joined to "x" gives "/x", not "//x".
    const unsigned multi = OFN_ALLOWMULTISELECT | OFN_EXPLORER;
    const Case cases[] = {
        {"one file of a multiple choice", "/a/b.txt", multi, {"/a/b.txt"}},
        {"two files", "/a\0x.txt\0y.txt\0\0"s, multi, {"/a/x.txt", "/a/y.txt"}},
        {"the root holds its slash", "/\0x\0y\0\0"s, multi, {"/x", "/y"}},
        {"no multiple choice", "/a/b c.txt", OFN_EXPLORER, {"/a/b c.txt"}},
        {"space form", "/a x.txt y.txt", OFN_ALLOWMULTISELECT, {"/a/x.txt", "/a/y.txt"}},
        {"space form, one file", "/a/b.txt", OFN_ALLOWMULTISELECT, {"/a/b.txt"}},
        // The first walk ends at the terminator: what lies after it is not read.
        {"bytes after the terminator", "/a/b\0zz"s, OFN_ALLOWMULTISELECT, {"/a/b"}},
        {"empty", "", multi, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFileDialogST dialog;
        // Flags and buffer are set directly, without DoModal, so only the walk is tested; an empty
        // buffer still yields one empty path.
        dialog.m_ofn.flags = c.flags;
        dialog.m_ofn.file = c.buffer;
        EXPECT_EQ(Walk(dialog), c.paths);
    }
    // A default FilePosition is already ended: GetNextPathName gives an empty path and leaves it
    // false.
    CFileDialogST dialog;
    FilePosition ended;
    EXPECT_EQ(dialog.GetNextPathName(ended), "");
    EXPECT_FALSE(ended);
}

class FileDialogSTRun : public ::testing::Test {
protected:
    // The file is written with one byte and closed at the end of the statement, so it exists on
    // disk before the dialog checks for it.
    std::string Existing(const std::string& name) {
        const std::string path = folder.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path) << "x";
        return path;
    }
    // Restores the flag saved in m_chinese, because the save test sets g_bChinese to 0 to get the
    // message text it expects.
    void TearDown() override { g_bChinese = m_chinese; }

    // Initialised when the fixture is built, before any test body changes the flag.
    const int m_chinese = g_bChinese;
    QTemporaryDir folder;
    ScriptedAsk ask;
};

// The dialog is built with flags 0, yet after an accepted run it carries OFN_EXPLORER. A second
// DoModal with no answer queued returns IDCANCEL.
TEST_F(FileDialogSTRun, OpenAFile) {
    CFileDialogST dialog(true, "zqas", "start.zqas", 0, ".zqas|*.zqas||");
    dialog.m_ofn.title = "Load";
    ask.AnswerFile("/home/x/show.zqas");
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const FileRequest request = ask.FileRequests().at(0);
    EXPECT_FALSE(request.save);
    EXPECT_FALSE(request.several);
    EXPECT_FALSE(request.chooseFolder);
    EXPECT_EQ(request.fileName, "start.zqas");
    EXPECT_EQ(request.filter, ".zqas|*.zqas||");
    EXPECT_EQ(request.defaultExt, "zqas");
    EXPECT_EQ(request.title, "Load");
    EXPECT_EQ(dialog.GetPathName(), "/home/x/show.zqas");
    EXPECT_EQ(dialog.GetFileName(), "show.zqas");
    EXPECT_EQ(Walk(dialog), std::vector<std::string>{"/home/x/show.zqas"});
    EXPECT_NE(dialog.m_ofn.flags & OFN_EXPLORER, 0u);

    // Cancelled: the buffers keep the last choice.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.GetPathName(), "/home/x/show.zqas");
    EXPECT_EQ(dialog.GetFileName(), "show.zqas");
}

// Saving over a file asks first when told to (No cancels, keeping the
// buffers); a name without an extension gets the default one.
TEST_F(FileDialogSTRun, SaveAsksBeforeReplacing) {
    // The cases are: No to the question cancels and keeps the first name "/before.zqas"; Yes
    // accepts; without OFN_OVERWRITEPROMPT no box appears even though an answer is queued; and
    // "new" gains ".zqas" and asks nothing, since new.zqas does not exist.
    const std::string existing = Existing("old.zqas");
    g_bChinese = 0;
    struct Case {
        unsigned flags;
        std::string chosen;
        int answer;
        int result;
        std::string path;
        size_t boxes;
    };
    const Case cases[] = {
        {OFN_OVERWRITEPROMPT, existing, IDNO, IDCANCEL, "/before.zqas", 1},
        {OFN_OVERWRITEPROMPT, existing, IDYES, IDOK, existing, 1},
        {0, existing, IDNO, IDOK, existing, 0},
        {OFN_OVERWRITEPROMPT, folder.filePath("new").toStdString(), IDNO, IDOK,
         folder.filePath("new.zqas").toStdString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Clearing makes at(0) and Boxes() refer to this case's run only.
        ask.Clear();
        CFileDialogST dialog(false, "zqas", "/before.zqas", c.flags, ".zqas|*.zqas||");
        ask.AnswerFile(c.chosen);
        ask.Answer(c.answer);
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_TRUE(ask.FileRequests().at(0).save);
        EXPECT_EQ(dialog.GetPathName(), c.path);
        ASSERT_EQ(ask.Boxes().size(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(ask.Boxes()[0].text, "old.zqas already exists.\nDo you want to replace it?");
            EXPECT_EQ(ask.Boxes()[0].type, MB_YESNO);
        }
    }
}

// The dialog is built with OFN_ALLOWMULTISELECT alone, yet the accepted run leaves the
// null-separated form. So a name with a space, "b 2.zqas", survives the walk whole.
TEST_F(FileDialogSTRun, SeveralFiles) {
    CFileDialogST dialog(true, "", "", OFN_ALLOWMULTISELECT, "");
    ask.AnswerFiles({"/home/x/a.zqas", "/home/x/b 2.zqas"});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(ask.FileRequests().at(0).several);
    EXPECT_EQ(dialog.m_ofn.file, "/home/x\0a.zqas\0b 2.zqas\0\0"s);
    EXPECT_EQ(Walk(dialog), (std::vector<std::string>{"/home/x/a.zqas", "/home/x/b 2.zqas"}));
    // Files of different folders: named from the folder they share.
    ask.AnswerFiles({"/home/x/a", "/home/y/b"});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Walk(dialog), (std::vector<std::string>{"/home/x/a", "/home/y/b"}));
    // One file of several: its path.
    ask.AnswerFiles({"/home/x/a"});
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(Walk(dialog), std::vector<std::string>{"/home/x/a"});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(Walk(dialog), std::vector<std::string>{"/home/x/a"});
}

// The optional third argument 0x41 is passed through; the chosen folder stays after the later
// cancel.
TEST_F(FileDialogSTRun, Folder) {
    CFileDialogST dialog;
    ask.AnswerFile("/home/x/presets");
    EXPECT_EQ(dialog.SelectFolder("Export to", "/home/x", 0x41), IDOK);
    const FileRequest request = ask.FileRequests().at(0);
    EXPECT_TRUE(request.chooseFolder);
    EXPECT_EQ(request.folder, "/home/x");
    EXPECT_EQ(request.title, "Export to");
    EXPECT_EQ(dialog.GetSelectedFolder(), "/home/x/presets");
    EXPECT_EQ(dialog.SelectFolder("Export to", "/home/x"), IDCANCEL);
    EXPECT_EQ(dialog.GetSelectedFolder(), "/home/x/presets");
}

// Eighteen-character segments are added until the path reaches 4000 characters (223 of them,
// 4014). Cutting to 3990 and adding "/n.zqas" gives a path of 3997 characters. The folder is that
// path less its last 6 characters, "n.zqas", so the slash stays.
TEST_F(FileDialogSTRun, PathsHaveNoLengthLimit) {
    std::string path;
    while (path.size() < 4000) {
        path += "/folder-0123456789";
    }
    path = path.substr(0, 3990) + "/n.zqas";
    CFileDialogST dialog(true, "", path, 0, "");
    EXPECT_EQ(dialog.GetPathName(), path);
    ask.AnswerFile(path);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(ask.FileRequests().at(0).fileName, path);
    EXPECT_EQ(dialog.GetPathName(), path);
    EXPECT_EQ(dialog.GetFileName(), "n.zqas");
    EXPECT_EQ(dialog.GetFileDir(), path.substr(0, path.size() - 6));
}
