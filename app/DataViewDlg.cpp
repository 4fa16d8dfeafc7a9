/*
 * Shows each channel's parameter texts in a read-only table whose first column holds row labels in
 * the current language. The constructor lays out the controls and calls OnInitDialog, which sets
 * the labels, headings and look. FillList fills the table from the model. Print hands the table to
 * CListCtrlPrint. Export runs only in device modes 1 and 2: it asks for an .xlsx path, creates the
 * missing folders and writes the table through SaveTextWorkbook, with a single error box for any
 * failure.
 */
#include "app/DataViewDlg.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "app/DocumentsFolder.h"
#include "app/ListCtrlPrint.h"
#include "app/ParameterTexts.h"
#include "app/ShellGlobals.h"
#include "app/TextWorkbook.h"
#include "app/ViewFileCommands.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"
#include "res/ReplaceQuestion.h"

namespace {

// The template's font: base units 8 x 16, a 16-pixel cell.
constexpr int kBaseWidth = 8;
// These base units turn the template's dialog units into pixels through DialogUnits.
constexpr int kBaseHeight = 16;
constexpr int kCellHeight = 16;
// A list row: the text cell and a pixel above and below it.
constexpr int kRowHeight = kCellHeight + 2;

constexpr TextPair kCaption{"Report", "参数值显示"};
constexpr TextPair kPrintText{"Print", "打印"};
constexpr TextPair kExportText{"Export Excel", "导出Excel"};
constexpr TextPair kArgs{"Args", "参数"};
constexpr TextPair kExportTitle{"Load", "导出"};
constexpr TextPair kExportError{"Export Excel error!", "导出Excel错误!"};

// This extension is given to the chosen path before it is checked for an existing file.
constexpr std::string_view kExportExt = "xlsx";
// The filter lists label and pattern pairs separated by '|' and ends with "||".
constexpr std::string_view kExportFilter = "Excel(*.xlsx)|*.xlsx||";
// Exports go into this subfolder when the program's folder is writable.
constexpr std::string_view kExportFolder = "/MusicFile";

const char* const kPrintHeader = "This is the report of the file\r\nMultiline!\r\n";
const char* const kPrintFooter = "Just a huar for the footers\r\neventually multiline too ..";
const char* const kPrintPage = "Page %d of %d";

// Column 0 is headed with the kArgs text and columns 1 to 6 with CH1 to CH6. Any column after
// those keeps an empty heading.
constexpr int kChannelHeadings = 6;
// One width per column, in pixels, applied each time the list is filled.
constexpr std::array<int, CDataViewDlg::kColumns> kColumnWidths = {110, 90, 90, 80, 80,
                                                                   80,  80, 80, 80, 80};
const QColor kListBack{247, 247, 255};
const QColor kListText{0, 0, 255};

// Bands whose English labels take the other form.
constexpr bool OtherForm(int band) {
    // For these three bands, the English labels use the second form in each choice below.
    return band == 15 || band == 30 || band == 31;
}

std::array<QString, CDataViewDlg::kRows> EnglishLabels() {
    std::array<QString, CDataViewDlg::kRows> labels;
    std::size_t i = 0;
    // labels.at throws std::out_of_range if more texts are added than there are rows. Rows that
    // are never reached stay empty.
    const auto add = [&](const QString& text) { labels.at(i++) = text; };
    // Each band takes five rows: type, gain, frequency, Q and a blank. 31 bands make 155 rows, and
    // the 19 fixed texts after them bring the total to 174.
    for (int band = 1; band <= 31; ++band) {
        const QString n = QString::number(band);
        add(QStringLiteral("EQ%1 Type").arg(n));
        add(OtherForm(band) ? QStringLiteral("EQ%1Gain").arg(n) : QStringLiteral("EQ%1 Gain").arg(n));
        add(OtherForm(band) ? QStringLiteral("EQ%1req").arg(n) : QStringLiteral("EQ%1 Freq").arg(n));
        add(OtherForm(band) ? QStringLiteral("EQ%1Q").arg(n) : QStringLiteral("EQ%1 Q").arg(n));
        add({});
    }
    for (const char* text : {"HPF_Type", "HPF_Freq", "HPF_Oct", "", "LPF_Type", "LPF_Freq",
                             "LPF_Oct", "", "POL", "Delay", "Gain", "IN L", "IN R", "Mute", "",
                             "Threshold", "Attach", "Release", ""}) {
        add(QString::fromLatin1(text));
    }
    return labels;
}

// 95 labels, then empty rows.
std::array<QString, CDataViewDlg::kRows> ChineseLabels() {
    std::array<QString, CDataViewDlg::kRows> labels;
    std::size_t i = 0;
    const auto add = [&](const QString& text) { labels.at(i++) = text; };
    const auto addBand = [&](int band) {
        const QString n = QString::number(band);
        add(QStringLiteral("均衡%1类型").arg(n));
        add(QStringLiteral("均衡%1增益").arg(n));
        add(QStringLiteral("均衡%1频率").arg(n));
        if (band == 3) {
            // Only band 3 gets a fifth text row, between frequency and Q.
            add(QStringLiteral("均衡3宽度"));
        }
        add(QStringLiteral("均衡%1Q值").arg(n));
    };
    for (int band = 1; band <= 2; ++band) {
        addBand(band);
        add({});
    }
    addBand(3);
    // From band 4 on, the blank row comes before the band instead of after it.
    for (int band = 4; band <= 15; ++band) {
        add({});
        addBand(band);
    }
    for (const char* text : {"", "低切类型", "低切频率", "低切斜率", "", "高切类型", "高切频率",
                             "高切斜率", "", "相  位", "延  时", "增益", "输入左", "输入右",
                             "静  音", "", "限幅电平", "响应时间", "释放时间", ""}) {
        // The Chinese literals are read as UTF-8 text.
        add(QString::fromUtf8(text));
    }
    return labels;
}

// The new item has no owner until the table takes it through setItem or setHorizontalHeaderItem.
QTableWidgetItem* CentredItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QString CellText(const QTableWidgetItem* item) {
    // A missing cell gives empty text, so every exported row keeps the full column count.
    return item ? item->text() : QString();
}

// Row 1 the column headings, then the list's rows, all as UTF-8.
TextRows ListTexts(const QTableWidget& list) {
    TextRows rows;
    std::vector<std::string> headings;
    for (int c = 0; c < list.columnCount(); ++c) {
        // A header item may be missing; CellText turns that into an empty heading.
        headings.push_back(CellText(list.horizontalHeaderItem(c)).toStdString());
    }
    rows.push_back(std::move(headings));
    for (int r = 0; r < list.rowCount(); ++r) {
        std::vector<std::string> cells;
        for (int c = 0; c < list.columnCount(); ++c) {
            cells.push_back(CellText(list.item(r, c)).toStdString());
        }
        rows.push_back(std::move(cells));
    }
    return rows;
}

}  // namespace

