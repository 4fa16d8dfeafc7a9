// The output page's part in the strips' edits: the appliers the view calls
// with a strip's value, the hold of a link group's outputs around a copy
// and the link-group dialog's apply.
#include <algorithm>
#include <mutex>
#include <utility>

#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/output/OutRoute_Dlg.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputPageView.h"
#include "pages/output/OutputSends.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

constexpr int kOutputs = 12;
// Bits 0..11 of a record mask name outputs.
constexpr int kOutputBits = (1 << kOutputs) - 1;

bool IsMember(int mask, int output) {
    return (mask & kOutputBits & (1 << output)) != 0;
}

}  // namespace

CKTV_OutData* COutputDlg::OutputOf(int output) const {
    return m_pPreset && output >= 0 && output < kOutputs ? m_pPreset->GetOutData(output) : nullptr;
}

// Each applier works on its own output only: the page's current output
// (m_pCurOut, which the crossover handlers edit) stays the one it shows.
void COutputDlg::ApplyStripOn(int output, int on) {
    if (CKTV_OutData* out = OutputOf(output)) {
        ModelLock lock(g_ModelMutex);
        if (out->GetOn() != on) {
            out->SetOn(on);
        }
    }
}

void COutputDlg::ApplyStripPolarity(int output, int polarity) {
    if (CKTV_OutData* out = OutputOf(output)) {
        ModelLock lock(g_ModelMutex);
        if (out->GetPhase() != polarity) {
            out->SetPhase(polarity);
        }
    }
}

// The strip shows an angle outside 20..200 limited; posting that back is no
// change.
void COutputDlg::ApplyStripPhaseAngle(int output, int angle) {
    if (CKTV_OutData* out = OutputOf(output)) {
        ModelLock lock(g_ModelMutex);
        const int shown =
            std::clamp(out->GetAttack() & 0xFF, COutRoute_Dlg::kMinAngle, COutRoute_Dlg::kMaxAngle);
        if (shown != angle) {
            out->SetAttack(angle);
        }
    }
}

void COutputDlg::ApplyStripDelay(int output, int steps) {
    CKTV_OutData* out = OutputOf(output);
    if (!out) {
        return;
    }
    {
        ModelLock lock(g_ModelMutex);
        const int shown = std::clamp(out->GetDelay() & 0xFFFF, 0, COutRoute_Dlg::kMaxDelay);
        if (shown != steps) {
            out->SetDelay(steps);
        }
    }
    m_StripRec[static_cast<std::size_t>(output)].delay = steps;
}

// The setter marks the mix group only when the level changes.
void COutputDlg::ApplyStripMixInput(int source, int output, int on) {
    CKTV_OutData* out = OutputOf(output);
    if (!out) {
        return;
    }
    const int level = on && m_pView ? m_pView->MixLevel(source) & 0xFF : 0;
    out->SetMixIn(source, level);
}

void COutputDlg::ApplyStripMixInput1(int output, int on) {
    ApplyStripMixInput(1, output, on);
}
void COutputDlg::ApplyStripMixInput2(int output, int on) {
    ApplyStripMixInput(2, output, on);
}
void COutputDlg::ApplyStripMixInput3(int output, int on) {
    ApplyStripMixInput(3, output, on);
}
void COutputDlg::ApplyStripMixInput4(int output, int on) {
    ApplyStripMixInput(4, output, on);
}
void COutputDlg::ApplyStripMixInput5(int output, int on) {
    ApplyStripMixInput(5, output, on);
}
void COutputDlg::ApplyStripMixInput6(int output, int on) {
    ApplyStripMixInput(6, output, on);
}

