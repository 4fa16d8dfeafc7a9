// The output page's levels and on states that no control of the program
// reaches: the master level of its own gain strip, every output's level
// group marked, the strip records' on states, and the link-group statics.
#include <QLabel>

#include <cstdint>
#include <mutex>

#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SystemBlocks.h"
#include "model/KTV_Data.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputPageView.h"
#include "pages/output/OutputStripLogic.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// The page has twelve outputs, and IsOutput keeps every index into the per-output arrays below
// within 0..11, so both -1 and 12 are rejected.
constexpr int kOutputs = 12;

bool IsOutput(int output) {
    return output >= 0 && output < kOutputs;
}

}  // namespace

// Stores the gain strip's fader value, cast to 16 bits, in word 0 of the master block while the
// model lock is held, then asks the view to send that block. Without a gain strip nothing is
// stored or sent.
void COutputDlg::StoreMasterLevel() {
    if (!m_dlgGain) {
        return;
    }
    const int level = m_dlgGain->GetFaderValue();
    {
        ModelLock lock(g_ModelMutex);
        SetWord(g_MasterBlock, 0, static_cast<std::uint16_t>(level));
    }
    if (m_shared.view) {
        m_shared.view->RequestMasterBlockSend(1);
    }
}

// All outputs are marked under a single hold of the model lock. Any output that OutputOf cannot
// resolve is skipped.
void COutputDlg::MarkAllLevelsChanged() {
    ModelLock lock(g_ModelMutex);
    for (int i = 0; i < kOutputs; ++i) {
        if (CKTV_OutData* out = m_shared.OutputOf(i)) {
            out->SetLevelChanged(1);
        }
    }
}

// An invalid output returns before the lock is taken. A nonzero on state becomes 0 and zero
// becomes 1, and the strip record gets the same value so the model and the record agree.
void COutputDlg::ToggleOutputOn(int output) {
    CKTV_OutData* out = m_shared.OutputOf(output);
    if (!out) {
        return;
    }
    ModelLock lock(g_ModelMutex);
    const int on = out->GetOn() ? 0 : 1;
    out->SetOn(on);
    if (m_shared.strips) {
        m_shared.strips->m_StripRec[static_cast<std::size_t>(output)].on = on;
    }
}

// Only the strip records change here, not the model. Every other output whose link-group value
// equals the current output's gets its on state; with no strips, or a current output outside
// 0..11, nothing happens.
void COutputDlg::CopyOnStateToLinked() {
    const int current = g_nCurOutput;
    if (!m_shared.strips || !IsOutput(current)) {
        return;
    }
    auto& records = m_shared.strips->m_StripRec;
    const int on = records[static_cast<std::size_t>(current)].on;
    const int group = g_nLinkGroup[static_cast<std::size_t>(current)];
    for (int i = 0; i < kOutputs; ++i) {
        if (i != current && g_nLinkGroup[static_cast<std::size_t>(i)] == group) {
            records[static_cast<std::size_t>(i)].on = on;
        }
    }
}

// Any nonzero show makes every link-group label visible, and zero hides all of them.
void COutputDlg::ShowLinkGroupStatics(int show) {
    for (QLabel* label : m_linkStatics) {
        label->setVisible(show != 0);
    }
}
