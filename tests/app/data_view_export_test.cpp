// The parameter table's export: what the save chooser is asked, the
// workbook read back with unzip cell for cell, and failures that keep an
// older file and leave no temporary behind.
#include <gtest/gtest.h>

#include <xlsxwriter.h>

#include <QTableWidget>
#include <QXmlStreamReader>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "app/DataViewDlg.h"
#include "app/DocumentsFolder.h"
#include "app/ShellGlobals.h"
#include "model/KTV_Data.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "tests/app/external_tool.h"
#include "tests/support/KeptGlobals.h"
#include "tests/support/simlink/StartUp.h"
#include "tests/support/simlink/TempFolder.h"

namespace {

// A workbook as its file holds it: the sheets' names in order and the first
// sheet's cells by (row, column), counted from 0.
struct Workbook {
    // Sheet names in the order workbook.xml lists them.
    std::vector<std::string> sheets;
    // Keyed by zero-based (row, column); the map's ordering puts the highest row last, which Rows
    // reads through rbegin.
    std::map<std::pair<int, int>, std::string> cells;

    // One past the last row that holds a cell.
    int Rows() const { return cells.empty() ? 0 : cells.rbegin()->first.first + 1; }
};

// Runs unzip -p, which writes the named member of the archive at path to standard output, and
// returns those bytes.
QByteArray Member(const std::string& path, const char* member) {
    return ToolOutput(QStringLiteral("unzip"),
                      {QStringLiteral("-p"), QString::fromStdString(path), QLatin1String(member)});
}

// "C12" as (11, 2).
std::pair<int, int> CellAt(const QString& ref) {
    // Leading letters build a base-26 column with A as 1, and the digits give the row: "AB7" gives
    // 1 * 26 + 2 = 28 and row 7, returned as (6, 27). Only uppercase letters map correctly.
    int column = 0;
    qsizetype i = 0;
    for (; i < ref.size() && ref[i].isLetter(); ++i) {
        column = column * 26 + (ref[i].toLatin1() - 'A' + 1);
    }
    return {ref.mid(i).toInt() - 1, column - 1};
}

// Reads three members in turn: the sheet names from the workbook, the shared string table, then
// the first sheet's cells, which refer to that table by index.
Workbook ReadWorkbook(const std::string& path) {
    Workbook book;
    QXmlStreamReader names(Member(path, "xl/workbook.xml"));
    while (!names.atEnd()) {
        names.readNext();
        if (names.isStartElement() && names.name() == QLatin1String("sheet")) {
            book.sheets.push_back(
                names.attributes().value(QLatin1String("name")).toString().toStdString());
        }
    }
    std::vector<std::string> strings;
    QXmlStreamReader shared(Member(path, "xl/sharedStrings.xml"));
    while (!shared.atEnd()) {
        shared.readNext();
        if (shared.isStartElement() && shared.name() == QLatin1String("si")) {
            // Each si opens a new string; the t runs inside it are appended, so text split over
            // several runs reads back as one string.
            strings.emplace_back();
        } else if (shared.isStartElement() && shared.name() == QLatin1String("t")) {
            strings.back() += shared.readElementText().toStdString();
        }
    }
    QXmlStreamReader sheet(Member(path, "xl/worksheets/sheet1.xml"));
    // at and type keep the attributes of the latest c element until its v child arrives.
    std::pair<int, int> at;
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.isStartElement() && sheet.name() == QLatin1String("c")) {
            at = CellAt(sheet.attributes().value(QLatin1String("r")).toString());
            type = sheet.attributes().value(QLatin1String("t")).toString();
        } else if (sheet.isStartElement() && sheet.name() == QLatin1String("v")) {
            const QString value = sheet.readElementText();
            // Exports are expected to write only shared-string cells; any other cell type fails
            // here but is still stored by its index.
            EXPECT_EQ(type, QStringLiteral("s")) << "not a text cell";
            const auto index = static_cast<std::size_t>(value.toInt());
            // An index beyond the table is stored as "?" instead of being read out of range.
            book.cells[at] = index < strings.size() ? strings[index] : "?";
        }
    }
    return book;
}

