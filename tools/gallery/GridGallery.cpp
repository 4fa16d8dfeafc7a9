// gallery --page grid: the device-preset list alone at its control's size
// (201 x 92 dialog units of the dialog's 9-point font), set up as the
// device-preset dialog sets it up, with six preset names.
#include <QWidget>

#include <memory>

#include "grid/GridCtrl.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ProgramStyle.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

constexpr int kGridId = 2724;

void SetUpPresetList(CGridCtrl& grid) {
    grid.SetRowCount(7);
    grid.SetFixedRowCount(1);
    grid.SetColumnCount(2);
    grid.SetFixedColumnCount(1);
    grid.SetColumnWidth(1, 262);
    grid.SetRowResize(false);
    grid.SetSingleSelection(true);
    grid.SetEditable(false);
    for (int row = 0; row < grid.GetRowCount(); ++row) {
        for (int col = 0; col < grid.GetColumnCount(); ++col) {
            GridItemInfo item;
            item.row = row;
            item.col = col;
            item.mask = GVIF_TEXT | GVIF_FORMAT;
            item.format = 0x8025;  // centred on one line, ellipsis at the end
            grid.SetItem(&item);
        }
    }
    grid.SetItemText(0, 0, QStringLiteral("No."));
    grid.SetItemText(0, 1, QStringLiteral("Name"));
    grid.SetSelectedRange(1, 0, 1, grid.GetColumnCount() - 1, false);
    grid.EnsureVisible(1, 0);
    grid.SetGridColor(0xFF9933);
    grid.SetFont(g_fontText16, true);
    const char* const names[] = {"Standard", "Rock", "Jazz", "Pop", "Classic", "Vocal"};
    for (int row = 1; row <= 6; ++row) {
        grid.SetItemText(row, 0, QString::number(row));
        grid.SetItemText(row, 1, QString::fromLatin1(names[row - 1]));
    }
    grid.SetFocusCellAt(1, 1);
}

GalleryShow MakePresetList() {
    auto owner = std::make_shared<MessageReceiver>();  // takes the notifications; none handled
    const QSize size = DialogUnits(9).Size(201, 92);
    auto page = std::make_unique<QWidget>();
    page->setFixedSize(size);
    auto* grid = new CGridCtrl;  // the page owns it once bound
    DDX_GridControl(page.get(), owner.get(), kGridId, QRect(QPoint(0, 0), size), *grid);
    SetUpPresetList(*grid);
    GalleryShow show;
    show.widget = std::move(page);
    show.keep = owner;
    return show;
}

const GalleryRegistration reg("page", "grid", MakePresetList);

}  // namespace
