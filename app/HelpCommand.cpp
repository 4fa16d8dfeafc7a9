#include "app/HelpCommand.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <filesystem>
#include <system_error>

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

}  // namespace

std::string FindHelpFile(const std::string& programDir, std::string_view name) {
    const std::filesystem::path folder(programDir);
    if (!folder.is_absolute()) {
        return {};
    }
    const std::filesystem::path beside = folder / name;
    const std::filesystem::path installed = (folder / kInstalledHelpFolder / name).lexically_normal();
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

bool OpenWithDesktop(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

int OpenHelpFile(const HelpOpener& opener) {
    const std::string path = HelpFilePath(g_bChinese);
    const bool found = QFileInfo(QString::fromStdString(path)).isFile();
    if (found && opener && opener(path)) {
        return 1;
    }
    // A file that is there but would not open is not called missing: the
    // box names it, so the user can open it by hand.
    const std::string text =
        found ? std::string(Tr(kHelpNotOpened)) + "\n" + path : std::string(Tr(kNoHelpFile));
    // Its own caption, so the box is made here rather than through the ask
    // layer, which gives every box the product name.
    CMessageBox box(text, MB_QUIT, Tr(kHelpCaption), 0);
    RunModal(box);
    return 0;
}
