// The comma-separated file: what Save writes, what Load builds, and both
// failing without harm.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "GridTest.h"
#include "doc/CsvTable.h"
#include "platform/core/ScriptedAsk.h"

namespace {

// The fixture adds a temporary folder for the files and `ask`, which records the message boxes the
// grid raises so tests can count them and read their text.
class GridCsv : public GridTest {
protected:
    void SetUp() override {
        GridTest::SetUp();
        // Every path below lies in this folder, so a folder that could not be made stops the test
        // before any file is touched.
        ASSERT_TRUE(dir.isValid());
    }
    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    // ASSERT_TRUE in this void helper leaves only the helper on failure; the calling test goes on
    // and finds the file missing or empty.
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A file that cannot be opened reads as an empty array, so a check for unwritten or missing
    // contents needs no second branch.
    static QByteArray Read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Every text of the grid, row by row.
    static std::vector<QStringList> Texts(const CGridCtrl& g) {
        std::vector<QStringList> rows;
        for (int row = 0; row < g.GetRowCount(); ++row) {
            QStringList cells;
            for (int col = 0; col < g.GetColumnCount(); ++col) {
                cells << g.GetItemText(row, col);
            }
            rows.push_back(cells);
        }
        return rows;
    }
    // Loads bytes from a file into a fresh grid's texts.
    std::vector<QStringList> Loaded(const QByteArray& bytes) {
        Write(Path("in.csv"), bytes);
        CGridCtrl g;
        // EXPECT rather than ASSERT, so a failed load still returns whatever texts the grid holds
        // and the caller's comparison reports them.
        EXPECT_TRUE(g.Load(Path("in.csv")));
        return Texts(g);
    }
    // The literals are read as UTF-8, so Chinese expected texts compare equal to the QStrings the
    // grid decodes from code page 936.
    static QStringList Row(std::initializer_list<const char*> cells) {
        QStringList row;
        for (const char* c : cells) {
            row << QString::fromUtf8(c);
        }
        return row;
    }