// An older workbook at path: two sheets, the first of 300 rows.
void WriteOlderWorkbook(const std::string& path) {
    // Builds a real workbook with libxlsxwriter that is larger than any export: 300 rows, 12
    // columns and a second sheet, so a partial overwrite would leave rows, columns or a sheet
    // behind.
    lxw_workbook* book = workbook_new(path.c_str());
    // An ASSERT in a void helper returns only from the helper, so the calling test goes on
    // running.
    ASSERT_NE(book, nullptr);
    lxw_worksheet* first = workbook_add_worksheet(book, "Corvane");
    lxw_worksheet* second = workbook_add_worksheet(book, "Notes");
    for (lxw_row_t r = 0; r < 300; ++r) {
        for (lxw_col_t c = 0; c < 12; ++c) {
            worksheet_write_string(first, r, c, "older", nullptr);
        }
    }
    worksheet_write_string(second, 0, 0, "kept?", nullptr);
    // The file is written when the workbook is closed.
    ASSERT_EQ(workbook_close(book), LXW_NO_ERROR);
}

// Reads the file as raw bytes; a missing file reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteAll(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every path below folder, relative to it.
std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    std::error_code error;
    // The error_code overload means a missing folder gives an empty set instead of throwing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
        names.insert(std::filesystem::relative(entry.path(), folder).string());
    }
    return names;
}

// The table of the start-up model over a program folder of its own, in
// device mode 1; the system's temporary folder is one of the test's, so that
// whatever an export leaves there shows.
class DataViewExport : public ::testing::Test {
protected:
    // Declared first, so it is constructed before every other member and destroyed after all of
    // them.
    KeptGlobals kept;

    void SetUp() override {
        model = StartUpModel();
        std::filesystem::create_directory(ProgramDir());
        std::filesystem::create_directory(TempDir());
        // The earlier TMPDIR is kept so TearDown can restore it, or unset it if there was none.
        if (const char* tmp = ::getenv("TMPDIR")) {
            m_oldTmp = tmp;
        }
        ::setenv("TMPDIR", TempDir().c_str(), 1);
        g_szProgramDir = ProgramDir();
        m_oldMode = g_nDeviceMode;
        // Mode 1 is one in which export goes ahead; the first test shows modes 0 and 3 ask
        // nothing.
        g_nDeviceMode = 1;
    }
    void TearDown() override {
        if (m_oldTmp) {
            ::setenv("TMPDIR", m_oldTmp->c_str(), 1);
        } else {
            ::unsetenv("TMPDIR");
        }
        g_szProgramDir.clear();
        g_nDeviceMode = m_oldMode;
        // Tests switch the language, so it is put back to English for the next one.
        g_bChinese = 0;
    }

    std::string ProgramDir() const { return folder.path + "/program"; }
    std::string TempDir() const { return folder.path + "/tmp"; }
    std::string Music(const std::string& name) const { return ProgramDir() + "/MusicFile/" + name; }

    // Replaces any earlier dialog with a new one over the fixture's model, already filled.
    CDataViewDlg& Table() {
        dialog = std::make_unique<CDataViewDlg>(model.get(), nullptr);
        dialog->FillList();
        return *dialog;
    }
    static std::string Cell(const QTableWidget& list, int row, int column) {
        const QTableWidgetItem* item = list.item(row, column);
        return item ? item->text().toStdString() : std::string();
    }

    // Queues the answers that AnswerFile and Answer supply, and records every file request and
    // message box.
    ScriptedAsk ask;
    TempFolder folder;
    std::unique_ptr<CKTV_Data> model;
    // Declared after model, so it is destroyed first and never outlives the model it points to.
    std::unique_ptr<CDataViewDlg> dialog;

private:
    std::optional<std::string> m_oldTmp;
    int m_oldMode = 1;
};

