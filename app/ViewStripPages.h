#pragma once

#include <QRect>

#include <array>
#include <functional>

#include "pages/output/StripPages.h"

class CMixInPutCom;
class COutputDlg;

// The view's side of the strips' logic: the output page and the input-mix
// page show the current output, a strip's position and its mix switches.
// The input-mix page may not be made yet: what only shows (the selection's
// skins and repaints) passes it by, since the page loads all that when it is
// made; what it keeps or writes (a position's mix, a strip's mix switch)
// makes it. GUI thread.
class ViewStripPages final : public StripPages {
public:
    // The mix page if it is made, else null.
    using MadeMixPage = std::function<CMixInPutCom*()>;
    // The mix page, made now if it is not yet.
    using MixPage = std::function<CMixInPutCom&()>;

    // Not owned; columns are the mix columns' rectangles on the mix page.
    ViewStripPages(COutputDlg& output, MadeMixPage made, MixPage mix,
                   const std::array<QRect, 12>& columns)
        : m_output(output), m_made(std::move(made)), m_mix(std::move(mix)), m_columns(columns) {}

    void LeavingOutput(int old) override;
    void OutputChosen(int output) override;
    void PositionTaken(int output, int code) override;
    int SwitchMixInput(int output, int k, int on) override;
    void OutputCopied(int output) override;

private:
    // Repaints output's mix column, if there is one.
    void RepaintColumn(CMixInPutCom& mix, int output);

    COutputDlg& m_output;
    MadeMixPage m_made;
    MixPage m_mix;
    const std::array<QRect, 12>& m_columns;
};
