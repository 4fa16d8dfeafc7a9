// The output page's notifications: the response graph's reports and the
// faders' notices routed to its parts, the hidden delay spins' steps and the
// button panel's unit; the commands of the hidden channel controls; the two
// child panels.
#include <QApplication>

#include <algorithm>
#include <mutex>
#include <optional>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/LoadScope.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/Flags.h"
#include "image/ModelMutex.h"
#include "image/SpeakerGroups.h"
#include "image/SpeakerPos.h"
#include "image/Tables.h"
#include "model/KTV_Data.h"
#include "model/ModelGlobals.h"
#include "pages/output/CFStatic.h"
#include "pages/output/Changnal_Line.h"
#include "pages/output/DelayDlg.h"
#include "pages/output/OutputBandEditor.h"
#include "pages/output/OutputCrossoverEditor.h"
#include "pages/output/OutputDlg.h"
#include "pages/output/OutputMessages.h"
#include "pages/output/OutputPageView.h"
#include "pages/output/OutputPositionMap.h"
#include "pages/output/OutputStripLogic.h"
#include "pages/output/ViewMessages.h"
#include "platform/core/MessageTarget.h"

namespace {

using ModelLock = std::lock_guard<std::recursive_mutex>;

// The panels' places on the page (pixels).
const QRect kCurveSelectorPlace(1223, 20, 46, 222);
const QRect kButtonPanelPlace(5, 333, 93, 111);
// The panel was made without a control id of its own.
constexpr int kButtonPanelId = 0;

// Outputs the page addresses by index; report sources and delay family members count only in
// 0..11.
constexpr int kOutputs = 12;

// Band handles run 0..kBands-1; the two crossover handles are tested apart against CFStatic
// constants.
bool IsBand(int h) {
    return h >= 0 && h < COutputDlg::kBands;
}

// Band b of output's link group takes source's values. A band bypassed with
// a gain of its own keeps the members' gains: its code (0 dB) is only what
// the bypass plays, and copying it would wipe theirs.
void CopyBandToGroupOf(int output, int b, const CFilter& source) {
    // The source's values are read once before the loop, and both callers hold the model lock. The
    // bypass state itself is not copied, only frequency, bandwidth and, unless kept, the gain
    // code.
    const int frequency = source.GetFrequency();
    const int bandwidth = source.GetBandwidthCode();
    const int gain = source.GetGainCode();
    // Example: a bypassed source whose GetGain is 3.0 leaves every member's gain code as it was;
    // bypassed at 0.0, it copies its code.
    const bool gainKept = source.IsBypassed() && source.GetGain() != 0.0;
    OutputPageShared::ForEachOtherMember(output, [&](CKTV_OutData& o) {
        CFilter* band = o.GetBand(b);
        band->SetFrequency(frequency, 1);
        band->SetBandwidthCode(bandwidth);
        if (!gainKept) {
            band->SetGainCode(gain);
        }
    });
}

// The output a report's source code names, or -1 for none.
int ReportedOutput(int source) {
    // Example: a source of kOutputSourceCode + 3 gives output 3; a source below kOutputSourceCode,
    // or 12 or more above it, gives -1, which OnGraphChanged treats as a report on the current
    // output.
    const int output = source - static_cast<int>(kOutputSourceCode);
    return output >= 0 && output < kOutputs ? output : -1;
}

// The family of a speaker position whose delays step together, or nullptr
// (full-range positions, the lone subwoofer, none).
struct FamilyRef {
    // The family's link state, copied at lookup; only 1 lets a delay step spread.
    int state;
    // Output indexes of the family, pointing into g_SpeakerGroups; the step loop skips entries
    // outside 0..11 and the current output.
    const std::array<int, 12>* members;
};
// Looks up the position code stored in g_OutSpkPos; codes not listed here give nullopt, and the
// step then stays on the current output alone.
std::optional<FamilyRef> FamilyOf(int code) {
    const SpeakerGroups& g = g_SpeakerGroups;
    switch (code) {
        case 19:
        case 20:
            return FamilyRef{g.centre.state, &g.centre.members};
        case 1:
        case 2:
        case 3:
        case 4:
        case 5:
            return FamilyRef{g.frontLeft.state, &g.frontLeft.members};
        case 7:
        case 8:
        case 9:
        case 10:
        case 11:
            return FamilyRef{g.frontRight.state, &g.frontRight.members};
        case 13:
        case 14:
        case 25:
        case 26:
        case 27:
            return FamilyRef{g.rearLeft.state, &g.rearLeft.members};
        case 16:
        case 17:
        case 28:
        case 29:
        case 30:
            return FamilyRef{g.rearRight.state, &g.rearRight.members};
        case 22:
        case 23:
            return FamilyRef{g.subwoofers.state, &g.subwoofers.members};
        default:
            return std::nullopt;
    }
}

}  // namespace

