// One output's column of the input-mix page: its change table, the on/off
// key, loads, presses, keys and skins.
#include <QFontMetrics>
#include <QImage>

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ControlMessages.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "mix_fixture.h"
#include "pages/input/RouteMixCom.h"
#include "platform/qt/ProgramStyle.h"
#include "platform/qt/ResourceStore.h"
#include "tests/controls/SendMouse.h"

namespace {

constexpr int kOut = 2;

class MixColumn : public PageWindowTest {
protected:
    void SetUp() override {
        PageWindowTest::SetUp();
        g_nCurOutput = kOut;
        column = new CRouteMixCom(&page, window.get());
        column->SetOutput(kOut, model->GetOutData(kOut));
        column->SetupControls();
        column->ReloadValues();
        ShowWindow({CRouteMixCom::kWidth, CRouteMixCom::kHeight});
        Settle();
    }

    // Nothing posted, nothing marked from here on.
    void Settle() {
        Deliver();
        page.records.clear();
        ClearMixMarks(*model);
    }

    // Sets a row through its edit and settles.
    void SetRow(int row, int level) {
        TypeInto(column->Edit(row), QString::number(level));
        Settle();
    }

    // Edit, spin, fader and the model's byte show level; the key and the
    // remembered level as given.
    void ExpectRow(int row, int level, int check, int remembered) {
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(column->Edit(row).GetValue(), level);
        EXPECT_EQ(column->Spin(row).GetPos(), level);
        EXPECT_EQ(column->Fader(row).GetValue(), level);
        EXPECT_EQ(MixByte(*model, kOut, row), level);
        EXPECT_EQ(column->Button(row).GetCheck(), check);
        EXPECT_EQ(column->RememberedLevel(row), remembered);
    }

    void PressThumb(int row) {
        CBitmapSlider& fader = column->Fader(row);
        QTest::mousePress(&fader, Qt::LeftButton, Qt::NoModifier, fader.ThumbRect().center());
    }
    void ReleaseThumb(int row) {
        CBitmapSlider& fader = column->Fader(row);
        QTest::mouseRelease(&fader, Qt::LeftButton, Qt::NoModifier, fader.ThumbRect().center());
    }
    void ClickKey(int row) {
        CBitButton& key = column->Button(row);
        Click(&key, key.rect().center());
        Deliver();
    }

    std::vector<Message> Posted() const {
        std::vector<Message> out;
        for (const auto& r : page.records) {
            EXPECT_FALSE(r.sent);
            out.push_back(r.message);
        }
        return out;
    }
    std::intptr_t Ref() const { return reinterpret_cast<std::intptr_t>(&column->RowRef()); }

    PageStub page;
    CRouteMixCom* column = nullptr;  // child of the window
};

bool Same(const Message& m, std::uint32_t msg, std::intptr_t w, std::intptr_t l) {
    return m.msg == msg && m.wParam == w && m.lParam == l;
}

}  // namespace

TEST_F(MixColumn, ATypedLevelRunsTheEditsChangeTable) {
    TypeInto(column->Edit(5), "57");
    Deliver();

    ExpectRow(5, 57, 1, 57);
    EXPECT_TRUE(model->GetOutData(kOut)->IsMixLoChanged());
    EXPECT_FALSE(model->GetOutData(kOut)->IsMixHiChanged());
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_TRUE(Same(posted[0], WM_MIX_ROW_HIGHLIGHT, 5, 0));
    EXPECT_TRUE(Same(posted[1], WM_MIX_STRIP_VALUE, Ref(), 57));
    EXPECT_EQ(column->RowRef().output, kOut);
    EXPECT_EQ(column->RowRef().row, 5);
}

TEST_F(MixColumn, ASpinStepMovesTheLevelButNeitherTheKeyNorTheHighlight) {
    column->Edit(6).setFocus();
    QTest::keyClick(&column->Edit(6), Qt::Key_Up);
    Deliver();
    ExpectRow(6, 1, 0, 1);  // 0 to 1: the key stays unchecked
    EXPECT_TRUE(model->GetOutData(kOut)->IsMixLoChanged());
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(Same(posted[0], WM_MIX_STRIP_VALUE, Ref(), 1));

    SetRow(12, 2);
    column->Edit(12).setFocus();
    QTest::keyClick(&column->Edit(12), Qt::Key_Down);
    QTest::keyClick(&column->Edit(12), Qt::Key_Down);
    Deliver();
    ExpectRow(12, 0, 1, 0);  // 2 to 0: the key stays checked
    EXPECT_TRUE(model->GetOutData(kOut)->IsMixHiChanged());

    // The key acts on what it shows: checked at 0 it switches off (0 kept),
    // and the next click restores 100.
    ClickKey(12);
    ExpectRow(12, 0, 0, 0);
    ClickKey(12);
    ExpectRow(12, 100, 1, 100);
}

