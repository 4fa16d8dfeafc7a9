// The output page's crossover editing: family, slope and frequency of the
// current output's high-pass and low-pass, copied to the other outputs of its
// link group.
#include <algorithm>
#include <mutex>

#include "controls/ComBoxBtn.h"
#include "controls/DropWnd.h"
#include "controls/NumSpin.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/Tables.h"
#include "model/KTV_Data.h"
#include "pages/output/CFStatic.h"
#include "pages/output/OutputDlg.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// Slope list index at which the family list is hidden; the slope handlers compare each new pick
// against it.
constexpr int kSlope6 = 0;

}  // namespace

// Routes a pick from one of the four crossover lists to its handler by list id. The index argument
// goes unused because each handler reads its own list's current selection. Any other id reaches
// only the highlight clear below.
void COutputDlg::OnComboSelect(int listId, int /*index*/) {
    // The lists show the pick before they post it: the handlers read them.
    switch (listId) {
        case kHpfTypeList:
            OnHpfType();
            break;
        case kHpfSlopeList:
            OnHpfSlope();
            break;
        case kLpfTypeList:
            OnLpfType();
            break;
        case kLpfSlopeList:
            OnLpfSlope();
            break;
        default:
            break;
    }
    // Runs for every list id, known or not, so no band label stays highlighted once a crossover
    // list is used.
    HighlightBandLabel(0, 0);
}

void COutputDlg::OnHpfType() {
    CKTV_OutData* out = CurrentOutput();
    if (!out) {
        return;
    }
    m_pCurOut = out;
    // A negative selection is kept in m_nHpfFamily but never reaches the model or the linked
    // outputs, because of the >= 0 test below.
    m_nHpfFamily = m_hpfType->GetCurSel();
    {
        ModelLock lock(g_ModelMutex);
        CFilter* hpf = out->GetHPF();
        // Picking the family that is already stored writes nothing and copies nothing to the link
        // group.
        if (m_nHpfFamily >= 0 && hpf->GetFamily() != m_nHpfFamily) {
            hpf->SetFamily(m_nHpfFamily, 1);
            // Runs with the lock held; the copy takes the same recursive mutex again on this
            // thread, which std::recursive_mutex allows.
            CopyHpfFamilyToLinked();
        }
    }
    // The redraw and MarkEdited run whether or not the family changed.
    m_graph->RedrawGraph(CFStatic::kHighPassHandle);
    MarkEdited();
}

void COutputDlg::OnLpfType() {
    CKTV_OutData* out = CurrentOutput();
    if (!out) {
        return;
    }
    m_pCurOut = out;
    m_nLpfFamily = m_lpfType->GetCurSel();
    {
        ModelLock lock(g_ModelMutex);
        CFilter* lpf = out->GetLPF();
        // Same rule as the high-pass: a negative or unchanged pick leaves the model and the link
        // group alone.
        if (m_nLpfFamily >= 0 && lpf->GetFamily() != m_nLpfFamily) {
            lpf->SetFamily(m_nLpfFamily, 1);
            CopyLpfFamilyToLinked();
        }
    }
    m_graph->RedrawGraph(CFStatic::kLowPassHandle);
    MarkEdited();
}

// The output comes from g_nCurOutput, never from what another handler left
// in m_pCurOut (the strips' handlers work on their own outputs).
void COutputDlg::OnHpfSlope() {
    CKTV_OutData* out = CurrentOutput();
    if (!out) {
        return;
    }
    m_pCurOut = out;
    m_nHpfSlope = m_hpfSlope->GetCurSel();
    bool changed = false;
    {
        ModelLock lock(g_ModelMutex);
        CFilter* hpf = out->GetHPF();
        // Worked out under the lock and kept for after it, so the family list's visibility changes
        // only on a real slope change.
        changed = m_nHpfSlope >= 0 && hpf->GetSlope() != m_nHpfSlope;
        if (changed) {
            hpf->SetSlope(m_nHpfSlope, 1);
            CopyHpfSlopeToLinked();
        }
    }
    if (changed) {
        // Example: picking index 0 hides m_hpfType, and a later pick of 2 shows it again; an
        // unchanged pick leaves the list as it is.
        m_hpfType->setVisible(m_nHpfSlope != kSlope6);
    }
    m_graph->RedrawGraph(CFStatic::kHighPassHandle);
    MarkEdited();
}

void COutputDlg::OnLpfSlope() {
    CKTV_OutData* out = CurrentOutput();
    if (!out) {
        return;
    }
    m_pCurOut = out;
    m_nLpfSlope = m_lpfSlope->GetCurSel();
    bool changed = false;
    {
        ModelLock lock(g_ModelMutex);
        CFilter* lpf = out->GetLPF();
        changed = m_nLpfSlope >= 0 && lpf->GetSlope() != m_nLpfSlope;
        if (changed) {
            lpf->SetSlope(m_nLpfSlope, 1);
            CopyLpfSlopeToLinked();
        }
    }
    if (changed) {
        // Same visibility rule for the low-pass family list.
        m_lpfType->setVisible(m_nLpfSlope != kSlope6);
    }
    m_graph->RedrawGraph(CFStatic::kLowPassHandle);
    MarkEdited();
}