void COutputDlg::CreateCurveSelector() {
    m_dlgCurves = new CChangnal_Line(this);
    m_dlgCurves->setGeometry(kCurveSelectorPlace);
    m_dlgCurves->show();
    // Another output's curve came or went: the graph draws the new set.
    connect(m_dlgCurves, &CChangnal_Line::curveToggled, this, [this](int k) {
        // A toggle of the current output's own curve does not refresh the channel.
        if (k != g_nCurOutput) {
            RefreshChannel();
        }
    });
}

void COutputDlg::CreateButtonPanel() {
    // The panel gets m_receiver as its message target, so what it reports reaches the handlers
    // ConnectNotifications registers there.
    m_dlgDelay = new CDelayDlg(&m_receiver, kButtonPanelId, this);
    m_dlgDelay->setGeometry(kButtonPanelPlace);
    m_dlgDelay->show();
    m_dlgDelay->SetMsButton(1);
    // Its hidden map keys run the page's own map commands.
    m_dlgDelay->SetMapCommands({[this] { m_map->ResetOutputMap(); },
                                [this] { return m_map->ToggleOutputMapLock(); },
                                [this] { return m_map->ToggleLRLink(); }});
}

void COutputDlg::ConnectNotifications() {
    // Messages carry std::intptr_t parameters; toInt narrows them to the int ids, handles and
    // deltas the handlers take.
    const auto toInt = [](std::intptr_t v) { return static_cast<int>(v); };
    m_receiver.OnMessage(WM_GRAPH_CHANGED, [this, toInt](std::intptr_t w, std::intptr_t l) {
        OnGraphChanged(toInt(w), toInt(l));
    });
    m_receiver.OnMessage(WM_GRAPH_KILLFOCUS,
                         [this](std::intptr_t, std::intptr_t) { OnGraphKillFocus(); });
    m_receiver.OnMessage(WM_GRAPH_SELECT_HANDLE, [this, toInt](std::intptr_t w, std::intptr_t) {
        OnGraphSelectHandle(toInt(w));
    });
    m_receiver.OnMessage(WM_SLIDER_MOVING, [this, toInt](std::intptr_t w, std::intptr_t) {
        // Only the two slider messages return a value to the sender: the handler's result, which
        // is always 1.
        return static_cast<std::intptr_t>(OnSliderMoving(toInt(w)));
    });
    m_receiver.OnMessage(WM_SLIDER_MOVED, [this, toInt](std::intptr_t w, std::intptr_t) {
        return static_cast<std::intptr_t>(OnSliderMoved(toInt(w)));
    });
    m_receiver.OnMessage(WM_DELAY_SPIN_STEP, [this, toInt](std::intptr_t w, std::intptr_t l) {
        OnDelaySpinStep(toInt(w), toInt(l));
    });
    m_receiver.OnMessage(WM_DELAY_UNIT, [this, toInt](std::intptr_t w, std::intptr_t l) {
        OnDelayUnit(toInt(w), toInt(l));
    });
    m_receiver.OnMessage(WM_FIELD_STEP, [this, toInt](std::intptr_t w, std::intptr_t l) {
        OnFieldStep(toInt(w), toInt(l));
    });
    m_receiver.OnMessage(WM_FIELD_NEXT_ROW, [this, toInt](std::intptr_t w, std::intptr_t) {
        OnFieldNextRow(toInt(w));
    });
}

// --- Graph reports ---

void COutputDlg::OnGraphChanged(int h, int source) {
    // Cleared first: while it is set the graph reports again at every tick,
    // also into the event loop of a box this report may bring.
    const int released = m_graph->m_bReleased;
    m_graph->m_bReleased = 0;
    // A report on another output updates only that output's link group and returns before any
    // control of this page changes.
    const int output = ReportedOutput(source);
    if (output >= 0 && output != g_nCurOutput) {
        FollowReportOf(output, h);
        return;
    }
    if (IsBand(h)) {
        // released is the flag as it was before clearing; it decides whether the marked edit takes
        // the focus.
        ShowReportedBand(h, released);
    } else if (h == CFStatic::kHighPassHandle || h == CFStatic::kLowPassHandle) {
        ShowReportedCrossover(h, released);
    }
}

void COutputDlg::ShowReportedBand(int b, int released) {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out) {
        return;
    }
    OutputBandEditor::BandShown s;
    {
        ModelLock lock(g_ModelMutex);
        // The band is read into s under the lock and shown from that copy.
        s = BandRows::ShownOf(*out->GetBand(b));
    }
    {
        // A device or a file can have put the band outside the controls'
        // ranges: shown clamped, one box after the load, no lock held.
        LoadScope load;
        m_bands->ShowBand(b, s);
    }
    // The link copy takes the lock itself and redraws the whole graph, as the members' curves may
    // have changed.
    CopyBandToLinked(b);
    m_bands->RefreshAllBypass();
    m_bands->HighlightBandLabel(b, 1);
    m_bands->SetFocusMark(b, kMarkGain, 1);
    // Focus moves only when the report carries the release, not at each tick of a drag.
    if (released && m_bands->MarkedEdit()) {
        m_bands->MarkedEdit()->setFocus(Qt::OtherFocusReason);
    }
    m_shared.MarkEdited();
}

