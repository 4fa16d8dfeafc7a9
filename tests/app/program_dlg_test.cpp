// The device-preset dialog and its name dialog, offscreen, with a view that
// records what the dialog asks of it: the grid as set up, the texts of each
// mode, every trigger of the three actions, the name checks and the delete
// question.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ProgramDlg.h"
#include "app/ProgramDlgView.h"
#include "app/SaveDlg.h"
#include "app/ShellGlobals.h"
#include "controls/ChEnEdit.h"
#include "controls/ControlMessages.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/SystemBlocks.h"
#include "image/TextFields.h"
#include "platform/core/ScriptedAsk.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "res/ProgramTexts.h"
#include "tests/support/KeptGlobals.h"

namespace {

using Calls = std::vector<std::string>;

// The view's side of the dialog: each call as "show 1", "command 0 4",
// "read 3 1", "write 2 1" or "deleted 4".
class RecordingProgramView final : public ProgramDlgView {
public:
    // Each override only appends its text, so a test compares the whole order of what the dialog
    // asked; a save-as on row 4, for example, must give exactly {"show 1", "write 4 1"}.
    void ShowPresetName(int send) override { calls.push_back("show " + std::to_string(send)); }
    void SendCommand(int index, int slot) override {
        calls.push_back("command " + std::to_string(index) + " " + std::to_string(slot));
    }
    void ReadPresetFromDevice(int slot, int flag) override {
        calls.push_back("read " + std::to_string(slot) + " " + std::to_string(flag));
    }
    void WritePresetToDevice(int slot, int pack) override {
        calls.push_back("write " + std::to_string(slot) + " " + std::to_string(pack));
    }
    void SendDeletedCurrentPreset(int slot) override {
        calls.push_back("deleted " + std::to_string(slot));
    }
    // Emptied by tests between steps; an empty list means the dialog asked nothing of the view.
    Calls calls;
};

// Stored names as the device may hold them: padded with blanks.
const std::array<const char*, kStoredPresets> kStoredNames{"Standard", "  Rock  ", "Jazz",
                                                           "Pop",      "Classic",  "Vocal"};
// The names as read back through CharsToString and shown in the grid: the stored "  Rock  " keeps
// its blanks in the image bytes but reads and shows as "Rock".
const std::array<const char*, kStoredPresets> kShownNames{"Standard", "Rock",    "Jazz",
                                                          "Pop",      "Classic", "Vocal"};

// Rows are counted as in the grid, from 1, so row 1 reads g_StoredImage[0]; callers pass only rows
// 1 to kStoredPresets.
std::string StoredName(int row) {
    return CharsToString(PresetNameOf(g_StoredImage[static_cast<std::size_t>(row - 1)]));
}

// The live preset's name as CharsToString reads it, trimmed like the stored names.
std::string LiveName() {
    return CharsToString(PresetNameOf(g_LiveImage));
}

// The model globals the dialogs touch, as a synchronised device left them.
class PresetDialogTest : public ::testing::Test {
public:
    KeptGlobals kept;

    // Texts and fonts come first because the dialogs take their captions and the grid font from
    // them; g_bDeviceSynced = 1 is what lets load, save-as and delete reach the view at all.
    void SetUp() override {
        RegisterProgramTexts();
        CreateProgramFonts();
        g_bChinese = 0;
        g_bDeviceSynced = 1;
        g_nCurPreset = 0;
        for (int row = 1; row <= kStoredPresets; ++row) {
            // StringToChars reports whether the name fit; the test stops here rather than run with
            // stored names other than kStoredNames.
            ASSERT_TRUE(StringToChars(PresetNameOf(g_StoredImage[static_cast<std::size_t>(row - 1)]),
                                      kStoredNames[static_cast<std::size_t>(row - 1)]));
        }
        StringToChars(PresetNameOf(g_LiveImage), "Live");
    }
    // Tests that loop over cases call TearDown then SetUp themselves, so each case gets a new
    // dialog and the start-up names back.
    void TearDown() override { dialog.reset(); }

