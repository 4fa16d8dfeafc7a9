#include "app/HelpCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "app/ShellGlobals.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/ModalDialog.h"

namespace {

constexpr TextPair kNoHelpFile{"Not find help file!", "没有发现帮助文件!"};
constexpr TextPair kHelpNotOpened{"The help file could not be opened:", "无法打开帮助文件:"};
constexpr TextPair kHelpCaption{"Help", "帮助"};
// From the installed program's folder to its data folder.
constexpr std::string_view kInstalledHelpFolder = VELTRO_INSTALLED_HELP_FOLDER;
// The desktop's opener of a file in the viewer the user chose for its kind.
constexpr char kDesktopOpener[] = "xdg-open";
// How much of the end of the opener's error output is looked at for its
// last line.
constexpr qint64 kErrorTail = 4096;
// How long the program's end waits for a killed opener to be gone.
constexpr int kEndWaitMs = 1000;

// The last line that holds text of what the opener wrote to its error output.
QByteArray LastLine(QFile& errors) {
    errors.seek(std::max<qint64>(0, errors.size() - kErrorTail));
    const QList<QByteArray> lines = errors.readAll().split('\n');
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (!line->trimmed().isEmpty()) {
            return line->trimmed();
        }
    }
    return {};
}

// Its own caption, so the box is made here rather than through the ask
// layer, which gives every box the product name.
void ShowHelpBox(const std::string& text) {
    CMessageBox box(text, MB_QUIT, Tr(kHelpCaption), 0);
    RunModal(box);
}

}  // namespace

std::string FindHelpFile(const std::string& programDir, std::string_view name) {
    const std::filesystem::path folder(programDir);
    if (!folder.is_absolute()) {
        return {};
    }
    const std::filesystem::path beside = folder / name;
    const std::filesystem::path installed =
        (folder / kInstalledHelpFolder / name).lexically_normal();
    std::error_code error;
    if (!std::filesystem::is_regular_file(beside, error) &&
        std::filesystem::is_regular_file(installed, error)) {
        return installed.string();
    }
    return beside.string();
}

std::string HelpFilePath(int chinese) {
    return FindHelpFile(g_szProgramDir, chinese ? kHelpFileCh : kHelpFileEn);
}

// The opener is watched, not waited for. Its error output goes to a file
// rather than a pipe: a viewer it starts in the foreground inherits it and
// may write to it after the program ended. When the program ends first, the
// opener is ended with it; a viewer it started stays.
void OpenWithDesktop(const std::string& path, HelpOpenDone done) {
    auto* opener = new QProcess(QCoreApplication::instance());
    auto* errors =
        new QTemporaryFile(QDir::tempPath() + QStringLiteral("/veltro-opener-XXXXXX"), opener);
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(errors->open() ? errors->fileName() : QProcess::nullDevice());
    auto reported = std::make_shared<bool>(false);
    // Once: the outcome, with why it failed.
    const auto finish = [opener, reported, done = std::move(done)](bool opened,
                                                                   const QByteArray& why) {
        if (std::exchange(*reported, true)) {
            return;
        }
        if (!opened) {
            std::fprintf(stderr, "veltro: %s did not open the help file%s%s\n", kDesktopOpener,
                         why.isEmpty() ? "" : ": ", why.constData());
        }
        opener->deleteLater();
        // The box waits for the user: not inside the process's signal.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [done, opened] { done(opened); }, Qt::QueuedConnection);
    };
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, finish](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             finish(false, opener->errorString().toLocal8Bit());
                         }
                     });
    QObject::connect(opener, &QProcess::finished, opener,
                     [errors, finish](int code, QProcess::ExitStatus status) {
                         const bool opened = status == QProcess::NormalExit && code == 0;
                         finish(opened,
                                opened || !errors->isOpen() ? QByteArray() : LastLine(*errors));
                     });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, opener,
                     [opener, reported] {
                         *reported = true;
                         opener->kill();
                         opener->waitForFinished(kEndWaitMs);
                     });
    opener->start(QString::fromLatin1(kDesktopOpener), {QString::fromStdString(path)});
}

int OpenHelpFile(const HelpOpener& opener) {
    const std::string path = HelpFilePath(g_bChinese);
    if (!QFileInfo(QString::fromStdString(path)).isFile()) {
        ShowHelpBox(std::string(Tr(kNoHelpFile)));
        return 0;
    }
    // A file that is there but would not open is not called missing: the
    // box names it, so the user can open it by hand.
    HelpOpenDone done = [path](bool opened) {
        if (!opened) {
            ShowHelpBox(std::string(Tr(kHelpNotOpened)) + "\n" + path);
        }
    };
    if (!opener) {
        done(false);
        return 0;
    }
    opener(path, std::move(done));
    return 1;
}
