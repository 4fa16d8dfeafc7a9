// The font a one-line text is drawn in where its room is fixed.
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "platform/qt/FittedFont.h"
#include "platform/qt/ProgramStyle.h"

namespace {

qreal Advance(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

TEST(FittedFont, OnlyATextTooWideIsSetNarrowerAndThenFits) {
    const QFont base = ArialFont(14);
    const QString wide = QStringLiteral("L-Subwoofer");
    const int room = static_cast<int>(Advance(base, wide));
    struct Case {
        QString text;
        int width;
        bool narrowed;
    };
    const Case cases[] = {
        {wide, room + 1, false},                      // fits
        {wide, room - 8, true},                       // a little too wide
        {wide, room / 2 + 4, true},                   // far too wide
        {QString(), 0, false},                        // nothing to draw
        {QStringLiteral("巴特沃斯"), 10, false},      // Chinese keeps its look
        {QStringLiteral("后置左超低音"), 10, false},  // whatever the room
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " in " + std::to_string(c.width));
        const QFont shown = FittedFont(base, c.text, c.width);
        if (!c.narrowed) {
            EXPECT_EQ(shown, base);
            continue;
        }
        EXPECT_LE(Advance(shown, c.text), c.width);
        EXPECT_LT(shown.stretch(), 100);
        EXPECT_EQ(shown.pixelSize(), base.pixelSize());
        EXPECT_EQ(shown.weight(), base.weight());
        // Just narrow enough: one step wider no longer fits.
        QFont wider = shown;
        wider.setStretch(shown.stretch() + 1);
        EXPECT_GT(Advance(wider, c.text), c.width);
    }
}

// A font already set narrower (the strips' captions) narrows from there, and
// keeps its letter spacing.
TEST(FittedFont, ANarrowFontNarrowsFromItsOwnStretch) {
    QFont base = ArialFont(14);
    base.setStretch(92);
    base.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    const QString text = QStringLiteral("R-Subwoofer");
    const int room = static_cast<int>(Advance(base, text)) - 4;
    const QFont shown = FittedFont(base, text, room);
    EXPECT_LT(shown.stretch(), 92);
    EXPECT_LE(Advance(shown, text), room);
    EXPECT_EQ(shown.letterSpacing(), base.letterSpacing());
    EXPECT_EQ(FittedFont(base, text, room + 8), base);
}

}  // namespace
