/*
 * Tests how a skinned group box draws. The caption sits in a gap cut from the top line, placed by
 * alignment, margin and padding. It also covers the etched, flat and double box styles, chosen and
 * disabled colours, and changes of caption and font. Last, it checks that clicks pass through to
 * framed controls and the box takes no focus. Shots go through SkinBackdrop, so pixels the box
 * leaves unpainted show SkinBackdrop::kSkin. Gap and Count read the shots: Gap scans the top line
 * for pixels other than the shadow colour, and Count counts pixels close to a colour.
 */
#include <gtest/gtest.h>

#include <QFontInfo>

#include <array>
#include <optional>

#include "SkinBackdrop.h"
#include "controls/ButtonRadio.h"
#include "controls/SxGroupBox.h"

namespace {

// The colours expected when none is set, when the box is disabled, or when black is passed for the
// border.
const QColor kShadow = CSxGroupBox::kSystemShadow;
const QColor kHighlight = CSxGroupBox::kSystemHighlight;

// The update dialog's file frame: 240 x 60, caption centred.
class GroupBoxTest : public ::testing::Test {
protected:
    GroupBoxTest() {
        box.setGeometry(20, 20, 240, 60);
        box.SetCaption(QStringLiteral("Update File"), false);
    }
    QImage Shot() { return skin.Shot(box); }
    // The top line sits at half the box font's height minus one: a 16-pixel font puts it on row 7.
    int LineY() const { return box.fontMetrics().height() / 2 - 1; }
    int CaptionWidth() const {
        return QFontMetrics(box.CaptionFont()).horizontalAdvance(box.Caption());
    }
    // The columns of the top line where no line is drawn (the caption's gap).
    std::optional<std::pair<int, int>> Gap(const QImage& shot) const {
        std::optional<std::pair<int, int>> gap;
        // Columns 3 to width − 4 are scanned, skipping the corners. The result runs from the first
        // to one past the last non-shadow column, so a stray pixel anywhere widens the gap rather
        // than starting a second one.
        for (int x = 3; x < shot.width() - 3; ++x) {
            if (shot.pixelColor(x, LineY()) != kShadow) {
                gap = {gap ? gap->first : x, x + 1};
            }
        }
        return gap;
    }
    // Pixels of the caption colour (within a tolerance) in a rectangle.
    static int Count(const QImage& shot, const QRect& area, QColor colour) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                // A pixel counts when its three channel differences sum below 90. Pure red against
                // black sums to 255 and is not counted, nor is grey 0x6D (327).
                n += std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                                 std::abs(c.blue() - colour.blue()) <
                             90
                         ? 1
                         : 0;
            }
        }
        return n;
    }

    SkinBackdrop skin;
    // BS_CENTER in the construction style gives the centred caption the fixture tests rely on.
    CSxGroupBox box{&skin, BS_GROUPBOX | BS_CENTER};
};

