#include <gtest/gtest.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPixmap>

#include <sys/mman.h>

#include <cerrno>

#include "platform/qt/DrawingImage.h"
#include "platform/qt/ProgramStyle.h"

namespace {

// Something of everything the art draws: a gradient, an anti-aliased curve,
// text.
void Draw(QImage& image) {
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, image.height());
    g.setColorAt(0, QColor(0x33, 0x38, 0x40));
    g.setColorAt(1, QColor(0x10, 0x12, 0x16, 200));
    p.fillRect(image.rect().adjusted(3, 3, -3, -3), g);
    p.setPen(QPen(Qt::cyan, 2.5));
    p.drawEllipse(QRectF(image.rect()).adjusted(0.5, 1.5, -7.25, -2));
    p.setFont(ArialFont(20, 700));
    p.setPen(Qt::white);
    p.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Output 12 直通"));
}

bool Mapped(const void* address) {
    unsigned char resident = 0;
    void* page = reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t{4095});
    return mincore(page, 1, &resident) == 0 || errno != ENOMEM;
}

}  // namespace

// Below the limit a plain image, from it on a mapped one: either way the same
// image to draw on, to show as a pixmap and to copy.
TEST(DrawingImage, DrawsAndShowsLikeAPlainImageAtEverySize) {
    const QSize sizes[] = {{1, 1}, {40, 18}, {511, 512}, {512, 512}, {1280, 665}, {1282, 732}, {3001, 1999}};
    for (const QSize size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        QImage image = NewDrawingImage(size);
        ASSERT_EQ(image.size(), size);
        EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
        EXPECT_EQ(image.bytesPerLine(), size.width() * 4);
        QImage plain(size, QImage::Format_ARGB32_Premultiplied);
        Draw(image);
        Draw(plain);
        EXPECT_EQ(image, plain);
        const QImage copy = image;
        const QPixmap pixmap = QPixmap::fromImage(std::move(image));
        // A pixmap may keep an opaque image without its alpha.
        EXPECT_EQ(pixmap.toImage().convertToFormat(plain.format()), plain);
        EXPECT_EQ(copy, plain);
    }
    EXPECT_TRUE(NewDrawingImage(QSize(0, 10)).isNull());
}

// The mapping lives while any image or pixmap shares it, and goes with the
// last of them; a copy written to gets memory of its own.
TEST(DrawingImage, AMappedImagesMemoryGoesWithItsLastSharer) {
    QImage image = NewDrawingImage(QSize(1024, 1024));
    const uchar* pixels = image.constBits();
    ASSERT_TRUE(Mapped(pixels));
    QImage written = image;
    written.setPixel(0, 0, 0xFF00FF00);
    EXPECT_NE(written.constBits(), pixels);
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    EXPECT_TRUE(image.isNull());
    EXPECT_TRUE(Mapped(pixels));
    pixmap = QPixmap();
    EXPECT_FALSE(Mapped(pixels));
    EXPECT_EQ(written.pixel(0, 0), 0xFF00FF00);
}
