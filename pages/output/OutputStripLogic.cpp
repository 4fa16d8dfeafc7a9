/*
 * Applies the output strips' actions to the model and keeps the link-group state in step.
 * Selections, levels, positions, mix switches and posted values go into CKTV_OutData setters after
 * the index is checked through IsOutput, OutputOf or Strip. A value is compared under g_ModelMutex
 * where one is shown, and strips, pages and sends are touched afterwards; each of those may be
 * null. Link groups live in two places that the handlers rewrite together: the ids in g_nLinkGroup
 * and the member masks in m_StripRec, with LinkIdOfMask turning a mask into an id. Copies are
 * wrapped in SendAsOneBatch so that the hold-off packets, the copy and the hold-on packets reach
 * the queue together.
 */
#include "pages/output/OutputStripLogic.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "controls/LoadScope.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/RecordLayout.h"
#include "image/SpeakerPos.h"
#include "image/SystemBlocks.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/output/LinkGroupMachine.h"
#include "pages/output/LinkGroupMenu.h"
#include "pages/output/OutputSends.h"
#include "pages/output/StripDisplay.h"
#include "pages/output/StripPages.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// kOutputs is 12, so kOutputBits is 4095 (0xFFF), and IsMember and HasGroupMembers ignore any
// higher bit a record mask may carry.
constexpr int kOutputs = OutputStripLogic::kOutputs;
// Bits 0..11 of a record mask name outputs.
constexpr int kOutputBits = (1 << kOutputs) - 1;

// Guards the indexes into the per-output arrays. Strip and OutputOf go through it, so they return
// nullptr for -1 or 12.
bool IsOutput(int output) {
    return output >= 0 && output < kOutputs;
}

// output must already be 0..11, since it is used as a shift count. For example, mask 5 (binary
// 101) holds outputs 0 and 2.
bool IsMember(int mask, int output) {
    return (mask & kOutputBits & (1 << output)) != 0;
}

// Does no checking of its own; callers validate the index first.
std::size_t At(int output) {
    return static_cast<std::size_t>(output);
}

}  // namespace

// Each output starts as a group of its own (output 3's mask is 8), so HasGroupMembers returns 0
// for every output until a mask is written.
OutputStripLogic::OutputStripLogic() {
    for (int i = 0; i < kOutputs; ++i) {
        m_StripRec[At(i)].mask = 1 << i;
    }
}

// An index outside 0..11 is dropped silently. Passing nullptr detaches the strip, and afterwards
// nothing is shown for that output.
void OutputStripLogic::SetStrip(int output, StripDisplay* strip) {
    if (IsOutput(output)) {
        m_strips[At(output)] = strip;
    }
}

StripDisplay* OutputStripLogic::Strip(int output) const {
    return IsOutput(output) ? m_strips[At(output)] : nullptr;
}

// Null when no model is set, so without SetModel most handlers return at once.
CKTV_OutData* OutputStripLogic::OutputOf(int output) const {
    return m_pModel && IsOutput(output) ? m_pModel->GetOutData(output) : nullptr;
}

// source is 1-based: source 16 reads index 15, and source 0 or 17 gives 0.
int OutputStripLogic::MixLevel(int source) const {
    return source >= 1 && source <= kMixInputs ? m_nMixLevel[At(source - 1)] : 0;
}

// --- The strips' messages ---

void OutputStripLogic::OnStripSelect(int output) {
    if (!IsOutput(output) || output == g_nCurOutput) {
        return;
    }
    // The old output is kept before SetCurOutput so that the pages can be told which output they
    // leave.
    const int old = g_nCurOutput;
    // Every strip is unmarked first, so only the new group's strips end up marked.
    for (StripDisplay* strip : m_strips) {
        if (strip) {
            strip->SetSelected(0);
        }
    }
    if (m_pPages) {
        m_pPages->LeavingOutput(old);
    }
    SetCurOutput(output);
    // The group's id is read after the output becomes current. The loop marks the output's own
    // strip too, because its id equals group.
    const int group = g_nLinkGroup[At(output)];
    for (int i = 0; i < kOutputs; ++i) {
        StripDisplay* strip = Strip(i);
        if (strip && g_nLinkGroup[At(i)] == group) {
            strip->SetSelected(1);
        }
    }
    if (m_pPages) {
        m_pPages->OutputChosen(output);
    }
}

