#include <gtest/gtest.h>

#include <QPainter>

#include "platform/qt/ArtAhead.h"
#include "platform/qt/ResourceStore.h"

namespace {

// The main background: gradients, paths and text in both languages.
constexpr int kMainBackgrounds[] = {284, 285};

void Fill(QPainter& p, const ArtEntry& e) {
    p.fillRect(0, 0, e.width, e.height, Qt::blue);
}

constexpr ArtEntry kTestArt[] = {{ResKind::Bitmap, 5, 4, 3, Fill, "", "bitmap five"}};

}  // namespace

// Drawn on a thread of its own, an image has the pixels it has when drawn on
// the GUI thread, and the store hands out that drawing.
TEST(ArtAhead, DrawsTheSamePixelsOffTheGuiThread) {
    ResourceStore store(ProgramArt());
    for (const int id : kMainBackgrounds) {
        SCOPED_TRACE(id);
        ArtAhead ahead(store);
        ahead.Start(ResKind::Bitmap, id);
        EXPECT_FALSE(store.Holds(ResKind::Bitmap, id));
        ahead.Collect();
        ASSERT_TRUE(store.Holds(ResKind::Bitmap, id));
        const QImage here = store.Render(ResKind::Bitmap, id);
        EXPECT_EQ(store.Bitmap(id).toImage().convertToFormat(here.format()), here);
    }
}

TEST(ArtAhead, DrawsOnlyWhatTheStoreLacks) {
    ResourceStore store(kTestArt);
    {
        ArtAhead ahead(store);
        ahead.Collect();  // nothing started
        ahead.Start(ResKind::Bitmap, 6);  // no such image
        ahead.Collect();
        EXPECT_FALSE(store.Holds(ResKind::Bitmap, 6));
        ahead.Start(ResKind::Bitmap, 5);
    }  // gone before it was collected: the drawing is waited for and dropped
    EXPECT_FALSE(store.Holds(ResKind::Bitmap, 5));
    const QPixmap kept = store.Bitmap(5);
    ArtAhead again(store);
    again.Start(ResKind::Bitmap, 5);
    again.Collect();
    EXPECT_EQ(store.Bitmap(5).cacheKey(), kept.cacheKey());
}
