// gallery --page output: the output page alone, 1280 x 665, with the factory
// preset and output 1 current.
#include <memory>

#include "image/Flags.h"
#include "pages/output/OutputDlg.h"
#include "tools/gallery/GalleryRegistry.h"
#include "tools/gallery/QuietOutputView.h"

namespace {

const GalleryRegistration kOutputPage("page", "output", [] {
    g_nCurOutput = 0;
    auto page = std::make_unique<COutputDlg>();
    auto* data = new QuietOutputData(page.get());
    ShowOutputPage(*page, data->view, data->model);
    GalleryShow show;
    show.widget = std::move(page);
    return show;
});

}  // namespace