TEST_F(DataViewExport, NothingIsAskedOrWrittenWithoutRowsADeviceModeAFileOrAYes) {
    // The table as it opens has no rows.
    CDataViewDlg empty(model.get(), nullptr);
    // With no rows, the export returns 0 before it shows a file chooser.
    EXPECT_EQ(CDataViewDlg::ExportListToExcel(empty.List(), "Corvane"), 0);
    EXPECT_TRUE(ask.FileRequests().empty());

    CDataViewDlg& table = Table();
    for (const int mode : {0, 3}) {
        g_nDeviceMode = mode;
        table.OnCommand(CDataViewDlg::kIdExport);
    }
    EXPECT_TRUE(ask.FileRequests().empty());

    g_nDeviceMode = 2;
    // An empty file answer stands for Cancel: one request is made and nothing is written.
    ask.AnswerFile("");  // Cancel
    table.OnCommand(CDataViewDlg::kIdExport);
    EXPECT_EQ(ask.FileRequests().size(), 1u);
    EXPECT_TRUE(Entries(ProgramDir()).empty());

    std::filesystem::create_directory(ProgramDir() + "/MusicFile");
    WriteAll(Music("Corvane.xlsx"), "older");
    // The answer has no extension, yet the existing Corvane.xlsx triggers the replace question;
    // IDNO leaves it untouched and leaves no temporary file.
    ask.AnswerFile(Music("Corvane"));
    ask.Answer(IDNO);
    table.OnCommand(CDataViewDlg::kIdExport);
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.Boxes()[0].type, MB_YESNO);
    EXPECT_EQ(ReadAll(Music("Corvane.xlsx")), "older");
    EXPECT_EQ(Entries(ProgramDir()), (std::set<std::string>{"MusicFile", "MusicFile/Corvane.xlsx"}));
    EXPECT_TRUE(Entries(TempDir()).empty());
}

TEST_F(DataViewExport, TheChooserProposesTheWordInTheProgramsMusicFolder) {
    struct Case {
        int chinese;
        const char* title;
    };
    // Each language resets the recorder, then exports twice, once with the fixture's program
    // folder and once with another one.
    for (const Case c : {Case{0, "Load"}, Case{1, "导出"}}) {
        g_bChinese = c.chinese;
        ask.Clear();
        CDataViewDlg& table = Table();
        table.OnCommand(CDataViewDlg::kIdExport);
        // Changing g_szProgramDir between the two exports shows that the proposed path is built
        // again at each export.
        g_szProgramDir = folder.path + "/elsewhere";  // composed anew each time
        std::filesystem::create_directory(g_szProgramDir);
        table.OnCommand(CDataViewDlg::kIdExport);
        g_szProgramDir = ProgramDir();
        const auto requests = ask.FileRequests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_TRUE(requests[0].save);
        EXPECT_EQ(requests[0].title, c.title);
        EXPECT_EQ(requests[0].filter, "Excel(*.xlsx)|*.xlsx||");
        EXPECT_EQ(requests[0].defaultExt, "xlsx");
        // The proposal is the program folder's MusicFile folder plus the table's name, without an
        // extension.
        EXPECT_EQ(requests[0].fileName, Music("Corvane"));
        EXPECT_EQ(requests[1].fileName, folder.path + "/elsewhere/MusicFile/Corvane");
    }
}