    // The dialog in mode, shown and active, as the view runs it.
    CProgramDlg& Open(int mode) {
        // The third argument is the linked flag that LinkedCopy hands back; these tests open the
        // dialog as linked.
        dialog = std::make_unique<CProgramDlg>(&view, mode, 1);
        dialog->show();
        // Key clicks on the grid and the buttons need the window active; waiting here keeps later
        // key tests from racing the window manager.
        QApplication::setActiveWindow(dialog.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
        return *dialog;
    }
    CComboGridCtrl& Grid() { return dialog->Grid(); }
    std::string Cell(int row, int col) { return Grid().GetItemText(row, col).toStdString(); }

    // Mouse events on the grid's client area.
    void Mouse(QEvent::Type type, QPoint at, Qt::MouseButton button) {
        // A release carries no held buttons, while a press or double click carries the button
        // itself, as a real mouse sends them.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        QWidget* viewport = Grid().viewport();
        // The position is given on the viewport and mapped to the screen for the global one;
        // sendEvent delivers at once, but what the grid posts in answer waits for RunPosted.
        QMouseEvent event(type, at, viewport->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    }
    QPoint Centre(int row, int col) {
        QRect rect;
        // A cell with no rectangle fails the check with its row and column, and the click then
        // lands at the centre of an empty rectangle.
        EXPECT_TRUE(Grid().GetCellRect(row, col, &rect)) << row << ", " << col;
        return rect.center();
    }
    void Click(int row, int col) {
        Mouse(QEvent::MouseButtonPress, Centre(row, col), Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, Centre(row, col), Qt::LeftButton);
    }
    void DoubleClick(int row, int col) {
        // The order Qt uses for a double click: press, release, double click, release.
        Click(row, col);
        Mouse(QEvent::MouseButtonDblClick, Centre(row, col), Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, Centre(row, col), Qt::LeftButton);
    }
    // A right click on the cell, the menu answered with id (0: none).
    void MenuOn(int row, int col, int id) {
        // Only a non-zero id is queued on the scripted asker, so with 0 any menu that shows closes
        // with nothing picked.
        if (id) {
            ask.PickMenu(id);
        }
        Mouse(QEvent::MouseButtonPress, Centre(row, col), Qt::RightButton);
        Mouse(QEvent::MouseButtonRelease, Centre(row, col), Qt::RightButton);
    }
    void PressDelete() { QTest::keyClick(&Grid(), Qt::Key_Delete); }
    // The messages the grid and the dialog posted.
    static void RunPosted() { QCoreApplication::sendPostedEvents(); }

    // Answers the name dialog with name and OK.
    static ModalHandler::Handler TypeName(const QString& name) {
        // Run whenever a modal dialog shows; dynamic_cast to a reference throws std::bad_cast if
        // the dialog shown is not the name dialog.
        return [name](QDialog& shown) {
            auto& save = dynamic_cast<CSaveDlg&>(shown);
            save.NameEdit().setText(name);
            save.OkButton().click();
        };
    }

    ScriptedAsk ask;
    RecordingProgramView view;
    // Declared last, so it is destroyed before the view it calls and the asker it uses.
    std::unique_ptr<CProgramDlg> dialog;
};

using ProgramDlg = PresetDialogTest;
using SaveDlg = PresetDialogTest;

}  // namespace

TEST_F(ProgramDlg, TheGridIsAListOfTheSixTrimmedNamesInEitherLanguage) {
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        CProgramDlg& dlg = Open(CProgramDlg::kModeLoad);
        EXPECT_EQ(g_pProgramDlg, &dlg);
        EXPECT_EQ(dlg.LinkedCopy(), 1);
        CComboGridCtrl& grid = Grid();
        EXPECT_EQ(grid.GetDlgCtrlID(), CProgramDlg::kIdGrid);
        // One heading row plus the six stored presets.
        EXPECT_EQ(grid.GetRowCount(), 7);
        EXPECT_EQ(grid.GetColumnCount(), 2);
        EXPECT_EQ(grid.GetFixedRowCount(), 1);
        EXPECT_EQ(grid.GetFixedColumnCount(), 1);
        EXPECT_EQ(grid.GetColumnWidth(1), 262);
        EXPECT_FALSE(grid.IsEditable());
        EXPECT_TRUE(grid.IsSingleSelection());
        EXPECT_FALSE(grid.GetRowResize());
        EXPECT_EQ(grid.GetGridColor(), 0xFF9933u);
        EXPECT_EQ(grid.GetFont(), g_fontText16);
        for (int row = 0; row < 7; ++row) {
            for (int col = 0; col < 2; ++col) {
                EXPECT_EQ(grid.GetItemFormat(row, col), 0x8025u | DT_NOPREFIX)
                    << row << ", " << col;
            }
        }
        // The dialog starts with row 1's name cell in focus and row 1 selected across both
        // columns.
        EXPECT_EQ(grid.GetFocusCell(), CGridPos(1, 1));
        EXPECT_EQ(grid.GetSelectedRange(), CGridSpan(1, 0, 1, 1));
        EXPECT_EQ(Cell(0, 0), chinese ? "序号" : "No.");
        EXPECT_EQ(Cell(0, 1), chinese ? "场景名" : "Preset");
        for (int row = 1; row <= kStoredPresets; ++row) {
            EXPECT_EQ(Cell(row, 0), std::to_string(row));
            EXPECT_EQ(Cell(row, 1), kShownNames[static_cast<std::size_t>(row - 1)]);
        }
        // Destroying the dialog must clear g_pProgramDlg, which it set while alive.
        dialog.reset();
        EXPECT_EQ(g_pProgramDlg, nullptr);
    }
}

TEST_F(ProgramDlg, CaptionAndButtonsOfEachModeInBothLanguages) {
    struct Case {
        int mode;
        int chinese;
        const char* caption;
        const char* action;
        const char* quit;
    };
    const Case cases[] = {
        {0, 0, "Load Machine Preset", "Load", "Quit"},
        {1, 0, "Save As Machine Preset", "Save", "Quit"},
        {2, 0, "Delete Machine Preset", "Delete", "Quit"},
        {0, 1, "加载 机器预置场景", "加载", "退出"},
        {1, 1, "另存为 机器预置场景", "保存", "退出"},
        {2, 1, "删除 机器预置场景", "删除", "退出"},
    };
    for (const Case& c : cases) {
        g_bChinese = c.chinese;
        // Never shown and built with the linked flag 0: the captions and button texts must already
        // be set by the constructor.
        const CProgramDlg dlg(&view, c.mode, 0);
        EXPECT_EQ(dlg.Mode(), c.mode);
        EXPECT_EQ(dlg.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(dlg.ActionButton().text().toStdString(), c.action);
        EXPECT_EQ(dlg.QuitButton().text().toStdString(), c.quit);
        // With no default or auto-default button, Enter cannot fire an action; the Enter and
        // Escape test relies on this.
        EXPECT_FALSE(dlg.ActionButton().isDefault());
        EXPECT_FALSE(dlg.ActionButton().autoDefault());
        EXPECT_FALSE(dlg.QuitButton().autoDefault());
        EXPECT_EQ(dlg.palette().color(QPalette::Window), g_brushDialog);
    }
}

// The grid's rows take their height from the dialog's font, not the larger
// grid font set later: the heading and all six presets show whole, with no
// scroll bar, in every mode and both languages.
TEST_F(ProgramDlg, EveryPresetRowShowsWholeWithoutAScrollBar) {
    for (const int chinese : {0, 1}) {
        for (const int mode : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", chinese " << chinese);
            g_bChinese = chinese;
            Open(mode);
            QRect last;
            // Row 6 is the last preset; its bottom edge must lie inside the viewport, whose last
            // pixel row is height() - 1.
            ASSERT_TRUE(Grid().GetCellRect(6, 1, &last));
            EXPECT_LE(last.bottom(), Grid().viewport()->height() - 1);
            EXPECT_FALSE(Grid().verticalScrollBar()->isVisible());
            EXPECT_LE(Grid().GetTotalWidth(), Grid().viewport()->width()) << "both columns show";
            EXPECT_EQ(Grid().GetFont(), g_fontText16) << "the texts keep the grid font";
        }
    }
}

// Every trigger in every mode, on row 4: the action the trigger stands for,
// from the cell it names.
TEST_F(ProgramDlg, EachTriggerActsOnItsRow) {
    enum class Action { Load, SaveAs, Delete };
    struct Trigger {
        const char* name;
        std::function<void(PresetDialogTest&)> fire;
        int fixedAction;  // -1: the mode's
    };
    const Trigger triggers[] = {
        {"button",
         [](PresetDialogTest& t) {
             t.Grid().SetFocusCellAt(4, 1);
             t.dialog->ActionButton().click();
         },
         -1},
        {"double click on the name", [](PresetDialogTest& t) { t.DoubleClick(4, 1); }, -1},
        {"double click on the number", [](PresetDialogTest& t) { t.DoubleClick(4, 0); }, -1},
        {"menu 714", [](PresetDialogTest& t) { t.MenuOn(4, 1, ID_PRESET_LOAD); }, 0},
        {"menu 713", [](PresetDialogTest& t) { t.MenuOn(4, 1, ID_PRESET_SAVE_AS); }, 1},
        {"menu 715", [](PresetDialogTest& t) { t.MenuOn(4, 0, ID_PRESET_DELETE); }, 2},
        {"Delete key",
         [](PresetDialogTest& t) {
             t.Grid().SetFocusCellAt(4, 1);
             t.PressDelete();
         },
         2},
    };
    for (const Trigger& trigger : triggers) {
        for (const int mode : {0, 1, 2}) {
            SCOPED_TRACE(std::string(trigger.name) + " in mode " + std::to_string(mode));
            // Save-as and delete change stored names and the live name, so every trigger and mode
            // starts over from SetUp's names.
            TearDown();
            SetUp();
            view.calls.clear();
            ask.Clear();
            Open(mode);
            // For example, "menu 713" has fixedAction 1 and so saves-as in every mode, while the
            // button has -1 and does the mode's action, a load in mode 0.
            const auto action = static_cast<Action>(trigger.fixedAction < 0 ? mode : trigger.fixedAction);
            // Both answers are set up front: Yes only answers a delete question, and the name
            // handler counts only if the name dialog shows, so each case checks that the other
            // never appeared.
            ask.Answer(IDYES);
            ModalHandler handler(TypeName(QStringLiteral("NEW")));
            trigger.fire(*this);
            // The double click and menu triggers act only once their posted notices run.
            RunPosted();
            EXPECT_EQ(dialog->Row(), 4);
            switch (action) {
                case Action::Load:
                    EXPECT_EQ(view.calls, (Calls{"read 4 1"}));
                    EXPECT_EQ(LiveName(), "Pop");
                    EXPECT_EQ(handler.Count(), 0);
                    break;
                case Action::SaveAs:
                    EXPECT_EQ(view.calls, (Calls{"show 1", "write 4 1"}));
                    EXPECT_EQ(StoredName(4), "NEW");
                    EXPECT_EQ(LiveName(), "NEW");
                    EXPECT_EQ(Cell(4, 1), "NEW");
                    EXPECT_EQ(handler.Count(), 1);
                    break;
                case Action::Delete:
                    // Deleting a row that is not the current preset asks the view only for
                    // SendCommand(0, 4); with row 4 current the call is "deleted 4" instead.
                    EXPECT_EQ(view.calls, (Calls{"command 0 4"}));
                    EXPECT_EQ(PresetNameOf(g_StoredImage[3])[0], 0);
                    EXPECT_EQ(Cell(4, 1), "");
                    EXPECT_EQ(Cell(4, 0), "4");
                    ASSERT_EQ(ask.Boxes().size(), 1u);
                    break;
            }
            // No action closes the dialog.
            EXPECT_TRUE(dialog->isVisible());
        }
    }
}

// The heading row, no cell and rows past the six presets: no box, no name
// dialog, nothing stored or sent.
TEST_F(ProgramDlg, TheHeadingRowNoCellOrARowPastThePresetsDoNothing) {
    for (const int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        CProgramDlg& dlg = Open(mode);
        ModalHandler handler(TypeName(QStringLiteral("NEW")));
        ask.Answer(IDYES);
        DoubleClick(0, 1);
        MenuOn(0, 1, 0);  // no menu on the heading row: the menu cell stays none
        for (const int id : {ID_PRESET_LOAD, ID_PRESET_SAVE_AS, ID_PRESET_DELETE}) {
            // Posted with no menu cell chosen, these commands have no row to act on.
            dlg.Receiver().PostMessage(WM_COMMAND, id, 0);
        }
        RunPosted();
        // A right click on another row takes the focus away: the button then
        // has no cell, and neither has the Delete key.
        MenuOn(3, 1, 0);
        // (-1, -1) is no focus cell, so the action button and the Delete key that follow have no
        // row.
        EXPECT_EQ(Grid().GetFocusCell(), CGridPos(-1, -1));
        dlg.ActionButton().click();
        PressDelete();
        // The grid's own click command is not an action.
        Click(2, 1);
        RunPosted();
        // Rows outside 1 to 6 (the heading row 0, -1, and 7 and 8 past the last preset) must be
        // refused by all three actions.
        for (const int row : {-1, 0, 7, 8}) {
            dlg.LoadPreset(row);
            dlg.SaveAsPreset(row);
            dlg.DeletePreset(row);
        }
        EXPECT_TRUE(view.calls.empty());
        // LastText names any box that did show.
        EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
        EXPECT_EQ(handler.Count(), 0);
        for (int row = 1; row <= kStoredPresets; ++row) {
            EXPECT_EQ(StoredName(row), kShownNames[static_cast<std::size_t>(row - 1)]);
            EXPECT_EQ(Cell(row, 1), kShownNames[static_cast<std::size_t>(row - 1)]);
        }
        EXPECT_EQ(LiveName(), "Live");
        // The boxes are forgotten before the next mode, whose Open replaces the dialog.
        ask.Clear();
    }
}

// The menu's cell may be the number's: the number stays, the name goes into
// the row's name column.
TEST_F(ProgramDlg, SaveAsFromTheNumberCellWritesTheNameColumn) {
    Open(CProgramDlg::kModeLoad);
    ModalHandler handler(TypeName(QStringLiteral("BASS")));
    MenuOn(3, 0, ID_PRESET_SAVE_AS);
    RunPosted();
    // The right click chose the number cell; save-as still writes only column 1 of that row.
    EXPECT_EQ(Grid().GetMenuCell(), CGridPos(3, 0));
    EXPECT_EQ(Cell(3, 0), "3");
    EXPECT_EQ(Cell(3, 1), "BASS");
    EXPECT_EQ(StoredName(3), "BASS");
    EXPECT_EQ(LiveName(), "BASS");
    EXPECT_EQ(view.calls, (Calls{"show 1", "write 3 1"}));
}

TEST_F(ProgramDlg, LoadCopiesTheStoredNameThenReadsThePreset) {
    CProgramDlg& dlg = Open(CProgramDlg::kModeLoad);
    dlg.LoadPreset(2);
    EXPECT_EQ(view.calls, (Calls{"read 2 1"}));
    const auto stored = PresetNameOf(g_StoredImage[1]);
    const auto live = PresetNameOf(g_LiveImage);
    // The load copies the stored name bytes as they are, blanks included, before asking the view
    // to read the preset.
    EXPECT_TRUE(std::ranges::equal(stored, live));  // blanks and all
    // Without a synchronised device nothing happens.
    view.calls.clear();
    g_bDeviceSynced = 0;
    dlg.LoadPreset(5);
    EXPECT_TRUE(view.calls.empty());
    // Still the name row 2's load copied, shown trimmed; the unsynchronised load of row 5 changed
    // nothing.
    EXPECT_EQ(LiveName(), "Rock");
}

// Each refused name says why, in the interface's language, and nothing is
// stored, shown or sent.
TEST_F(ProgramDlg, RefusedNamesSayWhyAndChangeNothing) {
    struct Case {
        const char* name;
        const char* typed;
        const char* english;
        const char* chinese;
    };
    const Case cases[] = {
        {"empty", "", "The machine preset name can not be empty!", "机器预置场景名不能为空!"},
        {"spaces only", "   ", "The machine preset name can not be all spaces!",
         "机器预置场景名不能全为空格!"},
        {"the first 13 bytes of another preset's", "ABCDEFGHIJKLM",
         "Have been the same machine preset name!", "已有相同的机器预置场景名!"},
        {"too long", "中文中文中文中文", "Char len error!", "字符长度错误!"},
        {"without a code page 936 form", "A\xF0\x9F\x8E\xB5", "Char len error!", "字符长度错误!"},
    };
    // Eight Chinese characters take 16 bytes in code page 936, more than the 13 the name holds;
    // the emoji has no code page 936 form at all.
    for (const Case& c : cases) {
        for (const int chinese : {0, 1}) {
            SCOPED_TRACE(std::string(c.name) + (chinese ? " in Chinese" : " in English"));
            TearDown();
            SetUp();
            // Row 2's 15-letter name makes "ABCDEFGHIJKLM", its first 13 letters, count as a name
            // already in use.
            ASSERT_TRUE(StringToChars(PresetNameOf(g_StoredImage[1]), "ABCDEFGHIJKLMNO"));
            g_bChinese = chinese;
            CProgramDlg& dlg = Open(CProgramDlg::kModeSaveAs);
            // Every stored image, names and records, is kept to check that a refused name leaves
            // all of them as they were.
            const auto before = g_StoredImage;
            view.calls.clear();
            ask.Clear();
            ModalHandler handler(TypeName(QString::fromUtf8(c.typed)));
            dlg.SaveAsPreset(5);
            ASSERT_EQ(ask.Boxes().size(), 1u);
            EXPECT_EQ(ask.Boxes()[0].text, chinese ? c.chinese : c.english);
            EXPECT_EQ(ask.Boxes()[0].type, MB_OK);
            EXPECT_EQ(ask.Boxes()[0].code, chinese ? -2 : -3);
            EXPECT_EQ(g_StoredImage, before);
            EXPECT_EQ(LiveName(), "Live");
            EXPECT_EQ(Cell(5, 1), "Classic");
            EXPECT_TRUE(view.calls.empty());
        }
    }
}

TEST_F(ProgramDlg, APresetMayKeepItsOwnName) {
    CProgramDlg& dlg = Open(CProgramDlg::kModeSaveAs);
    ModalHandler handler(TypeName(QStringLiteral("Jazz")));
    // Row 3 typed as "Jazz", its own current name, is no duplicate.
    dlg.SaveAsPreset(3);
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
    EXPECT_EQ(view.calls, (Calls{"show 1", "write 3 1"}));
    // Cancel stores nothing.
    view.calls.clear();
    // Cancel leaves the name dialog with nothing stored or sent, and row 2 keeps "Rock".
    ModalHandler cancel([](QDialog& shown) { dynamic_cast<CSaveDlg&>(shown).CancelButton().click(); });
    dlg.SaveAsPreset(2);
    EXPECT_TRUE(view.calls.empty());
    EXPECT_EQ(StoredName(2), "Rock");
}

TEST_F(ProgramDlg, TheDeleteQuestionInBothLanguages) {
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        ask.Clear();
        CProgramDlg& dlg = Open(CProgramDlg::kModeDelete);
        dlg.DeletePreset(4);  // answered No
        ASSERT_EQ(ask.Boxes().size(), 1u);
        // The question names the row it would delete.
        EXPECT_EQ(ask.Boxes()[0].text, chinese ? "是否删除第4组场景?" : "Are you delete No.4 preset?");
        EXPECT_EQ(ask.Boxes()[0].type, MB_YESNO);
        EXPECT_EQ(ask.Boxes()[0].code, chinese ? -2 : -3);
        EXPECT_TRUE(view.calls.empty());
        EXPECT_EQ(StoredName(4), "Pop");
    }
}

