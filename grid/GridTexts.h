#pragma once

#include "platform/core/TextTable.h"

// The grid's file-error boxes; %1 is the file's name.
inline constexpr TextPair kTextGridReadFileError{"Cannot read the file %1.", "无法读取文件 %1。"};
inline constexpr TextPair kTextGridSaveFileError{"Cannot save the file %1.", "无法保存文件 %1。"};

// The footer of a printed page: the page and the page count.
inline constexpr const char* kGridPageFooter = "Page %1 of %2";