TEST_F(GroupBoxTest, CentredCaptionInAGapOfTheEtchedTopLine) {
    EXPECT_EQ(box.Alignment(), BS_CENTER);
    const QFontInfo font(box.CaptionFont());
    EXPECT_TRUE(font.bold());
    EXPECT_EQ(box.CaptionFont().pixelSize(), 13);  // 10 points

    const QImage shot = Shot();
    const auto gap = Gap(shot);
    ASSERT_TRUE(gap);
    // With a caption 80 pixels wide the gap would start at (240 − 80) / 2 = 80.
    const int start = (240 - CaptionWidth()) / 2;
    EXPECT_NEAR(gap->first, start, 1);
    EXPECT_NEAR(gap->second, start + CaptionWidth(), 1);
    // The caption, in black, stands in the gap and nowhere else.
    const QRect band(0, 0, 240, LineY() + 10);
    const QRect inGap(gap->first, 0, gap->second - gap->first, LineY() + 10);
    EXPECT_GT(Count(shot, inGap, Qt::black), 30);
    EXPECT_EQ(Count(shot, band, Qt::black), Count(shot, inGap, Qt::black));
    // Etched: dark outside and light inside on the left and top, the other
    // way round on the right and bottom; the skin shows within.
    const int y = LineY();
    EXPECT_EQ(shot.pixelColor(0, 30), kShadow);
    EXPECT_EQ(shot.pixelColor(1, 30), kHighlight);
    EXPECT_EQ(shot.pixelColor(10, y), kShadow);
    EXPECT_EQ(shot.pixelColor(10, y + 1), kHighlight);
    EXPECT_EQ(shot.pixelColor(238, 30), kShadow);
    EXPECT_EQ(shot.pixelColor(239, 30), kHighlight);
    EXPECT_EQ(shot.pixelColor(120, 58), kShadow);
    EXPECT_EQ(shot.pixelColor(120, 59), kHighlight);
    EXPECT_EQ(shot.pixelColor(120, 30), SkinBackdrop::kSkin);
    EXPECT_EQ(shot.pixelColor(5, 2), SkinBackdrop::kSkin);
}

TEST_F(GroupBoxTest, AlignmentMarginAndEmptyCaptionPlaceTheGap) {
    struct Case {
        unsigned style;  // at construction
        unsigned setTo;  // then SetAlignment, 0: not called
        int margin;      // then SetCaptionOffsets, 0: not called
        QString caption;
        int start;  // -1: no gap
        unsigned alignment;
    };
    const QString text = QStringLiteral("Update File");
    const int width = QFontMetrics(box.CaptionFont()).horizontalAdvance(text);
    // A left caption starts at 8, or at a margin of 20 once set; a right caption ends 8 pixels
    // short of the last column. SetAlignment(5) is not a known alignment, so it yields BS_LEFT
    // even over a BS_RIGHT style. An empty caption leaves the top line unbroken.
    const Case cases[] = {
        {BS_GROUPBOX, 0, 0, text, 8, BS_LEFT},
        {BS_GROUPBOX | BS_LEFT, 0, 20, text, 20, BS_LEFT},
        {BS_GROUPBOX | BS_RIGHT, 0, 0, text, 240 - 1 - 8 - width, BS_RIGHT},
        {BS_GROUPBOX, BS_CENTER, 0, text, (240 - width) / 2, BS_CENTER},
        {BS_GROUPBOX | BS_RIGHT, 5, 0, text, 8, BS_LEFT},  // an unknown alignment
        {BS_GROUPBOX | BS_CENTER, 0, 0, QString(), -1, BS_CENTER},
    };
    for (const Case& c : cases) {
        CSxGroupBox other(&skin, c.style);
        other.setGeometry(box.geometry());
        other.SetCaption(c.caption, false);
        if (c.setTo) {
            other.SetAlignment(c.setTo);
        }
        if (c.margin) {
            other.SetCaptionOffsets(c.margin, 0);
        }
        // The fixture box has the same geometry as the case's box, so it is hidden to keep it out
        // of that area.
        box.hide();
        EXPECT_EQ(other.Alignment(), c.alignment) << c.style;
        const auto gap = Gap(skin.Shot(other));
        if (c.start < 0) {
            EXPECT_FALSE(gap) << "the top line runs through";
        } else {
            ASSERT_TRUE(gap) << c.style;
            EXPECT_NEAR(gap->first, c.start, 1) << c.style << " " << c.setTo;
            EXPECT_NEAR(gap->second - gap->first, width, 2) << c.style;
        }
    }
}

