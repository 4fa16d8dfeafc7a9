/*
 * Implements the desktop Ask, installed as current while it lives and restoring the previous one
 * when it ends. Menus are built by FillMenu and run by TrackMenu behind a guard that keeps
 * unoffered items from being chosen. File choosers are built from a FileRequest by RunChooser.
 * Boxes go through Present, which first uses test answers queued by AnswerNext under m_mutex. Off
 * the GUI thread, menus and choosers return empty at once and boxes are queued to the GUI thread.
 */
#include "platform/qt/QtAsk.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaObject>
#include <QMouseEvent>
#include <QObject>
#include <QThread>

QtAsk::QtAsk(Presenter presenter)
    : m_previous(&Ask::Current()),
      m_presenter(std::move(presenter)),
      m_context(std::make_unique<QObject>()) {
    Ask::Install(this);
}

QtAsk::~QtAsk() {
    // Restores the Ask current at construction, so instances must end in the reverse order of
    // their creation.
    Ask::Install(m_previous);
}

namespace {

bool OnGuiThread() {
    QCoreApplication* app = QCoreApplication::instance();
    // Also false before the application object exists, so no widget is touched then.
    return app && QThread::currentThread() == app->thread();
}

// Marks the action of a command that is disabled but not greyed: Qt draws it
// enabled, and the menu's guard keeps it from being chosen.
constexpr const char* kUnoffered = "veltroUnoffered";

bool IsUnoffered(const QAction* action) {
    return action && action->property(kUnoffered).toBool();
}

// Swallows the release and the keys that would choose an unoffered item, so
// the menu stays open as it does over a disabled one.
class UnofferedGuard final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* menu = qobject_cast<QMenu*>(watched);
        if (!menu) {
            return false;
        }
        if (event->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Returning true swallows a release over an unoffered item, so its action never
            // triggers and the menu stays open.
            return IsUnoffered(menu->actionAt(mouse->position().toPoint()));
        }
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            const bool chooses =
                key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
            // Only choosing keys are blocked; arrow keys still move across an unoffered item.
            return chooses && IsUnoffered(menu->activeAction());
        }
        return false;
    }
};

}  // namespace

void QtAsk::FillMenu(QMenu& menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.separator) {
            menu.addSeparator();
        } else if (!item.submenu.empty()) {
            QMenu* sub = menu.addMenu(QString::fromStdString(item.text));
            sub->setEnabled(item.enabled);
            FillMenu(*sub, item.submenu);
        } else {
            QAction* action = menu.addAction(QString::fromStdString(item.text));
            action->setData(item.id);
            // Enabled gives a normal action; disabled and greyed gives a disabled one; disabled
            // but not greyed gives an enabled action marked unoffered.
            const bool unoffered = !item.enabled && !item.greyed;
            action->setEnabled(item.enabled || unoffered);
            action->setProperty(kUnoffered, unoffered);
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
        }
    }
}

QStringList QtAsk::NameFilters(std::string_view filter) {
    const QStringList parts = QString::fromUtf8(filter.data(), static_cast<qsizetype>(filter.size()))
                                  .split(QLatin1Char('|'));
    QStringList filters;
    // Parts come in description/pattern pairs; an odd last part is ignored and an empty pair ends
    // the list. Example: "Text|*.txt;*.log||" splits into Text, *.txt;*.log, "", "" and yields
    // "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty() && parts[i + 1].isEmpty()) {
            break;
        }
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        filters << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return filters;
}

namespace {

// A chooser given a path that is not a folder would start in its parent
// with the last part as the file's name: a folder that is gone starts the
// chooser in the home folder instead, with the name left empty.
QString StartFolder(const std::string& folder) {
    const QFileInfo info(QString::fromStdString(folder));
    // An empty or missing folder falls back to the home folder; an existing one comes back as an
    // absolute path.
    return !folder.empty() && info.isDir() ? info.absoluteFilePath() : QDir::homePath();
}

}  // namespace

int QtAsk::TrackMenu(const std::vector<MenuItem>& items, int x, int y) {
    if (!OnGuiThread()) {
        return 0;
    }
    QMenu menu;
    FillMenu(menu, items);
    UnofferedGuard guard;
    menu.installEventFilter(&guard);
    // Submenus are children of the menu and each needs the guard too, since a filter sees only the
    // events of the object it is installed on.
    for (QMenu* sub : menu.findChildren<QMenu*>()) {
        sub->installEventFilter(&guard);
    }
    const QAction* chosen = menu.exec(QPoint(x, y));
    // An unoffered action still counts as nothing chosen, which is 0.
    return chosen && !IsUnoffered(chosen) ? chosen->data().toInt() : 0;
}

QStringList QtAsk::RunChooser(const FileRequest& request) {
    if (!OnGuiThread()) {
        return {};
    }
    QFileDialog dialog(QApplication::activeWindow(), QString::fromStdString(request.title),
                       StartFolder(request.folder));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (request.chooseFolder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else if (request.save) {
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setFileMode(request.several ? QFileDialog::ExistingFiles
                                           : QFileDialog::ExistingFile);
    }
    // Overwrite confirmation is off in every mode, so a save never asks about an existing file.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    const QStringList filters = NameFilters(request.filter);
    // Folder mode gets no name filters, since these apply to files.
    if (!filters.isEmpty() && !request.chooseFolder) {
        dialog.setNameFilters(filters);
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(QString::fromStdString(request.fileName));
    }
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles();
}

std::string QtAsk::ChooseFile(const FileRequest& request) {
    const QStringList chosen = RunChooser(request);
    // Only the first chosen path is returned; none gives an empty string.
    return chosen.isEmpty() ? std::string() : chosen.front().toStdString();
}

std::vector<std::string> QtAsk::ChooseFiles(const FileRequest& request) {
    std::vector<std::string> paths;
    for (const QString& path : RunChooser(request)) {
        paths.push_back(path.toStdString());
    }
    return paths;
}

int QtAsk::MessageBox(std::string_view text, unsigned type, int code) {
    if (!QCoreApplication::instance()) {
        // With no application object there is no GUI to show a box, so the default answer is
        // given.
        return DefaultAnswer(type);
    }
    if (OnGuiThread()) {
        return Present(std::string(text), type, code);
    }
    // Never wait for the GUI from here: the caller may hold a lock the GUI
    // thread needs, and a modal box may stay open for minutes.
    QMetaObject::invokeMethod(
        m_context.get(),
        [this, text = std::string(text), type, code] { Present(text, type, code); },
        Qt::QueuedConnection);
    // The queued box's own answer is dropped; this caller gets the default at once.
    return DefaultAnswer(type);
}

void QtAsk::AnswerNext(int answer) {
    std::lock_guard lock(m_mutex);
    m_answers.push_back(answer);
}

int QtAsk::Present(const std::string& text, unsigned type, int code) {
    {
        std::lock_guard lock(m_mutex);
        if (!m_answers.empty()) {
            const int answer = m_answers.front();
            m_answers.pop_front();
            return answer;
        }
    }
    return m_presenter ? m_presenter(text, type, code) : DefaultAnswer(type);
}
