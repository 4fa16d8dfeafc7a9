/*
 * Turns a QTableWidget into a read-only list of text rows, selected one row at a time, with
 * 17-pixel rows and header sections of fixed width. Its row and cell helpers check bounds instead
 * of failing. A cell click is passed on as Clicked(row), and every item's drawing options go
 * through ShowOwnState.
 */
#include "controls/ReportList.h"
#include "platform/qt/SkinLook.h"

#include <QHeaderView>

#include <algorithm>

namespace {

// A row of a report list: the stock GUI font's 13 pixels and a little room.
constexpr int kDefaultRowHeight = 17;

}  // namespace

ReportList::ReportList(QWidget* parent) : QTableWidget(parent) {
    verticalHeader()->hide();
    // The minimum is lowered first so the 17-pixel default row height is not held up by the
    // header's larger minimum section size.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    FixSections();
    // The column of the click is dropped, because rows are selected whole.
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { emit Clicked(row); });
}

void ReportList::FixSections() {
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
}

int ReportList::InsertItem(int row, const QString& text) {
    // Out-of-range rows are clamped: -3 inserts at 0, and 10 in a four-row table appends at 4. The
    // row actually used is returned.
    row = std::clamp(row, 0, rowCount());
    insertRow(row);
    setItem(row, 0, new QTableWidgetItem(text));
    return row;
}

bool ReportList::SetItemText(int row, int column, const QString& text) {
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) {
        return false;
    }
    // An existing item is reused, and an empty cell gets a new item, which the table owns after
    // setItem.
    if (QTableWidgetItem* cell = item(row, column)) {
        cell->setText(text);
    } else {
        setItem(row, column, new QTableWidgetItem(text));
    }
    return true;
}

void ReportList::initViewItemOption(QStyleOptionViewItem* option) const {
    QTableWidget::initViewItemOption(option);
    ShowOwnState(*this, *option);
}

QString ReportList::GetItemText(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    // item returns null both for an empty cell and for a cell outside the table, and either gives
    // an empty string.
    return cell ? cell->text() : QString();
}

void ReportList::SetBkColor(const QColor& colour) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, colour);
    setPalette(colours);
}

QColor ReportList::GetBkColor() const {
    return palette().color(QPalette::Base);
}

void ReportList::SelectAndShow(int row) {
    // A row outside the table changes neither the selection nor the scroll position.
    if (row < 0 || row >= rowCount()) {
        return;
    }
    selectRow(row);
    scrollTo(model()->index(row, 0));
}
