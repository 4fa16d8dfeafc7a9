// The delay side of the level and delay page: every output's delay in the
// field of its speaker position, one unit for all fields, and the speaker
// families whose linked members follow a step on one of them in the same
// unit, so that they keep their differences.
#include <algorithm>
#include <mutex>

#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/ModelMutex.h"
#include "image/SpeakerGroups.h"
#include "image/SpeakerPos.h"
#include "image/Tables.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "pages/output/Level_Delay_Dlg.h"

namespace {

constexpr DelayFamily kFamilyOrder[kDelayFamilies] = {
    DelayFamily::kCentre,   DelayFamily::kFrontLeft, DelayFamily::kFrontRight,
    DelayFamily::kRearLeft, DelayFamily::kRearRight, DelayFamily::kSubwoofers,
};

}  // namespace

CLevel_Delay_Dlg::FamilyView CLevel_Delay_Dlg::Family(DelayFamily family) const {
    SpeakerGroups& g = g_SpeakerGroups;
    switch (family) {
        case DelayFamily::kCentre:
            return {&g.centre.state, &g.centre.members, 0};
        case DelayFamily::kFrontLeft:
            return {&g.frontLeft.state, &g.frontLeft.members, g.frontLeft.mode};
        case DelayFamily::kFrontRight:
            return {&g.frontRight.state, &g.frontRight.members, g.frontRight.mode};
        case DelayFamily::kRearLeft:
            return {&g.rearLeft.state, &g.rearLeft.members, 0};
        case DelayFamily::kRearRight:
            return {&g.rearRight.state, &g.rearRight.members, 0};
        case DelayFamily::kSubwoofers:
            return {&g.subwoofers.state, &g.subwoofers.members, 0};
        case DelayFamily::kNone:
            break;
    }
    return {nullptr, nullptr, 0};
}

// The family's key the page shows: a front family's of its kind, none for
// a kind outside 1..4.
CBtnPng* CLevel_Delay_Dlg::ShownFamilyButton(DelayFamily family) const {
    const int index = FamilyButtonIndex(family, Family(family).kind);
    return index >= 0 ? m_familyButtons[Index(index)] : nullptr;
}

int CLevel_Delay_Dlg::DelayOf(int output) const {
    std::lock_guard lock(g_ModelMutex);
    return std::clamp(m_pKTVData->GetOutData(output)->GetDelay(), 0, kMaxDelay);
}

void CLevel_Delay_Dlg::PlaceDelayField(int code, int output) {
    OutputDelayPlace& place = m_places[Index(output)];
    const DelayPlace* spec = DelayPlaceOf(code);
    if (!spec) {
        place = {};
        return;
    }
    const DelayField& f = m_fields[Index(spec->field)];
    f.spin->SetTag(output);
    f.edit->ShowEdit(5);
    m_speakers[Index(spec->button)]->ShowWindow(1);
    place = {spec->field, spec->button};
}

// Every key of a family that cannot link (state -1) stays hidden, however
// it was shown before; a family's shown key says whether it is linked, and
// a linked family's fields take only steps.
void CLevel_Delay_Dlg::ShowFamilyButtons() {
    for (CBtnPng* button : m_familyButtons) {
        button->ShowWindow(0);
    }
    for (DelayFamily family : kFamilyOrder) {
        const FamilyView view = Family(family);
        if (*view.state == -1) {
            continue;
        }
        if (CBtnPng* button = ShownFamilyButton(family)) {
            button->SetCheck(*view.state == 1 ? 1 : 0);
            button->ShowWindow(1);
        }
        if (*view.state == 1) {
            SetFamilyStepOnly(*view.members, 1);
        }
    }
}

void CLevel_Delay_Dlg::SetFamilyStepOnly(const std::array<int, 12>& members, int on) {
    for (int d : members) {
        if (IsOutput(d) && m_places[Index(d)].field >= 0) {
            m_fields[Index(m_places[Index(d)].field)].edit->SetReadOnlyMode(on);
        }
    }
}

