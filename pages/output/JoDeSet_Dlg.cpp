/*
 * Builds the link-group dialog at fixed dialog-unit places and fills its two lists from
 * LinkGroupEditor. The buttons report their ids to m_messages as WM_COMMAND, and the constructor's
 * handler routes those ids to the On* methods. The first show sets the texts and rows. Each editor
 * step that reports a change redraws both lists. OK writes the masks into the records and posts
 * the applies. A mouse release on the left list hands its selection to the editor through
 * eventFilter.
 */
#include "pages/output/JoDeSet_Dlg.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTableWidget>

#include "controls/BitButton.h"
#include "controls/ControlMessages.h"
#include "controls/TransparentStatic.h"
#include "pages/output/OutputMessages.h"
#include "pages/output/OutputStripLogic.h"
#include "platform/core/MessageTarget.h"
#include "platform/core/TextTable.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/QtText.h"

namespace {

// The font size in points from which DialogUnits derives its unit scale.
constexpr int kTemplatePoints = 10;

constexpr TextPair kCaption{"Joint Debug Settings", "联调设置"};
constexpr TextPair kOk{"OK", "确定"};
constexpr TextPair kColumnName{"Channel Name:", "通道名:"};
constexpr TextPair kLeftHeader{"Operable channel:", "可操作通道:"};
constexpr TextPair kRightHeader{"joint debug relations:", "联调关系:"};

// The lists' background and text background (COLORREF 0xFFF7F7).
const QColor kListBack(0xF7, 0xF7, 0xFF);

// The buttons: id, text, place in dialog units.
struct ButtonSpec {
    int id;
    const char* text;
    int x, y;
};
// These six entries fill m_buttons[0..5] in order, and m_buttons[6] is OK, so Button finds an
// index by searching this table.
constexpr std::array<ButtonSpec, 6> kMoveButtons = {{
    {CJoDeSet_Dlg::kIdMove, ">>", 129, 92},
    {CJoDeSet_Dlg::kIdMoveGroup1, ">>1", 129, 61},
    {CJoDeSet_Dlg::kIdMoveGroup2, ">>2", 129, 81},
    {CJoDeSet_Dlg::kIdMoveGroup3, ">>3", 129, 106},
    {CJoDeSet_Dlg::kIdMoveGroup4, ">>4", 129, 125},
    {CJoDeSet_Dlg::kIdUndo, "<<", 129, 145},
}};
// ">>1".."">>4" by group.
constexpr std::array<int, 4> kGroupButtons = {CJoDeSet_Dlg::kIdMoveGroup1,
                                              CJoDeSet_Dlg::kIdMoveGroup2,
                                              CJoDeSet_Dlg::kIdMoveGroup3,
                                              CJoDeSet_Dlg::kIdMoveGroup4};

// The explicit byte length makes the whole string decode as UTF-8, embedded nulls included.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QTableWidget* MakeList(QWidget* parent) {
    // Zero rows and two columns, ID and name, which ShowList fills.
    auto* list = new QTableWidget(0, 2, parent);
    list->setShowGrid(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows can be selected at once, and eventFilter passes every selected row to the
    // editor.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The cells are read-only, so rows change only through ShowList.
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->verticalHeader()->hide();
    // Report rows as tall as the 16-pixel list font needs.
    list->verticalHeader()->setDefaultSectionSize(20);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->horizontalHeader()->setHighlightSections(false);
    list->setColumnWidth(0, 40);
    list->setColumnWidth(1, 110);
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, kListBack);
    palette.setColor(QPalette::Text, Qt::black);
    list->setPalette(palette);
    return list;
}

}  // namespace

CJoDeSet_Dlg::CJoDeSet_Dlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_lstLeft(MakeList(this)),
      m_lstRight(MakeList(this)),
      m_stcLeft(new CTransparentStatic(this)),
      m_stcRight(new CTransparentStatic(this)) {
    CreateControls();
    // Ids without a case, such as those of the lists, are ignored.
    m_messages.OnMessage(WM_COMMAND, [this](std::intptr_t id, std::intptr_t) {
        switch (id) {
        case kIdMove: OnMove(); break;
        case kIdMoveGroup1: OnMoveGroup(1); break;
        case kIdMoveGroup2: OnMoveGroup(2); break;
        case kIdMoveGroup3: OnMoveGroup(3); break;
        case kIdMoveGroup4: OnMoveGroup(4); break;
        case kIdUndo: OnUndo(); break;
        case kIdOk: OnOK(); break;
        default: break;
        }
    });
    // The left list's selection counts at each click on it, not at keys.
    m_lstLeft->viewport()->installEventFilter(this);
}

