#include "app/HelpCommand.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include "app/ShellGlobals.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/MessageBox.h"
#include "platform/qt/ModalDialog.h"

namespace {

constexpr TextPair kNoHelpFile{"Not find help file!", "没有发现帮助文件!"};
constexpr TextPair kHelpCaption{"Help", "帮助"};

}  // namespace

std::string HelpFilePath(int chinese) {
    return g_szProgramDir + "/" + std::string(chinese ? kHelpFileCh : kHelpFileEn);
}

bool OpenWithDesktop(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)));
}

int OpenHelpFile(const HelpOpener& opener) {
    const std::string path = HelpFilePath(g_bChinese);
    if (QFileInfo(QString::fromStdString(path)).isFile() && opener && opener(path)) {
        return 1;
    }
    // Its own caption, so the box is made here rather than through the ask
    // layer, which gives every box the product name.
    CMessageBox box(Tr(kNoHelpFile), MB_QUIT, Tr(kHelpCaption), 0);
    RunModal(box);
    return 0;
}
