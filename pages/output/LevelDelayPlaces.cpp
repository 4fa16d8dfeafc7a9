/*
 * Holds the fixed tables of the level and delay page: delay-field corners, the speaker button of
 * each position code, and the family link buttons. It also provides the lookups between codes,
 * families and buttons. DelayPlaceOf maps a code to its row in kPlaces. DelayFamilyOf maps a code
 * to its family. FamilyButtonIndex maps a family and kind to a row of kFamilyButtonTable, and
 * FamilyOfButton maps a button id back to its family.
 */
#include "pages/output/LevelDelayPlaces.h"

#include <cstddef>

// Field j's corner is at index j; for example, field 6 sits at (127, 150).
const std::array<TemplateCorner, kDelayFields> kDelayFieldCorners = {{
    {22, 193},
    {22, 215},
    {22, 236},
    {230, 193},
    {230, 215},
    {230, 236},
    {127, 150},
    {127, 211},
    {22, 267},
    {22, 289},
    {230, 267},
    {230, 289},
    {98, 347},
    {158, 347},
    {127, 347},
}};

namespace {

// Image ids (normal, hover, pressed) shared by every code whose place uses that speaker; codes
// 19..24 list their own sets inline.
constexpr std::array<int, 3> kLeftTweeter{7100, 7101, 7102};
constexpr std::array<int, 3> kLeftMid{7103, 7104, 7105};
constexpr std::array<int, 3> kLeftWoofer{7106, 7107, 7108};
constexpr std::array<int, 3> kRightTweeter{7110, 7111, 7112};
constexpr std::array<int, 3> kRightMid{7113, 7114, 7115};
constexpr std::array<int, 3> kRightWoofer{7116, 7117, 7118};

// Codes 1..24 in order; a front position of a midrange kind shares the
// midrange field and spot, a rear full range the woofer's, the centre full
// range the centre woofer's field.
constexpr std::array<DelayPlace, kSpeakerButtons> kPlaces = {{
    {0, 0, kLeftTweeter, {69, 190}},
    {1, 1, kLeftMid, {69, 211}},
    {2, 2, kLeftWoofer, {69, 234}},
    {1, 3, kLeftMid, {69, 211}},
    {1, 4, kLeftMid, {69, 211}},
    {1, 5, kLeftMid, {69, 211}},
    {3, 6, kRightTweeter, {212, 190}},
    {4, 7, kRightMid, {212, 211}},
    {5, 8, kRightWoofer, {212, 234}},
    {4, 9, kRightMid, {212, 211}},
    {4, 10, kRightMid, {212, 211}},
    {4, 11, kRightMid, {212, 211}},
    {8, 15, kLeftTweeter, {69, 264}},
    {9, 16, kLeftWoofer, {69, 287}},
    {9, 17, kLeftWoofer, {69, 287}},
    {10, 18, kRightTweeter, {212, 264}},
    {11, 19, kRightWoofer, {212, 287}},
    {11, 20, kRightWoofer, {212, 287}},
    {6, 12, {7120, 7121, 7122}, {140, 174}},
    {7, 13, {7123, 7124, 7125}, {137, 192}},
    {7, 14, {7123, 7124, 7125}, {137, 194}},
    {12, 21, {585, 586, 587}, {105, 327}},
    {13, 22, {588, 589, 590}, {166, 327}},
    {14, 23, {582, 583, 584}, {136, 327}},
}};

}  // namespace

const DelayPlace* DelayPlaceOf(int code) {
    // Code 0 and anything above 24 fall outside the table.
    if (code < 1 || code > kSpeakerButtons) {
        return nullptr;
    }
    // The table index is code - 1. For example, code 8 is index 7, which gives field 4, button 7
    // and the right midrange images.
    return &kPlaces[static_cast<std::size_t>(code - 1)];
}

DelayFamily DelayFamilyOf(int code) {
    // Front left covers codes 1..5 but not 6, and front right covers 7..11 but not 12. Codes 6,
    // 12, 15, 18, 21 and 24 fall through to kNone.
    if (code >= 1 && code <= 5) {
        return DelayFamily::kFrontLeft;
    }
    if (code >= 7 && code <= 11) {
        return DelayFamily::kFrontRight;
    }
    switch (code) {
        case 13:
        case 14:
            return DelayFamily::kRearLeft;
        case 16:
        case 17:
            return DelayFamily::kRearRight;
        case 19:
        case 20:
            return DelayFamily::kCentre;
        case 22:
        case 23:
            return DelayFamily::kSubwoofers;
        default:
            return DelayFamily::kNone;
    }
}

// Centre, front left by kind 1..4, front right by kind 1..4, rear left,
// rear right, subwoofers.
const std::array<FamilyButton, kFamilyButtons> kFamilyButtonTable = {{
    {6810, {7330, 7331, 7332, 7333, 7334, 7335}, {159, 181}},
    {6801, {7400, 7401, 7402, 7403, 7404, 7405}, {85, 199}},
    {6802, {7390, 7391, 7392, 7393, 7394, 7395}, {85, 199}},
    {6803, {7410, 7411, 7412, 7413, 7414, 7415}, {85, 221}},
    {6800, {7340, 7341, 7342, 7343, 7344, 7345}, {85, 199}},
    {6805, {7430, 7431, 7432, 7433, 7434, 7435}, {199, 199}},
    {6806, {7420, 7421, 7422, 7423, 7424, 7425}, {199, 199}},
    {6807, {7440, 7441, 7442, 7443, 7444, 7445}, {199, 221}},
    {6804, {7350, 7351, 7352, 7353, 7354, 7355}, {199, 199}},
    {6808, {7360, 7361, 7362, 7363, 7364, 7365}, {85, 273}},
    {6809, {7370, 7371, 7372, 7373, 7374, 7375}, {199, 273}},
    {6811, {7380, 7381, 7382, 7383, 7384, 7385}, {123, 317}},
}};

// Front kinds 1..4 map to rows 1..4 for the left and 5..8 for the right, following the table
// order. Row 0 is the centre and rows 9..11 are the rest. For example, front right kind 3 gives 4
// + 3 = 7, which is button 6807. A front family with a kind outside 1..4 gets -1.
int FamilyButtonIndex(DelayFamily family, int kind) {
    const bool frontKind = kind >= 1 && kind <= 4;
    switch (family) {
        case DelayFamily::kCentre:
            return 0;
        case DelayFamily::kFrontLeft:
            return frontKind ? kind : -1;
        case DelayFamily::kFrontRight:
            return frontKind ? 4 + kind : -1;
        case DelayFamily::kRearLeft:
            return 9;
        case DelayFamily::kRearRight:
            return 10;
        case DelayFamily::kSubwoofers:
            return 11;
        case DelayFamily::kNone:
            break;
    }
    // kNone, and any value outside the listed enumerators, ends here with -1.
    return -1;
}

// For every row of kFamilyButtonTable, the id maps back to the family that FamilyButtonIndex sends
// there. For example, 6800 is row 4, front left kind 4. The kind is not recovered.
DelayFamily FamilyOfButton(int id) {
    switch (id) {
        case 6810:
            return DelayFamily::kCentre;
        case 6800:
        case 6801:
        case 6802:
        case 6803:
            return DelayFamily::kFrontLeft;
        case 6804:
        case 6805:
        case 6806:
        case 6807:
            return DelayFamily::kFrontRight;
        case 6808:
            return DelayFamily::kRearLeft;
        case 6809:
            return DelayFamily::kRearRight;
        case 6811:
            return DelayFamily::kSubwoofers;
        default:
            return DelayFamily::kNone;
    }
}
