// Widgets of the main view marked WA_OpaquePaintEvent get no background
// from Qt and hide whatever lies under them: each must paint every pixel of
// its rectangle opaquely, in both languages.
#include <gtest/gtest.h>

#include <algorithm>

#include <QImage>
#include <QWidget>

#include "output_view_fixture.h"
#include "pages/output/CFStatic.h"

namespace {

using ViewOpaquePaint = OutputViewTest;

constexpr QRgb kUnder = 0xFFFF00FF;  // a colour none of the art uses

// The pixels of the widget's own paint (no children, no background) over a
// contrasting colour that is not there.
int PixelsLeftUnpainted(QWidget& widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(kUnder);
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    int left = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            left += row[x] == kUnder ? 1 : 0;
        }
    }
    return left;
}

void ExpectOpaqueWidgetsPaintEveryPixel(CVeltroView& view) {
    std::vector<QWidget*> opaque;
    if (view.testAttribute(Qt::WA_OpaquePaintEvent)) {
        opaque.push_back(&view);
    }
    for (QWidget* w : view.findChildren<QWidget*>()) {
        if (w->testAttribute(Qt::WA_OpaquePaintEvent)) {
            opaque.push_back(w);
        }
    }
    // The view itself and the output page's graph among them.
    ASSERT_FALSE(opaque.empty());
    EXPECT_EQ(opaque.front(), &view);
    EXPECT_TRUE(std::any_of(opaque.begin(), opaque.end(),
                            [](const QWidget* w) { return qobject_cast<const CFStatic*>(w); }));
    for (QWidget* w : opaque) {
        SCOPED_TRACE(w->metaObject()->className());
        EXPECT_EQ(PixelsLeftUnpainted(*w), 0);
    }
}

}  // namespace

TEST_F(ViewOpaquePaint, OpaqueWidgetsPaintEveryPixelInEnglish) {
    ExpectOpaqueWidgetsPaintEveryPixel(Start("English"));
}

TEST_F(ViewOpaquePaint, OpaqueWidgetsPaintEveryPixelInChinese) {
    ExpectOpaqueWidgetsPaintEveryPixel(Start("Chinese"));
}
