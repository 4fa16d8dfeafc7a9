#pragma once

#include <QRect>
#include <QSize>

class QPainter;
struct ArtEntry;

// Where the advanced window, the preset panel and its password dialog place
// their controls (client pixels); their backgrounds draw the labels and the
// wells for these places.
namespace advanced_layout {

inline constexpr QSize kSize{888, 311};
// The three bays: network and options, the channel map, the limiter.
inline constexpr QRect kBays[] = {{8, 6, 314, 299}, {328, 6, 210, 299}, {544, 6, 336, 299}};
// Left bay: a label at x 20 beside each control.
inline constexpr int kLabelLeft = 20;
inline constexpr QRect kAddress{126, 16, 130, 22};
inline constexpr QRect kApply{262, 16, 52, 22};
inline constexpr QRect kPort{126, 46, 70, 22};
inline constexpr QRect kWifiReset{204, 46, 110, 22};
inline constexpr QRect kSource{126, 82, 130, 22};
// The option and master fields: an edit with its spin at the right.
inline constexpr int kFieldRows = 5;
inline constexpr QRect FieldRow(int row) {
    return {126, 120 + row * 30, 100, 22};
}
inline constexpr int kSpinWidth = 16;
// Middle bay: the list, the curve switch and its description.
inline constexpr QRect kList{332, 16, 202, 170};
inline constexpr QRect kLineSet{332, 194, 120, 24};
inline constexpr QRect kDescription{332, 224, 202, 76};
// Right bay: the curve, then a label over each limiter field.
inline constexpr QRect kCurve{554, 16, 170, 250};
inline constexpr int kLimiterRows = 4;
inline constexpr QRect LimiterRow(int row) {
    return {736, 36 + row * 50, 120, 22};
}
inline constexpr QRect kClose{776, 272, 96, 28};

}  // namespace advanced_layout

namespace preset_panel_layout {

inline constexpr QSize kSize{480, 140};
inline constexpr int kTitleHeight = 28;
inline constexpr QRect kMinimise{418, 4, 26, 20};
inline constexpr QRect kClose{448, 4, 26, 20};
inline constexpr QRect kConnect{16, 40, 90, 36};
// Presets 1..6 in a row; 7..10 under 1..4.
inline constexpr QRect Preset(int index) {
    return index < 6 ? QRect{120 + index * 58, 40, 52, 36} : QRect{120 + (index - 6) * 58, 86, 52, 36};
}
inline constexpr QRect kCompact{16, 92, 90, 30};
inline constexpr QRect kLock{120, 40, 100, 36};
inline constexpr QRect kPresets{230, 40, 100, 36};
inline constexpr QRect kLanguage{340, 40, 100, 36};

}  // namespace preset_panel_layout

namespace password_layout {

inline constexpr QSize kSize{300, 150};
inline constexpr int kTitleHeight = 28;
inline constexpr QRect kMinimise{238, 4, 26, 20};
inline constexpr QRect kClose{268, 4, 26, 20};
inline constexpr QRect kEdit{60, 60, 180, 26};
inline constexpr QRect kOk{110, 106, 80, 28};

}  // namespace password_layout

namespace art {

// The advanced window's background: its three bays, a label beside each
// left field and over each limiter field (the words, one line each: address,
// port, source, the five option fields, then the four limiter fields) and a
// well under each field.
void AdvancedSetingPanel(QPainter& p, const ArtEntry& e);
// The preset panel's background: the title band with the product name (the
// first line of the words) and the body, with a shelf under the preset
// keys and its label (the second line) when there is one.
void PresetPanel(QPainter& p, const ArtEntry& e);
// The password dialog's background: the title band with the product name
// (the words) and the well under the edit.
void PasswordPanel(QPainter& p, const ArtEntry& e);
// A key that cannot be pressed now: dim body, dim words.
void DimWordKey(QPainter& p, const ArtEntry& e);

}  // namespace art