    QTemporaryDir dir;
    ScriptedAsk ask;
};

TEST_F(GridCsv, SaveWritesTheHeadingsTwiceAndLoadReadsThemBack) {
    grid.SetRowCount(2);
    grid.SetColumnCount(2);
    grid.SetFixedRowCount(1);
    grid.SetItemText(0, 0, QStringLiteral("No."));
    grid.SetItemText(0, 1, QStringLiteral("Name"));
    grid.SetItemText(1, 0, QStringLiteral("1"));
    grid.SetItemText(1, 1, QStringLiteral("PRESET"));
    ASSERT_TRUE(grid.Save(Path("grid.csv")));
    // The single fixed row goes out once as headings and once more as a line. Lines end in a bare
    // LF, and nothing is quoted.
    EXPECT_EQ(Read(Path("grid.csv")), "No.,Name\nNo.,Name\n1,PRESET\n");

    CGridCtrl loaded;
    loaded.SetRowCount(9);  // whatever it held goes
    ASSERT_TRUE(loaded.Load(Path("grid.csv")));
    EXPECT_EQ(Texts(loaded), (std::vector<QStringList>{Row({"No.", "Name"}), Row({"No.", "Name"}),
                                                       Row({"1", "PRESET"})}));
    // The format a loaded body cell gets, checked here on cell (1, 1).
    EXPECT_EQ(loaded.GetItemFormat(1, 1), 0x25u);
    EXPECT_GT(loaded.GetColumnWidth(1), 0);  // sized to the texts
    // A save and a load that both succeed raise no box.
    EXPECT_TRUE(ask.Boxes().empty());
}

TEST_F(GridCsv, LinesSplitAtEveryComma) {
    struct Case {
        QByteArray bytes;
        std::vector<QStringList> rows;
    };
    // The first line fixes the column count: under two headings, "x,y,z" keeps only x and y. An
    // empty line is a row with one empty text, and an empty file gives no rows.
    const Case cases[] = {
        // A text with a comma is saved as it is and comes back as two fields.
        {"A,B\nx,y,z\n", {Row({"A", "B"}), Row({"x", "y"})}},
        {"A,B,C\nx,,z\n", {Row({"A", "B", "C"}), Row({"x", "", "z"})}},
        {"A,B,\n", {Row({"A", "B", ""})}},                       // before the line feed: a field
        {"A,B\nx,", {Row({"A", "B"}), Row({"x", ""})}},          // an empty rest: none
        {"A,B\r\nx,y\r\n", {Row({"A", "B"}), Row({"x", "y"})}},  // CR LF reads as LF
        {"A\n\nb\n", {Row({"A"}), Row({""}), Row({"b"})}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // The case's bytes are printed with a failure, to tell the cases apart.
        EXPECT_EQ(Loaded(c.bytes), c.rows) << c.bytes.toStdString();
    }
}

TEST_F(GridCsv, TextsAreCodePage936) {
    const QByteArray gbk(
        "\xC3\xFB\xB3\xC6,\xB3\xA1\xBE\xB0\n1,\xFF"
        "A\n");  // 名称,场景 / 1,<bad>A
    // The byte with no code page 936 reading becomes one substitute character, and the A after it
    // is kept in the same field.
    EXPECT_EQ(Loaded(gbk), (std::vector<QStringList>{Row({"名称", "场景"}), Row({"1",
                                                                                 "\xEF\xBF\xBD"
                                                                                 "A"})}));
    CGridCtrl g;
    // in.csv still holds what Loaded wrote, so this grid starts from the same two rows.
    ASSERT_TRUE(g.Load(Path("in.csv")));
    g.SetItemText(1, 1, QStringLiteral("摇滚"));
    ASSERT_TRUE(g.Save(Path("out.csv")));
    // As in the first test, the first line is written twice. The edited cell goes out as code page
    // 936 bytes, not UTF-8.
    EXPECT_EQ(Read(Path("out.csv")),
              QByteArray("\xC3\xFB\xB3\xC6,\xB3\xA1\xBE\xB0\n\xC3\xFB\xB3\xC6,\xB3\xA1\xBE\xB0\n"
                         "1,\xD2\xA1\xB9\xF6\n"));
}

TEST_F(GridCsv, ALongLineIsReadWhole) {
    // 3000 characters in one field. The whole field must come back uncut, however the reader
    // buffers its lines.
    const QByteArray name(3000, 'x');
    EXPECT_EQ(Loaded("A,B\n1," + name + "\n"),
              (std::vector<QStringList>{Row({"A", "B"}), QStringList{"1", QString(name)}}));
}

TEST_F(GridCsv, AFailedSaveSaysSoAndKeepsTheOldFile) {
    grid.SetRowCount(1);
    grid.SetColumnCount(1);
    grid.SetItemText(0, 0, QStringLiteral("A"));
    // The folders on this path do not exist, so the file cannot be created.
    const QString missing = dir.filePath(QStringLiteral("no/such/folder/grid.csv"));
    EXPECT_FALSE(grid.Save(missing));
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.LastText(), "Cannot save the file " + missing.toStdString() + ".");
    EXPECT_FALSE(QFile::exists(missing));

    // A text with no code page 936 form is not written either.
    Write(Path("old.csv"), "old\n");
    grid.SetItemText(0, 0, QStringLiteral("\U0001F600"));
    // g_bChinese chooses the message language. It is set back at once so the English messages
    // checked later hold.
    g_bChinese = 1;
    EXPECT_FALSE(grid.Save(Path("old.csv")));
    g_bChinese = 0;
    EXPECT_EQ(ask.LastText(), "无法保存文件 " + Path("old.csv").toStdString() + "。");
    EXPECT_EQ(Read(Path("old.csv")), "old\n");
    // Only old.csv is left in the folder, so the failed save leaves no partial or temporary file
    // beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.csv"});
}

TEST_F(GridCsv, AFileThatCannotBeReadLeavesTheGridAsItWas) {
    grid.SetRowCount(2);
    grid.SetColumnCount(2);
    grid.SetItemText(1, 1, QStringLiteral("kept"));
    const QString missing = Path("missing.csv");
    EXPECT_FALSE(grid.Load(missing));
    EXPECT_EQ(ask.LastText(), "Cannot read the file " + missing.toStdString() + ".");
    // No message is checked for the folder, but its box is counted below.
    EXPECT_FALSE(grid.Load(dir.path()));  // a folder
    // 1 KB of commas and line feeds would make a grid of 500 x 501 cells.
    Write(Path("wide.csv"), QByteArray(500, ',') + QByteArray(500, '\n'));
    EXPECT_FALSE(grid.Load(Path("wide.csv")));
    EXPECT_EQ(ask.LastText(), "Cannot read the file " + Path("wide.csv").toStdString() + ".");
    // Past the size limit, whatever it holds.
    Write(Path("large.csv"), "A,B\n");
    // Growing the file pads it with zero bytes, so only its size makes it too large.
    ASSERT_TRUE(QFile::resize(Path("large.csv"), CsvTable::kMaxFileSize + 1));
    EXPECT_FALSE(grid.Load(Path("large.csv")));
    EXPECT_EQ(ask.LastText(), "Cannot read the file " + Path("large.csv").toStdString() + ".");
    // One box for each failed load: the missing file, the folder, the wide file and the large
    // file.
    EXPECT_EQ(ask.Boxes().size(), 4u);
    // After all four failures the grid keeps its two rows and the text it held.
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetItemText(1, 1), "kept");
}

}  // namespace