void OutputStripLogic::OnStripLevel(int output, int gain) {
    CKTV_OutData* out = OutputOf(output);
    if (!out) {
        return;
    }
    // The strip shows the model's gain limited to its range; posting that
    // back is no change.
    bool changed = false;
    {
        ModelLock lock(g_ModelMutex);
        // The model's gain is compared as the strip shows it. With a model gain of 650, the strip
        // shows 600, and a posted 600 stores nothing.
        if (std::clamp(out->GetEffectiveGain() & 0xFFFF, 0, StripDisplay::kMaxLevel) != gain) {
            out->SetGain(gain);
            // A level that changes also switches the output on.
            out->SetOn(1);
            changed = true;
        }
    }
    StripDisplay* strip = Strip(output);
    // The on button is updated outside the lock, and only when a change was stored and the strip
    // still shows the output as off.
    if (changed && strip && !strip->IsOn()) {
        strip->SetOn(1);
    }
    // The group's strips are refreshed even when nothing changed.
    ShowGroupLevels(output);
}

// A gain edit reaches the whole group: every other member's strip shows its
// own output's level.
void OutputStripLogic::ShowGroupLevels(int output) {
    const int group = g_nLinkGroup[At(output)];
    // The group's SetLevel calls run inside one LoadScope.
    LoadScope load;
    for (int i = 0; i < kOutputs; ++i) {
        StripDisplay* strip = Strip(i);
        CKTV_OutData* out = OutputOf(i);
        if (i == output || g_nLinkGroup[At(i)] != group || !strip || !out) {
            continue;
        }
        int gain = 0;
        {
            // Each member's gain is read under its own hold, and the lock is released before the
            // strip is drawn.
            ModelLock lock(g_ModelMutex);
            gain = out->GetEffectiveGain() & 0xFFFF;
        }
        strip->SetLevel(gain);
    }
}

void OutputStripLogic::OnStripPosition(int output, int code) {
    if (!IsOutput(output) || code < 0 || code > kLastPosition) {
        return;
    }
    const std::size_t at = At(output);
    // The old position is released before the new one is taken, so choosing the same code again
    // releases it and takes it back.
    Spk_Pos_Release(g_OutSpkPos[at], output);
    g_OutSpkPos[at] = static_cast<std::uint8_t>(code);
    Spk_Pos_Take(code);
    {
        ModelLock lock(g_ModelMutex);
        // Only the model copy in g_OutputAssign is written under the mutex; g_OutSpkPos is written
        // outside it.
        g_OutputAssign[at] = static_cast<std::uint8_t>(code);
    }
    if (StripDisplay* strip = Strip(output)) {
        strip->ShowPositionName();
    }
    if (m_pSends) {
        m_pSends->SendSpeakerAssignment(output, 0);
    }
    if (m_pPages) {
        m_pPages->PositionTaken(output, code);
    }
}

void OutputStripLogic::OnStripMixInput(int k, int output, int on) {
    if (k < 1 || k > kMixInputs || !m_pPages) {
        return;
    }
    // A negative level means the pages refused the switch, and then nothing is remembered or
    // applied.
    const int level = m_pPages->SwitchMixInput(output, k, on);
    if (level < 0) {
        return;
    }
    // The level is remembered under index k - 1, and ApplyStripMixInput reads it back through
    // MixLevel(k).
    m_nMixLevel[At(k - 1)] = level;
    ApplyStripMixInput(k, output, on);
}

