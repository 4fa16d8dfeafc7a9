#pragma once

#include "platform/qt/ArtPainting.h"
#include "platform/qt/ResourceStore.h"

// The look every image shares: a dark, brushed-metal panel with cyan and amber
// accents.
namespace art {

// The main view's background; the locked variant adds the lock badge.
void MainBackground(QPainter& p, const ArtEntry& e);
void MainBackgroundLocked(QPainter& p, const ArtEntry& e);
// The program's icon.
void AppIcon(QPainter& p, const ArtEntry& e);
// The about box's picture: the logo and the words under it.
void AboutPicture(QPainter& p, const ArtEntry& e);
// The advanced settings dialog's background: one label per field (the
// words, one line each) beside the well its edit sits in.
void AdvancedPanel(QPainter& p, const ArtEntry& e);
// A light dialog background for dark text, with a thin accent at the top.
void LightPanel(QPainter& p, const ArtEntry& e);

// Control art. A Look picks the variant of one kind of image.
enum class Look { Normal, Hover, On, OnHover, Lit, LitHover, LitOn, Active, Grey };
// Combo button face: a dark field with the drop arrow at the right.
template <Look L>
void ComboFace(QPainter& p, const ArtEntry& e);
// Vertical level fader track with its dB scale left of the slot.
void MasterFaderTrack(QPainter& p, const ArtEntry& e);
// Vertical fader cap (Normal, Active, Grey).
template <Look L>
void FaderCap(QPainter& p, const ArtEntry& e);
// Key with its words: Normal, Hover, On, OnHover (lit amber).
template <Look L>
void TextKey(QPainter& p, const ArtEntry& e);
// The delay edit's step strip: a down arrow at the left end, an up arrow at
// the right; Normal both grey, Hover both white, On the down arrow lit,
// OnHover the up arrow lit.
template <Look L>
void StepStrip(QPainter& p, const ArtEntry& e);
// Half-transparent glass key for the PNG buttons: Normal, Hover, On.
template <Look L>
void GlassKey(QPainter& p, const ArtEntry& e);

// The output strip's background: a panel with a well under each edit and
// its labels (the words, one line each: speaker, level, phase, delay).
void StripPanel(QPainter& p, const ArtEntry& e);
// The strip's level fader track: the slot where the thumb's centre runs and
// a dB scale beside it.
void LevelFaderTrack(QPainter& p, const ArtEntry& e);
// A key without words, dimmed: the look of a key that cannot be pressed.
void DimKey(QPainter& p, const ArtEntry& e);

// The delay dialog's strip: a panel with a well under each of its three
// edits and the units' words beside them (one line each: ms, cm, inch).
void DelayStripPanel(QPainter& p, const ArtEntry& e);
// The delay dialog's background: the reset key's shelf and a bay behind
// each of the twelve strips.
void DelayPanel(QPainter& p, const ArtEntry& e);
// The delay strip's fader channel: a short slot.
void DelayFaderTrack(QPainter& p, const ArtEntry& e);

// The main view's header keys with their words: Normal, Hover, On (pressed or
// checked, lit amber), OnHover.
template <Look L>
void PanelKey(QPainter& p, const ArtEntry& e);
// The connect key: a lamp and the words; On and OnHover linked (green lamp),
// Normal and Hover not linked (red lamp).
template <Look L>
void LinkKey(QPainter& p, const ArtEntry& e);
// The link picture: On linked (two closed rings), Normal not (apart).
template <Look L>
void LinkBadge(QPainter& p, const ArtEntry& e);
// The window's own keys: the words "min" or "close" pick the glyph; Normal,
// Hover.
template <Look L>
void WindowKey(QPainter& p, const ArtEntry& e);
// The preset-name display: a light screen with the words as its label in
// the left 50 pixels, where the name starts; On with a name, Normal without.
template <Look L>
void PresetDisplay(QPainter& p, const ArtEntry& e);
// The output page: its background (bands, crossover column, car picture;
// words: title, high pass, low pass, freq, Q, gain, slope, type, front, rear),
// its band fader track (Normal, Lit) and its keys.
void OutputPageBackground(QPainter& p, const ArtEntry& e);
template <Look L>
void EqFaderTrack(QPainter& p, const ArtEntry& e);
// A key whose words (one or two lines) shrink to fit: Normal, Hover, On, OnHover.
template <Look L>
void FitKey(QPainter& p, const ArtEntry& e);
// A round speaker key for the car picture (PNG): Normal, Hover, On.
template <Look L>
void SpeakerKey(QPainter& p, const ArtEntry& e);
// The output page's button panel (the words its heading) and the curve
// selector's column.
void UnitPanel(QPainter& p, const ArtEntry& e);
void CurveColumn(QPainter& p, const ArtEntry& e);
// A curve selector key, words "CHn": Normal grey, Hover a blue label, On in
// output n's own colour.
template <Look L>
void CurveKey(QPainter& p, const ArtEntry& e);

}  // namespace art
