#pragma once

#include <array>

// Where the level and delay page shows the delays, without its window: the
// fifteen delay fields at fixed places of the car picture, the speaker
// button of each position code and the field it uses, and the families
// whose linked members follow a step. Corners are in the page template's
// dialog units.
struct TemplateCorner {
    int x;
    int y;
};

inline constexpr int kDelayFields = 15;
inline constexpr int kSpeakerButtons = 24;  // one per code 1..24

// The template corners of fields 0..14 (edits 6000 + j).
extern const std::array<TemplateCorner, kDelayFields> kDelayFieldCorners;

// The place of a position code: its field, its speaker button (control
// 6040 + button), the button's PNG images (normal, hover, pressed; the
// checked state shows the pressed one) and its corner.
struct DelayPlace {
    int field;
    int button;
    std::array<int, 3> images;
    TemplateCorner corner;
};

// The place of code; nullptr for code 0, the rear midrange codes 25..30 and
// anything outside 0..30.
const DelayPlace* DelayPlaceOf(int code);

// The speaker families of the page, in the order the page shows their link
// buttons.
enum class DelayFamily {
    kCentre,
    kFrontLeft,
    kFrontRight,
    kRearLeft,
    kRearRight,
    kSubwoofers,
    kNone
};
inline constexpr int kDelayFamilies = 6;

// The family whose linked members follow a step on code: 1-5 front left,
// 7-11 front right, 13-14 rear left, 16-17 rear right, 19-20 centre, 22-23
// subwoofers; kNone for every other code.
DelayFamily DelayFamilyOf(int code);

// A family's link button: its control id, PNG images (normal, hover,
// pressed, then the checked three) and corner. The front families have one
// per kind 1..4 (SpeakerGroups' mode); the others one each.
struct FamilyButton {
    int id;
    std::array<int, 6> images;
    TemplateCorner corner;
};
inline constexpr int kFamilyButtons = 12;
extern const std::array<FamilyButton, kFamilyButtons> kFamilyButtonTable;

// The index into kFamilyButtonTable of family's button of kind (1..4, front
// families only; ignored for the others); -1 when there is none.
int FamilyButtonIndex(DelayFamily family, int kind);
// The family a link button toggles; kNone for another id.
DelayFamily FamilyOfButton(int id);
