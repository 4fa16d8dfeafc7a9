#pragma once

#include <QImage>
#include <QSize>

// A new premultiplied ARGB image to draw on, its pixels not yet set.
//
// A large one (a window or page background, a few MB) gets its memory mapped
// on its own, in huge pages where the system offers them, and filled in by
// the kernel in one call. A plain image's memory is touched page by page on
// its first fill: some 900 faults for a window background, which cost more
// than drawing it. Where the kernel refuses either request the image works
// the same, only its first touch costs the usual faults. Small images, and
// a size the memory cannot be mapped for, are plain QImages.
QImage NewDrawingImage(QSize size);

// From this many bytes of pixels on, an image is mapped on its own.
inline constexpr qsizetype kMappedImageBytes = qsizetype{1} << 20;
