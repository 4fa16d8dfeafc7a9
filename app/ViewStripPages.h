#pragma once

#include <QRect>

#include <array>

#include "pages/output/StripPages.h"

class CMixInPutCom;
class COutputDlg;

// The view's side of the strips' logic: the output page and the input-mix
// page show the current output, a strip's position and its mix switches.
// GUI thread.
class ViewStripPages final : public StripPages {
public:
    // Not owned; columns are the mix columns' rectangles on the mix page.
    ViewStripPages(COutputDlg& output, CMixInPutCom& mix, const std::array<QRect, 12>& columns)
        : m_output(output), m_mix(mix), m_columns(columns) {}

    void LeavingOutput(int old) override;
    void OutputChosen(int output) override;
    void PositionTaken(int output, int code) override;
    int SwitchMixInput(int output, int k, int on) override;
    void OutputCopied(int output) override;

private:
    // Repaints output's mix column, if there is one.
    void RepaintColumn(int output);

    COutputDlg& m_output;
    CMixInPutCom& m_mix;
    const std::array<QRect, 12>& m_columns;
};