// A family that cannot link ignores its key.
void CLevel_Delay_Dlg::OnFamilyLink(DelayFamily family) {
    const FamilyView view = Family(family);
    if (!view.state || *view.state == -1) {
        return;
    }
    *view.state = *view.state != 0 ? 0 : 1;
    SetFamilyStepOnly(*view.members, *view.state);
    if (CBtnPng* button = ShownFamilyButton(family)) {
        button->SetCheck(*view.state == 1 ? 1 : 0);
    }
    SelectOutput(-1);
}

// The field's output (the highest-indexed of those sharing it) takes the
// field's value when it differs from its own delay as the field shows it.
void CLevel_Delay_Dlg::OnDelayField(int field) {
    const DelayField& f = m_fields[Index(field)];
    const int o = f.spin->GetTag();
    if (!IsOutput(o) || !m_pKTVData) {
        return;
    }
    const int v = f.spin->GetBuddyValue();
    if (v != DelayOf(o)) {
        m_pKTVData->GetOutData(o)->SetDelay(v);
    }
    SelectOutput(o);
}

// A step on a linked family's member goes to every other member with a
// field, in the unit the fields show.
void CLevel_Delay_Dlg::OnDelaySpinStep(int spinId, int step) {
    const int field = spinId - kDelaySpinId;
    if (field < 0 || field >= kDelayFields || !m_pKTVData) {
        return;
    }
    const int o = m_fields[Index(field)].spin->GetTag();
    if (!IsOutput(o)) {
        return;
    }
    const FamilyView view = Family(DelayFamilyOf(g_OutSpkPos[Index(o)]));
    if (!view.state || *view.state != 1) {
        return;
    }
    for (int d : *view.members) {
        if (IsOutput(d) && d != o) {
            StepMemberDelay(d, step);
        }
    }
}

// The member's own delay (never that of another output sharing its field)
// moves by one step of the unit: a raw step in milliseconds, the next whole
// centimetre or inch otherwise. Its field shows it only when the member is
// the field's output.
void CLevel_Delay_Dlg::StepMemberDelay(int output, int step) {
    const int field = m_places[Index(output)].field;
    if (field < 0) {
        return;
    }
    CNumSpin& spin = *m_fields[Index(field)].spin;
    const int from = DelayOf(output);
    int v = from;
    switch (spin.GetBuddyKind()) {
        case ValueKind::kDelayMs:
            v = from + step;
            break;
        case ValueKind::kDelayCm:
            v = StepDelayCm(from, step);
            break;
        case ValueKind::kDelayInch:
            v = StepDelayInch(from, step);
            break;
        default:
            return;
    }
    v = std::clamp(v, 0, kMaxDelay);
    if (v == from) {
        return;
    }
    m_pKTVData->GetOutData(output)->SetDelay(v);
    if (spin.GetTag() == output) {
        spin.SetPos(v);
    }
}

void CLevel_Delay_Dlg::OnSpeakerButton(int button) {
    for (int i = 0; i < kOutputs; ++i) {
        const OutputDelayPlace& place = m_places[Index(i)];
        if (place.button != button) {
            continue;
        }
        const DelayField& f = m_fields[Index(place.field)];
        const int owner = f.spin->GetTag();
        if (IsOutput(owner)) {
            SelectOutput(owner);
        }
        f.edit->setFocus(Qt::OtherFocusReason);
        return;
    }
}

void CLevel_Delay_Dlg::SetDelayUnit(int unit) {
    if (unit < 1 || unit > 3) {
        return;
    }
    if (g_nDelayUnit >= 1 && g_nDelayUnit <= 3) {
        m_units[Index(g_nDelayUnit - 1)]->SetCheck(0);
    }
    g_nDelayUnit = unit;
    m_units[Index(unit - 1)]->SetCheck(1);
    for (const DelayField& f : m_fields) {
        f.edit->SetKind(static_cast<ValueKind>(unit - 1), "");
    }
}

void CLevel_Delay_Dlg::OnUnitButton(int unit) {
    if (unit == g_nDelayUnit) {
        return;
    }
    SetDelayUnit(unit);
    SelectOutput(-1);
}
