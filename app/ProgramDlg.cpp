#include "app/ProgramDlg.h"

#include <QKeyEvent>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <mutex>
#include <string_view>

#include "app/ProgramDlgView.h"
#include "app/SaveDlg.h"
#include "app/ShellGlobals.h"
#include "controls/ControlMessages.h"
#include "grid/GridNotifyRecord.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "image/SystemIndex.h"
#include "image/TextFields.h"
#include "platform/core/Ask.h"
#include "platform/core/TextTable.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ModalDialog.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;
using NameField = std::array<std::uint8_t, PresetName::kSize>;

// The template's font; sizes and places in its dialog units.
constexpr int kTemplatePoints = 9;
constexpr int kRows = 7;  // the heading row and the six stored presets
constexpr int kColumns = 2;
constexpr int kNameColumn = 1;
constexpr int kNameColumnWidth = 262;
// Centred both ways on one line, an ellipsis at the end, and every "&" of a
// name shown as the "&" it is, not as the mark of a shortcut key.
constexpr unsigned kCellFormat = 0x8025 | DT_NOPREFIX;
constexpr COLORREF kGridLines = 0xFF9933;
// Two names are the same when their first 13 bytes are.
constexpr int kComparedBytes = 13;

// Message-box codes: the Chinese or the English "Prompting" caption.
constexpr int kChineseBox = -2;
constexpr int kEnglishBox = -3;

struct ModeTexts {
    TextPair caption;
    TextPair button;
};
constexpr std::array<ModeTexts, 3> kModeTexts{{
    {{"Load Machine Preset", "加载 机器预置场景"}, {"Load", "加载"}},
    {{"Save As Machine Preset", "另存为 机器预置场景"}, {"Save", "保存"}},
    {{"Delete Machine Preset", "删除 机器预置场景"}, {"Delete", "删除"}},
}};
constexpr TextPair kQuit{"Quit", "退出"};
constexpr TextPair kHeadingNumber{"No.", "序号"};
constexpr TextPair kHeadingName{"Preset", "场景名"};

constexpr TextPair kEmptyName{"The machine preset name can not be empty!", "机器预置场景名不能为空!"};
constexpr TextPair kSpacesName{"The machine preset name can not be all spaces!",
                               "机器预置场景名不能全为空格!"};
constexpr TextPair kSameName{"Have been the same machine preset name!", "已有相同的机器预置场景名!"};

int BoxCode() {
    return g_bChinese ? kChineseBox : kEnglishBox;
}

// "Are you delete No.4 preset?" or its Chinese form.
std::string DeleteQuestion(int row) {
    const std::string n = std::to_string(row);
    return g_bChinese ? "是否删除第" + n + "组场景?" : "Are you delete No." + n + " preset?";
}

// A row of the grid that stands for a stored preset.
bool IsPresetRow(int row) {
    return row >= 1 && row <= kStoredPresets;
}

DeviceImage& StoredImage(int row) {
    return g_StoredImage[static_cast<std::size_t>(row - 1)];
}

// The stored preset's name bytes, copied under the model mutex.
NameField StoredNameField(int row) {
    NameField field{};
    ModelLock lock(g_ModelMutex);
    std::ranges::copy(PresetNameOf(StoredImage(row)), field.begin());
    return field;
}

}  // namespace

