#pragma once

class QPainter;
struct ArtEntry;

namespace art {

// The phase dialog's background: the heading band, one bay per column
// (polarity, phase angle, frequency; the entry's words are their titles,
// one line each), the wells under the two edits and the scales over the
// angle and frequency faders.
void PhasePanel(QPainter& p, const ArtEntry& e);
// A horizontal fader channel whose thumb row starts 62 pixels down: a slot
// along that row under a faint shade through which the dialog's scales
// show.
void PhaseTrack(QPainter& p, const ArtEntry& e);

}  // namespace art
