// The comma-separated file of CGridCtrl: its texts written as lines of
// fields in code page 936, and the grid rebuilt from such a file.
#include <QFile>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "doc/CsvTable.h"
#include "doc/FileBytes.h"
#include "grid/GridCtrl.h"
#include "grid/GridTexts.h"
#include "platform/core/Ask.h"
#include "platform/core/Cp936Codec.h"

namespace {

std::string PathOf(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

}  // namespace

void CGridCtrl::ShowFileError(const QString& fileName, bool reading) const {
    const std::string_view message = Tr(reading ? kTextGridReadFileError : kTextGridSaveFileError);
    const QString text =
        QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())).arg(fileName);
    AfxMessageBox(text.toStdString(), MB_OK, 0);
}

bool CGridCtrl::Save(const QString& fileName) {
    std::string bytes;
    const auto appendRow = [&](int row) {
        QString line;
        for (int col = 0; col < m_nCols; ++col) {
            if (col > 0) {
                line += QLatin1Char(',');
            }
            line += GetItemText(row, col);
        }
        line += QLatin1Char('\n');
        const std::optional<std::string> encoded = Cp936Codec::FromUtf8(line.toStdString());
        if (encoded) {
            bytes += *encoded;
        }
        return encoded.has_value();
    };
    // The heading row, then every row from the first: the headings twice.
    bool written = appendRow(0);
    for (int row = 0; written && row < m_nRows; ++row) {
        written = appendRow(row);
    }
    if (written) {
        written = ReplaceFileBytes(
            PathOf(fileName),
            std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    }
    if (!written) {
        ShowFileError(fileName, false);
    }
    return written;
}

bool CGridCtrl::Load(const QString& fileName) {
    const std::optional<CsvTable> table = CsvTable::Read(PathOf(fileName));
    if (!table) {
        ShowFileError(fileName, true);
        return false;
    }
    // Scroll bars once at the end, not after every inserted row and column.
    const bool redraw = m_bAllowDraw;
    SetRedraw(false);
    DeleteAllItems();
    if (!table->rows.empty()) {
        for (const std::string& heading : table->rows.front()) {
            InsertColumn(QString::fromStdString(heading));  // centred on one line
        }
    }
    for (std::size_t line = 1; line < table->rows.size(); ++line) {
        const std::vector<std::string>& fields = table->rows[line];
        const int row = InsertRow(QString::fromStdString(fields.front()));
        for (std::size_t col = 1; col < fields.size(); ++col) {
            SetItemText(row, static_cast<int>(col), QString::fromStdString(fields[col]));
        }
    }
    AutoSizeColumns();
    SetRedraw(redraw, true);
    return true;
}
