#pragma once

#include "platform/qt/ArtRecipes.h"

// The input page's images.
namespace art {

// The input page: its background (words: freq, Q, gain, input mode,
// source, way, layout), its band fader tracks (the slot under the thumb's
// centre, 10 pixels from the right edge), its fader thumb on the key colour
// of its pixel (0, 0) (Normal, Active, Grey), a key's words on a dimmed face
// (the disabled look; the entry's words), a mode key checked while the
// input lock holds, and the mode strip's picture of the input panel.
void InputPageBackground(QPainter& p, const ArtEntry& e);
void InputFaderTrack(QPainter& p, const ArtEntry& e);
template <Look L>
void KeyedFaderCap(QPainter& p, const ArtEntry& e);
void DimWordsKey(QPainter& p, const ArtEntry& e);
void LockedKey(QPainter& p, const ArtEntry& e);
void InputPanel(QPainter& p, const ArtEntry& e);

}  // namespace art
