#include <gtest/gtest.h>

#include <QEvent>
#include <QImage>
#include <QTest>

#include <cstdint>
#include <string>

#include "SkinBackdrop.h"
#include "controls/SLamp.h"
#include "tests/support/PaintCounter.h"

namespace {

// A shown 130 x 8 meter laid out, its first drawing done, paints counted.
class SLampTest : public ::testing::Test {
protected:
    void SetUp() override {
        lamp.resize(130, 8);
        lamp.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&lamp));
        lamp.InitLayout();
        lamp.installEventFilter(&counter);
    }
    // 'g' green, 'a' amber, 'o' orange, 'r' red, '.' off, cell by cell.
    std::string Cells() const {
        std::string cells;
        for (int i = 0; i < CSLamp::kCells; ++i) {
            const QColor c = lamp.CellColor(i);
            cells += c == CSLamp::kUnlit ? '.'
                     : c == CSLamp::kLit[0] ? 'g'
                     : c == CSLamp::kLit[1] ? 'a'
                     : c == CSLamp::kLit[2] ? 'o'
                     : c == CSLamp::kLit[3] ? 'r'
                                            : '?';
        }
        return cells;
    }
    int Paints() {
        const int n = counter.paints;
        counter.paints = 0;
        return n;
    }

    CSLamp lamp;
    PaintCounter counter;
};

}  // namespace

TEST_F(SLampTest, FlagsLightTheCellsAndOnlyAChangeDraws) {
    EXPECT_EQ(Cells(), "gggggggggaor");  // a fresh meter shows all lit
    struct Step {
        std::uint8_t flags;
        const char* cells;
        int paints;
    };
    const Step steps[] = {
        {0x05, "ggggg.......", 1},
        {0x05, "ggggg.......", 0},  // the same flags again
        {0x0C, "ggggg.......", 0},  // 10..15 keep the green cells
        {0x79, "gggggggggaor", 1},
        {0x8F, "ggggggggg...", 1},  // 0x80 lights nothing
        {0x0A, "ggggggggg...", 0},
        {0x10, "...........r", 1},
        {0x60, ".........ao.", 1},
    };
    for (const Step& s : steps) {
        lamp.SetLevelFlags(s.flags);
        EXPECT_EQ(Cells(), s.cells) << int(s.flags);
        EXPECT_EQ(Paints(), s.paints) << int(s.flags);
    }
}

TEST_F(SLampTest, AfterClearTheNextFlagsDrawEvenWithoutAChange) {
    lamp.Clear();
    EXPECT_EQ(Cells(), "............");
    EXPECT_EQ(Paints(), 1);
    lamp.SetLevelFlags(0x00);
    EXPECT_EQ(Paints(), 1);
    lamp.SetLevelFlags(0x00);
    EXPECT_EQ(Paints(), 0);
}

// A 130-pixel meter: 10-pixel cells at x = 11k below a grey top row, grey
// one-pixel gaps; the last cell runs one pixel past the edge.
TEST_F(SLampTest, CellsStandElevenPixelsApart) {
    lamp.SetLevelFlags(0x79);
    EXPECT_EQ(lamp.CellWidth(), 10);
    const QImage shot = lamp.grab().toImage();
    for (int cell = 0; cell < CSLamp::kCells; ++cell) {
        const int x = 11 * cell;
        SCOPED_TRACE(cell);
        EXPECT_EQ(shot.pixelColor(x, 0), CSLamp::kBackground);
        EXPECT_EQ(shot.pixelColor(x, 1), lamp.CellColor(cell));
        EXPECT_EQ(shot.pixelColor(x, 7), lamp.CellColor(cell));
        if (x + 9 < shot.width()) {
            EXPECT_EQ(shot.pixelColor(x + 9, 4), lamp.CellColor(cell));
        }
        if (x + 10 < shot.width()) {
            EXPECT_EQ(shot.pixelColor(x + 10, 4), CSLamp::kBackground);
        }
    }
}

TEST(SLamp, BeforeItsLayoutAPaintDrawsNothing) {
    SkinBackdrop parent;
    auto* lamp = new CSLamp(&parent);
    lamp->setGeometry(0, 0, 130, 8);
    EXPECT_EQ(parent.Shot(*lamp).pixelColor(5, 4), SkinBackdrop::kSkin);
    lamp->InitLayout();
    EXPECT_EQ(parent.Shot(*lamp).pixelColor(5, 4), CSLamp::kLit[0]);
}
