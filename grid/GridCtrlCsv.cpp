// The comma-separated file of CGridCtrl: its texts written as lines of
// fields in code page 936, and the grid rebuilt from such a file.
#include <QFile>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "doc/FileBytes.h"
#include "grid/GridCtrl.h"
#include "grid/GridTexts.h"
#include "platform/core/Ask.h"
#include "platform/core/Cp936Codec.h"

namespace {

// Larger files are refused.
constexpr std::size_t kMaxFileSize = 16u << 20;

std::string PathOf(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

// The fields of one line (its "\n" included when it has one): split at every
// "," and at "\n"; empty fields between separators count, an empty rest after
// the last one does not.
QStringList FieldsOf(QStringView line) {
    QStringList fields;
    while (!line.isEmpty()) {
        qsizetype end = 0;
        while (end < line.size() && line[end] != QLatin1Char(',') &&
               line[end] != QLatin1Char('\n')) {
            ++end;
        }
        fields.append(line.left(end).toString());
        line = end < line.size() ? line.mid(end + 1) : QStringView();
    }
    return fields;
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
    const std::optional<std::vector<std::uint8_t>> bytes =
        ReadFileBytes(PathOf(fileName), kMaxFileSize);
    if (!bytes) {
        ShowFileError(fileName, true);
        return false;
    }
    const std::string utf8 = Cp936Codec::ToUtf8Lossy(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    QString text = QString::fromStdString(utf8);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    // Scroll bars once at the end, not after every inserted row and column.
    const bool redraw = m_bAllowDraw;
    SetRedraw(false);
    DeleteAllItems();
    bool headings = true;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype feed = text.indexOf(QLatin1Char('\n'), start);
        const qsizetype end = feed < 0 ? text.size() : feed + 1;
        const QStringList fields = FieldsOf(QStringView(text).mid(start, end - start));
        start = end;
        if (headings) {
            for (const QString& field : fields) {
                InsertColumn(field);  // centred on one line
            }
            headings = false;
            continue;
        }
        const int row = InsertRow(fields.front());
        for (int col = 1; col < fields.size() && col < m_nCols; ++col) {
            SetItemText(row, col, fields[col]);
        }
    }
    AutoSizeColumns();
    SetRedraw(redraw, true);
    return true;
}
