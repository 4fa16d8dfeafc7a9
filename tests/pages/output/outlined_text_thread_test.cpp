// The graph's outlined text drawn ahead on a thread of its own and drawn at
// the paint look the same.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <memory>

#include "pages/output/OutlinedTextImage.h"
#include "platform/qt/ProgramStyle.h"

namespace {

const QColor kStroke(60, 60, 60, 90);
const QColor kFill(155, 155, 155);

QFont Font() {
    QFont font = ArialFont(48);
    font.setPixelSize(48);
    return font;
}

// Text drawn narrowed on the GUI thread, as the fitted captions of the
// program's buttons are: it leaves the thread's state of the face otherwise
// than a thread that never drew.
void DrawNarrowedText() {
    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QFont font = ArialFont(11);
    font.setStretch(80);
    p.setFont(font);
    p.drawText(10, 30, QStringLiteral("10000"));
}

QImage Shot(OutlinedTextImage& text, const QPointF& origin, const QString& words) {
    QImage image(600, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter p(&image);
    text.Draw(p, origin, &Font, words);
    return image;
}

}  // namespace

TEST(OutlinedTextImage, DrawnAheadItLooksAsDrawnAtThePaint) {
    const QPointF origin(137.25, 70.5);
    const QString english = QStringLiteral("All Bypass");
    const QString chinese = QStringLiteral("直通");
    OutlinedTextImage atPaint(kStroke, kFill);
    const QImage expectEnglish = Shot(atPaint, origin, english);
    const QImage expectChinese = Shot(atPaint, origin, chinese);
    ASSERT_NE(expectEnglish, expectChinese);

    OutlinedTextImage ahead(kStroke, kFill);
    ahead.DrawAhead(origin, &Font, english, 1.0);
    ahead.DrawAhead(origin, &Font, chinese, 1.0);  // one at a time: ignored
    EXPECT_EQ(Shot(ahead, origin, english), expectEnglish);
    EXPECT_EQ(Shot(ahead, origin, chinese), expectChinese);

    // Drawn ahead for one text, painted with another: the other is drawn.
    OutlinedTextImage other(kStroke, kFill);
    other.DrawAhead(origin, &Font, english, 1.0);
    EXPECT_EQ(Shot(other, origin, chinese), expectChinese);
    EXPECT_EQ(Shot(other, origin, english), expectEnglish);

    // Gone before it was used, it waits for its thread.
    auto unused = std::make_unique<OutlinedTextImage>(kStroke, kFill);
    unused->DrawAhead(origin, &Font, english, 1.0);
    unused.reset();
}

// What the GUI thread drew before changes neither the image drawn at the
// paint nor its match with the one drawn ahead.
TEST(OutlinedTextImage, TheImageDoesNotHangOnWhatTheGuiThreadDrewBefore) {
    const QPointF origin(137.25, 70.5);
    const QString english = QStringLiteral("All Bypass");
    OutlinedTextImage before(kStroke, kFill);
    const QImage first = Shot(before, origin, english);

    DrawNarrowedText();
    OutlinedTextImage atPaint(kStroke, kFill);
    EXPECT_EQ(Shot(atPaint, origin, english), first);
    OutlinedTextImage ahead(kStroke, kFill);
    ahead.DrawAhead(origin, &Font, english, 1.0);
    EXPECT_EQ(Shot(ahead, origin, english), first);
}
