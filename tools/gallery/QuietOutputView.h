#pragma once

#include <QObject>
#include <QRect>

#include "model/KTV_Data.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputPageView.h"

// A view without links for the output page shown alone (it gets no sends:
// nothing is sent), the device mode the start's.
class QuietOutputView final : public OutputPageView {
public:
    void MarkOutputEdited(int) override {}
    int DeviceMode() const override { return 1; }
    void SetDelayUnit(int, int) override {}
};

// The model and the quiet view of a page the gallery shows: a child of the
// page, so that they outlive its controls.
class QuietOutputData final : public QObject {
public:
    explicit QuietOutputData(QObject* page) : QObject(page) {}
    CKTV_Data model;
    QuietOutputView view;
};

// The page in the current language bound to model and view at its place in the main view
// (1280 x 665), shown.
inline void ShowOutputPage(COutputDlg& page, OutputPageView& view, CKTV_Data& model) {
    page.SetLanguage();
    page.Attach(&view, nullptr, &model, QRect(0, 0, 1280, 665));
    page.ShowWindow(5);
}