CJoDeSet_Dlg::~CJoDeSet_Dlg() = default;

void CJoDeSet_Dlg::CreateControls() {
    // Every geometry below is given in template dialog units and converted to pixels by du.
    const DialogUnits du(kTemplatePoints);
    setFont(du.Font());
    setFixedSize(du.Size(274, 197));
    m_lstLeft->setGeometry(du.Rect(21, 33, 90, 134));
    m_lstRight->setGeometry(du.Rect(166, 33, 90, 134));
    m_stcLeft->setGeometry(du.Rect(22, 19, 90, 12));
    m_stcRight->setGeometry(du.Rect(168, 19, 90, 12));
    for (std::size_t k = 0; k < kMoveButtons.size(); ++k) {
        const ButtonSpec& spec = kMoveButtons[k];
        // Slot k gets the k-th spec, which keeps m_buttons in the same order as kMoveButtons.
        auto* button = new CBitButton(&m_messages, spec.id, this);
        button->setGeometry(du.Rect(spec.x, spec.y, 21, 13));
        button->setText(QString::fromLatin1(spec.text));
        m_buttons[k] = button;
    }
    // The seventh slot holds OK, placed apart from the move column.
    m_buttons.back() = new CBitButton(&m_messages, kIdOk, this);
    m_buttons.back()->setGeometry(du.Rect(226, 174, 29, 12));
}

void CJoDeSet_Dlg::SetPage(OutputStripLogic* records, MessageTarget* page) {
    m_pRecords = records;
    m_pPage = page;
}

// This is a linear search of kMoveButtons, and any id not found, kIdOk included, yields OK. For
// example, Button(kIdMoveGroup2) finds index 2 and returns m_buttons[2].
CBitButton& CJoDeSet_Dlg::Button(int id) const {
    for (std::size_t k = 0; k < kMoveButtons.size(); ++k) {
        if (kMoveButtons[k].id == id) {
            return *m_buttons[k];
        }
    }
    return *m_buttons.back();
}

void CJoDeSet_Dlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The dialog fills itself only on its first show, so a later hide and show keeps the edited
    // rows.
    if (m_bOpened) {
        return;
    }
    m_bOpened = true;
    if (m_nCurOutput < 0 || m_nCurOutput >= kChannels) {
        // Outputs 9..12 have no rows here.
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        return;
    }
    OnInitDialog();
}

void CJoDeSet_Dlg::OnInitDialog() {
    // Chinese text uses the bold 16 font and other text the list font; the same font serves the
    // lists, their headers and the static labels.
    const QFont& font = g_bChinese ? g_fontBold16 : g_fontList16;
    setWindowTitle(Text(kCaption));
    Button(kIdOk).setText(Text(kOk));
    for (QTableWidget* list : {m_lstLeft, m_lstRight}) {
        list->setFont(font);
        list->horizontalHeader()->setFont(font);
        // The ID header is centred to match the ID cells that ShowList centres.
        auto* id = new QTableWidgetItem(QStringLiteral("ID"));
        id->setTextAlignment(Qt::AlignCenter);
        list->setHorizontalHeaderItem(0, id);
        auto* name = new QTableWidgetItem(Text(kColumnName));
        name->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        list->setHorizontalHeaderItem(1, name);
    }
    m_stcLeft->setFont(font);
    m_stcRight->setFont(font);
    m_stcLeft->SetText(Text(kLeftHeader));
    m_stcRight->SetText(Text(kRightHeader));

    // Each output's mask comes from the records. Without records, output c gets a mask of only its
    // own bit; for example, output 3 gets 1 << 3 = 8.
    std::array<int, kChannels> masks{};
    for (int c = 0; c < kChannels; ++c) {
        masks[static_cast<std::size_t>(c)] =
            m_pRecords ? m_pRecords->m_StripRec[static_cast<std::size_t>(c)].mask : 1 << c;
    }
    // The editor starts from these masks, in new-group mode when m_bNewGroup is nonzero, for the
    // current output.
    m_editor.Open(masks, m_bNewGroup != 0, m_nCurOutput);
    ShowRows();
    // In new-group mode only >> is shown. Otherwise each of >>1..>>4 is shown only for a group the
    // editor reports as shown.
    Button(kIdMove).setVisible(m_bNewGroup != 0);
    for (int g = 1; g <= LinkGroupEditor::kGroups; ++g) {
        Button(kGroupButtons[static_cast<std::size_t>(g - 1)])
            .setVisible(m_bNewGroup == 0 && m_editor.GroupShown(g));
    }
}

