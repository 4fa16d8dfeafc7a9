/*
 * Asks, in the interface language, whether to overwrite an existing file, naming only the file's
 * last path part.
 */
#include "res/ReplaceQuestion.h"

#include <filesystem>
#include <string>

#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"

bool ConfirmReplace(std::string_view path) {
    // filename() strips the directories: "dir/b.zqas" gives "b.zqas".
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string text = g_bChinese ? name + " 已存在。\n要替换它吗?"
                                        : name + " already exists.\nDo you want to replace it?";
    return AfxMessageBox(text, MB_YESNO, g_bChinese ? -2 : -3) == IDYES;
}
