// gallery --page grid-edit: an editable grid with an in-place editor open on
// a name and the title tip shown over a note too long for its cell.
#include <QTimer>
#include <QWidget>

#include <memory>

#include "grid/GridCtrl.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ProgramStyle.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

constexpr int kGridId = 2724;
constexpr unsigned kFormat = 0x8025;  // centred on one line, ellipsis at the end

void Fill(CGridCtrl& grid) {
    grid.SetRowCount(7);
    grid.SetFixedRowCount(1);
    grid.SetColumnCount(4);
    grid.SetFixedColumnCount(1);
    grid.SetFont(g_fontText16, true);
    grid.SetColumnWidth(0, 48);
    grid.SetColumnWidth(1, 120);
    grid.SetColumnWidth(2, 90);
    grid.SetColumnWidth(3, 120);
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        for (int col = 0; col < grid.GetColumnCount(); ++col) {
            grid.SetItemFormat(row, col, kFormat);
        }
    }
    const char* const headings[] = {"No.", "Name", "Source", "Note"};
    for (int col = 0; col < 4; ++col) {
        grid.SetItemText(0, col, QString::fromLatin1(headings[col]));
    }
    const char* const rows[6][3] = {
        {"Standard", "Hi.Level", "factory"}, {"Rock", "AUX", "bass +3 dB"},
        {"Jazz", "SPDIF", "front stage"},    {"Pop", "Bluetooth", "tuned for the rear seats"},
        {"Classic", "Hi.Level", ""},         {"Vocal", "AUX", "centre fill"},
    };
    for (int row = 1; row <= 6; ++row) {
        grid.SetItemText(row, 0, QString::number(row));
        for (int col = 1; col < 4; ++col) {
            grid.SetItemText(row, col, QString::fromLatin1(rows[row - 1][col - 1]));
        }
    }
    grid.SetGridColor(0xFF9933);
    grid.SetFocusCellAt(2, 1);
}

GalleryShow MakeEditableGrid() {
    auto owner = std::make_shared<MessageReceiver>();  // takes the notifications; none handled
    auto page = std::make_unique<QWidget>();
    page->setFixedSize(460, 200);
    auto* grid = new CGridCtrl;  // the page owns it once bound
    DDX_GridControl(page.get(), owner.get(), kGridId, QRect(5, 5, 450, 190), *grid);
    Fill(*grid);
    GalleryShow show;
    show.widget = std::move(page);
    show.keep = owner;
    show.popups.emplace_back(&grid->GetTitleTip());
    // The tip shows only while a widget has the focus: the window is
    // activated first.
    show.afterShown = [grid](GalleryShow&) {
        grid->window()->activateWindow();
        QTimer::singleShot(100, grid, [grid] {
            grid->setFocus();
            grid->StartEdit(2, 1, VK_LBUTTON);  // the caret after "Rock"
            QRect note;
            grid->GetCellRect(4, 3, &note);
            grid->GetTitleTip().Show(note, grid->GetItemText(4, 3));
        });
    };
    return show;
}

const GalleryRegistration reg("page", "grid-edit", MakeEditableGrid);

}  // namespace