// An HPF above the output's LPF is held at the LPF (equal is allowed); a
// value equal to the model's, or to the model's clamped into 20..max, is no
// change.
void COutputDlg::OnHpfFrequency() {
    CKTV_OutData* out = CurrentOutput();
    if (!out) {
        return;
    }
    m_pCurOut = out;
    m_nHpfFreq = m_hpfFreqSpin->GetBuddyValue();
    int stored = 0;
    int low = 0;
    {
        ModelLock lock(g_ModelMutex);
        stored = out->GetHPF()->GetFrequency();
        // The bound is the LPF's centre frequency, not its stored frequency; both are read under
        // one lock.
        low = out->GetLPF()->GetCenterFrequency();
    }
    // Example: a model value of 10 Hz shows as 20, so a spin reading of 20 writes nothing, while
    // 21 goes on.
    if (m_nHpfFreq != std::clamp(stored, kMinFreqHz, m_nMaxFreq)) {
        if (m_nHpfFreq > low) {
            // Example: with an LPF centre of 5000, a typed HPF of 8000 is written as 5000 and the
            // spin is set back to show it.
            m_nHpfFreq = low;
            m_hpfFreqSpin->SetPos(m_nHpfFreq);
        }
        {
            // The lock is taken again for the write, since the LPF read above happened under an
            // earlier hold.
            ModelLock lock(g_ModelMutex);
            out->GetHPF()->SetFrequency(m_nHpfFreq, 1);
            CopyHpfFrequencyToLinked();
        }
        // Fader thumbs are refreshed only after a write.
        UpdateFaderThumbs();
    }
    m_graph->RedrawGraph(CFStatic::kHighPassHandle);
    HighlightBandLabel(0, 0);
    MarkEdited();
}

void COutputDlg::OnLpfFrequency() {
    CKTV_OutData* out = CurrentOutput();
    if (!out) {
        return;
    }
    m_pCurOut = out;
    m_nLpfFreq = m_lpfFreqSpin->GetBuddyValue();
    int stored = 0;
    int high = 0;
    {
        ModelLock lock(g_ModelMutex);
        stored = out->GetLPF()->GetFrequency();
        high = out->GetHPF()->GetCenterFrequency();
    }
    if (m_nLpfFreq != std::clamp(stored, kMinFreqHz, m_nMaxFreq)) {
        if (m_nLpfFreq < high) {
            // Mirror of the high-pass hold: with an HPF centre of 200, a typed 100 is raised to
            // 200 and shown.
            m_nLpfFreq = high;
            m_lpfFreqSpin->SetPos(m_nLpfFreq);
        }
        {
            ModelLock lock(g_ModelMutex);
            out->GetLPF()->SetFrequency(m_nLpfFreq, 1);
            CopyLpfFrequencyToLinked();
        }
        UpdateFaderThumbs();
    }
    m_graph->RedrawGraph(CFStatic::kLowPassHandle);
    HighlightBandLabel(0, 0);
    MarkEdited();
}

// The linked outputs take the page's stored value whatever their own other
// crossover filter holds.
void COutputDlg::CopyHpfFamilyToLinked() {
    ModelLock lock(g_ModelMutex);
    // Each member is written from the page field, so the handler must store m_nHpfFamily before
    // calling.
    ForEachLinked([this](CKTV_OutData& o) { o.GetHPF()->SetFamily(m_nHpfFamily, 1); });
}

void COutputDlg::CopyHpfSlopeToLinked() {
    ModelLock lock(g_ModelMutex);
    ForEachLinked([this](CKTV_OutData& o) { o.GetHPF()->SetSlope(m_nHpfSlope, 1); });
}

void COutputDlg::CopyHpfFrequencyToLinked() {
    ModelLock lock(g_ModelMutex);
    // Members get m_nHpfFreq after the hold, for example 5000 rather than the typed 8000.
    ForEachLinked([this](CKTV_OutData& o) { o.GetHPF()->SetFrequency(m_nHpfFreq, 1); });
}

void COutputDlg::CopyLpfFamilyToLinked() {
    ModelLock lock(g_ModelMutex);
    ForEachLinked([this](CKTV_OutData& o) { o.GetLPF()->SetFamily(m_nLpfFamily, 1); });
}

void COutputDlg::CopyLpfSlopeToLinked() {
    ModelLock lock(g_ModelMutex);
    ForEachLinked([this](CKTV_OutData& o) { o.GetLPF()->SetSlope(m_nLpfSlope, 1); });
}

void COutputDlg::CopyLpfFrequencyToLinked() {
    ModelLock lock(g_ModelMutex);
    ForEachLinked([this](CKTV_OutData& o) { o.GetLPF()->SetFrequency(m_nLpfFreq, 1); });
}
