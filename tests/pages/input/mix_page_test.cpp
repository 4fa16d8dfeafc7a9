// The input-mix page: its columns' places, the relayed messages, the painted
// labels and whole reloads.
#include <QFontMetrics>
#include <QImage>
#include <QPaintEvent>

#include <cmath>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "image/DataDefine.h"
#include "mix_fixture.h"
#include "pages/input/GainDlg.h"
#include "pages/input/MixInPutCom.h"
#include "platform/qt/ResourceStore.h"

namespace {

// Remembers the region of every paint a widget gets.
class PaintLog final : public QObject {
public:
    // Records the region of each paint the watched widget gets, in arrival order, and returns
    // false so the widget still paints as usual.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted.push_back({watched, static_cast<QPaintEvent*>(event)->region()});
        }
        return false;
    }
    struct Paint {
        QObject* widget;
        QRegion region;
    };
    // Filled in the order the paints arrive, page and columns mixed, so a test can check which
    // widget each one went to.
    std::vector<Paint> painted;
};

class MixPage : public PageWindowTest {
protected:
    void SetUp() override {
        PageWindowTest::SetUp();
        // The page is a child of the window, so the window's reset in TearDown frees it;
        // CreateStrips writes each column's rectangle into rcStrip for the view.
        page = new CMixInPutCom(&view, window.get());
        page->CreateStrips(*model, rcStrip);
        ShowWindow({CMixInPutCom::kWidth, CMixInPutCom::kHeight});
        // The records are emptied after showing, so a test sees only the messages its own actions
        // cause.
        view.records.clear();
    }

    void Highlight(int row) {
        // The row is posted rather than sent, so it takes effect only once Deliver runs.
        page->Receiver().PostMessage(WM_MIX_ROW_HIGHLIGHT, row, 0);
        Deliver();
    }

    // Pixels of exactly this colour in the label band of a row.
    int PixelsInLabel(const QImage& shot, int row, QColor colour) const {
        // QRect's bottom() and right() are inclusive, so the loops cover every pixel of the label
        // band.
        const QRect label = CMixInPutCom::LabelRect(row);
        int n = 0;
        for (int y = label.top(); y <= label.bottom(); ++y) {
            for (int x = label.left(); x <= label.right(); ++x) {
                // Only exact colour matches count; anti-aliased edges of the letters do not, which
                // is why the callers test for more than zero rather than for a count.
                n += shot.pixelColor(x, y) == colour ? 1 : 0;
            }
        }
        return n;
    }
    // grab() renders the page together with its children, as they stand after the last delivered
    // update.
    QImage Shot() { return page->grab().toImage(); }

    PageStub view;
    // Zero-initialised, so a column whose rectangle CreateStrips did not write would show as an
    // empty rectangle and fail the comparison.
    std::array<QRect, CMixInPutCom::kOutputs> rcStrip{};
    CMixInPutCom* page = nullptr;  // child of the window
};

}  // namespace

TEST_F(MixPage, TwelveColumnsStandAtTheirPlacesAndTheViewGetsTheirRectangles) {
    for (int i = 0; i < CMixInPutCom::kOutputs; ++i) {
        SCOPED_TRACE(i);
        // QRect takes left, top, width and height: each column is 92 by 441 pixels, starting 4
        // pixels down at its kColumnX entry.
        const QRect place(CMixInPutCom::kColumnX[static_cast<std::size_t>(i)], 4, 92, 441);
        CRouteMixCom* column = page->Column(i);
        ASSERT_NE(column, nullptr);
        EXPECT_EQ(column->geometry(), place);
        EXPECT_EQ(rcStrip[static_cast<std::size_t>(i)], place);
        EXPECT_EQ(column->Output(), i);
        EXPECT_TRUE(column->isVisible());
        EXPECT_EQ(column->RowRef().output, i);
        EXPECT_EQ(column->RowRef().row, 0);
    }
    // Indices outside 0..11 must give null instead of reading past the columns.
    EXPECT_EQ(page->Column(-1), nullptr);
    EXPECT_EQ(page->Column(12), nullptr);
    EXPECT_EQ(rcStrip[0].left(), 107);
    // A 92-pixel-wide column starting at x = 1179 ends at 1179 + 92 - 1 = 1270, because right() is
    // inclusive.
    EXPECT_EQ(rcStrip[11].right(), 1179 + 91);
    EXPECT_TRUE(page->rect().contains(rcStrip[11]));
}

