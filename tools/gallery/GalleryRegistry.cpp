/*
 * Keeps the registered views in one list, first reached through a function-local static so
 * registrations from other files' static initialisers find it built in any order.
 */
#include "tools/gallery/GalleryRegistry.h"

namespace {

std::vector<GalleryRegistry::Entry>& Entries() {
    static std::vector<GalleryRegistry::Entry> entries;
    return entries;
}

}  // namespace

void GalleryRegistry::Add(QString kind, QString name, Maker make) {
    Entries().push_back({std::move(kind), std::move(name), std::move(make)});
}

// The first entry in registration order wins; nullptr when none match.
const GalleryRegistry::Entry* GalleryRegistry::Find(const QString& kind, const QString& name) {
    for (const Entry& entry : Entries()) {
        if (entry.kind == kind && entry.name == name) {
            return &entry;
        }
    }
    return nullptr;
}

const std::vector<GalleryRegistry::Entry>& GalleryRegistry::All() { return Entries(); }