// The members change under one hold of the model mutex, their level groups
// are written and their flags cleared there, so the change poller never
// sends those groups a second time; the packets then go as one batch.
void COutputDlg::HoldGroupOutputs(int master, int hold) {
    if (!g_bDeviceSynced || !OutputOf(master)) {
        return;
    }
    const int mask = m_StripRec[static_cast<std::size_t>(master)].mask;
    std::vector<std::unique_ptr<CSendData>> packets;
    {
        ModelLock lock(g_ModelMutex);
        for (int i = 0; i < kOutputs; ++i) {
            if (!IsMember(mask, i)) {
                continue;
            }
            CKTV_OutData& out = *OutputOf(i);
            int& saved = m_nSavedOn[static_cast<std::size_t>(i)];
            if (hold) {
                saved = out.GetOn();
                out.SetOn(0);
            } else {
                out.SetOn(saved);
            }
            out.SetLevelChanged(0);
            packets.push_back(out.WriteLevelGroup(true));
        }
    }
    if (m_pSends && !packets.empty()) {
        m_pSends->SendPackets(std::move(packets));
    }
}

void COutputDlg::OnLinkGroupApply(int master) {
    if (!OutputOf(master)) {
        return;
    }
    // A record mask is the group's id: members share it, an output alone
    // keeps one of its own.
    for (std::size_t i = 0; i < g_nLinkGroup.size(); ++i) {
        g_nLinkGroup[i] = m_StripRec[i].mask;
    }
    const auto apply = [this, master] {
        HoldGroupOutputs(master, 1);
        CopyMasterToGroup(master);
        HoldGroupOutputs(master, 0);
    };
    if (m_pSends) {
        m_pSends->SendAsOneBatch(apply);
    } else {
        apply();
    }
    CopyMasterToStripRecords(master, m_StripRec[static_cast<std::size_t>(master)].mask);
}

void COutputDlg::CopyMasterToGroup(int master) {
    const int group = g_nLinkGroup[static_cast<std::size_t>(master)];
    for (int i = 0; i < kOutputs; ++i) {
        if (i != master && g_nLinkGroup[static_cast<std::size_t>(i)] == group) {
            if (m_pSends) {
                m_pSends->CopyOutputChannel(master, i);
            }
            g_bLinkActive = 1;
        }
    }
}

// Records only: nothing is drawn.
void COutputDlg::CopyMasterToStripRecords(int master, int mask) {
    bool anySelected = false;
    for (int i = 0; i < kOutputs; ++i) {
        anySelected |= IsMember(mask, i) && m_StripRec[static_cast<std::size_t>(i)].selected;
    }
    StripRecord values;
    {
        const CKTV_OutData& out = *OutputOf(master);
        ModelLock lock(g_ModelMutex);
        values.gain = out.GetEffectiveGain() & 0xFFFF;
        values.delay = out.GetDelay();
        values.angle = out.GetAttack() & 0xFF;
        values.on = out.GetOn();
        values.polarity = out.GetPhase();
        for (int k = 1; k <= static_cast<int>(values.mix.size()); ++k) {
            values.mix[static_cast<std::size_t>(k - 1)] = out.GetMixIn(k);
        }
    }
    for (int i = 0; i < kOutputs; ++i) {
        if (!IsMember(mask, i)) {
            continue;
        }
        StripRecord& record = m_StripRec[static_cast<std::size_t>(i)];
        record.selected = anySelected ? 1 : 0;
        if (i != master) {
            record.gain = values.gain;
            record.delay = values.delay;
            record.angle = values.angle;
            record.on = values.on;
            record.polarity = values.polarity;
            record.mix = values.mix;
        }
    }
}

void COutputDlg::ApplyOutputLevel(int output, int level) {
    CKTV_OutData* out = OutputOf(output);
    if (!out) {
        return;
    }
    out->SetGain(level);
    out->SetOn(1);
    const int mask = m_StripRec[static_cast<std::size_t>(output)].mask;
    for (int i = 0; i < kOutputs; ++i) {
        if (IsMember(mask, i)) {
            m_StripRec[static_cast<std::size_t>(i)].gain = level;
        }
    }
}

int COutputDlg::HasGroupMembers(int output) const {
    if (output < 0 || output >= kOutputs) {
        return 0;
    }
    const int mask = m_StripRec[static_cast<std::size_t>(output)].mask;
    return (mask & kOutputBits & ~(1 << output)) != 0 ? 1 : 0;
}
