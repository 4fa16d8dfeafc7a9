/*
 * Keeps the output page and the input-mix page in step as the strips change output, position or
 * copy. The mix page from m_made is checked for null before use. m_mix, used by PositionTaken and
 * SwitchMixInput, is used without a check.
 */
#include "app/ViewStripPages.h"

#include "image/Flags.h"
#include "pages/input/MixInPutCom.h"
#include "pages/input/RouteMixCom.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputCrossoverEditor.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputStripLogic.h"

void ViewStripPages::RepaintColumn(CMixInPutCom& mix, int output) {
    // Outputs outside m_columns repaint nothing.
    if (output >= 0 && output < static_cast<int>(m_columns.size())) {
        mix.update(m_columns[static_cast<std::size_t>(output)]);
    }
}

void ViewStripPages::LeavingOutput(int old) {
    if (CMixInPutCom* mix = m_made()) {
        // The thumbs reset and the old column repaints before the output page redraws the old
        // output's linked curves.
        mix->ResetFaderThumbs();
        RepaintColumn(*mix, old);
    }
    m_output.RedrawLinkedCurves(old);
}

void ViewStripPages::OutputChosen(int output) {
    CMixInPutCom* mix = m_made();
    if (mix) {
        // Order: the selection skin first, then the output page reloads the channel, then the new
        // column repaints.
        mix->UpdateSelectionSkin();
    }
    m_output.RefreshChannel();
    if (mix) {
        RepaintColumn(*mix, output);
    }
}

void ViewStripPages::PositionTaken(int output, int code) {
    // Only the shown output refreshes its crossover; the graph redraws and the mix applies the
    // position for any output.
    if (output == g_nCurOutput) {
        m_output.Crossover().Refresh();
    }
    m_output.Graph().RedrawGraph(-1);
    m_mix().ApplyPositionMix(output, code);
}

void ViewStripPages::OutputCopied(int output) {
    // A copy into the shown output reloads the page's channel; the graph redraws either way.
    if (output == g_nCurOutput) {
        m_output.RefreshChannel();
    }
    m_output.Graph().RedrawGraph(-1);
}

int ViewStripPages::SwitchMixInput(int output, int k, int on) {
    if (output < 0 || output >= static_cast<int>(m_columns.size()) || k < 1 ||
        k > OutputStripLogic::kMixInputs) {
        // Returns -1 when the output or input index is out of range; k counts from 1 to
        // kMixInputs. Otherwise it returns the column's remembered level for input k after the
        // switch.
        return -1;
    }
    CRouteMixCom* column = m_mix().Column(output);
    column->SwitchFromStrip(k, on);
    return column->RememberedLevel(k);
}
