/*
 * Draws a report list whose cell colours come from rule lists and whose alignment comes from the
 * header. CellPainter, installed as the item delegate, asks the list for each cell's background,
 * text colour and alignment while it paints. The setters only add or replace rules. The header
 * holds a caption and an alignment digit per column: InsertColumn writes them and ColumnAlignment
 * reads the digit back. Cell rules are looked up before column rules, and each list is searched in
 * order, so the earliest matching rule wins.
 */
#include "controls/ListCtrlCl.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

#include "controls/HeaderCtrlCl.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/SkinLook.h"

// Paints one cell from the list's state; its QObject parent is the list it refers to, so it never
// outlives that list.
class CListCtrlCl::CellPainter : public QStyledItemDelegate {
public:
    explicit CellPainter(CListCtrlCl& list) : QStyledItemDelegate(&list), m_list(list) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int row = index.row();
        const int column = index.column();
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? ShownPalette(m_list).color(QPalette::Highlight)
                                                : m_list.CellBackground(column, row));
        // Placed for the stock GUI font, drawn in the list font.
        QRect text = option.rect;
        // Moves the top down by half the spare height, so text aligned to the top sits where a
        // 13-pixel font would be centred; in a 25-pixel row the text starts 6 pixels down.
        text.setTop(text.top() + (text.height() - kGuiFontHeight) / 2);
        painter->setFont(g_bChinese ? g_fontBold16 : g_fontList16);
        painter->setPen(m_list.CellTextColor(column, row));
        painter->drawText(text, m_list.ColumnAlignment(column) | Qt::AlignTop | Qt::TextSingleLine,
                          index.data().toString());
        painter->restore();
    }

private:
    CListCtrlCl& m_list;
};

CListCtrlCl::CListCtrlCl(QWidget* parent) : ReportList(parent), m_header(new CHeaderCtrlCl(this)) {
    setHorizontalHeader(m_header);
    FixSections();
    setItemDelegate(new CellPainter(*this));
}

int CListCtrlCl::InsertColumn(int column, const QString& heading, int format, int width) {
    char digit = '1';
    // Maps the list format to the header's alignment digit: left becomes '0', right becomes '2',
    // and centre or any other value becomes '1'.
    if (format == LVCFMT_LEFT) {
        digit = '0';
    } else if (format == LVCFMT_RIGHT) {
        digit = '2';
    }
    m_header->AddColumn(heading, digit);
    // The caption is always appended, but the column goes at the index clamped to
    // 0..columnCount(), which is returned; 99 in a three-column list becomes 3.
    column = std::clamp(column, 0, columnCount());
    insertColumn(column);
    setColumnWidth(column, width);
    return column;
}

void CListCtrlCl::SetRowHeight(int height) {
    m_rowHeight = height;
    // The height is stored even when it is 0 or negative, but only a positive one fixes the rows
    // to that size.
    if (height <= 0) {
        return;
    }
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(height);
}

bool CListCtrlCl::SetDefaultTextColor(const QColor& colour) {
    m_defaultText = colour;
    return true;
}

void CListCtrlCl::SetColBkColor(int column, const QColor& colour) {
    // Column rules are only appended, so an earlier rule for the same column keeps winning;
    // nothing repaints here.
    m_columnBackgrounds.push_back({-1, column, colour});
}

void CListCtrlCl::SetColTextColor(int column, const QColor& colour) {
    m_columnTexts.push_back({-1, column, colour});
}

bool CListCtrlCl::ReplaceCellRule(std::vector<Rule>& rules, int column, int row,
                                  const QColor& colour) {
    // A repeat of the sole existing rule skips the repaint. Otherwise the vector is emptied, row
    // rules included, before the new rule goes in.
    if (rules.size() == 1 && rules[0].row == row && rules[0].column == column &&
        rules[0].colour == colour) {
        return false;
    }
    rules.clear();
    rules.push_back({row, column, colour});
    return true;
}

void CListCtrlCl::SetCellBkColor(int column, int row, const QColor& colour) {
    if (ReplaceCellRule(m_cellBackgrounds, column, row, colour)) {
        viewport()->update();
    }
}

void CListCtrlCl::SetCellTextColor(int column, int row, const QColor& colour) {
    if (ReplaceCellRule(m_cellTexts, column, row, colour)) {
        viewport()->update();
    }
}

void CListCtrlCl::AddRowRules(std::vector<Rule>& rules, int row, const QColor& colour) {
    // Adds one rule for each header column that exists now; columns inserted later get none for
    // this row.
    for (int column = 0; column < m_header->count(); ++column) {
        rules.push_back({row, column, colour});
    }
}

void CListCtrlCl::SetRowBkColor(int row, const QColor& colour) {
    AddRowRules(m_cellBackgrounds, row, colour);
}

void CListCtrlCl::SetRowTextColor(int row, const QColor& colour) {
    AddRowRules(m_cellTexts, row, colour);
}

void CListCtrlCl::SetHeaderBkColor(int red, int green, int blue, int step) {
    m_header->SetGradient(red, green, blue, step);
}

void CListCtrlCl::SetHeaderTextColor(const QColor& colour) {
    m_header->SetTextColor(colour);
}

void CListCtrlCl::SetHeaderHeight(float factor) {
    m_header->SetHeightFactor(factor);
}

void CListCtrlCl::SetFontHW(int height, int width) {
    m_fontHeight = height;
    m_fontWidth = width;
}

void CListCtrlCl::SetHeaderFontHW(int height, int width) {
    m_header->SetFontHW(height, width);
}

bool CListCtrlCl::ClearColumnCaptions() {
    m_header->ClearCaptions();
    return true;
}

std::optional<QColor> CListCtrlCl::Find(const std::vector<Rule>& rules, int column, int row) {
    const auto rule = std::find_if(rules.begin(), rules.end(), [&](const Rule& r) {
        // A row of -1 makes a column rule match every row.
        return r.column == column && (r.row == -1 || r.row == row);
    });
    return rule == rules.end() ? std::nullopt : std::optional(rule->colour);
}

QColor CListCtrlCl::CellBackground(int column, int row) const {
    if (const auto cell = Find(m_cellBackgrounds, column, row)) {
        return *cell;
    }
    // A cell that no rule matches falls back to GetBkColor().
    return Find(m_columnBackgrounds, column, row).value_or(GetBkColor());
}

QColor CListCtrlCl::CellTextColor(int column, int row) const {
    if (const auto cell = Find(m_cellTexts, column, row)) {
        return *cell;
    }
    return Find(m_columnTexts, column, row).value_or(m_defaultText);
}

Qt::Alignment CListCtrlCl::ColumnAlignment(int column) const {
    const QString digits = m_header->Digits();
    // A column past the header's digits counts as '1', so it is centred.
    const QChar digit = column < digits.size() ? digits[column] : QLatin1Char('1');
    if (digit == QLatin1Char('0')) {
        return Qt::AlignLeft;
    }
    if (digit == QLatin1Char('2')) {
        return Qt::AlignRight;
    }
    return Qt::AlignHCenter;
}

void CListCtrlCl::keyPressEvent(QKeyEvent* event) {
    // These keys are accepted and dropped, so ReportList never sees them; Page Up and all other
    // keys go on to it.
    switch (event->key()) {
        case Qt::Key_PageDown:
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_Delete:
            event->accept();
            return;
        default:
            ReportList::keyPressEvent(event);
    }
}