void COutputDlg::CopyBandToLinked(int b) {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out || !IsBand(b)) {
        return;
    }
    {
        ModelLock lock(g_ModelMutex);
        CopyBandToGroupOf(g_nCurOutput, b, *out->GetBand(b));
    }
    m_graph->RedrawGraph(-1);
}

void COutputDlg::ShowReportedCrossover(int h, int released) {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out) {
        return;
    }
    const bool high = h == CFStatic::kHighPassHandle;
    // Passing -1 and 0 clears the band label highlight when a crossover handle reports.
    m_bands->HighlightBandLabel(-1, 0);
    int frequency = 0;
    {
        ModelLock lock(g_ModelMutex);
        // Only the frequency follows the drag; family and slope stay as they are.
        frequency = (high ? out->GetHPF() : out->GetLPF())->GetFrequency();
    }
    CNumEdit& edit = high ? m_crossover->HpfFreqEdit() : m_crossover->LpfFreqEdit();
    {
        // Shown under a LoadScope like the band values. Unlike the typed frequency handlers, no
        // hold against the other crossover filter applies here: the graph's value is shown and
        // copied as it stands.
        LoadScope load;
        (high ? m_crossover->HpfFreqSpin() : m_crossover->LpfFreqSpin()).SetPos(frequency);
    }
    {
        ModelLock lock(g_ModelMutex);
        // Members take the stored frequency, not the spin's shown value, so a clamped display does
        // not change what is copied.
        m_shared.ForEachLinked(
            [&](CKTV_OutData& o) { (high ? o.GetHPF() : o.GetLPF())->SetFrequency(frequency, 1); });
    }
    m_bands->UpdateFaderThumbs();
    m_graph->RedrawGraph(h);
    // The crossover's edit takes the mark from the band edit that had it.
    m_bands->MarkEdit(edit);
    if (released) {
        edit.setFocus(Qt::OtherFocusReason);
    }
}

void COutputDlg::FollowReportOf(int output, int h) {
    CKTV_OutData* out = m_shared.OutputOf(output);
    if (!out) {
        return;
    }
    {
        ModelLock lock(g_ModelMutex);
        if (IsBand(h)) {
            CopyBandToGroupOf(output, h, *out->GetBand(h));
        } else if (h == CFStatic::kHighPassHandle || h == CFStatic::kLowPassHandle) {
            const bool high = h == CFStatic::kHighPassHandle;
            const int frequency = (high ? out->GetHPF() : out->GetLPF())->GetFrequency();
            OutputPageShared::ForEachOtherMember(output, [&](CKTV_OutData& o) {
                (high ? o.GetHPF() : o.GetLPF())->SetFrequency(frequency, 1);
            });
        } else {
            // Any other handle returns without a redraw or an edit mark.
            return;
        }
    }
    // Only a band report marks the other output edited through the view; a crossover report only
    // redraws.
    if (IsBand(h) && m_shared.view) {
        m_shared.view->MarkOutputEdited(output);
    }
    m_graph->RedrawGraph(-1);
}

void COutputDlg::OnGraphSelectHandle(int h) {
    // A band handle moves the focus to the marked gain edit and a crossover handle to its
    // frequency edit; neither changes the model.
    if (IsBand(h)) {
        m_bands->HighlightBandLabel(h, 1);
        m_bands->SetFocusMark(h, kMarkGain, 1);
        m_bands->MarkedEdit()->setFocus(Qt::OtherFocusReason);
    } else if (h == CFStatic::kHighPassHandle || h == CFStatic::kLowPassHandle) {
        m_bands->HighlightBandLabel(-1, 0);
        (h == CFStatic::kHighPassHandle ? m_crossover->HpfFreqEdit() : m_crossover->LpfFreqEdit())
            .setFocus(Qt::OtherFocusReason);
    }
}

// --- Faders ---

int COutputDlg::OnSliderMoving(int id) {
    // Passes false for a move in progress and true (below) for the release; both mark the page
    // edited and return 1.
    m_bands->OnFaderNotice(id, false);
    m_shared.MarkEdited();
    return 1;
}

int COutputDlg::OnSliderMoved(int id) {
    m_bands->OnFaderNotice(id, true);
    m_shared.MarkEdited();
    return 1;
}

// --- Delays and their unit ---