void OutputStripLogic::OnMixStripSwitch(int output, int input, int state) {
    if (StripDisplay* strip = Strip(output)) {
        strip->SetMixInput(input, state);
    }
}

// --- The values the strips post ---

void OutputStripLogic::ApplyStripOn(int output, int on) {
    if (CKTV_OutData* out = OutputOf(output)) {
        ModelLock lock(g_ModelMutex);
        if (out->GetOn() != on) {
            out->SetOn(on);
        }
    }
}

void OutputStripLogic::ApplyStripPolarity(int output, int polarity) {
    if (CKTV_OutData* out = OutputOf(output)) {
        ModelLock lock(g_ModelMutex);
        if (out->GetPhase() != polarity) {
            out->SetPhase(polarity);
        }
    }
}

// The strip shows an angle outside 20..200 limited; posting that back is no
// change.
void OutputStripLogic::ApplyStripPhaseAngle(int output, int angle) {
    if (CKTV_OutData* out = OutputOf(output)) {
        ModelLock lock(g_ModelMutex);
        const int shown =
            std::clamp(out->GetAttack() & 0xFF, StripDisplay::kMinAngle, StripDisplay::kMaxAngle);
        if (shown != angle) {
            out->SetAttack(angle);
        }
    }
}

void OutputStripLogic::ApplyStripDelay(int output, int steps) {
    CKTV_OutData* out = OutputOf(output);
    if (!out) {
        return;
    }
    {
        ModelLock lock(g_ModelMutex);
        // The low 16 bits are clamped to 0..kMaxDelay before the comparison.
        const int shown = std::clamp(out->GetDelay() & 0xFFFF, 0, StripDisplay::kMaxDelay);
        if (shown != steps) {
            out->SetDelay(steps);
        }
    }
    // The record takes the posted steps even when the model kept its value.
    m_StripRec[At(output)].delay = steps;
}

void OutputStripLogic::ApplyStripMixInput(int k, int output, int on) {
    CKTV_OutData* out = OutputOf(output);
    if (!out) {
        return;
    }
    // Only the low byte of the remembered level is used (300 gives 44), and off gives 0. No lock
    // is taken around the setter.
    out->SetMixIn(k, on ? MixLevel(k) & 0xFF : 0);
}

// --- Link groups ---

void OutputStripLogic::SyncLinkGroupStrips(int output, int group) {
    CKTV_OutData* source = OutputOf(output);
    if (!source) {
        return;
    }
    // Only outputs that have a strip count as members.
    const auto member = [this, group](int i) {
        return g_nLinkGroup[At(i)] == group && Strip(i) != nullptr;
    };
    bool anySelected = false;
    for (int i = 0; i < kOutputs; ++i) {
        // The mark is decided over all members before any is changed: one marked strip marks the
        // whole group.
        anySelected |= member(i) && Strip(i)->IsSelected() != 0;
    }
    int gain = 0;
    {
        ModelLock lock(g_ModelMutex);
        // The source's gain is read once under the lock and then shown on the other members.
        gain = source->GetEffectiveGain() & 0xFFFF;
    }
    LoadScope load;
    for (int i = 0; i < kOutputs; ++i) {
        if (!member(i)) {
            continue;
        }
        Strip(i)->SetSelected(anySelected ? 1 : 0);
        // output's own strip keeps the level it already shows.
        if (i != output) {
            Strip(i)->SetLevel(gain);
        }
    }
}

