#include "platform/qt/ArtAhead.h"

#include <algorithm>

ArtAhead::~ArtAhead() {
    for (Drawing& d : m_drawings) {
        d.image.wait();
    }
}

void ArtAhead::Start(ResKind kind, int id) {
    const bool underWay = std::any_of(m_drawings.begin(), m_drawings.end(),
                                      [&](const Drawing& d) { return d.kind == kind && d.id == id; });
    if (underWay || m_store.Holds(kind, id) || !m_store.Find(kind, id)) {
        return;
    }
    // Render reads only the table, which no one changes.
    const ResourceStore& store = m_store;
    m_drawings.push_back(
        {kind, id,
         std::async(std::launch::async, [&store, kind, id] { return store.Render(kind, id); })});
}

void ArtAhead::Collect() {
    for (Drawing& d : m_drawings) {
        m_store.Keep(d.kind, d.id, d.image.get());
    }
    m_drawings.clear();
}