TEST_F(MixColumn, AFaderStepRunsTheFadersChangeTable) {
    SetRow(14, 40);
    PressThumb(14);
    ReleaseThumb(14);
    Deliver();
    page.records.clear();
    QTest::keyClick(&column->Fader(14), Qt::Key_Right);
    Deliver();
    ExpectRow(14, 41, 1, 41);
    EXPECT_TRUE(model->GetOutData(kOut)->IsMixHiChanged());
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_TRUE(Same(posted[0], WM_MIX_STRIP_VALUE, Ref(), 41));

    ClearMixMarks(*model);
    for (int i = 0; i < 41; ++i) {
        QTest::keyClick(&column->Fader(14), Qt::Key_Left);
    }
    Deliver();
    ExpectRow(14, 0, 0, 0);  // the fader takes the key with it
}

// The narrowed track's ends are the level's ends: the thumb dragged to
// either end, or past it, gives 100 or 0 exactly, in the lit column and in a
// plain one; also when the press itself commits a level typed into the row
// (its edit loses the focus), which moves the thumb from under the pointer.
TEST_F(MixColumn, AFaderDraggedToAnEndGivesThatEnd) {
    struct Case {
        const char* typed;  // into the row's edit before the press; "" none
        bool right;
        int beyond;  // pixels past the track's end
    };
    const Case cases[] = {
        {"", true, 0},    {"", false, 0}, {"", true, 30},   {"", false, 30},
        {"515", true, 0}, {"7", true, 0}, {"93", false, 0}, {"60", false, 30},
    };
    for (const int current : {kOut, kOut + 1}) {
        g_nCurOutput = current;
        column->ResetFaderThumbs();
        column->UpdateSelectionSkin();
        for (const int row : {1, 11, 16}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(testing::Message()
                             << "current " << current << ", row " << row << ", typed '" << c.typed
                             << "', right " << c.right << ", beyond " << c.beyond);
                SetRow(row, 50);
                CBitmapSlider& fader = column->Fader(row);
                const QPoint thumb = fader.ThumbRect().center();  // where the user sees it
                if (*c.typed) {
                    CNumEdit& edit = column->Edit(row);
                    edit.setFocus();
                    edit.selectAll();
                    QTest::keyClicks(&edit, QString::fromLatin1(c.typed));
                }
                const QPoint end(c.right ? fader.width() - 1 + c.beyond : -c.beyond, thumb.y());
                SendMouse(&fader, QEvent::MouseButtonPress, thumb);
                SendMouse(&fader, QEvent::MouseMove, end, Qt::NoButton);
                SendMouse(&fader, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
                Deliver();
                const int level = c.right ? 100 : 0;
                ExpectRow(row, level, c.right ? 1 : 0, level);
                EXPECT_EQ(column->Edit(row).text().toStdString(), std::to_string(level));
            }
        }
    }
}

// A press on a fader reports its level (the fader gains the focus); the
// level the row shows is no change, so the model keeps its byte and nothing
// is marked.
TEST_F(MixColumn, AMereClickWritesNothing) {
    SetRow(7, 57);
    PressThumb(7);
    ReleaseThumb(7);
    Deliver();
    ExpectRow(7, 57, 1, 57);
    EXPECT_FALSE(MixMarked(*model, kOut));
    auto posted = Posted();
    ASSERT_EQ(posted.size(), 3u);
    EXPECT_TRUE(Same(posted[0], WM_MIX_ROW_HIGHLIGHT, 7, 0));
    EXPECT_TRUE(Same(posted[1], WM_MIX_STRIP_VALUE, Ref(), 57));
    EXPECT_TRUE(Same(posted[2], WM_MIX_STRIP_VALUE, Ref(), 57));

    page.records.clear();
    Click(&column->Edit(7), QPoint(4, 4));
    Deliver();
    ExpectRow(7, 57, 1, 57);
    EXPECT_FALSE(MixMarked(*model, kOut));
}

TEST_F(MixColumn, APressInAnotherOutputsColumnSelectsItFirst) {
    SetRow(9, 30);
    g_nCurOutput = 5;
    PressThumb(9);
    Deliver();
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 4u);
    EXPECT_TRUE(Same(posted[0], WM_MIX_STRIP_SELECT, kOut, 0));
    EXPECT_TRUE(Same(posted[1], WM_MIX_ROW_HIGHLIGHT, 0, 0));
    EXPECT_TRUE(Same(posted[2], WM_MIX_ROW_HIGHLIGHT, 9, 0));
    EXPECT_TRUE(Same(posted[3], WM_MIX_STRIP_VALUE, Ref(), 30));
    ReleaseThumb(9);
}