void CJoDeSet_Dlg::ShowList(QTableWidget& list, const std::vector<LinkGroupEditor::Row>& rows) {
    // The selection is cleared before the rows are rebuilt, so an old selection cannot land on new
    // rows.
    list.clearSelection();
    // setRowCount trims or adds rows, and each cell then gets a new item, which the table takes
    // ownership of.
    list.setRowCount(static_cast<int>(rows.size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        auto* id = new QTableWidgetItem(FromUtf8(rows[r].id));
        id->setTextAlignment(Qt::AlignCenter);
        list.setItem(static_cast<int>(r), 0, id);
        list.setItem(static_cast<int>(r), 1,
                     new QTableWidgetItem(FromUtf8(LinkGroupEditor::NameOf(rows[r].channel))));
    }
}

void CJoDeSet_Dlg::ShowRows() {
    ShowList(*m_lstLeft, m_editor.Left());
    ShowList(*m_lstRight, m_editor.Right());
}

void CJoDeSet_Dlg::OnMove() {
    // The lists are redrawn only when the editor reports a change, and the same holds for the two
    // handlers below.
    if (m_editor.MoveToNewGroup()) {
        ShowRows();
    }
}

void CJoDeSet_Dlg::OnMoveGroup(int group) {
    if (m_editor.MoveToGroup(group)) {
        ShowRows();
    }
}

void CJoDeSet_Dlg::OnUndo() {
    if (m_editor.Undo()) {
        ShowRows();
    }
}

void CJoDeSet_Dlg::OnOK() {
    std::array<int, kChannels> masks{};
    std::vector<LinkGroupEditor::Apply> applies;
    // If Ok returns false, the dialog stays open with nothing written or posted.
    if (!m_editor.Ok(masks, applies)) {
        return;
    }
    if (m_pRecords) {
        // All kChannels masks are copied back, whether changed or not.
        for (std::size_t c = 0; c < masks.size(); ++c) {
            m_pRecords->m_StripRec[c].mask = masks[c];
        }
    }
    if (m_pPage) {
        // One post per apply, with wParam the group's master and lParam its mode.
        for (const auto& [master, mode] : applies) {
            m_pPage->PostMessage(WM_LINK_GROUP_APPLY, master, mode);
        }
    }
    accept();
}

void CJoDeSet_Dlg::keyPressEvent(QKeyEvent* event) {
    // Enter runs OnOK whatever has the focus, so the default-button handling of QDialog never sees
    // it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOK();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool CJoDeSet_Dlg::eventFilter(QObject* watched, QEvent* event) {
    // Release rather than press is used, so the selection already reflects the click when it is
    // read.
    if (watched == m_lstLeft->viewport() && event->type() == QEvent::MouseButtonRelease) {
        // One flag per left row, true where the row is selected; for example, rows 0 and 2 of 4
        // give {true, false, true, false}.
        std::vector<bool> selected(static_cast<std::size_t>(m_lstLeft->rowCount()), false);
        for (const QModelIndex& index : m_lstLeft->selectionModel()->selectedRows()) {
            selected[static_cast<std::size_t>(index.row())] = true;
        }
        m_editor.ClickLeft(selected);
    }
    return QDialog::eventFilter(watched, event);
}

void CJoDeSet_Dlg::paintEvent(QPaintEvent*) {
    // The whole client area is filled with g_brushDialog. The QPainter is a temporary that ends
    // with the statement.
    QPainter(this).fillRect(rect(), g_brushDialog);
}