// An installed program's folder is not the user's to write: the chooser
// proposes the user's documents folder instead, as the file choosers start
// there.
TEST_F(DataViewExport, TheChooserProposesTheDocumentsFolderWhereTheProgramsCannotBeWritten) {
    struct Case {
        const char* name;
        // Each lambda creates its setup only when called, so a skipped case leaves nothing behind.
        std::function<std::string()> programDir;  // made as the case needs it
        bool documents;
        bool byPermission;  // root writes there all the same
    };
    const std::string readOnly = folder.path + "/read-only";
    const Case cases[] = {
        {"a program folder the user may write", [&] { return ProgramDir(); }, false, false},
        {"a program folder under a file",
         [&] {
             // A plain file where the program folder's parent should be means that folder can
             // never exist or be written.
             WriteAll(folder.path + "/file", "");
             return folder.path + "/file/program";
         },
         true, false},
        {"a read-only program folder",
         [&] {
             std::filesystem::create_directory(readOnly);
             std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write,
                                          std::filesystem::perm_options::remove);
             return readOnly;
         },
         true, true},
    };
    CDataViewDlg& table = Table();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Root writes regardless of permission bits, so the read-only case would propose the wrong
        // folder and is skipped.
        if (c.byPermission && ::geteuid() == 0) {
            continue;
        }
        g_szProgramDir = c.programDir();
        ask.Clear();
        table.OnCommand(CDataViewDlg::kIdExport);
        const auto requests = ask.FileRequests();
        ASSERT_EQ(requests.size(), 1u);
        const std::string proposed =
            c.documents ? UserDocumentsFolder() : g_szProgramDir + "/MusicFile";
        EXPECT_EQ(requests[0].folder, proposed);
        EXPECT_EQ(requests[0].fileName, proposed + "/Corvane");
    }
    // Write permission is given back so the TempFolder can remove the folder; the error_code
    // overload keeps this from throwing when the case was skipped.
    std::error_code none;  // the folder is there only when its case ran
    std::filesystem::permissions(readOnly, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, none);
}

TEST_F(DataViewExport, TheWorkbookHoldsTheListCellForCell) {
    g_bChinese = 1;
    CDataViewDlg& table = Table();
    // A comma, an apostrophe, a percent sign, angle brackets, an ampersand and quotes test that
    // the texts survive XML escaping.
    table.List().item(3, 2)->setText(QStringLiteral("it's, 5%"));
    table.List().item(7, 0)->setText(QStringLiteral("<a & b> \"q\""));
    // A name without the extension, in a folder not made yet.
    ask.AnswerFile(Music("参数表"));
    table.OnCommand(CDataViewDlg::kIdExport);
    // No message box: there is no file to replace, and the export creates MusicFile and adds the
    // extension itself.
    EXPECT_TRUE(ask.Boxes().empty());
    const Workbook book = ReadWorkbook(Music("参数表.xlsx"));
    EXPECT_EQ(book.sheets, std::vector<std::string>{"Corvane"});

    // Row 0 holds the headings for columns 0 to 6 only, since empty headings give no cells; list
    // row r becomes row r + 1.
    std::map<std::pair<int, int>, std::string> expected;
    const char* headings[] = {"参数", "CH1", "CH2", "CH3", "CH4", "CH5", "CH6"};
    for (int c = 0; c < 7; ++c) {
        expected[{0, c}] = headings[c];
    }
    const QTableWidget& list = table.List();
    ASSERT_EQ(list.rowCount(), 174);
    for (int r = 0; r < list.rowCount(); ++r) {
        for (int c = 0; c < list.columnCount(); ++c) {
            // Empty list cells are left out, matching an export that writes only non-empty texts.
            if (!Cell(list, r, c).empty()) {
                expected[{r + 1, c}] = Cell(list, r, c);
            }
        }
    }
    EXPECT_EQ(book.cells, expected);
    EXPECT_EQ(book.cells.at({4, 2}), "it's, 5%");
    EXPECT_EQ(book.cells.at({1, 0}), "均衡1类型");
    EXPECT_EQ(book.cells.at({1, 1}), "低架");
    EXPECT_TRUE(Entries(TempDir()).empty());
}