TEST_F(MixColumn, APressInTheCurrentOutputsColumnSelectsNothing) {
    Click(column, QPoint(CRouteMixCom::kWidth - 2, CRouteMixCom::kHeight - 2));
    Deliver();
    EXPECT_TRUE(page.records.empty());
    EXPECT_TRUE(column->hasFocus());

    g_nCurOutput = 0;
    Click(column, QPoint(CRouteMixCom::kWidth - 2, CRouteMixCom::kHeight - 2));
    Deliver();
    const auto posted = Posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_TRUE(Same(posted[0], WM_MIX_STRIP_SELECT, kOut, 0));
    EXPECT_TRUE(Same(posted[1], WM_MIX_ROW_HIGHLIGHT, 0, 0));
}

TEST_F(MixColumn, TheKeySwitchesARowOffAndBackToItsLevel) {
    SetRow(8, 57);
    ClickKey(8);
    ExpectRow(8, 0, 0, 57);
    ClickKey(8);
    ExpectRow(8, 57, 1, 57);

    // A row at 0 comes on at 100.
    SetRow(10, 0);
    ClickKey(10);
    ExpectRow(10, 100, 1, 100);
    EXPECT_TRUE(page.records.empty()) << "a toggle posts nothing";
}

// Kept as the page has always done it: a press on a switched-off row's
// fader reports level 0, which becomes the remembered level.
TEST_F(MixColumn, AFaderPressOnASwitchedOffRowForgetsItsLevel) {
    SetRow(8, 57);
    ClickKey(8);
    PressThumb(8);
    ReleaseThumb(8);
    Deliver();
    EXPECT_EQ(column->RememberedLevel(8), 0);
    ClickKey(8);
    ExpectRow(8, 100, 1, 100);
}

TEST_F(MixColumn, AReloadShowsTheModelAndWritesNothing) {
    for (int k = 1; k <= CRouteMixCom::kRows; ++k) {
        model->GetOutData(kOut)->SetMixIn(k, 3 * k);
    }
    ClearMixMarks(*model);
    column->ReloadValues();
    Deliver();
    for (int k = 1; k <= CRouteMixCom::kRows; ++k) {
        ExpectRow(k, 3 * k, 1, 3 * k);
    }
    EXPECT_TRUE(page.records.empty());
    EXPECT_FALSE(MixMarked(*model, kOut));
}

// A byte above 100 shows as 100 everywhere; a press or a click then carries
// 100, which is the byte as shown: nothing is written until the user moves it.
TEST_F(MixColumn, ALevelAbove100ShowsLimitedAndStaysUntilChanged) {
    model->GetOutData(kOut)->SetMixIn(4, 150);
    ClearMixMarks(*model);
    column->ReloadValues();
    Deliver();
    EXPECT_EQ(ask.Boxes().size(), 1u) << "the reload says so once";
    ask.Clear();
    EXPECT_EQ(column->Edit(4).GetValue(), 100);
    EXPECT_EQ(column->Spin(4).GetPos(), 100);
    EXPECT_EQ(column->Fader(4).GetValue(), 100);
    EXPECT_EQ(column->Button(4).GetCheck(), 1);
    EXPECT_EQ(column->RememberedLevel(4), 100);

    PressThumb(4);
    ReleaseThumb(4);
    Click(&column->Edit(4), QPoint(4, 4));
    Deliver();
    EXPECT_EQ(MixByte(*model, kOut, 4), 150);
    EXPECT_FALSE(MixMarked(*model, kOut));
    EXPECT_TRUE(ask.Boxes().empty()) << "a user's value is in range";

    QTest::keyClick(&column->Fader(4), Qt::Key_Left);
    Deliver();
    EXPECT_EQ(MixByte(*model, kOut, 4), 99);
    EXPECT_TRUE(MixMarked(*model, kOut));
}

TEST_F(MixColumn, AFaderMessageOfAnotherControlChangesNothing) {
    SetRow(3, 20);
    for (const int id : {9999, CRouteMixCom::IdsOf(3).edit, CRouteMixCom::IdsOf(3).button}) {
        EXPECT_EQ(column->Receiver().SendMessage(WM_SLIDER_MOVED, id, 80), 1);
        EXPECT_EQ(column->Receiver().SendMessage(WM_SLIDER_MOVING, id, 80), 1);
    }
    Deliver();
    ExpectRow(3, 20, 1, 20);
    EXPECT_TRUE(page.records.empty());
    EXPECT_FALSE(MixMarked(*model, kOut));
}

