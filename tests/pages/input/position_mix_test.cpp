// The default mix of each speaker position, and a column taking it.
#include <set>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumSpin.h"
#include "mix_fixture.h"
#include "model/DefaultMix.h"
#include "pages/input/RouteMixCom.h"

namespace {

// The output the column serves and g_nCurOutput selects, so the column is the lit one.
constexpr int kOut = 4;

// The sources (rows 1..16) a position hears at 100; every other row is 0.
std::set<int> RowsOf(int code) {
    // Rows are source numbers 1..16, matched against index k - 1 of a row of g_DefaultMix.
    const std::set<int> frontLeft{1, 11, 13, 15};
    const std::set<int> frontRight{2, 12, 14, 16};
    const std::set<int> rearLeft{3, 11, 13, 15};
    const std::set<int> rearRight{4, 12, 14, 16};
    const std::set<int> both{1, 2, 11, 12, 13, 14, 15, 16};
    // Code 0 hears no source; code 3, for example, falls in 1..6 and hears rows 1, 11, 13 and 15.
    if (code == 0) {
        return {};
    }
    if ((code >= 1 && code <= 6) || code == 22) {
        return frontLeft;
    }
    if ((code >= 7 && code <= 12) || code == 23) {
        return frontRight;
    }
    if ((code >= 13 && code <= 15) || (code >= 25 && code <= 27)) {
        return rearLeft;
    }
    if ((code >= 16 && code <= 18) || (code >= 28 && code <= 30)) {
        return rearRight;
    }
    // Anything not matched above, that is codes 19..21 and 24, hears both front rows and rows
    // 11..16.
    return both;  // 19..21 centre, 24 subwoofer
}

class PositionMix : public PageWindowTest {
protected:
    void SetUp() override {
        PageWindowTest::SetUp();
        g_nCurOutput = kOut;
        // The column is a child of the window, which frees it; the PageStub receives what the
        // column posts.
        column = new CRouteMixCom(&page, window.get());
        column->SetOutput(kOut, model->GetOutData(kOut));
        column->SetupControls();
        // The column must get its output and controls before ReloadValues can fill them from the
        // model.
        column->ReloadValues();
        ShowWindow({CRouteMixCom::kWidth, CRouteMixCom::kHeight});
        Settle();
    }
    void Settle() {
        // Delivers any messages the steps above posted, then drops the records and mix marks they
        // caused, so a test starts from nothing.
        Deliver();
        page.records.clear();
        ClearMixMarks(*model);
    }

    // Every view of a row must agree: the edit, spin, fader and model byte hold the same level,
    // and the button is checked exactly when the level is not 0.
    void ExpectRow(int row, int level, int remembered) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(column->Edit(row).GetValue(), level);
        EXPECT_EQ(column->Spin(row).GetPos(), level);
        EXPECT_EQ(column->Fader(row).GetValue(), level);
        EXPECT_EQ(MixByte(*model, kOut, row), level);
        EXPECT_EQ(column->Button(row).GetCheck(), level ? 1 : 0);
        EXPECT_EQ(column->RememberedLevel(row), remembered);
    }

    PageStub page;
    CRouteMixCom* column = nullptr;  // child of the window
};

}  // namespace

TEST_F(PositionMix, TheTableHoldsEveryPositionsSources) {
    // The table has one row for each of codes 0..30.
    ASSERT_EQ(g_DefaultMix.size(), 31u);
    for (int code = 0; code <= 30; ++code) {
        const std::set<int> rows = RowsOf(code);
        for (int k = 1; k <= 16; ++k) {
            EXPECT_EQ(g_DefaultMix[static_cast<std::size_t>(code)][static_cast<std::size_t>(k - 1)],
                      rows.count(k) ? 100 : 0)
                << "code " << code << " row " << k;
        }
    }
}

TEST_F(PositionMix, EveryCodeSetsTheRowsAndTheModelAndPostsNothing) {
    // Applying a code must not change which row the column's address points at.
    const MixRowRef before = column->RowRef();
    for (int code = 0; code <= 30; ++code) {
        SCOPED_TRACE("code " + std::to_string(code));
        column->ApplyPositionMix(code);
        const std::set<int> rows = RowsOf(code);
        for (int k = 1; k <= 16; ++k) {
            const int level = rows.count(k) ? 100 : 0;
            ExpectRow(k, level, level);
        }
    }
    Deliver();
    // No code posts anything to the page; the changes reach only the controls and the model.
    EXPECT_TRUE(page.records.empty());
    EXPECT_EQ(column->RowRef().row, before.row);
}

// A code outside 0..30 writes the remembered levels back, so a row switched
// off comes on again at its level.
TEST_F(PositionMix, ACodeOutsideTheTableRestoresTheRememberedLevels) {
    for (const int code : {31, -1}) {
        SCOPED_TRACE(code);
        // Code 3 puts row 1 at 100. The typed 57 becomes the remembered level, and the button
        // click then switches the row off: it shows 0 but still remembers 57.
        column->ApplyPositionMix(3);
        TypeInto(column->Edit(1), "57");
        Click(&column->Button(1), column->Button(1).rect().center());
        Settle();
        ExpectRow(1, 0, 57);
        // 31 and -1 lie outside 0..30, so the rows get their remembered levels back: row 1 returns
        // to 57, while row 11 (100 from code 3) and row 2 (0) keep theirs.
        column->ApplyPositionMix(code);
        ExpectRow(1, 57, 57);
        ExpectRow(11, 100, 100);
        ExpectRow(2, 0, 0);
        // Writing the levels back marks the output for sending.
        EXPECT_TRUE(MixMarked(*model, kOut));
    }
}

TEST_F(PositionMix, TheSameCodeTwiceMarksNothingTheSecondTime) {
    column->ApplyPositionMix(3);
    EXPECT_TRUE(MixMarked(*model, kOut));
    ClearMixMarks(*model);
    column->ApplyPositionMix(3);
    // The same code again changes no byte, so nothing is marked.
    EXPECT_FALSE(MixMarked(*model, kOut));
    // Code 9 hears a different set of sources than code 3, and the change marks both mix groups.
    column->ApplyPositionMix(9);
    EXPECT_TRUE(model->GetOutData(kOut)->IsMixLoChanged());
    EXPECT_TRUE(model->GetOutData(kOut)->IsMixHiChanged());
}

TEST_F(PositionMix, NoPositionSilencesTheRowsAndARowSwitchedOnGets100) {
    // Code 24 first puts every row listed for it at 100; code 0 then sets every row to 0 and the
    // remembered level with it.
    column->ApplyPositionMix(24);
    column->ApplyPositionMix(0);
    for (int k = 1; k <= 16; ++k) {
        ExpectRow(k, 0, 0);
    }
    // A row that is switched on while it remembers 0 comes on at 100.
    Click(&column->Button(13), column->Button(13).rect().center());
    Deliver();
    ExpectRow(13, 100, 100);
}
