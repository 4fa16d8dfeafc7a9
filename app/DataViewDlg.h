#pragma once

#include <QDialog>
#include <QString>

#include <array>
#include <string>
#include <string_view>

class CKTV_Data;
class CVeltroView;
class QPushButton;
class QTableWidget;

// The parameter table: every channel's parameters as texts in a list, one
// column per channel (as many as the list's ten columns hold) under a column
// of row labels, with a print and an export to an .xlsx workbook. It opens
// empty; FillList puts the model's values in. No command of the program
// opens it. GUI thread only.
class CDataViewDlg : public QDialog {
    Q_OBJECT

public:
    // Control and command ids.
    static constexpr int kIdPrint = 1366;
    static constexpr int kIdList = 1367;
    static constexpr int kIdClose = 1368;  // a command without a control
    static constexpr int kIdExport = 1369;

    static constexpr int kRows = 174;
    static constexpr int kHeadings = 12;
    static constexpr int kColumns = 10;
    // The export's sheet name and file name.
    static constexpr std::string_view kTableName = "Corvane";

    // model: the preset model FillList lists; view: the view that opened it.
    CDataViewDlg(CKTV_Data* model, CVeltroView* view, QWidget* parent = nullptr);

    CKTV_Data* Model() const { return m_pKTVData; }
    CVeltroView* View() const { return m_pView; }

    QTableWidget& List() const { return *m_list; }
    QPushButton& PrintButton() const { return *m_print; }
    QPushButton& ExportButton() const { return *m_export; }
    // The row labels and column headings of the current language.
    const std::array<QString, kRows>& Labels() const { return m_labels; }
    const std::array<QString, kHeadings>& Headings() const { return m_headings; }

    // Ten centred columns under the first ten headings, one row per label,
    // then each channel's values from row 0 in its column (channel + 1)
    // while there is one.
    void FillList();
    // 1366 prints, 1369 exports, 1368 ends the dialog with OK.
    void OnCommand(int id);
    void OnPrint();
    // In device mode 1 or 2 only: the list to the workbook.
    void OnExport();
    // The list as a workbook of one sheet, tableName, with a row of headings
    // over the rows, to a file the user chooses (proposed in ExportFolder);
    // a file there is replaced only whole, after the user said Yes. Nothing
    // for an empty list; "Export Excel error!" for a failure, which leaves
    // any file at the path as it was. 1 when written.
    static int ExportListToExcel(const QTableWidget& list, const std::string& tableName);

private:
    void OnInitDialog();
    // The missing folders of path's folder: false when one cannot be made.
    static bool EnsureFolders(const std::string& path);
    // The save chooser's path, with the workbook's extension; "" when
    // cancelled or when an existing file is to stay.
    static std::string ChooseExportFile(const std::string& tableName);
    // The folder the chooser proposes: the program's MusicFile folder (made
    // at the export) where the user may write the program's folder, else
    // the user's documents folder.
    static std::string ExportFolder();

    CKTV_Data* m_pKTVData;
    CVeltroView* m_pView;
    QPushButton* m_export;
    QPushButton* m_print;
    QTableWidget* m_list;
    std::array<QString, kRows> m_labels;
    std::array<QString, kHeadings> m_headings;
};