int OutputStripLogic::ApplyLeftRightLink(int direction) {
    int copied = 0;
    const auto link = [&] {
        for (const SpkPair& pair : g_SpkLRPairs) {
            if (!pair.valid || !IsOutput(pair.first) || !IsOutput(pair.second)) {
                continue;
            }
            // direction 0 copies first to second; any other value copies second to first.
            const int source = direction == 0 ? pair.first : pair.second;
            const int target = direction == 0 ? pair.second : pair.first;
            // The target joins its source's group, whatever wrote its id.
            SetLinkGroup(target, g_nLinkGroup[At(source)]);
            if (m_pSends) {
                m_pSends->CopyOutputChannel(source, target);
            }
            // The result is set for every valid pair, even when no sends are set.
            copied = 1;
        }
    };
    // One batch: the copies' packets go to the queue together when it ends.
    if (m_pSends) {
        // The lambda captures copied by reference, so its result is known only after the batch has
        // run.
        m_pSends->SendAsOneBatch(link);
    } else {
        link();
    }
    return copied;
}

void OutputStripLogic::UnlinkAll() {
    if (m_pModel) {
        // The link flag is cleared and strips are unmarked even when no model is set. Only the
        // current output's strip keeps its mark.
        m_pModel->InitOutputLinks();
    }
    SetLinkActive(0);
    for (int i = 0; i < kOutputs; ++i) {
        StripDisplay* strip = Strip(i);
        if (strip && i != g_nCurOutput) {
            strip->SetSelected(0);
        }
    }
}

// The members change under one hold of the model mutex, their level groups
// are written and their flags cleared there, so the change poller never
// sends those groups a second time; the packets then go as one batch.
void OutputStripLogic::HoldGroupOutputs(int master, int hold) {
    // Nothing is held or sent while the device is not synced.
    if (!g_bDeviceSynced || !OutputOf(master)) {
        return;
    }
    // Membership comes from the record mask, not from the ids in g_nLinkGroup.
    const int mask = m_StripRec[At(master)].mask;
    std::vector<std::unique_ptr<CSendData>> packets;
    {
        ModelLock lock(g_ModelMutex);
        for (int i = 0; i < kOutputs; ++i) {
            if (!IsMember(mask, i)) {
                continue;
            }
            // The dereference relies on the model check above and on i being in 0..11.
            CKTV_OutData& out = *OutputOf(i);
            int& saved = m_nSavedOn[At(i)];
            if (hold) {
                // The on byte is saved per member. A release with no hold before it restores the
                // initial 1 from m_nSavedOn.
                saved = out.GetOn();
                out.SetOn(0);
            } else {
                out.SetOn(saved);
            }
            out.SetLevelChanged(0);
            // Packets are collected in member order 0..11 and handed over only after the lock is
            // released.
            packets.push_back(out.WriteLevelGroup(true));
        }
    }
    if (m_pSends && !packets.empty()) {
        m_pSends->SendPackets(std::move(packets));
    }
}

void OutputStripLogic::OnLinkGroupApply(int master) {
    if (!OutputOf(master)) {
        return;
    }
    // A record mask names the group: members share its id, an output alone
    // keeps one of its own.
    for (std::size_t i = 0; i < g_nLinkGroup.size(); ++i) {
        // Every output's id is rewritten from its record mask before CopyMasterToGroup reads the
        // ids. For example, with masks 3, 3 and 4 for outputs 0, 1 and 2, outputs 0 and 1 share an
        // id.
        SetLinkGroup(static_cast<int>(i), LinkIdOfMask(m_StripRec[i].mask));
    }
    // Holding off, copying and holding on run in this order inside one batch, so the members' on
    // bytes come back only after the copy.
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
    // The records follow the model only after the copies have been queued.
    CopyMasterToStripRecords(master, m_StripRec[At(master)].mask);
    // The members' strips and the page still show their old values, which
    // a click would write back.
    LoadScope load;
    for (int i = 0; i < kOutputs; ++i) {
        // The master's own strip and page are not reloaded.
        if (i != master && IsMember(m_StripRec[At(master)].mask, i)) {
            ShowCopied(i);
        }
    }
}