// The columns load from the output objects: what the model holds, not the
// live image, which lags behind it.
TEST_F(MixPage, TheColumnsShowTheModel) {
    model->GetOutData(6)->SetMixIn(9, 77);
    // Source 9 sits at byte kMix + 8 of the record, so the live image holds 12 there while the
    // model holds 77; the column must show 77.
    OutRecordOf(g_LiveImage, 6)[OutRecord::kMix + 8] = 12;
    page->ReloadStrips();
    EXPECT_EQ(page->Column(6)->Edit(9).GetValue(), 77);
    // Loading also sets the level the column remembers for the row, not just the edit.
    EXPECT_EQ(page->Column(6)->RememberedLevel(9), 77);
}

// The view reads output and row through the column's own record, so the
// relay passes its address on unchanged; highlights stay on the page.
TEST_F(MixPage, TheRelaysCarryTheColumnsAddress) {
    g_nCurOutput = 0;
    CRouteMixCom& column = *page->Column(5);
    TypeInto(column.Edit(3), "44");
    Deliver();
    ASSERT_EQ(view.records.size(), 1u);
    const Message value = view.records[0].message;
    EXPECT_EQ(value.msg, WM_MIX_STRIP_SWITCH);
    // wParam carries the address of the column's own MixRowRef, so the view can read the output
    // and row through it.
    EXPECT_EQ(value.wParam, reinterpret_cast<std::intptr_t>(&column.RowRef()));
    EXPECT_EQ(value.lParam, 44);
    // Reading the output and row back through that pointer works only while the column is alive.
    const auto* ref = reinterpret_cast<const MixRowRef*>(value.wParam);
    EXPECT_EQ(ref->output, 5);
    EXPECT_EQ(ref->row, 3);
    // Only the row is highlighted on the page; the current output (0) does not change.
    EXPECT_EQ(page->HighlightedRow(), 3);

    view.records.clear();
    CBitmapSlider& fader = page->Column(8)->Fader(16);
    // A press on the thumb reports the level without moving it: first a channel select for output
    // 8, then the strip switch through the column's address.
    QTest::mousePress(&fader, Qt::LeftButton, Qt::NoModifier, fader.ThumbRect().center());
    Deliver();
    ASSERT_EQ(view.records.size(), 2u);
    EXPECT_EQ(view.records[0].message.msg, WM_MIX_SELECT_CHANNEL);
    EXPECT_EQ(view.records[0].message.wParam, 8);
    EXPECT_EQ(view.records[0].message.lParam, 0);
    EXPECT_EQ(view.records[1].message.msg, WM_MIX_STRIP_SWITCH);
    EXPECT_EQ(view.records[1].message.wParam,
              reinterpret_cast<std::intptr_t>(&page->Column(8)->RowRef()));
    EXPECT_EQ(page->HighlightedRow(), 16);
    for (const auto& r : view.records) {
        // Every relayed message is expected to be posted, none sent.
        EXPECT_FALSE(r.sent);
    }
    // Releasing the button leaves the fader ungrabbed for TearDown.
    QTest::mouseRelease(&fader, Qt::LeftButton, Qt::NoModifier, fader.ThumbRect().center());
}

TEST_F(MixPage, TheHighlightedRowsLabelIsRedAndTheOthersGrey) {
    // Both languages must colour the labels the same way; row 0 is then highlighted, meaning no
    // row at all, so every label turns grey.
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        Highlight(5);
        QImage shot = Shot();
        for (int k = 1; k <= 16; ++k) {
            SCOPED_TRACE("row " + std::to_string(k) + " chinese " + std::to_string(chinese));
            EXPECT_EQ(PixelsInLabel(shot, k, CMixInPutCom::kLabelRed) > 0, k == 5);
            EXPECT_EQ(PixelsInLabel(shot, k, CMixInPutCom::kLabelGrey) > 0, k != 5);
        }
        Highlight(0);
        shot = Shot();
        for (int k = 1; k <= 16; ++k) {
            EXPECT_EQ(PixelsInLabel(shot, k, CMixInPutCom::kLabelRed), 0);
            EXPECT_GT(PixelsInLabel(shot, k, CMixInPutCom::kLabelGrey), 0);
        }
    }
}

TEST_F(MixPage, TheLabelsFollowTheLanguage) {
    // Only the label band is compared, so a change elsewhere on the page cannot make the two shots
    // differ.
    const QImage english = Shot().copy(CMixInPutCom::kLabelArea);
    g_bChinese = 1;
    page->update();
    const QImage chinese = Shot().copy(CMixInPutCom::kLabelArea);
    EXPECT_NE(english, chinese);
}

