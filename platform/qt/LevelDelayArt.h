#pragma once

#include "platform/qt/ArtRecipes.h"

// The level and delay page's images.
namespace art {

// The page's background: the level side (master, inputs, outputs with
// their column captions) and the delay side (the car seen from above,
// front at the top, with the unit keys' caption). The words, one per line:
// title, master, input, output, the output columns' prefix, delay, front,
// rear, unit.
void LevelDelayBackground(QPainter& p, const ArtEntry& e);
// A vertical level fader channel: the slot the thumb's centre runs along
// (x SlotX, y Top to Bottom) and a dB scale from 0 at the top to OFF at the
// bottom left of it.
template <int SlotX, int Top, int Bottom>
void LevelTrack(QPainter& p, const ArtEntry& e);
// A speaker position's plate (the words, one or two lines); the plate of no
// position: a speaker crossed out.
void PositionPlate(QPainter& p, const ArtEntry& e);
void NoPositionPlate(QPainter& p, const ArtEntry& e);
// A source key while the input lock holds: the chosen key's face with a
// small padlock.
void LockedSourceKey(QPainter& p, const ArtEntry& e);
// A speaker family's link key (PNG), a bracket along the family's speaker
// keys with a chain link in its middle, upright or lying as the image is
// shaped: Normal, Hover, On (pressed) not linked; Lit, LitHover, LitOn
// linked.
template <Look L>
void FamilyLink(QPainter& p, const ArtEntry& e);

}  // namespace art
