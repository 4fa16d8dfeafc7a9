/*
 * Exercises QtAsk's menus and file choosers against real Qt widgets. FillMenu turns a list of
 * MenuItems into QMenu actions. Once a QtAsk is constructed, Ask::Current().TrackMenu pops such a
 * menu up and returns the chosen command id, or 0. The popup and the file dialogs run their own
 * event loops, so each test first queues a zero-delay timer and then makes the blocking call; the
 * timer finds the active popup or modal dialog and drives it with keys or clicks. NameFilters
 * converts the program's pipe-separated filter text into Qt name filters, and ChooseFile and
 * ChooseFiles turn FileRequest fields into a QFileDialog's modes, folder and title.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <thread>

#include "platform/qt/QtAsk.h"

namespace {

// Four top-level items: a command with an id, a disabled command, a separator, and a submenu
// holding one checked command.
std::vector<MenuItem> SampleMenu() {
    return {MenuItem::Command(720, "&Load"), MenuItem::Command(721, "Save", false),
            MenuItem::Separator(),
            MenuItem::Submenu("More", {MenuItem::Command(729, "Chinese", true, true)})};
}

// Acts on the open popup once the event loop runs it.
void OnPopup(std::function<void(QMenu&)> act) {
    // A zero-delay timer fires only once the popup's event loop is running, so the active popup is
    // the menu being tracked. ASSERT_NE leaves only this lambda, not the test.
    QTimer::singleShot(0, [act] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        act(*menu);
    });
}

}  // namespace

TEST(AskMenu, QtMenuHoldsTheItemsAsGiven) {
    QMenu menu;
    QtAsk::FillMenu(menu, SampleMenu());
    const auto actions = menu.actions();
    ASSERT_EQ(actions.size(), 4);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("&Load"));
    // Each action carries its command id in data(), and that id is what TrackMenu returns.
    EXPECT_EQ(actions[0]->data().toInt(), 720);
    EXPECT_FALSE(actions[1]->isEnabled());
    EXPECT_TRUE(actions[2]->isSeparator());
    ASSERT_NE(actions[3]->menu(), nullptr);
    const QAction* sub = actions[3]->menu()->actions().at(0);
    EXPECT_EQ(sub->data().toInt(), 729);
    EXPECT_TRUE(sub->isChecked());
}

TEST(AskMenu, QtMenuOpensAtTheAnchorAndGivesTheChosenId) {
    QtAsk ask(nullptr);
    QPoint shownAt;
    OnPopup([&](QMenu& menu) {
        shownAt = menu.pos();
        // Enter on the first action chooses "&Load", so TrackMenu returns 720.
        menu.setActiveAction(menu.actions().at(0));
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    EXPECT_EQ(Ask::Current().TrackMenu(SampleMenu(), 40, 50), 720);
    // The popup is placed with its top-left corner at the anchor coordinates passed to TrackMenu.
    EXPECT_EQ(shownAt, QPoint(40, 50));
}

// An unoffered item looks like an offered one (its action is enabled, so the
// style draws it so), and neither a click nor Enter on it chooses it: the
// menu stays open.
TEST(AskMenu, AnUnofferedItemLooksOfferedAndCannotBeChosen) {
    QtAsk ask(nullptr);
    const std::vector<MenuItem> items = {MenuItem::Unoffered(174, "S/PDIF"),
                                         MenuItem::Command(175, "Hi.Level"),
                                         MenuItem::Command(176, "Phone", false)};
    {
        QMenu menu;
        QtAsk::FillMenu(menu, items);
        // The unoffered item's action is enabled, unlike the plain disabled item 176.
        EXPECT_TRUE(menu.actions().at(0)->isEnabled());
        EXPECT_FALSE(menu.actions().at(2)->isEnabled()) << "a plain disabled item stays greyed";
    }
    bool openAfterClick = false;
    bool openAfterEnter = false;
    OnPopup([&](QMenu& menu) {
        QAction* unoffered = menu.actions().at(0);
        // Visibility is read right after each event, so each event's effect is checked on its own.
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(unoffered).center());
        openAfterClick = menu.isVisible();
        menu.setActiveAction(unoffered);
        QTest::keyClick(&menu, Qt::Key_Return);
        openAfterEnter = menu.isVisible();
        // Choosing "Hi.Level" finally closes the menu, so TrackMenu returns 175.
        menu.setActiveAction(menu.actions().at(1));
        QTest::keyClick(&menu, Qt::Key_Return);
    });
    EXPECT_EQ(Ask::Current().TrackMenu(items, 0, 0), 175);
    EXPECT_TRUE(openAfterClick);
    EXPECT_TRUE(openAfterEnter);
}

TEST(AskMenu, QtMenuGivesZeroOnEscape) {
    QtAsk ask(nullptr);
    OnPopup([](QMenu& menu) { QTest::keyClick(&menu, Qt::Key_Escape); });
    // Escape closes the menu without a choice, which TrackMenu reports as 0.
    EXPECT_EQ(Ask::Current().TrackMenu(SampleMenu(), 0, 0), 0);
}

TEST(AskMenu, QtMenuOffTheGuiThreadChoosesNothing) {
    QtAsk ask(nullptr);
    int id = -1;
    std::string file = "x";
    // Called from a thread other than the GUI thread, both calls must return without showing
    // anything. Their 0 and empty name replace the -1 and "x" set beforehand.
    std::thread other([&] {
        id = Ask::Current().TrackMenu(SampleMenu(), 0, 0);
        file = Ask::Current().ChooseFile({});
    });
    other.join();
    EXPECT_EQ(id, 0);
    EXPECT_EQ(file, "");
}

TEST(FileChooser, FiltersTakeTheProgramsForm) {
    // Each "name|pattern" pair is turned into "name (pattern)", and the list ends with "||".
    // Semicolons between patterns become spaces: "Images|*.bmp;*.png" gives "Images (*.bmp
    // *.png)".
    EXPECT_EQ(QtAsk::NameFilters(".zqas|*.zqas||"), QStringList{QStringLiteral(".zqas (*.zqas)")});
    EXPECT_EQ(QtAsk::NameFilters("Images|*.bmp;*.png|All|*.*||"),
              (QStringList{QStringLiteral("Images (*.bmp *.png)"), QStringLiteral("All (*.*)")}));
    EXPECT_TRUE(QtAsk::NameFilters("").isEmpty());
}

// The save chooser takes a name that does not exist yet and asks nothing of
// its own (the caller asks before replacing a file); the open chooser takes
// only an existing file. Both start in the folder asked for, under the
// caption asked for.
TEST(FileChooser, SaveTakesANewFileAndOpenOnlyAnExistingOne) {
    QtAsk ask(nullptr);
    QTemporaryDir folder;
    // For each case, the file mode and accept mode the dialog must be opened with.
    const struct {
        bool save;
        QFileDialog::FileMode mode;
        QFileDialog::AcceptMode accept;
    } cases[] = {{true, QFileDialog::AnyFile, QFileDialog::AcceptSave},
                 {false, QFileDialog::ExistingFile, QFileDialog::AcceptOpen}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.save);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->fileMode(), c.mode);
            EXPECT_EQ(dialog->acceptMode(), c.accept);
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Load"));
            if (c.save) {
                dialog->selectFile(folder.filePath("new.zqas"));
                static_cast<QDialog*>(dialog)->accept();  // the file dialog's own check runs
            }
            // In the open case nothing was selected, so the dialog is still showing. Rejecting it
            // makes ChooseFile return an empty name.
            if (dialog->isVisible()) {  // refused, or the open case
                dialog->reject();
            }
        });
        FileRequest request;
        request.save = c.save;
        request.folder = folder.path().toStdString();
        request.defaultExt = "zqas";
        request.filter = ".zqas|*.zqas||";
        request.title = "Load";
        const std::string chosen = Ask::Current().ChooseFile(request);
        EXPECT_TRUE(seen);
        // Only the save case returns a path: the new file inside the temporary folder.
        EXPECT_EQ(chosen, c.save ? folder.filePath("new.zqas").toStdString() : "");
    }
}

// A remembered folder that is gone (a fresh account's documents folder) must
// not become the name to save under: the chooser starts in the home folder
// with the name empty; a folder that exists is started in, the name empty.
TEST(FileChooser, StartsInAnExistingFolderWithAnEmptyName) {
    QtAsk ask(nullptr);
    QTemporaryDir home;
    QTemporaryDir other;
    const QByteArray oldHome = qgetenv("HOME");
    // HOME is pointed at a fresh temporary folder so the fallback start folder is known; it is set
    // back after the loop.
    qputenv("HOME", home.path().toLocal8Bit());
    // A missing Documents subfolder and an empty folder must both start in HOME; an existing
    // folder must be started in.
    const struct {
        QString folder;
        QString start;
    } cases[] = {{home.filePath(QStringLiteral("Documents")), home.path()},
                 {QString(), home.path()},
                 {other.path(), other.path()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->directory().absolutePath(), QDir(c.start).absolutePath());
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->text(), QString());
            dialog->reject();
        });
        FileRequest request;
        request.save = true;
        request.folder = c.folder.toStdString();
        request.defaultExt = "zqas";
        request.filter = ".zqas|*.zqas||";
        // Every case is rejected, so ChooseFile returns empty. The real checks run inside the
        // dialog.
        EXPECT_EQ(Ask::Current().ChooseFile(request), "");
        EXPECT_TRUE(seen);
    }
    qputenv("HOME", oldHome);
}

// A folder chooser shows folders only and starts in its folder; a chooser
// of several files takes several existing ones; both carry their title.
TEST(FileChooser, FolderAndSeveralFilesKinds) {
    QtAsk ask(nullptr);
    QTemporaryDir folder;
    // Two empty files are created so the several-files chooser has existing files to accept.
    for (const char* name : {"a.zqas", "b.zqas"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QString title;
    QFileDialog::FileMode mode{};
    // Queues the driver for the next dialog. It records the title and mode, then selects either
    // the folder itself (when no names are given) or the names quoted and space-separated, as
    // "a.zqas" "b.zqas" with each name in quotes.
    const auto answer = [&](const QStringList& names) {
        QTimer::singleShot(0, [&, names] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            title = dialog->windowTitle();
            mode = dialog->fileMode();
            EXPECT_EQ(dialog->directory().absolutePath(), QDir(folder.path()).absolutePath());
            if (names.isEmpty()) {
                dialog->selectFile(folder.path());
            } else {
                dialog->selectFile(QStringLiteral("\"%1\"").arg(names.join(QStringLiteral("\" \""))));
            }
            static_cast<QDialog*>(dialog)->accept();
            if (dialog->isVisible()) {
                dialog->reject();
            }
        });
    };
    FileRequest request;
    request.folder = folder.path().toStdString();
    request.title = "Export to";
    request.chooseFolder = true;
    // The driver is queued before the blocking call so that it runs inside the dialog's event
    // loop.
    answer({});
    const std::string chosen = Ask::Current().ChooseFile(request);
    EXPECT_EQ(title, QStringLiteral("Export to"));
    EXPECT_EQ(mode, QFileDialog::Directory);
    EXPECT_EQ(QDir(QString::fromStdString(chosen)).absolutePath(), QDir(folder.path()).absolutePath());

    answer({QStringLiteral("a.zqas"), QStringLiteral("b.zqas")});
    request.title = "Load";
    request.chooseFolder = false;
    // The same request is reused: the folder stays, chooseFolder is cleared and several is set.
    request.several = true;
    const std::vector<std::string> files = Ask::Current().ChooseFiles(request);
    EXPECT_EQ(title, QStringLiteral("Load"));
    EXPECT_EQ(mode, QFileDialog::ExistingFiles);
    // The paths come back in full, in the order they were selected.
    EXPECT_EQ(files, (std::vector<std::string>{folder.filePath("a.zqas").toStdString(),
                                               folder.filePath("b.zqas").toStdString()}));
}
