#pragma once

#include "platform/qt/ArtRecipes.h"

// The input-mix page's and the master gain strip's images.
namespace art {

// Horizontal mix-row track (Normal, Lit).
template <Look L>
void MixTrack(QPainter& p, const ArtEntry& e);
// The same for the other source groups: 1 AUX, 2 S/PDIF, 3 Bluetooth.
template <Look L, int Group>
void MixGroupTrack(QPainter& p, const ArtEntry& e);
// A mix column's background (Normal, Lit: the current output's column).
template <Look L>
void MixColumnBack(QPainter& p, const ArtEntry& e);
// The input-mix page's background: the label column and the row guides.
void MixPageBack(QPainter& p, const ArtEntry& e);
// The master gain strip's background: its title and the mute key's words
// (the two lines of the entry's text); Locked adds the lock mark.
template <bool Locked>
void MasterStripBack(QPainter& p, const ArtEntry& e);
// The master mute key: Normal, Hover, On (muted), OnHover.
template <Look L>
void MuteKey(QPainter& p, const ArtEntry& e);
// Small horizontal fader cap (Normal, Lit, Active).
template <Look L>
void MixCap(QPainter& p, const ArtEntry& e);
// Mix-row on/off key with its lamp (Normal, Hover, On; Lit, LitHover, LitOn).
template <Look L>
void MixKey(QPainter& p, const ArtEntry& e);

}  // namespace art
