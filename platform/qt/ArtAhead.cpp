/*
 * Renders one table image on its own thread and later hands the result to the store. A valid
 * future marks a drawing under way.
 */
#include "platform/qt/ArtAhead.h"

ArtAhead::~ArtAhead() {
    if (m_image.valid()) {
        m_image.wait();
    }
}

void ArtAhead::Start(ResKind kind, int id) {
    if (m_image.valid() || m_store.Holds(kind, id) || !m_store.Find(kind, id)) {
        return;
    }
    m_kind = kind;
    m_id = id;
    // Render reads only the table, which no one changes.
    const ResourceStore& store = m_store;
    // std::launch::async forces a new thread instead of deferred work, so the drawing really
    // overlaps the GUI thread.
    m_image = std::async(std::launch::async, [&store, kind, id] { return store.Render(kind, id); });
}

void ArtAhead::Collect() {
    if (m_image.valid()) {
        // get leaves the future invalid, so a later Start may begin another drawing.
        m_store.Keep(m_kind, m_id, m_image.get());
    }
}
