/*
 * Checks ResourceStore, which serves art entries by kind and id as pixmaps drawn by each entry's
 * function, caches each drawn pixmap and reports sizes. It also checks a list of needed images
 * against what it holds, and renders icons at other sizes. The program-wide instance is checked
 * over all its entries, while a small local table shows that kinds keep separate ids.
 * LoadResourceImage and the program fonts are checked too.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include <set>

#include "platform/qt/ProgramStyle.h"
#include "platform/qt/ResourceStore.h"
#include "tests/support/KeptGlobals.h"

namespace {

void Fill(QPainter& p, const ArtEntry& e) {
    p.fillRect(0, 0, e.width, e.height, e.kind == ResKind::Png ? Qt::red : Qt::blue);
}

// Bitmap and PNG entries both use id 5, so lookups must key on kind and id together; Fill paints
// the PNG red and the bitmap blue.
constexpr ArtEntry kTestArt[] = {
    {ResKind::Bitmap, 5, 4, 3, Fill, "", "bitmap five"},
    {ResKind::Png, 5, 2, 2, Fill, "", "PNG five"},
};

}  // namespace

TEST(ResourceStore, EveryImageOfTheProgramDrawsAtItsSizeOnce) {
    std::set<std::pair<ResKind, int>> keys;
    ResourceStore& store = ResourceStore::Instance();
    for (const ArtEntry& e : store.Entries()) {
        SCOPED_TRACE(testing::Message() << KindName(e.kind) << " " << e.id);
        EXPECT_TRUE(keys.insert({e.kind, e.id}).second) << "registered twice";
        const QPixmap pixmap = store.Pixmap(e.kind, e.id);
        ASSERT_EQ(pixmap.size(), QSize(e.width, e.height));
        EXPECT_EQ(store.Size(e.kind, e.id), pixmap.size());
        // An equal cacheKey means the cached pixmap came back; a fresh drawing would carry a new
        // key.
        EXPECT_EQ(store.Pixmap(e.kind, e.id).cacheKey(), pixmap.cacheKey()) << "drawn again";
        const QImage image = pixmap.toImage();
        EXPECT_GT(qAlpha(image.pixel(e.width / 2, e.height / 2)), 0) << "nothing drawn";
    }
}

TEST(ResourceStore, KindsKeepTheirOwnIds) {
    ResourceStore store(kTestArt);
    EXPECT_EQ(store.Bitmap(5).size(), QSize(4, 3));
    EXPECT_EQ(store.Png(5).size(), QSize(2, 2));
    EXPECT_EQ(store.Png(5).toImage().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_TRUE(store.Bitmap(6).isNull());
    EXPECT_TRUE(store.Pixmap(ResKind::Icon, 5).isNull());
    EXPECT_EQ(store.Size(ResKind::Png, 5), QSize(2, 2));
    EXPECT_TRUE(store.Size(ResKind::Icon, 5).isEmpty());
}

TEST(ResourceStore, CheckNamesMissingAndMisSizedImages) {
    ResourceStore store(kTestArt);
    const ArtNeed fine[] = {{ResKind::Bitmap, 5, 4, 3}, {ResKind::Png, 5, 2, 2}};
    EXPECT_TRUE(store.Check(fine).empty());
    const ArtNeed wrong[] = {{ResKind::Bitmap, 5, 4, 4}, {ResKind::Png, 9, 1, 1}};
    // One message per problem, in input order: a wrong size names both sizes, an absent image is
    // called missing.
    EXPECT_EQ(store.Check(wrong),
              (std::vector<std::string>{"bitmap 5 is 4 x 3, not 4 x 4", "PNG 9 is missing"}));
}

TEST(ResourceStore, LoadResourceImageLeavesTheImageAloneOnAMiss) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.fill(Qt::green);
    // A miss returns 0 and leaves the green 1 by 1 image untouched; a hit returns 1 and replaces
    // it.
    EXPECT_EQ(LoadResourceImage(424242, ResKind::Png, image), 0);
    EXPECT_EQ(image.size(), QSize(1, 1));
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(LoadResourceImage(284, ResKind::Bitmap, image), 1);
    EXPECT_EQ(image.size(), QSize(1282, 732));
}

// The desktop's icons are the window icon's recipe drawn at their sizes: at
// its own size the same pixels, larger a tile with its rounded corners clear.
TEST(ResourceStore, TheIconDrawsAtAnySizeByItsRecipe) {
    const ResourceStore& store = ResourceStore::Instance();
    EXPECT_EQ(store.RenderAt(ResKind::Icon, kProgramIconId, QSize(32, 32)),
              store.Render(ResKind::Icon, kProgramIconId));
    const QImage large = store.RenderAt(ResKind::Icon, kProgramIconId, QSize(256, 256));
    ASSERT_EQ(large.size(), QSize(256, 256));
    EXPECT_EQ(qAlpha(large.pixel(1, 1)), 0) << "corner";
    EXPECT_EQ(qAlpha(large.pixel(128, 128)), 255) << "centre";

    ResourceStore test(kTestArt);
    // No Icon 5 exists and a zero width cannot be drawn, so both give a null image; a PNG still
    // renders at a size other than its own.
    EXPECT_TRUE(test.RenderAt(ResKind::Icon, 5, QSize(8, 8)).isNull());
    EXPECT_TRUE(test.RenderAt(ResKind::Png, 5, QSize(0, 8)).isNull());
    EXPECT_EQ(test.RenderAt(ResKind::Png, 5, QSize(6, 4)).size(), QSize(6, 4));
}

TEST(ProgramStyle, FontsTakeGdiCellHeightsInPixels) {
    const KeptGlobals kept;
    CreateProgramFonts();
    for (auto [font, cell] : {std::pair{&g_fontText12, 12},
                              {&g_fontText16, 16},
                              {&g_fontBold24, 24},
                              {&g_fontHuge108, 108}}) {
        // The line height must land within 1 px of the cell, e.g. 107 to 109 for the 108 font.
        const int height = QFontMetrics(*font).height();
        EXPECT_NEAR(height, cell, 1) << "cell " << cell;
        EXPECT_GT(font->pixelSize(), 0) << "sized in pixels, not points";
    }
    EXPECT_EQ(g_fontBold16.weight(), QFont::Bold);
    EXPECT_EQ(g_fontHeavy16.weight(), QFont::Black);
    EXPECT_TRUE(QFontInfo(g_fontText14).family().contains(QStringLiteral("Liberation Sans")) ||
                QFontInfo(g_fontText14).family() == QStringLiteral("Arial"));
}