int OutputStripLogic::OnLinkGroup(int output, int kind, int checked) {
    CKTV_OutData* out = OutputOf(output);
    if (!m_pLinkBook || !out) {
        // Without a link book, an output, or an acting transition, the button keeps the check
        // state it arrived with.
        return checked;
    }
    LinkGroupInput in;
    in.output = output;
    in.kind = kind;
    in.checked = checked;
    // The transition gets a copy of the current globals and returns the new id, master and pending
    // flag. These are written back right after.
    in.current = g_nCurOutput;
    const StripDisplay* current = Strip(g_nCurOutput);
    in.currentChecked = current ? current->IsLinkChecked() : 0;
    for (int i = 0; i < kOutputs; ++i) {
        in.ids[At(i)] = g_nLinkGroup[At(i)];
    }
    in.master = g_nLinkMaster;
    in.joinPending = g_bLinkJoinPending;
    const LinkGroupStep step = LinkGroupTransition(*m_pLinkBook, in);
    if (!step.acted) {
        return checked;
    }
    SetLinkGroup(output, step.id);
    SetLinkMaster(step.master, step.masterSlot);
    SetLinkJoinPending(step.joinPending);
    const auto markOthers = [this, output](int selected) {
        for (int i = 0; i < kOutputs; ++i) {
            if (i != output && Strip(i)) {
                Strip(i)->SetSelected(selected);
            }
        }
    };
    if (step.marks == LinkMarks::ClearOwn && Strip(output)) {
        Strip(output)->SetSelected(0);
    } else if (step.marks == LinkMarks::ClearOthers) {
        markOthers(0);
    } else if (step.marks == LinkMarks::OnlyOwn) {
        if (step.makeCurrent && output != g_nCurOutput) {
            // Selecting the output first marks its group's strips; the markOthers(0) that follows
            // clears them, so only this strip ends marked.
            OnStripSelect(output);
        }
        markOthers(0);
        if (Strip(output)) {
            Strip(output)->SetSelected(1);
        }
    }
    if (step.copyFrom >= 0) {
        // A joiner is copied from its master before the link byte is written.
        CopyIntoJoiner(step.copyFrom, output, step.id);
    }
    {
        // Group 35 carries the id to the device.
        ModelLock lock(g_ModelMutex);
        // The id's low byte and the limiter change flag are written under the same hold.
        OutRecordOf(g_LiveImage, output)[OutRecord::kLinkGroup] =
            static_cast<std::uint8_t>(step.id & 0xFF);
        out->SetLimiterChanged(1);
    }
    if (step.copyFrom >= 0) {
        LoadScope load;
        // The joiner is reloaded only after the model lock is released.
        ShowCopied(output);
    }
    return step.checked;
}

void OutputStripLogic::CopyIntoJoiner(int master, int output, int group) {
    const auto copy = [this, master, output] {
        // The hold uses the master's record mask, which need not include the joiner.
        HoldGroupOutputs(master, 1);
        if (m_pSends) {
            m_pSends->CopyOutputChannel(master, output);
        }
        HoldGroupOutputs(master, 0);
    };
    if (m_pSends) {
        m_pSends->SendAsOneBatch(copy);
    } else {
        copy();
    }
    SetLinkActive(1);
    // The group's strips take the master's mark and level after the copy.
    SyncLinkGroupStrips(master, group);
}

void OutputStripLogic::ShowCopied(int output) {
    if (Strip(output)) {
        Strip(output)->Reload();
    }
    if (m_pPages) {
        m_pPages->OutputCopied(output);
    }
}

