/*
 * Tests three label widgets on their own: CFontStatic's font, alignment, number text and blink
 * colours; the draw flags CTransparentStatic derives from its style word; and the text and colours
 * CMuteStatic shows for its state. Each case builds a fresh label, so a style or colour set in one
 * case cannot carry into the next.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "controls/FontStatic.h"
#include "controls/MuteStatic.h"
#include "controls/TransparentStatic.h"

TEST(CFontStatic, StyleAppliesOnlyWithANewColour) {
    struct Case {
        unsigned style;
        Qt::Alignment horizontal;
    };
    const Case cases[] = {
        {0x20 | 0x80, Qt::AlignHCenter},
        {0x80 | 0x40, Qt::AlignRight},
        {0x40, Qt::AlignLeft},
        {0x01, Qt::AlignHCenter},
    };
    for (const Case& c : cases) {
        CFontStatic label;
        // Each label starts without this colour, so passing it lets the style word change the
        // alignment.
        label.SetFontStyle(QStringLiteral("Courier"), 18, QColor(0, 0, 128), c.style);
        EXPECT_EQ(label.TextAlignment() & Qt::AlignHorizontal_Mask, c.horizontal) << c.style;
        EXPECT_EQ(label.FontHeight(), 18);
    }
    CFontStatic label;
    label.SetFontStyle({}, 14, QColor(255, 0, 0), 0x40);
    // Repeating the colour means the style is skipped: the height becomes 20, but the alignment
    // stays left from the first call.
    label.SetFontStyle({}, 20, QColor(255, 0, 0), 0x80);  // same colour: only the height
    EXPECT_EQ(label.FontHeight(), 20);
    EXPECT_EQ(label.TextAlignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(CFontStatic, NumbersAndBlinking) {
    CFontStatic label;
    label.SetNumberFormat(0, 0, 100, QStringLiteral(" ms"));
    label.SetNumber(130);
    // The format set here shows 130 less 100, giving "30 ms".
    EXPECT_EQ(label.Text(), QStringLiteral("30 ms"));

    label.SetTextColor(QColor(0, 0, 128));
    label.StartBlink();
    EXPECT_EQ(label.ShownColor(), QColor(255, 0, 0));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return label.ShownColor() == QColor(0xFA, 0xFA, 0xFA); }, 1500));
    label.StopBlink();
    EXPECT_EQ(label.ShownColor(), QColor(0, 0, 128));
    EXPECT_FALSE(label.IsBlinking());
}

TEST(CTransparentStatic, StyleDecidesTheLayout) {
    struct Case {
        unsigned style;
        int has;
        int hasNot;
    };
    const Case cases[] = {
        {0, Qt::TextWordWrap | Qt::TextShowMnemonic, Qt::TextSingleLine},
        {SS_CENTERIMAGE | SS_CENTER, Qt::AlignVCenter | Qt::TextSingleLine | Qt::AlignHCenter,
         Qt::TextWordWrap},
        {SS_RIGHT | SS_NOPREFIX, Qt::AlignRight | Qt::TextWordWrap, Qt::TextShowMnemonic},
        {SS_ENDELLIPSIS, 0, Qt::TextWordWrap},
    };
    for (const Case& c : cases) {
        const CTransparentStatic label(nullptr, c.style);
        // Every bit in has must be set and every bit in hasNot clear; for the ellipsis case has is
        // 0, so only the second check bites.
        EXPECT_EQ(label.DrawFlags() & c.has, c.has) << c.style;
        EXPECT_EQ(label.DrawFlags() & c.hasNot, 0) << c.style;
    }
}

TEST(CMuteStatic, ShowsItsState) {
    CMuteStatic mute;
    EXPECT_EQ(mute.ShownText(), QStringLiteral("On"));
    mute.SetState(0);
    EXPECT_EQ(mute.ShownText(), QStringLiteral("OFF"));
    EXPECT_EQ(mute.ShownTextColor(), QColor(255, 0, 0));
    EXPECT_EQ(mute.ShownBkColor(), QColor(0xC8, 0xC9, 0xCD));
    mute.SetTexts(QStringLiteral("开"), QStringLiteral("关"));
    mute.SetLanguage(1);
    // After the texts and language 1 are set, state 0 still shows "OFF".
    EXPECT_EQ(mute.ShownText(), QStringLiteral("OFF"));
}
