#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <cstring>
#include <functional>
#include <QPainter>
#include <QTest>

#include <vector>

#include "PageStub.h"
#include "SendMouse.h"
#include "SkinBackdrop.h"
#include "controls/ControlMessages.h"
#include "controls/xSkinButton.h"
#include "platform/qt/MessageReceiver.h"
#include "platform/qt/ResourceStore.h"

namespace {

enum Id { kNormal = 1, kDown, kOver, kDisabled, kFocus, kHalves, kLeftMask, kWhiteMask, kBlackMask };

template <int R, int G, int B>
void Fill(QPainter& p, const ArtEntry& e) {
    p.fillRect(0, 0, e.width, e.height, QColor(R, G, B));
}
// Left half red, right half green.
void Halves(QPainter& p, const ArtEntry& e) {
    p.fillRect(0, 0, e.width / 2, e.height, Qt::red);
    p.fillRect(e.width / 2, 0, e.width - e.width / 2, e.height, Qt::green);
}
// Black on the left 12 columns, white elsewhere.
void LeftMask(QPainter& p, const ArtEntry& e) {
    p.fillRect(0, 0, e.width, e.height, Qt::white);
    p.fillRect(0, 0, 12, e.height, Qt::black);
}

const QColor kNormalColour{200, 0, 0};
const QColor kDownColour{0, 200, 0};
const QColor kOverColour{0, 0, 200};
const QColor kDisabledColour{90, 90, 90};
const QColor kFocusColour{200, 200, 0};

const ArtEntry kArt[] = {
    {ResKind::Bitmap, kNormal, 20, 10, Fill<200, 0, 0>, {}, {}},
    {ResKind::Bitmap, kDown, 20, 10, Fill<0, 200, 0>, {}, {}},
    {ResKind::Bitmap, kOver, 20, 10, Fill<0, 0, 200>, {}, {}},
    {ResKind::Bitmap, kDisabled, 20, 10, Fill<90, 90, 90>, {}, {}},
    {ResKind::Bitmap, kFocus, 20, 10, Fill<200, 200, 0>, {}, {}},
    {ResKind::Bitmap, kHalves, 20, 10, Halves, {}, {}},
    {ResKind::Bitmap, kLeftMask, 30, 20, LeftMask, {}, {}},
    {ResKind::Bitmap, kWhiteMask, 30, 20, Fill<255, 255, 255>, {}, {}},
    {ResKind::Bitmap, kBlackMask, 30, 20, Fill<0, 0, 0>, {}, {}},
};

constexpr QPoint kOn(3, 3);
const QPoint kOff(-20, -20);

// Buttons over a skinned window with an edit to move the focus to; the
// owner records what they send and post.
class SkinRegionButton : public ::testing::Test {
protected:
    void SetUp() override {
        window.resize(320, 160);
        other->setGeometry(250, 120, 60, 20);
    }
    CxSkinButton* Make(int type = 0, bool groupStart = false, int id = 1781) {
        auto* button = new CxSkinButton(&owner, id, type, &window, groupStart, &store);
        button->setGeometry(10 + 60 * static_cast<int>(buttons.size() % 5),
                            10 + 40 * static_cast<int>(buttons.size() / 5), 40, 24);
        buttons.push_back(button);
        return button;
    }
    void Show() {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    // Away from a caption in the middle.
    QColor At(CxSkinButton* b, QPoint p = {3, 3}) { return window.Shot(*b).pixelColor(p); }
    void Press(CxSkinButton* b, QPoint at = kOn) { SendMouse(b, QEvent::MouseButtonPress, at); }
    void Release(CxSkinButton* b, QPoint at = kOn) {
        SendMouse(b, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    void Move(CxSkinButton* b, QPoint at, bool held) {
        SendMouse(b, QEvent::MouseMove, at, Qt::NoButton, held ? Qt::LeftButton : Qt::NoButton);
    }

    ResourceStore store{kArt};
    PageStub owner;
    SkinBackdrop window;
    QLineEdit* other = new QLineEdit(&window);
    std::vector<CxSkinButton*> buttons;
};

}  // namespace

TEST(RegionFromMask, RunsOfNonWhitePixelsRowByRow) {
    struct Case {
        const char* name;
        std::vector<const char*> rows;  // '#' black, '.' white
        std::vector<QRect> rects;
    };
    const Case cases[] = {
        {"lone pixel in the last column", {"....#", ".....", "....."}, {{4, 0, 1, 1}}},
        {"white last pixel ends the run", {"####.", ".##.."}, {{0, 0, 4, 1}, {1, 1, 2, 1}}},
        {"two runs in a row", {"#.##."}, {{0, 0, 1, 1}, {2, 0, 2, 1}}},
        {"all white", {"...", "..."}, {}},
        {"all black", {"###", "###"}, {{0, 0, 3, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage mask(static_cast<int>(std::strlen(c.rows[0])), static_cast<int>(c.rows.size()),
                    QImage::Format_RGB32);
        for (int y = 0; y < mask.height(); ++y) {
            for (int x = 0; x < mask.width(); ++x) {
                mask.setPixelColor(x, y, c.rows[y][x] == '#' ? Qt::black : Qt::white);
            }
        }
        QRegion expected;
        for (const QRect& r : c.rects) {
            expected += r;
        }
        EXPECT_EQ(CxSkinButton::RegionFromMask(mask), expected);
    }
}

TEST_F(SkinRegionButton, KindsOfTheSixteenTypes) {
    const int kinds[16] = {0, 0, 0, 2, 0, 0, 0, 2, 0, 4, 0, 2, 0, 4, 0, 2};
    for (int type = 0; type < 16; ++type) {
        EXPECT_EQ(CxSkinButton::KindOfType(type), kinds[type]) << type;
    }
    EXPECT_EQ(CxSkinButton::KindOfType(0x10 | 9), CxSkinButton::kRadio);  // only the low bits count
}

// Without a skin: the button face with the caption, no edge; then each
// state shows its own picture.
TEST_F(SkinRegionButton, StatePictures) {
    CxSkinButton* button = Make();
    button->setText(QStringLiteral("OK"));
    Show();
    EXPECT_FALSE(button->HasBorder());
    EXPECT_EQ(At(button, {1, 1}), CxSkinButton::kFace);
    EXPECT_EQ(button->cursor().shape(), Qt::PointingHandCursor);

    button->SetSkin(kNormal, kDown, kOver, kDisabled, kFocus, 0, 1, 0, 0);
    EXPECT_EQ(At(button), kNormalColour);
    Move(button, kOn, false);
    EXPECT_TRUE(button->IsHover());
    EXPECT_EQ(At(button), kOverColour);
    Press(button);
    EXPECT_FALSE(button->IsHover());
    EXPECT_EQ(At(button), kDownColour);
    Release(button);
    EXPECT_EQ(owner.Sent(WM_COMMAND), 1);
    EXPECT_EQ(owner.records.back().message.wParam, 1781);
    button->setFocus();
    EXPECT_EQ(At(button), kFocusColour);
    other->setFocus();
    EXPECT_EQ(At(button), kNormalColour);
    button->setEnabled(false);
    EXPECT_EQ(At(button), kDisabledColour);
    button->setEnabled(true);
    button->SetSkin(kNormal, 0, 0, 0, 0, 0, 1, 0, 0);
    Press(button);
    EXPECT_EQ(At(button), CxSkinButton::kFace);  // no down picture
    Release(button);
    button->setEnabled(false);
    EXPECT_EQ(At(button), kNormalColour);  // the disabled one falls back to the normal
}

TEST_F(SkinRegionButton, DrawModes) {
    CxSkinButton* placed = Make();
    CxSkinButton* stretched = Make();
    CxSkinButton* tiled = Make();
    placed->SetSkin(kHalves, 0, 0, 0, 0, 0, 0, 0, 0);
    stretched->SetSkin(kHalves, 0, 0, 0, 0, 0, 1, 0, 0);
    tiled->SetSkin(kHalves, 0, 0, 0, 0, 0, 7, 0, 0);  // limited to tiling
    EXPECT_EQ(tiled->GetDrawMode(), CxSkinButton::kTile);
    Show();
    // 40 x 24 buttons over a 20 x 10 picture.
    EXPECT_EQ(At(placed, {5, 5}), QColor(Qt::red));
    EXPECT_EQ(At(placed, {15, 5}), QColor(Qt::green));
    EXPECT_EQ(At(placed, {25, 5}), SkinBackdrop::kSkin);
    EXPECT_EQ(At(placed, {5, 15}), SkinBackdrop::kSkin);
    EXPECT_EQ(At(stretched, {15, 20}), QColor(Qt::red));
    EXPECT_EQ(At(stretched, {25, 20}), QColor(Qt::green));
    EXPECT_EQ(At(tiled, {25, 5}), QColor(Qt::red));
    EXPECT_EQ(At(tiled, {35, 15}), QColor(Qt::green));
    EXPECT_EQ(At(tiled, {5, 22}), QColor(Qt::red));
}

// The mask's black shows the picture and takes clicks; its white shows the
// parent and lets clicks through. In place mode the button takes the mask's
// size. An all-white mask leaves nothing to see or click.
TEST_F(SkinRegionButton, MaskShapesTheButton) {
    CxSkinButton* shaped = Make();
    CxSkinButton* stretched = Make();
    CxSkinButton* blank = Make();
    CxSkinButton* full = Make();
    // Half the mask's size: its shape keeps the mask's pixels, its picture
    // the mask stretched, so the stretched mask's white shows the parent.
    CxSkinButton* small = Make();
    small->resize(15, 10);
    small->SetSkin(kNormal, 0, 0, 0, 0, kLeftMask, 1, 0, 0);
    shaped->SetSkin(kNormal, kDown, 0, 0, 0, kLeftMask, 0, 0, 0);
    stretched->SetSkin(kNormal, 0, 0, 0, 0, kLeftMask, 1, 0, 0);
    blank->SetSkin(kNormal, 0, 0, 0, 0, kWhiteMask, 1, 0, 0);
    full->SetSkin(kNormal, 0, 0, 0, 0, kBlackMask, 1, 0, 0);
    Show();
    EXPECT_EQ(shaped->size(), QSize(30, 20));
    EXPECT_EQ(At(shaped, {5, 5}), kNormalColour);
    EXPECT_EQ(At(shaped, {15, 5}), SkinBackdrop::kSkin);
    EXPECT_EQ(At(stretched, {5, 5}), kNormalColour);
    EXPECT_EQ(At(stretched, {20, 5}), SkinBackdrop::kSkin);
    EXPECT_EQ(At(small, {3, 5}), kNormalColour);
    EXPECT_EQ(At(small, {9, 5}), SkinBackdrop::kSkin);
    EXPECT_EQ(small->mask(), QRegion(0, 0, 12, 20));
    EXPECT_EQ(At(full, {25, 15}), kNormalColour);
    EXPECT_EQ(At(full, {35, 15}), SkinBackdrop::kSkin);  // the mask's own size
    for (const QPoint p : {QPoint(1, 1), QPoint(20, 12), QPoint(38, 22)}) {
        EXPECT_EQ(At(blank, p), SkinBackdrop::kSkin);
    }

    // A click reaches the widget under the pointer.
    const auto click = [&](QPoint at) {
        QWidget* under = window.childAt(at);
        QTest::mouseClick(under ? under : &window, Qt::LeftButton, {},
                          under ? under->mapFrom(&window, at) : at);
        return under;
    };
    EXPECT_EQ(click(shaped->geometry().topLeft() + QPoint(20, 5)), nullptr);
    EXPECT_EQ(click(blank->geometry().center()), nullptr);
    EXPECT_EQ(owner.Sent(WM_COMMAND), 0);
    EXPECT_EQ(click(shaped->geometry().topLeft() + QPoint(5, 5)), shaped);
    EXPECT_EQ(owner.Sent(WM_COMMAND), 1);

    // A re-skin without a mask makes it a plain rectangle again.
    shaped->SetSkin(kNormal, 0, 0, 0, 0, 0, 1, 0, 0);
    EXPECT_TRUE(shaped->mask().isEmpty());
    EXPECT_EQ(At(shaped, {15, 5}), kNormalColour);
}

TEST_F(SkinRegionButton, EdgesFocusFrameAndCaption) {
    CxSkinButton* button = Make();
    button->setText(QStringLiteral("W"));
    button->SetSkin(kFocus, kFocus, 0, 0, 0, 0, 1, 1, 3);
    Show();
    const QImage raised = window.Shot(*button);
    EXPECT_NE(raised.pixelColor(0, 0), kFocusColour);  // the edge
    EXPECT_EQ(raised.pixelColor(5, 12), kFocusColour);
    const auto frameInk = [&] {
        const QImage shot = window.Shot(*button);
        int n = 0;
        for (int x = 3; x < 37; ++x) {
            n += shot.pixelColor(x, 3) == QColor(Qt::black);
        }
        return n;
    };
    EXPECT_EQ(frameInk(), 0);
    button->setFocus();
    const int dots = frameInk();
    EXPECT_GT(dots, 5);
    EXPECT_LT(dots, 34);  // dotted, not solid
    // Caption colour: black; red with the pointer over it or while held,
    // also off the button.
    EXPECT_EQ(button->CaptionColor(), QColor(Qt::black));
    EXPECT_EQ(button->SetTextColor(Qt::blue), QColor(Qt::black));
    Move(button, kOn, false);
    EXPECT_EQ(button->CaptionColor(), QColor(Qt::red));
    Press(button);
    Move(button, kOff, true);
    EXPECT_TRUE(button->IsHeld());
    EXPECT_FALSE(button->isDown());
    EXPECT_EQ(button->CaptionColor(), QColor(Qt::red));
    Release(button, kOff);
    EXPECT_EQ(button->CaptionColor(), QColor(Qt::blue));
}

// Off the button with the left button held: the normal picture; back on:
// the down picture; released off it: no click. A double click is two.
TEST_F(SkinRegionButton, PressDragAndDoubleClick) {
    CxSkinButton* button = Make();
    button->SetSkin(kNormal, kDown, 0, 0, 0, 0, 1, 0, 0);
    Show();
    Press(button);
    EXPECT_EQ(At(button), kDownColour);
    Move(button, kOff, true);
    EXPECT_EQ(At(button), kNormalColour);
    Move(button, kOn, true);
    EXPECT_EQ(At(button), kDownColour);
    Move(button, kOff, true);
    Release(button, kOff);
    EXPECT_EQ(owner.Sent(WM_COMMAND), 0);

    Press(button);
    Release(button);
    SendMouse(button, QEvent::MouseButtonDblClick, kOn);
    Release(button);
    EXPECT_EQ(owner.Sent(WM_COMMAND), 2);
}

// A check box changes only by the space key or its owner; a radio button
// checks itself on a click or the space key and unchecks the rest of its
// group through posted notices; a push button stays unchecked.
TEST_F(SkinRegionButton, CheckStatesAndRadioGroups) {
    CxSkinButton* push = Make(0);
    CxSkinButton* box = Make(3);
    CxSkinButton* a = Make(9, true);
    CxSkinButton* b = Make(9);
    CxSkinButton* c = Make(9);
    CxSkinButton* d = Make(9, true);  // the next group
    Show();
    push->SetCheck(1);
    EXPECT_EQ(push->GetCheck(), 0);
    Press(box);
    Release(box);
    EXPECT_EQ(box->GetCheck(), 0);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->GetCheck(), 1);
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_EQ(box->GetCheck(), 0);

    a->SetCheck(1);
    d->SetCheck(1);
    QCoreApplication::processEvents();
    b->SetCheck(1);
    EXPECT_EQ(a->GetCheck(), 1);  // queued: not before the current message ends
    QCoreApplication::processEvents();
    EXPECT_EQ(a->GetCheck(), 0);
    EXPECT_EQ(b->GetCheck(), 1);
    EXPECT_EQ(d->GetCheck(), 1);
    Press(c);
    Release(c);
    QCoreApplication::processEvents();
    EXPECT_EQ(c->GetCheck(), 1);
    EXPECT_EQ(b->GetCheck(), 0);
    EXPECT_EQ(d->GetCheck(), 1);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(a->GetCheck(), 1);
    EXPECT_EQ(c->GetCheck(), 0);
    // Released off the button: no check.
    Press(b);
    Move(b, kOff, true);
    Release(b, kOff);
    QCoreApplication::processEvents();
    EXPECT_EQ(b->GetCheck(), 0);
    EXPECT_EQ(a->GetCheck(), 1);
}

// While held in auto-repeat mode the button posts WM_SKIN_REPEAT (id,
// value) to its own owner, and only to it (the main view reads the same
// number as another message); any end of the press stops it.
TEST_F(SkinRegionButton, RepeatsWhileHeldOnlyToItsOwner) {
    MessageReceiver mainView;
    int viewSaw = 0;
    mainView.OnMessage(WM_SKIN_REPEAT, [&](std::intptr_t, std::intptr_t) { ++viewSaw; });
    CxSkinButton* button = Make(0, false, 1837);
    button->SetAutoRepeat(42);
    Show();
    const auto repeats = [&] { return owner.Posted(WM_SKIN_REPEAT); };
    const auto quiet = [&] {
        const int before = repeats();
        QTest::qWait(3 * CxSkinButton::kRepeatMs);
        return repeats() == before;
    };
    struct End {
        const char* name;
        std::function<void()> act;
    };
    const End ends[] = {
        {"release", [&] { Release(button); }},
        {"release off the button", [&] { Move(button, kOff, true); Release(button, kOff); }},
        {"focus loss", [&] { other->setFocus(); }},
        {"hidden", [&] { button->hide(); button->show(); }},
        {"disabled", [&] { button->setEnabled(false); button->setEnabled(true); }},
    };
    for (const End& end : ends) {
        SCOPED_TRACE(end.name);
        owner.records.clear();
        button->setFocus();
        Press(button);
        ASSERT_TRUE(QTest::qWaitFor([&] { return repeats() >= 2; }, 2000));
        const Message& last = owner.records.back().message;
        EXPECT_EQ(last.wParam, 1837);
        EXPECT_EQ(last.lParam, 42);
        end.act();
        EXPECT_FALSE(button->IsHeld());
        EXPECT_TRUE(quiet());
        Release(button);  // the button comes up, wherever the press ended
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(viewSaw, 0);
}

TEST_F(SkinRegionButton, ToolTipAndItsColours) {
    CxSkinButton* button = Make();
    button->SetToolTipColor(Qt::white, Qt::black);  // no tooltip yet: nothing
    EXPECT_TRUE(button->styleSheet().isEmpty());
    button->SetToolTipText(QStringLiteral("Start"));
    button->SetToolTipColor(QColor(1, 2, 3), QColor(4, 5, 6));
    EXPECT_EQ(button->toolTip(), QStringLiteral("Start"));
    EXPECT_TRUE(button->styleSheet().contains(QStringLiteral("#010203")));
    EXPECT_TRUE(button->styleSheet().contains(QStringLiteral("#040506")));
}