// Each label stands level with its row, in both languages: the middle of the
// label's letters and the middle of the digits in the row's level edit lie at
// most a pixel apart.
TEST_F(MixPage, EachLabelStandsLevelWithItsRow) {
    // The middle of the lines of area that hold a pixel at least as light as
    // lightness (the text; the backgrounds are darker); -1 for none.
    const auto inkMiddle = [](const QImage& shot, QRect area, int lightness) {
        int top = -1;
        int bottom = -1;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (shot.pixelColor(x, y).lightness() >= lightness) {
                    top = top < 0 ? y : top;
                    bottom = y;
                    break;
                }
            }
        }
        // -1 marks an area with no ink; the ASSERT_GE checks below catch it before the distance is
        // measured.
        return top < 0 ? -1.0 : (top + bottom) / 2.0;
    };
    const CRouteMixCom& column = *page->Column(0);
    for (const int chinese : {0, 1}) {
        g_bChinese = chinese;
        page->update();
        const QImage shot = Shot();
        for (int k = 1; k <= CRouteMixCom::kRows; ++k) {
            SCOPED_TRACE(testing::Message() << "chinese " << chinese << ", row " << k);
            // The label band is widened by 4 pixels above and below, so letters that overhang it
            // still count.
            const QRect label = CMixInPutCom::LabelRect(k).adjusted(0, -4, 0, 4);
            // The edit's geometry is relative to its column, so it is moved by the column's
            // position into page coordinates, where the shot's pixels are.
            const QRect edit = column.Edit(k).geometry().translated(column.pos());
            // 110 is the lightness threshold the lambda's comment gives for telling text from the
            // darker backgrounds.
            const double labelMiddle = inkMiddle(shot, label, 110);
            const double digitsMiddle = inkMiddle(shot, edit, 110);
            ASSERT_GE(labelMiddle, 0);
            ASSERT_GE(digitsMiddle, 0);
            EXPECT_LE(std::abs(labelMiddle - digitsMiddle), 1.0);
        }
    }
}

TEST_F(MixPage, NoLabelsPastTheLastRow) {
    // Row 17 lies past the last label: the page stores it, but no label is painted red or grey.
    Highlight(17);
    EXPECT_EQ(page->HighlightedRow(), 17);
    // Both images are converted to RGB32, so a difference in pixel format cannot make equal pixels
    // compare unequal.
    const QImage shot = Shot().copy(CMixInPutCom::kLabelArea).convertToFormat(QImage::Format_RGB32);
    const QImage back = ResourceStore::Instance()
                            .Bitmap(993)
                            .toImage()
                            .copy(CMixInPutCom::kLabelArea)
                            .convertToFormat(QImage::Format_RGB32);
    // The label band must match the same band of resource bitmap 993 pixel for pixel.
    EXPECT_EQ(shot, back);
    Highlight(2);
    // A later in-range highlight still paints, so row 17 left nothing stuck.
    EXPECT_GT(PixelsInLabel(Shot(), 2, CMixInPutCom::kLabelRed), 0);
}

TEST_F(MixPage, AHighlightRepaintsOnlyTheLabels) {
    PaintLog log;
    // The filter is installed on the page and on all twelve columns, so a repaint of any column
    // would show up in the log.
    page->installEventFilter(&log);
    for (int i = 0; i < CMixInPutCom::kOutputs; ++i) {
        page->Column(i)->installEventFilter(&log);
    }
    Highlight(9);
    // A second Deliver flushes any repaint queued by the first.
    Deliver();
    ASSERT_FALSE(log.painted.empty());
    for (const auto& paint : log.painted) {
        EXPECT_EQ(paint.widget, page);
        // Every paint must go to the page, and its bounding box must lie inside the label area.
        EXPECT_TRUE(QRegion(CMixInPutCom::kLabelArea).contains(paint.region.boundingRect()))
            << paint.region.boundingRect().x() << "," << paint.region.boundingRect().y() << " "
            << paint.region.boundingRect().width() << "x" << paint.region.boundingRect().height();
    }
}

TEST_F(MixPage, LanguageReachesEveryColumn) {
    g_bChinese = 1;
    page->ApplyLanguage();
    for (int i = 0; i < CMixInPutCom::kOutputs; ++i) {
        // Each column's fader on row 15 must carry the Chinese tooltip after ApplyLanguage.
        EXPECT_EQ(page->Column(i)->Fader(15).toolTip(), QStringLiteral("蓝牙左"));
    }
}

TEST_F(MixPage, APositionMixGoesToThatOutputsColumnOnly) {
    // The position code is applied to output 5 only; in that output's mix, source 2 is expected at
    // 100 and source 1 at 0.
    page->ApplyPositionMix(5, 7);
    EXPECT_EQ(MixByte(*model, 5, 2), 100);
    EXPECT_EQ(MixByte(*model, 5, 1), 0);
    ClearMixMarks(*model);
    // Outputs -1 and 12 lie outside 0..11; after the marks are cleared, neither call may mark any
    // output.
    page->ApplyPositionMix(-1, 24);
    page->ApplyPositionMix(12, 24);
    for (int i = 0; i < CMixInPutCom::kOutputs; ++i) {
        EXPECT_FALSE(MixMarked(*model, i)) << i;
    }
}