// The Delete key empties the cell before the question: when the preset stays
// (No, or no synchronised device), its name shows again.
TEST_F(ProgramDlg, TheDeleteKeyGivesTheNameBackWhenThePresetStays) {
    Open(CProgramDlg::kModeLoad);
    Grid().SetFocusCellAt(4, 1);
    PressDelete();  // No
    EXPECT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(Cell(4, 1), "Pop");
    // Yes with no synchronised device still asks the question, and then restores the emptied cell
    // without deleting.
    g_bDeviceSynced = 0;
    ask.Answer(IDYES);
    PressDelete();
    EXPECT_EQ(ask.Boxes().size(), 2u);
    EXPECT_EQ(Cell(4, 1), "Pop");
    EXPECT_EQ(StoredName(4), "Pop");
    EXPECT_TRUE(view.calls.empty());
}

TEST_F(ProgramDlg, DeletingTheCurrentPresetResetsTheCurrentPreset) {
    g_nCurPreset = 4;
    CProgramDlg& dlg = Open(CProgramDlg::kModeDelete);
    ask.Answer(IDYES);
    dlg.DeletePreset(4);
    // The current preset is deleted through SendDeletedCurrentPreset instead of SendCommand.
    EXPECT_EQ(view.calls, (Calls{"deleted 4"}));
    EXPECT_EQ(StoredName(4), "");
}

