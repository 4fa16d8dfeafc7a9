#pragma once

#include <gtest/gtest.h>

#include <QTest>

#include <memory>

#include "model/KTV_Data.h"
#include "pages/output/DelayDialogView.h"
#include "pages/output/NewDelayDlg.h"

// The delay dialog bound to a view and a model, not yet opened.
inline std::unique_ptr<CNewDelayDlg> BoundDelayDialog(DelayDialogView& view, CKTV_Data& model) {
    auto dlg = std::make_unique<CNewDelayDlg>();
    dlg->SetView(&view);
    dlg->SetData(&model);
    return dlg;
}

// The opening as a run does it, the dialog shown and active.
inline void OpenActive(CNewDelayDlg& dlg) {
    dlg.OnInitDialog();
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
}
