/*
 * Gathers the output page's control ids and the sizes of the id ranges its parts share, as
 * compile-time constants that also carry BandCodes' members. Parts such as OutputPositionMap
 * inherit it privately, so the ids read as plain names, and kPositionKeys sizes both the layout's
 * position table and the map's key array.
 */
#pragma once

#include "pages/output/BandCodes.h"

// The output page's control ids and the ranges its parts share: one set for
// the page (COutputDlg), its parts and their tests.
struct OutputPageIds : BandCodes {
    // Position keys take ids kPositionId to kPositionId + 23, and OnCommand routes that range by
    // this count.
    static constexpr int kPositionKeys = 24;
    // Control ids.
    static constexpr int kGraphId = 4000;
    static constexpr int kPolarityId = 4001;
    static constexpr int kLevelEditId = 4002;
    static constexpr int kLevelSpinId = 4003;
    static constexpr int kLevelFaderId = 4004;
    // The delay edits, spins and step buttons each take three ids in a row, one per unit, so the
    // ranges touch; widening one runs into the next.
    static constexpr int kDelayEditId = 4010;  // ms, cm, inch: 4010..4012
    static constexpr int kDelaySpinId = 4013;  // 4013..4015
    static constexpr int kDelayStepId = 4016;  // their step buttons, 4016..4018
    static constexpr int kQEditId = 4500;
    static constexpr int kQSpinId = 4540;
    static constexpr int kPositionId = 4600;  // 4600..4623
    static constexpr int kMapLockId = 4700;
    static constexpr int kLinkId = 4701;
    static constexpr int kLanguageId = 4702;
    static constexpr int kMapReadId = 4703;
    static constexpr int kMapSaveId = 4704;
    static constexpr int kGainEditId = 5000;
    static constexpr int kGainSpinId = 5040;
    static constexpr int kStepOnlyStaticId = 5083;
    static constexpr int kFaderId = 5100;
    static constexpr int kFreqEditId = 5200;
    static constexpr int kFreqSpinId = 5240;
    static constexpr int kLabelId = 5280;
    static constexpr int kChineseId = 5311;
    static constexpr int kBypassId = 5320;
    static constexpr int kEqModeId = 5686;
    static constexpr int kResetEqId = 5687;
    static constexpr int kSourcePictureId = 5688;
    static constexpr int kThirdPageId = 5689;
    static constexpr int kAllBypassId = 1976;
    static constexpr int kHpfFreqEditId = 1004;
    static constexpr int kLpfFreqEditId = 1005;
    static constexpr int kHpfTypeId = 1010;
    static constexpr int kLpfTypeId = 1011;
    static constexpr int kHpfSlopeId = 1012;
    static constexpr int kLpfSlopeId = 1013;
    static constexpr int kHpfFreqSpinId = 1351;
    static constexpr int kLpfFreqSpinId = 1352;
    // Drop-list ids: the wParam of WM_COMBO_SELECT.
    static constexpr int kHpfTypeList = 1014;
    static constexpr int kHpfSlopeList = 1015;
    static constexpr int kLpfTypeList = 1016;
    static constexpr int kLpfSlopeList = 1017;
};