TEST_F(MixColumn, TypedTextIsReadAsAWholeLevelInRange) {
    struct Case {
        const char* typed;
        int level;
    };
    const Case cases[] = {
        {"garbage", 0}, {"nan", 0}, {"-5", 0}, {"250", 100}, {"42.9", 42},
        // Too large for a number at all: read as no number.
        {"1e999", 0},
    };
    for (const Case& c : cases) {
        SetRow(2, 60);
        TypeInto(column->Edit(2), c.typed);
        Deliver();
        SCOPED_TRACE(c.typed);
        ExpectRow(2, c.level, c.level ? 1 : 0, c.level);
        EXPECT_EQ(column->Edit(2).text().toStdString(), std::to_string(c.level));
    }
    EXPECT_TRUE(ask.Boxes().empty());
}

// Enter, Esc and Tab take the focus to the column, so a typed level commits;
// Tab goes no further, Up and Down still reach the spin.
TEST_F(MixColumn, KeysCommitIntoTheColumn) {
    struct Case {
        Qt::Key key;
        int level;
    };
    for (const Case c : {Case{Qt::Key_Tab, 31}, Case{Qt::Key_Escape, 32}, Case{Qt::Key_Enter, 33}}) {
        CNumEdit& edit = column->Edit(11);
        edit.setFocus();
        edit.selectAll();
        QTest::keyClicks(&edit, QString::number(c.level));
        QTest::keyClick(&edit, c.key);
        Deliver();
        EXPECT_TRUE(column->hasFocus()) << c.level;
        ExpectRow(11, c.level, 1, c.level);
    }
}

TEST_F(MixColumn, AStripSwitchSetsTheRowButLeavesKeyAndModel) {
    SetRow(13, 57);
    EXPECT_EQ(column->SwitchFromStrip(13, 0), 0);
    EXPECT_EQ(column->Edit(13).GetValue(), 0);
    EXPECT_EQ(column->Spin(13).GetPos(), 0);
    EXPECT_EQ(column->Fader(13).GetValue(), 0);
    EXPECT_EQ(column->Button(13).GetCheck(), 1);
    EXPECT_EQ(column->RememberedLevel(13), 57);
    EXPECT_EQ(MixByte(*model, kOut, 13), 57) << "the view writes the model";
    EXPECT_EQ(column->SwitchFromStrip(13, 1), 57);
    EXPECT_EQ(column->Fader(13).GetValue(), 57);

    SetRow(16, 0);
    EXPECT_EQ(column->SwitchFromStrip(16, 1), 100);
    EXPECT_EQ(column->RememberedLevel(16), 100);
    EXPECT_EQ(column->Edit(16).GetValue(), 100);
    EXPECT_EQ(column->Button(16).GetCheck(), 0);
    EXPECT_EQ(column->SwitchFromStrip(0, 1), -1);
    EXPECT_EQ(column->SwitchFromStrip(17, 1), -1);
    EXPECT_TRUE(page.records.empty());
    EXPECT_FALSE(MixMarked(*model, kOut));
}