// Bytes out of range in two columns: each shows limited, and a reload says
// so once, after the controls are filled.
TEST_F(MixPage, OneReloadGivesOneBoxForEveryLevelOutOfRange) {
    // 150 and 200 lie above the 100 the controls can show, so each is shown limited to 100.
    model->GetOutData(1)->SetMixIn(3, 150);
    model->GetOutData(9)->SetMixIn(16, 200);
    ClearMixMarks(*model);
    ask.Clear();
    page->ReloadStrips();
    // The box is posted, not shown during the reload, so both out-of-range levels are in the
    // controls before the single box appears.
    EXPECT_TRUE(ask.Boxes().empty()) << "not inside the reload";
    Deliver();
    ASSERT_EQ(ask.Boxes().size(), 1u);
    EXPECT_EQ(ask.LastText(), "Set Pos Error!");
    EXPECT_EQ(page->Column(1)->Edit(3).GetValue(), 100);
    EXPECT_EQ(page->Column(9)->Fader(16).GetValue(), 100);
    EXPECT_EQ(page->Column(9)->Spin(16).GetPos(), 100);
    // Showing the level limited neither writes the model nor marks the output for sending.
    EXPECT_EQ(MixByte(*model, 1, 3), 150);
    EXPECT_FALSE(MixMarked(*model, 1));
    // Each reload that finds levels out of range raises a box again.
    page->ReloadStrips();
    Deliver();
    EXPECT_EQ(ask.Boxes().size(), 2u);
}

// The view's change of the current output: faders freed on every column,
// then every column skinned for the new one; the faders' tracks, loaded
// again, keep to their rows beside edits that hold "100".
TEST_F(MixPage, ASelectionChangeReskinsEveryColumn) {
    // SetUp left g_nCurOutput at 0, so column 0 starts lit.
    EXPECT_TRUE(page->Column(0)->IsLit());
    page->ResetFaderThumbs();
    g_nCurOutput = 7;
    page->UpdateSelectionSkin();
    for (int i = 0; i < CMixInPutCom::kOutputs; ++i) {
        SCOPED_TRACE(i);
        CRouteMixCom& column = *page->Column(i);
        EXPECT_EQ(column.IsLit(), i == 7);
        const bool on = column.Button(2).GetCheck() != 0;
        // The skin image the button chooses depends on two things: whether the column is lit and
        // whether the button is checked.
        EXPECT_EQ(column.Button(2).ChosenId(), i == 7 ? (on ? 1222 : 1223) : (on ? 1219 : 1220));
        for (int k = 1; k <= CRouteMixCom::kRows; ++k) {
            const QRect edit = column.Edit(k).geometry();
            const QRect fader = column.Fader(k).geometry();
            // Each row must lay out left to right as button, edit, fader, with the edit wide
            // enough to show "100" in its font and the fader inside the column.
            EXPECT_GE(edit.width(), QFontMetrics(column.Edit(k).font()).horizontalAdvance("100"));
            EXPECT_LT(column.Button(k).geometry().right(), edit.left());
            EXPECT_LT(edit.right(), fader.left());
            EXPECT_LE(fader.right(), CRouteMixCom::kWidth - 1);
        }
    }
}

TEST_F(MixPage, ShownAgainThePageStartsWithoutAHighlight) {
    Highlight(6);
    // ShowPage(0) hides the page without clearing its highlight; ShowPage(1) shows it with the
    // highlight reset to 0.
    page->ShowPage(0);
    EXPECT_TRUE(page->isHidden());
    EXPECT_EQ(page->HighlightedRow(), 6) << "hidden, it keeps its state";
    page->ShowPage(1);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->HighlightedRow(), 0);
}

TEST(MixArt, EveryImageOfThePageTheColumnsAndTheStripIsThereAtItsSize) {
    auto& store = ResourceStore::Instance();
    // Check returns a description of each image that is missing or has the wrong size; ADD_FAILURE
    // reports each one and lets the test go on.
    for (const auto& missing : store.Check(kMixPageArt)) {
        ADD_FAILURE() << missing;
    }
    for (const auto& missing : store.Check(kMixColumnArt)) {
        ADD_FAILURE() << missing;
    }
    for (const auto& missing : store.Check(kMasterStripArt)) {
        ADD_FAILURE() << missing;
    }
}