// Padding widens the gap on either side and keeps the caption off the line.
TEST_F(GroupBoxTest, APaddedCaptionLeavesTheLineClearEitherSide) {
    // A padding of 4 widens the gap by 8 and keeps it centred. The caption's black pixels start 4
    // columns into the gap, and the checked rectangle allows one column either side.
    constexpr int kPadding = 4;
    box.SetCaptionPadding(kPadding);
    const QImage shot = Shot();
    const auto gap = Gap(shot);
    ASSERT_TRUE(gap);
    const int width = CaptionWidth() + 2 * kPadding;
    EXPECT_NEAR(gap->first, (240 - width) / 2, 1);
    EXPECT_NEAR(gap->second - gap->first, width, 1);
    const QRect band(0, 0, 240, LineY() + 10);
    const QRect caption(gap->first + kPadding - 1, 0, CaptionWidth() + 2, LineY() + 10);
    EXPECT_GT(Count(shot, caption, Qt::black), 30);
    EXPECT_EQ(Count(shot, band, Qt::black), Count(shot, caption, Qt::black));
}

TEST_F(GroupBoxTest, BoxStyles) {
    const QColor skinColour = SkinBackdrop::kSkin;
    struct Case {
        unsigned templateStyle;
        int setTo;  // -1: not called
        int expected;
        // Down the middle of the bottom edge, and across the left edge.
        std::array<QColor, 3> bottom;  // rows 57, 58, 59
        std::array<QColor, 3> left;    // columns 0, 1, 2
    };
    // Rows 57 to 59 of the bottom edge and columns 0 to 2 of the left edge tell the styles apart.
    // Flat draws one shadow line on the outer edge. Double reverses the left pair of etched,
    // putting highlight outside. A template with 0x8000 and SetBoxStyle(3) both keep the etched
    // look.
    const Case cases[] = {
        {BS_GROUPBOX,
         -1,
         CSxGroupBox::kEtched,
         {skinColour, kShadow, kHighlight},
         {kShadow, kHighlight, skinColour}},
        {BS_GROUPBOX | 0x8000,
         -1,
         CSxGroupBox::kEtched,
         {skinColour, kShadow, kHighlight},
         {kShadow, kHighlight, skinColour}},  // a flat template still looks etched
        {BS_GROUPBOX,
         CSxGroupBox::kFlat,
         CSxGroupBox::kFlat,
         {skinColour, skinColour, kShadow},
         {kShadow, skinColour, skinColour}},
        {BS_GROUPBOX,
         CSxGroupBox::kDouble,
         CSxGroupBox::kDouble,
         {skinColour, kShadow, kHighlight},
         {kHighlight, kShadow, skinColour}},
        {BS_GROUPBOX,
         3,
         CSxGroupBox::kEtched,
         {skinColour, kShadow, kHighlight},
         {kShadow, kHighlight, skinColour}},
    };
    for (const Case& c : cases) {
        CSxGroupBox other(&skin, c.templateStyle);
        other.setGeometry(box.geometry());
        box.hide();
        if (c.setTo >= 0) {
            other.SetBoxStyle(c.setTo);
        }
        EXPECT_EQ(other.BoxStyle(), c.expected) << c.setTo;
        const QImage shot = skin.Shot(other);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(shot.pixelColor(120, 57 + i), c.bottom[i]) << c.setTo << " row " << 57 + i;
            EXPECT_EQ(shot.pixelColor(i, 30), c.left[i]) << c.setTo << " column " << i;
        }
    }
}

