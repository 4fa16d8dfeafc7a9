#pragma once

#include <future>
#include <vector>

#include "platform/qt/ResourceStore.h"

// Images of the art table drawn on threads of their own while the GUI thread
// does other work (the large backgrounds while the pages are made), then
// handed to the store before their first use. No thread outlives its owner:
// Collect or the destructor waits for them.
class ArtAhead {
public:
    explicit ArtAhead(ResourceStore& store) : m_store(store) {}
    ~ArtAhead();
    ArtAhead(const ArtAhead&) = delete;
    ArtAhead& operator=(const ArtAhead&) = delete;

    // Starts drawing (kind, id) unless its drawing is under way or the store
    // holds the image already (or has none of that kind and id). GUI thread.
    void Start(ResKind kind, int id);
    // Waits for every drawing started and gives them to the store. GUI thread.
    void Collect();

private:
    struct Drawing {
        ResKind kind;
        int id;
        std::future<QImage> image;
    };

    ResourceStore& m_store;
    std::vector<Drawing> m_drawings;
};