TEST_F(DataViewExport, AnOlderWorkbookIsReplacedWhole) {
    std::filesystem::create_directory(ProgramDir() + "/MusicFile");
    WriteOlderWorkbook(Music("Corvane.xlsx"));
    // The reader sees all 300 older rows, so a smaller count afterwards means the file was
    // rewritten.
    ASSERT_EQ(ReadWorkbook(Music("Corvane.xlsx")).Rows(), 300);
    CDataViewDlg& table = Table();
    ask.AnswerFile(Music("Corvane.xlsx"));
    ask.Answer(IDYES);
    table.OnCommand(CDataViewDlg::kIdExport);
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.Boxes()[0].text, "Corvane.xlsx already exists.\nDo you want to replace it?");

    const Workbook book = ReadWorkbook(Music("Corvane.xlsx"));
    EXPECT_EQ(book.sheets, std::vector<std::string>{"Corvane"});
    // 174 rows: the heading row plus list rows 0 to 172; list row 173 is empty and writes no cell.
    EXPECT_EQ(book.Rows(), 174);  // the headings and 173 rows; the list's last is empty
    EXPECT_EQ(book.cells.at({0, 0}), "Args");
    EXPECT_EQ(book.cells.at({0, 6}), "CH6");
    EXPECT_EQ(book.cells.count({0, 7}), 0u);
    EXPECT_EQ(book.cells.at({1, 0}), "EQ1 Type");
    for (const auto& [at, text] : book.cells) {
        EXPECT_LT(at.second, 10) << text;
    }
    // Only the final file remains, with no temporary beside it or in TempDir.
    EXPECT_EQ(Entries(ProgramDir()), (std::set<std::string>{"MusicFile", "MusicFile/Corvane.xlsx"}));
    EXPECT_TRUE(Entries(TempDir()).empty());
}

// Failures that no permission bit makes, so they hold for root too: the
// message in the language shown, the older file as it was, no temporary.
TEST_F(DataViewExport, AFailureSaysSoAndKeepsTheOlderFile) {
    struct Case {
        const char* name;
        const char* blocker;  // under MusicFile's parent or in MusicFile
        const char* table;
        int answer;  // to the replace question, 0 for none
    };
    // The first case makes MusicFile impossible as a folder, the second makes the target a folder,
    // and the third uses brackets, which xlsx sheet names may not contain.
    const Case cases[] = {
        {"a folder that is a file", "MusicFile", "Corvane", 0},
        {"a target that is a folder", "MusicFile/Corvane.xlsx/older", "Corvane", IDYES},
        {"a sheet name the format refuses", "MusicFile/Corvane.xlsx", "bad[name]", IDYES},
    };
    struct Language {
        int chinese;
        const char* text;
        int code;
    };
    for (const Case& c : cases) {
        // The codes are what the recorder notes for the error box in each language, checked as
        // given.
        for (const Language l : {Language{0, "Export Excel error!", -3},
                                 Language{1, "导出Excel错误!", -2}}) {
            SCOPED_TRACE(testing::Message() << c.name << ", Chinese " << l.chinese);
            // Removed on every run so each case builds its blocker from scratch.
            std::filesystem::remove_all(ProgramDir() + "/MusicFile");
            const std::string blocker = ProgramDir() + "/" + c.blocker;
            // For the second case the parent is MusicFile/Corvane.xlsx itself, so the target
            // becomes a folder holding a file.
            std::filesystem::create_directories(std::filesystem::path(blocker).parent_path());
            WriteAll(blocker, "older file");
            // A snapshot taken before the export, so any file added or removed shows up as a
            // difference.
            const auto before = Entries(ProgramDir());
            g_bChinese = l.chinese;
            ask.Clear();
            ask.AnswerFile(Music("Corvane.xlsx"));
            // The first case never reaches the replace question, because no target file can exist;
            // the others answer it with yes, which is why two boxes are expected.
            if (c.answer) {
                ask.Answer(c.answer);
            }
            CDataViewDlg& table = Table();
            // Called directly with the sheet name; a failed export returns 0.
            EXPECT_EQ(CDataViewDlg::ExportListToExcel(table.List(), c.table), 0);
            const auto boxes = ask.Boxes();
            ASSERT_EQ(boxes.size(), c.answer ? 2u : 1u);
            EXPECT_EQ(boxes.back().text, l.text);
            EXPECT_EQ(boxes.back().type, MB_OK);
            EXPECT_EQ(boxes.back().code, l.code);
            EXPECT_EQ(ReadAll(blocker), "older file");
            EXPECT_EQ(Entries(ProgramDir()), before);
            EXPECT_TRUE(Entries(TempDir()).empty());
        }
    }
}

}  // namespace
