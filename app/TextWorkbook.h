#pragma once

#include <string>
#include <vector>

// Rows of cell texts (UTF-8), the first row first.
using TextRows = std::vector<std::vector<std::string>>;

// Writes rows as an .xlsx workbook of one sheet named sheetName at path:
// every cell a text cell holding exactly its text, an empty text an empty
// cell. The workbook is made whole in a private scratch folder (held while
// in use; the next export removes the folders of killed exports) and only
// then replaces path (through ReplaceFileBytes). On any failure (a sheet
// name the format refuses, a text it cannot hold, a write that fails) a file
// at path keeps its old contents, no temporary stays behind, and false
// returns. Needs no Qt.
bool SaveTextWorkbook(const std::string& path, const std::string& sheetName,
                      const TextRows& rows);