CProgramDlg::CProgramDlg(ProgramDlgView* view, int mode, int linked, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_pView(view),
      m_btnCancel(new QPushButton(this)),
      m_btnOK(new QPushButton(this)),
      m_nMode(std::clamp(mode, kModeLoad, kModeDelete)),
      m_bLinkedCopy(linked) {
    const DialogUnits du(kTemplatePoints);
    setFont(du.Font());
    setFixedSize(du.Size(243, 122));
    m_btnOK->setGeometry(du.MapRect(52, 101, 50, 14));
    m_btnCancel->setGeometry(du.MapRect(141, 101, 50, 14));
    DDX_GridControl(this, &m_receiver, kIdGrid, du.MapRect(21, 4, 201, 92), m_Grid);
    // The grid takes the template's font, as a control made from a template
    // does: its rows take their height from it and keep it when the grid
    // font is set later, so all six presets show.
    m_Grid.SetFont(font(), false);

    QPalette background = palette();
    background.setColor(QPalette::Window, g_brushDialog);
    setPalette(background);
    setAutoFillBackground(true);

    // No default button: Enter presses nothing.
    for (QPushButton* button : {m_btnOK, m_btnCancel}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(m_btnOK, &QPushButton::clicked, this, [this] { OnActionButton(); });
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    ConnectMessages();
    OnInitDialog();
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

CProgramDlg::~CProgramDlg() {
    if (g_pProgramDlg == this) {
        g_pProgramDlg = nullptr;
    }
}

void CProgramDlg::ConnectMessages() {
    m_receiver.OnMessage(WM_NOTIFY, [this](std::intptr_t, std::intptr_t lParam) {
        return OnGridNotify(lParam);
    });
    m_receiver.OnMessage(WM_COMMAND, [this](std::intptr_t wParam, std::intptr_t) {
        OnCommand(static_cast<int>(wParam & 0xFFFF));
    });
    m_receiver.OnMessage(WM_PRESET_SAVE_AS_ROW,
                         [this](std::intptr_t, std::intptr_t) { SaveAsPreset(m_SaveAsCell.row); });
    m_receiver.OnMessage(WM_PRESET_LOAD_ROW,
                         [this](std::intptr_t, std::intptr_t) { LoadPreset(m_LoadCell.row); });
    m_receiver.OnMessage(WM_PRESET_DELETE_ROW,
                         [this](std::intptr_t, std::intptr_t) { DeletePreset(m_DeleteCell.row); });
}

void CProgramDlg::OnInitDialog() {
    m_nRow = 1;
    SetUpGrid();
    FillGrid();
    g_pProgramDlg = this;
}

// The grid as a list: selected and focused by row, not edited in place.
void CProgramDlg::SetUpGrid() {
    m_Grid.SetRowCount(kRows);
    m_Grid.SetFixedRowCount(1);
    m_Grid.SetColumnCount(kColumns);
    m_Grid.SetFixedColumnCount(1);
    m_Grid.SetColumnWidth(kNameColumn, kNameColumnWidth);
    m_Grid.SetRowResize(false);
    m_Grid.SetSingleSelection(true);
    m_Grid.SetEditable(false);
    for (int row = 0; row < m_Grid.GetRowCount(); ++row) {
        for (int col = 0; col < m_Grid.GetColumnCount(); ++col) {
            GridItemInfo item;
            item.row = row;
            item.col = col;
            item.mask = GVIF_TEXT | GVIF_FORMAT;
            item.format = kCellFormat;
            m_Grid.SetItem(&item);
        }
    }
    m_Grid.SetItemText(0, 0, QStringLiteral("No."));
    m_Grid.SetItemText(0, kNameColumn, QStringLiteral("Name"));
    m_Grid.SetSelectedRange(1, 0, 1, m_Grid.GetColumnCount() - 1, false);
    m_Grid.EnsureVisible(1, 0);
    m_Grid.SetGridColor(kGridLines);
    m_Grid.SetFont(g_fontText16, true);
}

void CProgramDlg::FillGrid() {
    for (int row = 1; row <= kStoredPresets; ++row) {
        ShowRow(row);
    }
    m_Grid.SetFocusCellAt(1, kNameColumn);
    SetCaptions();
    update();
}

void CProgramDlg::ShowRow(int row) {
    m_Grid.SetItemText(row, kNameColumn, QString::fromStdString(CharsToString(StoredNameField(row))));
    m_Grid.SetItemText(row, 0, QString::number(row));
}

void CProgramDlg::SetCaptions() {
    const ModeTexts& texts = kModeTexts[static_cast<std::size_t>(m_nMode)];
    setWindowTitle(Text(texts.caption));
    m_btnOK->setText(Text(texts.button));
    m_btnCancel->setText(Text(kQuit));
    m_Grid.SetItemText(0, 0, Text(kHeadingNumber));
    m_Grid.SetItemText(0, kNameColumn, Text(kHeadingName));
}

// --- Notifications and commands ---

std::intptr_t CProgramDlg::OnGridNotify(std::intptr_t lParam) {
    const auto* record = reinterpret_cast<const GridNotifyRecord*>(lParam);
    if (!record || record->hdr.idFrom != static_cast<std::uintptr_t>(kIdGrid)) {
        return 0;
    }
    const CGridPos cell(record->row, record->col);
    switch (record->hdr.code) {
        case LVN_ENDLABELEDIT:
            m_SaveAsCell = cell;
            m_receiver.PostMessage(WM_PRESET_SAVE_AS_ROW);
            break;
        case NM_DBLCLK:
            if (m_nMode == kModeLoad) {
                m_LoadCell = cell;
                m_receiver.PostMessage(WM_PRESET_LOAD_ROW);
            } else if (m_nMode == kModeSaveAs) {
                m_SaveAsCell = cell;
                m_receiver.PostMessage(WM_PRESET_SAVE_AS_ROW);
            } else {
                m_DeleteCell = cell;
                m_receiver.PostMessage(WM_PRESET_DELETE_ROW);
            }
            break;
        case LVN_DELETEITEM:
            m_DeleteCell = cell;
            DeletePreset(cell.row);
            // The grid emptied the cell: unless the preset went, it shows its
            // name again.
            if (IsPresetRow(cell.row)) {
                ShowRow(cell.row);
            }
            break;
        default:
            break;
    }
    return 0;
}

// The grid's menu; the grid's own click command is not acted on.
void CProgramDlg::OnCommand(int id) {
    switch (id) {
        case ID_PRESET_LOAD:
            m_LoadCell = m_Grid.GetMenuCell();
            LoadPreset(m_LoadCell.row);
            break;
        case ID_PRESET_SAVE_AS:
            m_SaveAsCell = m_Grid.GetMenuCell();
            SaveAsPreset(m_SaveAsCell.row);
            break;
        case ID_PRESET_DELETE:
            m_DeleteCell = m_Grid.GetMenuCell();
            DeletePreset(m_DeleteCell.row);
            break;
        default:
            break;
    }
}

void CProgramDlg::OnActionButton() {
    const int row = m_Grid.GetFocusCell().row;
    switch (m_nMode) {
        case kModeLoad:
            LoadPreset(row);
            break;
        case kModeSaveAs:
            SaveAsPreset(row);
            break;
        default:
            DeletePreset(row);
            break;
    }
}

// --- The actions ---

void CProgramDlg::LoadPreset(int row) {
    if (!IsPresetRow(row)) {
        return;
    }
    m_nRow = row;
    if (!g_bDeviceSynced) {
        return;
    }
    {
        ModelLock lock(g_ModelMutex);
        std::ranges::copy(PresetNameOf(StoredImage(row)), PresetNameOf(g_LiveImage).begin());
    }
    if (m_pView) {
        m_pView->ReadPresetFromDevice(row, 1);
    }
}

void CProgramDlg::SaveAsPreset(int row) {
    if (!IsPresetRow(row)) {
        return;
    }
    m_nRow = row;
    CSaveDlg dialog(row, this);
    if (RunModal(dialog) != QDialog::Accepted) {
        return;
    }
    m_strName = dialog.m_strName;
    m_nRow = row;
    StoreName(row);
}

void CProgramDlg::StoreName(int row) {
    if (m_strName.empty()) {
        AfxMessageBox(Tr(kEmptyName), MB_OK, BoxCode());
        return;
    }
    if (IsBlank(m_strName)) {
        AfxMessageBox(Tr(kSpacesName), MB_OK, BoxCode());
        return;
    }
    // The name's bytes, with no lock held: a name that does not fit or has
    // no code page 936 form says so here, and nothing more happens.
    NameField field{};
    if (!StringToChars(field, m_strName)) {
        return;
    }
    int used = 0;
    {
        ModelLock lock(g_ModelMutex);
        used = IsNameUsed(row - 1, field, kComparedBytes);
    }
    if (used) {
        AfxMessageBox(Tr(kSameName), MB_OK, BoxCode());
        return;
    }
    {
        ModelLock lock(g_ModelMutex);
        std::ranges::copy(field, PresetNameOf(StoredImage(row)).begin());
        std::ranges::copy(field, PresetNameOf(g_LiveImage).begin());
    }
    // Whatever cell started it, the name shows in the row's name column.
    ShowRow(row);
    m_Grid.RedrawRow(row);
    if (m_pView) {
        m_pView->ShowPresetName(1);
        m_pView->WritePresetToDevice(row, 1);
    }
}

void CProgramDlg::DeletePreset(int row) {
    if (!IsPresetRow(row)) {
        return;
    }
    m_nRow = row;
    if (AfxMessageBox(DeleteQuestion(row), MB_YESNO, BoxCode()) != IDYES || !g_bDeviceSynced) {
        return;
    }
    m_strName.clear();
    NameField field{};
    StringToChars(field, m_strName);  // an empty name: all zeros
    int current = 0;
    {
        ModelLock lock(g_ModelMutex);
        std::ranges::copy(field, PresetNameOf(StoredImage(row)).begin());
        current = g_nCurPreset;
    }
    m_Grid.SetItemText(row, kNameColumn, QString());
    m_Grid.RedrawRow(row);
    if (!m_pView) {
        return;
    }
    if (current == row) {
        m_pView->SendDeletedCurrentPreset(row);
    } else {
        m_pView->SendCommand(kSysPresetName, row);
    }
}

// --- Keys ---

// Enter and Escape end nothing: the dialog has no default button and no
// cancel key.
void CProgramDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            event->accept();
            break;
        default:
            QDialog::keyPressEvent(event);
            break;
    }
}

// Tab walks no focus chain.
bool CProgramDlg::focusNextPrevChild(bool) {
    return false;
}

// Enter and Escape take the focus to the dialog first; the key still goes to
// the control it was pressed in.
bool CProgramDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            setFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}