CDataViewDlg::CDataViewDlg(CKTV_Data* model, CVeltroView* view, QWidget* parent)
    : QDialog(parent),
      m_pKTVData(model),
      m_pView(view),
      m_export(new QPushButton(this)),
      m_print(new QPushButton(this)),
      m_list(new QTableWidget(this)) {
    // The font is Arial at the cell height, and the base units are fixed, not measured.
    const DialogUnits du(kBaseWidth, kBaseHeight, ArialFont(kCellHeight));
    setFont(du.Font());
    setFixedSize(du.Size(377, 247));
    m_print->setGeometry(du.MapRect(16, 7, 50, 12));
    m_export->setGeometry(du.MapRect(130, 7, 50, 12));
    m_list->setGeometry(du.MapRect(7, 21, 365, 218));
    // Both buttons go through OnCommand, the same path that kIdClose takes.
    connect(m_print, &QPushButton::clicked, this, [this] { OnCommand(kIdPrint); });
    connect(m_export, &QPushButton::clicked, this, [this] { OnCommand(kIdExport); });
    OnInitDialog();
}

void CDataViewDlg::OnInitDialog() {
    // The language is read once here, so the labels stay as they are for the dialog's whole life.
    m_labels = g_bChinese ? ChineseLabels() : EnglishLabels();
    m_headings[0] = Text(kArgs);
    for (int i = 1; i <= kChannelHeadings; ++i) {
        m_headings.at(static_cast<std::size_t>(i)) = QStringLiteral("CH%1").arg(i);
    }
    setWindowTitle(Text(kCaption));
    m_print->setText(Text(kPrintText));
    m_export->setText(Text(kExportText));

    m_list->verticalHeader()->hide();
    // Setting the minimum together with the default makes every row exactly kRowHeight, 18 pixels.
    m_list->verticalHeader()->setMinimumSectionSize(kRowHeight);
    m_list->verticalHeader()->setDefaultSectionSize(kRowHeight);
    m_list->setShowGrid(true);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The table is read-only; rows can only be selected.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QPalette colours = m_list->palette();
    colours.setColor(QPalette::Base, kListBack);
    colours.setColor(QPalette::Text, kListText);
    m_list->setPalette(colours);
    // The user cannot drag the columns' dividers.
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->horizontalHeader()->setStretchLastSection(false);
}