void OutputStripLogic::OnLinkGroupMenu(int output, int command) {
    constexpr int kDialogOutputs = 8;
    // Only indexes 0..7 take part. Members at 8..11 in the mask keep their records, masks and ids.
    if (!OutputOf(output) || output >= kDialogOutputs ||
        (command != kCmdLeaveLinkGroup && command != kCmdDissolveLinkGroup)) {
        return;
    }
    // The mask is read once, so every original member is visited even as the records change.
    const int mask = m_StripRec[At(output)].mask;
    const bool leave = command == kCmdLeaveLinkGroup;
    for (int g = 0; g < kDialogOutputs; ++g) {
        if (!IsMember(mask, g)) {
            continue;
        }
        int next = 1 << g;
        if (leave && g != output) {
            // With mask 7 (outputs 0, 1, 2) and output 1 leaving, outputs 0 and 2 get mask 5 and
            // output 1 gets 2. Dissolving gives each member 1 << g.
            next = mask & ~(1 << output);
        }
        // Within the next mask, the records are overwritten with g's model values before the new
        // mask is stored.
        CopyMasterToStripRecords(g, next);
        m_StripRec[At(g)].mask = next;
        SetLinkGroup(g, LinkIdOfMask(next));
    }
    // A non-current output that leaves only has its strip unmarked.
    if (leave && output != g_nCurOutput) {
        if (Strip(output)) {
            Strip(output)->SetSelected(0);
        }
        return;
    }
    for (int g = 0; g < kDialogOutputs; ++g) {
        if (IsMember(mask, g) && g != g_nCurOutput) {
            // After a dissolve, or when the current output leaves, every original member except
            // the current output is unmarked in its record.
            m_StripRec[At(g)].selected = 0;
        }
    }
}

void OutputStripLogic::CopyMasterToGroup(int master) {
    const int group = g_nLinkGroup[At(master)];
    for (int i = 0; i < kOutputs; ++i) {
        if (i != master && g_nLinkGroup[At(i)] == group) {
            if (m_pSends) {
                m_pSends->CopyOutputChannel(master, i);
            }
            // The link flag is set only when another member was found.
            SetLinkActive(1);
        }
    }
}

// Records only: nothing is drawn.
void OutputStripLogic::CopyMasterToStripRecords(int master, int mask) {
    bool anySelected = false;
    for (int i = 0; i < kOutputs; ++i) {
        // The selected mark is decided over the mask's records before any is changed.
        anySelected |= IsMember(mask, i) && m_StripRec[At(i)].selected;
    }
    StripRecord values;
    {
        // master must be a valid output with a model, because the pointer is dereferenced without
        // a check.
        const CKTV_OutData& out = *OutputOf(master);
        ModelLock lock(g_ModelMutex);
        values.gain = out.GetEffectiveGain() & 0xFFFF;
        values.delay = out.GetDelay();
        values.angle = out.GetAttack() & 0xFF;
        values.on = out.GetOn();
        values.polarity = out.GetPhase();
        // Only as many mix sources as a record holds (6) are copied, as sources 1..6.
        for (int k = 1; k <= static_cast<int>(values.mix.size()); ++k) {
            values.mix[At(k - 1)] = out.GetMixIn(k);
        }
    }
    for (int i = 0; i < kOutputs; ++i) {
        if (!IsMember(mask, i)) {
            continue;
        }
        StripRecord& record = m_StripRec[At(i)];
        record.selected = anySelected ? 1 : 0;
        // The master's own record keeps its values but takes the shared mark.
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

void OutputStripLogic::ApplyOutputLevel(int output, int level) {
    CKTV_OutData* out = OutputOf(output);
    if (!out) {
        return;
    }
    // Unlike the strip handlers, this stores without comparing and without the model mutex.
    out->SetGain(level);
    out->SetOn(1);
    const int mask = m_StripRec[At(output)].mask;
    for (int i = 0; i < kOutputs; ++i) {
        if (IsMember(mask, i)) {
            m_StripRec[At(i)].gain = level;
        }
    }
}

int OutputStripLogic::HasGroupMembers(int output) const {
    if (!IsOutput(output)) {
        return 0;
    }
    const int mask = m_StripRec[At(output)].mask;
    // Output 0 with mask 9 gives 1; with mask 1 it gives 0.
    return (mask & kOutputBits & ~(1 << output)) != 0 ? 1 : 0;
}
