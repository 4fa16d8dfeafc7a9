#pragma once

#include <future>

#include "platform/qt/ResourceStore.h"

// One image of the art table drawn on a thread of its own while the GUI
// thread does other work (a large background while the pages are made), then
// handed to the store before its first use. The thread never outlives its
// owner: Collect or the destructor waits for it.
class ArtAhead {
public:
    explicit ArtAhead(ResourceStore& store) : m_store(store) {}
    ~ArtAhead();
    ArtAhead(const ArtAhead&) = delete;
    ArtAhead& operator=(const ArtAhead&) = delete;

    // Starts drawing (kind, id) unless a drawing is under way or the store
    // holds the image already (or has none of that kind and id). GUI thread.
    void Start(ResKind kind, int id);
    // Waits for the drawing started, if any, and gives it to the store.
    // GUI thread.
    void Collect();

private:
    ResourceStore& m_store;
    ResKind m_kind = ResKind::Bitmap;
    int m_id = 0;
    std::future<QImage> m_image;
};
