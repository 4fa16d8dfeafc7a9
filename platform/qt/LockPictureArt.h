#pragma once

class QPainter;
struct ArtEntry;

namespace art {

// The lock picture page: a dark recess with a large padlock and the entry's
// words under it (first line large, second line small).
void LockPicture(QPainter& p, const ArtEntry& e);

}  // namespace art
