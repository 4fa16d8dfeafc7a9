/*
 * Gives a new image to draw on: small ones are plain QImages, while large ones get a private
 * anonymous mapping aligned to a 2 MiB boundary and rounded up to whole huge pages. The QImage
 * wraps that memory and owns it through Unmap and a heap-held Mapping record.
 */
#include "platform/qt/DrawingImage.h"

#include <sys/mman.h>

#include <cstdint>

namespace {

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23  // Linux 5.14
#endif

constexpr std::size_t kHugePage = std::size_t{2} << 20;

struct Mapping {
    void* start;
    std::size_t length;
};

// QImage calls this when it releases the pixels; it unmaps the run and deletes its record.
void Unmap(void* info) {
    const auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

// length bytes on a huge-page boundary: maps one huge page more and gives
// back the parts before and after the aligned run.
void* MapAligned(std::size_t length) {
    void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) {
        return nullptr;
    }
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (base + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > base) {
        munmap(raw, aligned - base);
    }
    // What stays after the aligned run is the extra page minus the part cut in front; an already
    // aligned base cuts the whole page here.
    if (const std::size_t tail = kHugePage - (aligned - base); tail > 0) {
        munmap(reinterpret_cast<void*>(aligned + length), tail);
    }
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

QImage NewDrawingImage(QSize size) {
    constexpr QImage::Format kFormat = QImage::Format_ARGB32_Premultiplied;
    if (size.isEmpty()) {
        return {};
    }
    const qsizetype line = qsizetype{size.width()} * 4;
    const qsizetype bytes = line * size.height();
    if (bytes < kMappedImageBytes) {
        return QImage(size, kFormat);
    }
    // A 1282 x 732 background is 3,753,696 bytes, which rounds up to two huge pages, 4,194,304
    // bytes.
    const std::size_t length = (static_cast<std::size_t>(bytes) + kHugePage - 1) & ~(kHugePage - 1);
    void* pixels = MapAligned(length);
    // If the mapping fails, a plain image is returned instead.
    if (!pixels) {
        return QImage(size, kFormat);
    }
    // Advice only: without it the image is an ordinary mapping.
    madvise(pixels, length, MADV_HUGEPAGE);
    madvise(pixels, length, MADV_POPULATE_WRITE);
    return QImage(static_cast<uchar*>(pixels), size.width(), size.height(), line, kFormat, Unmap,
                  new Mapping{pixels, length});
}
