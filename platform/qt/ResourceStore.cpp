/*
 * Draws the program's images from a table of recipes and looks them up by (kind, id). The
 * constructor indexes the table once. Render and RenderAt draw a fresh image on each call. Pixmap
 * draws once and caches the pixmap, and Keep fills that cache with an image drawn elsewhere. Check
 * compares the table's sizes with the sizes windows rely on.
 */
#include "platform/qt/ResourceStore.h"

#include <QPainter>

#include "platform/qt/DrawingImage.h"

ResourceStore& ResourceStore::Instance() {
    // Built at the first call; the store holds only a view of ProgramArt's table and pointers into
    // it.
    static ResourceStore store(ProgramArt());
    return store;
}

ResourceStore::ResourceStore(std::span<const ArtEntry> table) : m_table(table) {
    for (const ArtEntry& e : m_table) {
        // emplace leaves a key already present alone, so a repeated (kind, id) keeps its first
        // entry.
        m_index.emplace(Key{e.kind, e.id}, &e);
    }
}

const ArtEntry* ResourceStore::Find(ResKind kind, int id) const {
    auto it = m_index.find({kind, id});
    return it == m_index.end() ? nullptr : it->second;
}

QPixmap ResourceStore::Pixmap(ResKind kind, int id) {
    if (auto it = m_cache.find({kind, id}); it != m_cache.end()) {
        return it->second;
    }
    // A null image, when there is no entry, is not cached, so each later call looks again.
    QImage image = Render(kind, id);
    if (image.isNull()) {
        return {};
    }
    // Handed over, not copied: the pixmap keeps the rendered pixels.
    return m_cache.emplace(Key{kind, id}, QPixmap::fromImage(std::move(image))).first->second;
}

void ResourceStore::Keep(ResKind kind, int id, QImage image) {
    if (!image.isNull() && !Holds(kind, id)) {
        m_cache.emplace(Key{kind, id}, QPixmap::fromImage(std::move(image)));
    }
}

QSize ResourceStore::Size(ResKind kind, int id) const {
    const ArtEntry* e = Find(kind, id);
    return e ? QSize(e->width, e->height) : QSize();
}

QImage ResourceStore::Render(ResKind kind, int id) const {
    const ArtEntry* e = Find(kind, id);
    return e ? RenderAt(kind, id, QSize(e->width, e->height)) : QImage();
}

QImage ResourceStore::RenderAt(ResKind kind, int id, QSize size) const {
    const ArtEntry* e = Find(kind, id);
    if (!e || size.isEmpty()) {
        return {};
    }
    // The recipe takes its size from the entry it is given, so a copy carries the asked size and
    // the table stays unchanged.
    ArtEntry sized = *e;
    sized.width = size.width();
    sized.height = size.height();
    QImage image = NewDrawingImage(size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    sized.recipe(painter, sized);
    return image;
}

std::vector<std::string> ResourceStore::Check(std::span<const ArtNeed> needs) const {
    std::vector<std::string> problems;
    for (const ArtNeed& n : needs) {
        const std::string name = std::string(KindName(n.kind)) + " " + std::to_string(n.id);
        const ArtEntry* e = Find(n.kind, n.id);
        if (!e) {
            problems.push_back(name + " is missing");
        } else if (e->width != n.width || e->height != n.height) {
            // E.g. an entry of 32 x 16 needed at 32 x 32 gives "bitmap 5 is 32 x 16, not 32 x 32".
            problems.push_back(name + " is " + std::to_string(e->width) + " x " +
                               std::to_string(e->height) + ", not " + std::to_string(n.width) +
                               " x " + std::to_string(n.height));
        }
    }
    return problems;
}

int LoadResourceImage(int id, ResKind kind, QImage& out) {
    // Render, not Pixmap: drawn afresh without touching the cache.
    QImage image = ResourceStore::Instance().Render(kind, id);
    if (image.isNull()) {
        return 0;
    }
    out = std::move(image);
    return 1;
}

std::string_view KindName(ResKind kind) {
    switch (kind) {
        case ResKind::Bitmap:
            return "bitmap";
        case ResKind::Png:
            return "PNG";
        case ResKind::Icon:
            return "icon";
    }
    return "?";
}