void CDataViewDlg::FillList() {
    // clear removes every item and header item but keeps the counts, so both counts and headers
    // are set again below.
    m_list->clear();
    m_list->setColumnCount(kColumns);
    for (int c = 0; c < kColumns; ++c) {
        m_list->setHorizontalHeaderItem(c, CentredItem(m_headings.at(static_cast<std::size_t>(c))));
        m_list->setColumnWidth(c, kColumnWidths.at(static_cast<std::size_t>(c)));
    }
    m_list->setRowCount(kRows);
    for (int r = 0; r < kRows; ++r) {
        m_list->setItem(r, 0, CentredItem(m_labels.at(static_cast<std::size_t>(r))));
    }
    // With no model, the table shows only the labels.
    if (!m_pKTVData) {
        return;
    }
    const auto channels = ChannelParameterTexts(*m_pKTVData);
    // Channel i goes to column i + 1, so with 10 columns at most 9 channels are shown. Texts
    // beyond the last row are dropped.
    for (std::size_t channel = 0; channel + 1 < kColumns && channel < channels.size(); ++channel) {
        const auto& texts = channels[channel];
        for (std::size_t r = 0; r < texts.size() && r < kRows; ++r) {
            m_list->setItem(static_cast<int>(r), static_cast<int>(channel) + 1,
                            CentredItem(QString::fromStdString(texts[r])));
        }
    }
}

void CDataViewDlg::OnCommand(int id) {
    switch (id) {
        case kIdPrint:
            OnPrint();
            break;
        case kIdClose:
            // accept closes the dialog with the Accepted result.
            accept();
            break;
        case kIdExport:
            OnExport();
            break;
        default:
            break;
    }
}

void CDataViewDlg::OnPrint() {
    CListCtrlPrint print;
    print.SetList(m_list);
    print.SetTexts(QString::fromLatin1(kPrintHeader), QString::fromLatin1(kPrintFooter),
                   QString::fromLatin1(kPrintPage));
    // The header, footer and page texts are passed as Latin-1.
    print.DoPrint();
}

void CDataViewDlg::OnExport() {
    // In any other device mode, the export button does nothing.
    if (g_nDeviceMode == 1 || g_nDeviceMode == 2) {
        ExportListToExcel(*m_list, std::string(kTableName));
    }
}

int CDataViewDlg::ExportListToExcel(const QTableWidget& list, const std::string& tableName) {
    // An empty table returns 0 without asking for a file.
    if (list.rowCount() <= 0) {
        return 0;
    }
    const std::string path = ChooseExportFile(tableName);
    if (path.empty()) {
        return 0;
    }
    // If the folder cannot be made, the save is skipped; both failures show the same box. The
    // function returns 1 only after the workbook is saved.
    if (!EnsureFolders(path) || !SaveTextWorkbook(path, tableName, ListTexts(list))) {
        AfxMessageBox(Tr(kExportError), MB_OK, g_bChinese ? -2 : -3);
        return 0;
    }
    return 1;
}

std::string CDataViewDlg::ChooseExportFile(const std::string& tableName) {
    const std::string folder = ExportFolder();
    FileRequest request;
    request.save = true;
    request.folder = folder;
    request.defaultExt = kExportExt;
    request.filter = kExportFilter;
    request.fileName = folder + "/" + tableName;
    request.title = Tr(kExportTitle);
    // An empty path means the user cancelled.
    std::string path = Ask::Current().ChooseFile(request);
    if (path.empty()) {
        return {};
    }
    // The existence check below tests this name, the one that will actually be written.
    path = WithExtension(path, kExportExt);
    std::error_code error;
    // If exists fails, it reports false through error, so the file is treated as new. A refusal in
    // ConfirmReplace cancels the export.
    if (std::filesystem::exists(path, error) && !ConfirmReplace(path)) {
        return {};
    }
    return path;
}

// An installed program's folder is not the user's to write.
std::string CDataViewDlg::ExportFolder() {
    std::error_code error;
    // access checks that this process may write into the folder and enter it. A missing or
    // unwritable program folder falls back to the user's documents folder.
    const bool writable = std::filesystem::is_directory(g_szProgramDir, error) &&
                          ::access(g_szProgramDir.c_str(), W_OK | X_OK) == 0;
    // With a writable program folder such as /opt/veltro, exports go to /opt/veltro/MusicFile.
    return writable ? g_szProgramDir + std::string(kExportFolder) : UserDocumentsFolder();
}

bool CDataViewDlg::EnsureFolders(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, so there is nothing to create.
    if (folder.empty()) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories returns false without error when the folder already exists, so success is
    // judged by is_directory afterwards.
    return !error && std::filesystem::is_directory(folder, error);
}