TEST_F(GroupBoxTest, ColoursAndTheDisabledLook) {
    const QColor blue(0, 0, 255);
    const QColor yellow(255, 255, 0);
    // The set border colours are read back unchanged and drawn, and the red caption leaves no
    // black pixels.
    box.SetBorderColors(blue, yellow, true);
    QColor shadow;
    QColor highlight;
    box.GetBorderColors(shadow, highlight);
    EXPECT_EQ(shadow, blue);
    EXPECT_EQ(highlight, yellow);
    box.SetTextColor(Qt::red, true);
    EXPECT_EQ(box.GetTextColor(), QColor(Qt::red));
    QImage shot = Shot();
    EXPECT_EQ(shot.pixelColor(0, 30), blue);
    EXPECT_EQ(shot.pixelColor(1, 30), yellow);
    const QRect band(0, 0, 240, LineY() + 10);
    EXPECT_GT(Count(shot, band, Qt::red), 30);
    EXPECT_EQ(Count(shot, band, Qt::black), 0);

    // Disabled: the system's lines and a greyed caption, whatever was set.
    box.setEnabled(false);
    shot = Shot();
    EXPECT_EQ(shot.pixelColor(0, 30), kShadow);
    EXPECT_EQ(shot.pixelColor(1, 30), kHighlight);
    EXPECT_EQ(Count(shot, band, Qt::red), 0);
    EXPECT_GT(Count(shot, band, QColor(0x6D, 0x6D, 0x6D)), 30);
    box.setEnabled(true);

    // Black stands for the system's colours.
    box.SetBorderColors(Qt::black, Qt::black, true);
    box.GetBorderColors(shadow, highlight);
    EXPECT_EQ(shadow, kShadow);
    EXPECT_EQ(highlight, kHighlight);
}

TEST_F(GroupBoxTest, CaptionAndFontShowAtTheNextPaint) {
    // The gap width is a measure of the caption width, so a different caption must change it.
    const int before = Gap(Shot())->second - Gap(Shot())->first;
    box.SetCaption(QStringLiteral("Hex文件"), false);
    EXPECT_EQ(box.Caption(), QStringLiteral("Hex文件"));
    auto gap = Gap(Shot());
    ASSERT_TRUE(gap);
    EXPECT_NEAR(gap->second - gap->first, CaptionWidth(), 2);
    EXPECT_NE(gap->second - gap->first, before);

    // The default set font: 8 points, normal weight.
    box.SetCaptionFont(nullptr);
    EXPECT_EQ(box.CaptionFont().pixelSize(), 11);
    EXPECT_FALSE(QFontInfo(box.CaptionFont()).bold());
    QFont big = box.CaptionFont();
    big.setPixelSize(20);
    box.SetCaptionFont(&big);
    gap = Gap(Shot());
    ASSERT_TRUE(gap);
    EXPECT_NEAR(gap->second - gap->first, QFontMetrics(big).horizontalAdvance(box.Caption()), 2);
}

// topOfCaption finds the first row with any black pixel. A 40-pixel box font moves the line below
// row 15, and the caption is centred on it within 3 rows. Offsets of 8 and 10 then raise that
// first row by 5.
TEST_F(GroupBoxTest, TheBoxFontPlacesTheLineAndTheOffsetLiftsTheCaption) {
    const auto topOfCaption = [&] {
        const QImage shot = Shot();
        for (int y = 0; y < shot.height(); ++y) {
            if (Count(shot, QRect(0, y, shot.width(), 1), Qt::black) > 0) {
                return y;
            }
        }
        return -1;
    };
    QFont tall = box.font();
    tall.setPixelSize(40);
    box.setFont(tall);
    ASSERT_GT(LineY(), 15);
    ASSERT_TRUE(Gap(Shot()));  // the top line moved down with the font
    const int centred = topOfCaption();
    EXPECT_NEAR(centred, LineY() - box.CaptionFont().pixelSize() / 2 - 1, 3);
    box.SetCaptionOffsets(8, 10);
    EXPECT_EQ(topOfCaption(), centred - 5);
}

// The radio button lies inside the box, which is raised above it. Yet the point (50, 50) still
// finds the radio, and (25, 70) inside the box finds no child: the box itself takes no mouse
// input.
TEST_F(GroupBoxTest, ClicksReachTheControlsInside) {
    CButtonRadio inside(nullptr, 1798, &skin);
    inside.setGeometry(40, 40, 60, 20);
    box.raise();  // made after the controls it frames, so above them
    EXPECT_EQ(skin.childAt(50, 50), &inside);
    EXPECT_EQ(skin.childAt(25, 70), nullptr);
    EXPECT_EQ(box.focusPolicy(), Qt::NoFocus);
}

}  // namespace
