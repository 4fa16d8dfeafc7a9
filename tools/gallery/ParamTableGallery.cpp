// gallery --dialog param-table: the parameter table as FillList fills it
// from the start-up model.
#include <memory>

#include "app/DataViewDlg.h"
#include "model/KTV_Data.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

const GalleryRegistration kParamTable("dialog", "param-table", [] {
    auto model = std::make_shared<CKTV_Data>();
    auto dialog = std::make_unique<CDataViewDlg>(model.get(), nullptr);
    dialog->FillList();
    GalleryShow show;
    show.widget = std::move(dialog);
    show.keep = model;
    return show;
});

}  // namespace