void COutputDlg::OnDelaySpinStep(int id, int delta) {
    const int current = g_nCurOutput;
    // Checked because it indexes g_OutSpkPos.
    if (current < 0 || current >= kOutputs) {
        return;
    }
    const auto family = FamilyOf(g_OutSpkPos[static_cast<std::size_t>(current)]);
    // Only while the family link of the level-and-delay page is on.
    if (!family || family->state != 1) {
        return;
    }
    // Example: with current output 2 in a family holding 1, 2 and 3, outputs 1 and 3 step by the
    // same delta and id.
    for (int member : *family->members) {
        if (member >= 0 && member < kOutputs && member != current) {
            StepLinkedDelay(member, delta, id);
        }
    }
}

void COutputDlg::StepLinkedDelay(int output, int delta, int id) {
    // Read, step and write of the member's delay all happen under one lock.
    CKTV_OutData* out = m_shared.OutputOf(output);
    if (!out) {
        return;
    }
    ModelLock lock(g_ModelMutex);
    const int stored = out->GetDelay();
    int d = stored;
    // The id picks the step's unit. The base spin adds delta to the stored delay, while +1 and +2
    // step it through StepDelayCm and StepDelayInch; any other id leaves the delay to the clamp
    // alone.
    switch (id) {
        case kDelaySpinId:
            d += delta;
            break;
        case kDelaySpinId + 1:
            d = StepDelayCm(d, delta);
            break;
        case kDelaySpinId + 2:
            d = StepDelayInch(d, delta);
            break;
        default:
            break;
    }
    // Example: a stored 2 with delta -5 on the base spin gives -3, held at 0; the model is written
    // only when the result differs.
    d = std::clamp(d, 0, kMaxDelayStep);
    if (d != stored) {
        out->SetDelay(d);
    }
}

// Passes the unit on to the view; without a view it is dropped.
void COutputDlg::OnDelayUnit(int wParam, int unit) {
    if (m_shared.view) {
        m_shared.view->SetDelayUnit(wParam, unit);
    }
}

// --- Hidden controls ---

bool COutputDlg::OnHiddenCommand(int id) {
    // Edits and spins of the three delay units map to the same unit index 0..2; any id not listed
    // returns false.
    if (id >= kDelayEditId && id < kDelayEditId + 3) {
        OnHiddenDelay(id - kDelayEditId);
    } else if (id >= kDelaySpinId && id < kDelaySpinId + 3) {
        OnHiddenDelay(id - kDelaySpinId);
    } else if (id == kLevelEditId || id == kLevelSpinId) {
        OnHiddenLevel();
    } else if (id == kPolarityId) {
        OnHiddenPolarity();
    } else if (id == kThirdPageId) {
        OnThirdPage();
    } else {
        return false;
    }
    return true;
}

void COutputDlg::OnHiddenDelay(int unit) {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out || unit < 0 || unit >= 3) {
        return;
    }
    const int value = m_delaySpin[static_cast<std::size_t>(unit)]->GetBuddyValue();
    // The typed value goes unchanged into the other two unit spins, so all three show the same
    // number.
    for (int u = 0; u < 3; ++u) {
        if (u != unit) {
            m_delaySpin[static_cast<std::size_t>(u)]->SetPos(value);
        }
    }
    ModelLock lock(g_ModelMutex);
    // Written only when it differs from the stored delay.
    if (value != out->GetDelay()) {
        out->SetDelay(value);
    }
}

// Typing a level switches an output that was off on.
void COutputDlg::OnHiddenLevel() {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out) {
        return;
    }
    const int level = m_levelSpin->GetBuddyValue();
    {
        ModelLock lock(g_ModelMutex);
        // A level equal to GetEffectiveGain means no write, no power-on and no fader update.
        if (level == out->GetEffectiveGain()) {
            return;
        }
        out->SetGain(level);
        if (!out->GetOn()) {
            out->SetOn(1);
            if (m_shared.strips) {
                // When strips exist, the current output's strip record is set on together with the
                // model.
                m_shared.strips->m_StripRec[static_cast<std::size_t>(g_nCurOutput)].on = 1;
            }
        }
    }
    // The fader is set after the lock is released.
    m_levelFader->SetValue(level);
}

void COutputDlg::OnHiddenPolarity() {
    CKTV_OutData* out = m_shared.CurrentOutput();
    if (!out) {
        return;
    }
    // The new polarity is the inverse of the button's check; the button is set to it before the
    // model.
    const int polarity = m_btnPolarity->GetCheck() ? 0 : 1;
    m_btnPolarity->SetCheck(polarity);
    ModelLock lock(g_ModelMutex);
    out->SetPhase(polarity);
}

void COutputDlg::OnThirdPage() {
    if (g_pNotifyView) {
        // Posted, not sent, so the page switch runs after this handler returns.
        g_pNotifyView->PostMessage(WM_SELECT_THIRD_PAGE, 0, 0);
    }
}
