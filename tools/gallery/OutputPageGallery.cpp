// gallery --page output: the output page alone, 1280 x 665, with the factory
// preset and output 1 current.
#include <QObject>

#include <memory>

#include "image/Flags.h"
#include "model/KTV_Data.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputPageView.h"
#include "tools/gallery/GalleryRegistry.h"

namespace {

// A view without links: nothing is sent, the device mode is the start's.
class QuietView final : public OutputPageView {
public:
    void MarkOutputEdited(int) override {}
    int DeviceMode() const override { return 1; }
    void SendOutputOff(int) override {}
    void SendWholeOutputChannel(int) override {}
    void SendWholeOutputChannelNoLock(int) override {}
    void ResetCurrentOutputEq() override {}
    void SetDelayUnit(int, int) override {}
};

// The model and the view, a child of the page so that they outlive its
// controls.
class PageData final : public QObject {
public:
    explicit PageData(QObject* page) : QObject(page) {}
    CKTV_Data model;
    QuietView view;
};

const GalleryRegistration kOutputPage("page", "output", [] {
    g_nCurOutput = 0;
    auto page = std::make_unique<COutputDlg>();
    auto* data = new PageData(page.get());
    page->SetLanguage();
    page->Attach(&data->view, &data->model, QRect(0, 0, 1280, 665));
    page->ShowWindow(5);
    GalleryShow show;
    show.widget = std::move(page);
    return show;
});

}  // namespace