// Counts the focus the dialog itself gets.
class FocusCounter : public QObject {
public:
    // Counts only; returning false lets every event go on to the dialog.
    bool eventFilter(QObject*, QEvent* event) override {
        count += event->type() == QEvent::FocusIn ? 1 : 0;
        return false;
    }
    int count = 0;
};

// No default button and no focus chain: Enter and Escape move the focus to
// the dialog and end nothing; Quit and the close button end it.
TEST_F(ProgramDlg, EnterAndEscapeOnlyMoveTheFocusQuitAndCloseEndIt) {
    CProgramDlg& dlg = Open(CProgramDlg::kModeDelete);
    FocusCounter focusIn;
    dlg.installEventFilter(&focusIn);
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        // The grid has the focus before each key so the count can see the focus move back to the
        // dialog.
        Grid().setFocus();
        ASSERT_TRUE(Grid().hasFocus());
        const int before = focusIn.count;
        // The key still reaches the grid, which brings its focus cell into
        // view and so takes the focus back.
        QTest::keyClick(&Grid(), key);
        EXPECT_EQ(focusIn.count, before + 1) << key;
        EXPECT_TRUE(dlg.isVisible());
        // A key on the action button moves the focus to the dialog itself and ends nothing.
        dlg.ActionButton().setFocus();
        QTest::keyClick(&dlg.ActionButton(), key);
        EXPECT_TRUE(dlg.hasFocus()) << key;
        QTest::keyClick(&dlg, key);
        EXPECT_TRUE(dlg.isVisible());
    }
    dlg.ActionButton().setFocus();
    // With no focus chain Tab leaves the focus on the button.
    QTest::keyClick(&dlg.ActionButton(), Qt::Key_Tab);
    EXPECT_TRUE(dlg.ActionButton().hasFocus());
    EXPECT_TRUE(ask.Boxes().empty()) << ask.LastText();
    EXPECT_TRUE(view.calls.empty());

    // Quit closes the dialog as rejected.
    dlg.QuitButton().click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    Open(CProgramDlg::kModeLoad);
    // The close button path hides the dialog too.
    dialog->close();
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(SaveDlg, TheNameDialogShowsTheStoredNameAndTheNumber) {
    struct Case {
        int chinese;
        const char* caption;
        const char* number;
        const char* ok;
        const char* cancel;
    };
    const Case cases[] = {
        {0, "Please enter the preset name", "No.2", "OK", "Cancel"},
        {1, "请输入场景名", "序号:2", "确定", "取消"},
    };
    for (const Case& c : cases) {
        g_bChinese = c.chinese;
        // Built for row 2, so the edit starts with row 2's stored name, trimmed to "Rock".
        CSaveDlg save(2);
        EXPECT_EQ(save.windowTitle().toStdString(), c.caption);
        EXPECT_EQ(save.NumberLabel().text().toStdString(), c.number);
        EXPECT_EQ(save.OkButton().text().toStdString(), c.ok);
        EXPECT_EQ(save.CancelButton().text().toStdString(), c.cancel);
        EXPECT_EQ(save.NameEdit().text().toStdString(), "Rock");
        EXPECT_EQ(save.m_strName, "Rock");
        // The edit holds at most 13 characters, the length the name checks in the preset dialog
        // allow.
        EXPECT_EQ(save.NameEdit().maxLength(), 13);
        EXPECT_FALSE(save.NameEdit().IsAlignOn());
        EXPECT_TRUE(save.OkButton().isDefault());
    }
}

// A plain dialog: the edit has the focus, Enter is OK, Escape Cancel.
TEST_F(SaveDlg, EnterTakesTheNameEscapeLeavesIt) {
    for (const auto key : {Qt::Key_Return, Qt::Key_Escape}) {
        CSaveDlg save(6);
        save.show();
        QApplication::setActiveWindow(&save);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&save));
        EXPECT_TRUE(save.NameEdit().hasFocus());
        save.NameEdit().selectAll();
        // Sixteen letters typed; the edit keeps the first 13.
        QTest::keyClicks(&save.NameEdit(), QStringLiteral("ABCDEFGHIJKLMNOP"));
        EXPECT_EQ(save.NameEdit().text().toStdString(), "ABCDEFGHIJKLM");
        QTest::keyClick(&save.NameEdit(), key);
        EXPECT_FALSE(save.isVisible());
        if (key == Qt::Key_Return) {
            EXPECT_EQ(save.result(), QDialog::Accepted);
            EXPECT_EQ(save.m_strName, "ABCDEFGHIJKLM");
        } else {
            EXPECT_EQ(save.result(), QDialog::Rejected);
            // Escape leaves m_strName as it started, row 6's stored name.
            EXPECT_EQ(save.m_strName, "Vocal");
        }
    }
}
