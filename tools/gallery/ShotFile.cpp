/*
 * Saves a shot, reads the file back and prints its size, the window size and whether every pixel
 * matches; a write or read failure goes to stderr and returns false.
 */
#include "tools/gallery/ShotFile.h"

#include <QImage>

#include <cstdio>

namespace {

bool OneColour(const QImage& image) {
    // Converting to ARGB32 lets each scan line be read as a QRgb array, compared against the
    // top-left pixel.
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb first = pixels.pixel(0, 0);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            if (line[x] != first) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

bool SaveShotFile(const QPixmap& shot, QSize window, const QString& path) {
    if (!shot.save(path)) {
        std::fprintf(stderr, "gallery: cannot write %s\n", qPrintable(path));
        return false;
    }
    // The report describes the file as stored on disk, not the in-memory pixmap.
    const QImage written(path);
    if (written.isNull()) {
        std::fprintf(stderr, "gallery: cannot read back %s\n", qPrintable(path));
        return false;
    }
    std::printf("shot %dx%d window %dx%d uniform %s\n", written.width(), written.height(),
                window.width(), window.height(), OneColour(written) ? "yes" : "no");
    std::fflush(stdout);
    return true;
}