TEST_F(MixColumn, TheCurrentOutputsColumnIsLit) {
    auto& store = ResourceStore::Instance();
    const auto pixel = [](QWidget& w, QPoint at) {
        return w.grab().toImage().pixelColor(at);
    };
    const auto image = [&](int id, QPoint at) { return store.Bitmap(id).toImage().pixelColor(at); };
    // The background between rows, a tick of each group's track at its left
    // end, which the shortened track keeps (the thumbs stand below it), and
    // the key.
    for (const int row : {1, 12, 14, 15}) {
        SetRow(row, 0);
    }
    const QPoint back(CRouteMixCom::kWidth - 3, CRouteMixCom::kHeight - 3);
    const QPoint tick(12, 1);
    EXPECT_EQ(pixel(*column, back), image(1172, back));
    EXPECT_EQ(pixel(column->Fader(1), tick), image(1182, tick));
    EXPECT_EQ(pixel(column->Fader(12), tick), image(1183, tick));
    EXPECT_EQ(pixel(column->Fader(14), tick), image(1184, tick));
    EXPECT_EQ(pixel(column->Fader(15), tick), image(1185, tick));
    EXPECT_NE(image(1182, tick), image(1183, tick));
    EXPECT_EQ(column->Button(1).ChosenId(), 1223);
    EXPECT_EQ(column->Edit(1).palette().color(QPalette::Text), QColor(Qt::white));

    column->ResetFaderThumbs();
    g_nCurOutput = 0;
    column->UpdateSelectionSkin();
    EXPECT_FALSE(column->IsLit());
    EXPECT_EQ(pixel(*column, back), image(995, back));
    EXPECT_EQ(pixel(column->Fader(1), tick), image(1096, tick));
    EXPECT_EQ(pixel(column->Fader(12), tick), image(1095, tick));
    EXPECT_EQ(pixel(column->Fader(14), tick), image(1097, tick));
    EXPECT_EQ(pixel(column->Fader(15), tick), image(1098, tick));
    EXPECT_EQ(column->Button(1).ChosenId(), 1220);
    EXPECT_EQ(column->Edit(1).palette().color(QPalette::Text), QColor(0x80, 0x80, 0x80));
    const QRect thumb = column->Fader(1).ThumbRect();
    EXPECT_EQ(pixel(column->Fader(1), thumb.center()),
              image(1192, thumb.center() - thumb.topLeft()));

    // Freed faders draw nothing: the column shows through.
    column->ResetFaderThumbs();
    const QPoint inFader = column->Fader(1).geometry().topLeft() + tick;
    EXPECT_EQ(pixel(*column, inFader), image(995, inFader));
}

// Key, level edit and fader side by side inside the row, none over another;
// the edit shows "100" whole in the rows' font, unsqueezed.
TEST_F(MixColumn, EveryControlStandsInsideTheColumnInTemplateOrder) {
    const QRect inside(0, 0, CRouteMixCom::kWidth, CRouteMixCom::kHeight);
    for (int k = 1; k <= CRouteMixCom::kRows; ++k) {
        SCOPED_TRACE(k);
        const QRect key = column->Button(k).geometry();
        const CNumEdit& edit = column->Edit(k);
        const QRect fader = column->Fader(k).geometry();
        EXPECT_TRUE(inside.contains(key));
        EXPECT_TRUE(inside.contains(edit.geometry()));
        EXPECT_TRUE(inside.contains(fader));
        EXPECT_TRUE(inside.contains(column->Spin(k).geometry()));
        EXPECT_EQ(key.size(), QSize(22, 14));
        EXPECT_EQ(fader.height(), 16);
        EXPECT_LT(key.right(), edit.geometry().left());
        EXPECT_LT(edit.geometry().right(), fader.left());
        EXPECT_TRUE(column->Spin(k).isHidden());
        // The line edit keeps two pixels each side of its text (the row edits
        // give them back as negative margins) and a caret's and a spare pixel.
        const QMargins margins = edit.textMargins();
        const int room = edit.width() - margins.left() - margins.right() - 2 * 2;
        EXPECT_GE(room, QFontMetrics(edit.font()).horizontalAdvance(QStringLiteral("100")) + 2);
        EXPECT_EQ(edit.font().stretch(), g_fontText14.stretch());
        EXPECT_EQ(edit.font().pixelSize(), g_fontText14.pixelSize());
    }
    // The background's darker field behind each edit is as wide as the edit.
    const QImage back = ResourceStore::Instance().Bitmap(1172).toImage();
    for (int k = 1; k <= CRouteMixCom::kRows; ++k) {
        const QRect edit = column->Edit(k).geometry();
        const int y = edit.center().y();
        EXPECT_EQ(back.pixel(edit.left(), y), back.pixel(edit.right(), y)) << k;
        EXPECT_NE(back.pixel(edit.right(), y), back.pixel(edit.right() + 1, y)) << k;
    }
    EXPECT_EQ(column->Button(1).y(), 6);
    EXPECT_EQ(column->Edit(1).geometry().topLeft(), QPoint(22, 5));
    EXPECT_EQ(column->Edit(1).height(), 18);
    EXPECT_EQ(column->Fader(16).geometry().right(), CRouteMixCom::kWidth - 1);
    EXPECT_EQ(column->Fader(16).y(), 417);
}

TEST_F(MixColumn, TooltipsNameTheSourceInTheCurrentLanguage) {
    EXPECT_EQ(column->Edit(1).toolTip(), QStringLiteral("Hi.Level1"));
    EXPECT_EQ(column->Fader(16).toolTip(), QStringLiteral("Bluetooth-R"));
    g_bChinese = 1;
    column->ApplyLanguage();
    EXPECT_EQ(column->Edit(11).toolTip(), QStringLiteral("低电平左"));
    EXPECT_EQ(column->Fader(14).toolTip(), QStringLiteral("数字右"));
}
