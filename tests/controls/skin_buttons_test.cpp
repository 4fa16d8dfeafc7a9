/*
 * Tests for the bitmap, PNG and XP buttons and the blinking link. Each case builds a control on
 * the page fixture and shows the page. It then drives the control with synthetic moves, leaves,
 * presses and releases. It checks the chosen image id, the shown pixmap, pixel colours, and the
 * messages the page stub records as sent or posted. Timed behaviour is awaited with
 * QTest::qWaitFor or qWait rather than faked.
 */
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QPaintEvent>
#include <QTest>

#include "ControlPageTest.h"
#include "SendMouse.h"
#include "controls/BitButton.h"
#include "controls/BtnPng.h"
#include "controls/ControlMessages.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ResourceStore.h"

namespace {

// The default point for moves and clicks, inside every button these tests lay out.
constexpr QPoint kInside(5, 5);

// The move carries no button and no held buttons, so only the hover path runs.
void Move(QWidget* w, QPoint at = kInside) {
    SendMouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
}
// Delivers QEvent::Leave straight to the widget, so hover ends without moving any pointer.
void Leave(QWidget* w) {
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}
// The release names LeftButton as the button that changed and NoButton as still held, which makes
// it the end of the press.
void Click(QWidget* w, QPoint at = kInside) {
    SendMouse(w, QEvent::MouseButtonPress, at);
    SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}
// Equal cache keys mean the button shows the very pixmap the store hands out for that kind and id,
// not a copy that merely looks alike.
qint64 Key(ResKind kind, int id) {
    return ResourceStore::Instance().Pixmap(kind, id).cacheKey();
}

using ButtonTest = ControlPageTest;

// The mix-row key: off 1220, hover 1218, pressed and on 1219.
TEST_F(ButtonTest, BitButtonStatesClicksAndTheOwnersCheck) {
    CBitButton button(&page, 2819, &window);
    button.setGeometry(10, 10, 40, 40);
    button.SetBitmaps(1220, 1218, 1219, 1219, 1219, 1220);
    // The geometry set just before is overridden in size by the first image, while its top-left
    // corner is kept.
    EXPECT_EQ(button.size(), QSize(22, 14));  // the image's size, same corner
    EXPECT_EQ(button.pos(), QPoint(10, 10));
    ShowPage();

    EXPECT_EQ(button.ChosenId(), 1220);
    Move(&button);
    EXPECT_EQ(button.ChosenId(), 1218);
    SendMouse(&button, QEvent::MouseButtonPress, kInside);
    EXPECT_EQ(button.ChosenId(), 1219);
    SendMouse(&button, QEvent::MouseButtonRelease, kInside, Qt::LeftButton, Qt::NoButton);
    // The release sends one WM_COMMAND, and its wParam carries the control id 2819.
    EXPECT_EQ(page.Sent(WM_COMMAND), 1);
    EXPECT_EQ(page.records[0].message.wParam, 2819);
    EXPECT_EQ(button.GetCheck(), 0);  // a click never toggles
    // Checking selects the pressed-and-on image 1219, and a later leave does not replace it with
    // the off image.
    button.SetCheck(1);
    EXPECT_EQ(button.ChosenId(), 1219);
    Leave(&button);
    EXPECT_EQ(button.ChosenId(), 1219);
    // The click leaves the check at 1 as well, so the check changes only through SetCheck.
    Click(&button);
    EXPECT_EQ(button.GetCheck(), 1);

    // Checked ids of 0 take the unchecked ones.
    button.SetCheck(0);
    // With only three ids given, the checked ids are 0, so the checked button shows the unchecked
    // off image 1223.
    button.SetBitmaps(1223, 1221, 1222);
    button.SetCheck(1);
    EXPECT_EQ(button.ChosenId(), 1223);
    // Disabled without its own image: the face colour and the disabled caption.
    button.setEnabled(false);
    EXPECT_EQ(button.ChosenId(), 0);
    button.SetDisabledTextColor(QColor(0x8B, 0x0E, 0x0E));
    EXPECT_EQ(button.ShownTextColor(), QColor(0x8B, 0x0E, 0x0E));
    // The button is still checked, so the second disabled id, 1219, is the one chosen.
    button.SetDisabledBitmaps(1220, 1219);
    EXPECT_EQ(button.ChosenId(), 1219);
}

TEST_F(ButtonTest, BitButtonMoveNotifyAndLinkedHover) {
    CBitButton button(&page, 2755, &window);
    CBitButton a(&page, 1, &window);
    CBitButton b(&page, 2, &window);
    button.SetBitmaps(1220, 1218, 1219);
    button.SetMoveNotify(1);
    button.SetLinkedButtons(&a, &b);
    ShowPage();
    // A second move at the same point sends nothing, so three moves yield two WM_CTRL_MOUSEMOVE
    // reports, each with the id in lParam.
    Move(&button);
    Move(&button);
    Move(&button, {6, 5});
    EXPECT_EQ(page.Sent(WM_CTRL_MOUSEMOVE), 2);
    EXPECT_EQ(page.records.back().message.lParam, 2755);
    EXPECT_TRUE(a.GetHover() && b.GetHover());
    button.SetCheck(1);  // checking leaves the linked look alone
    EXPECT_TRUE(a.GetHover());
    button.SetCheck(0);  // clearing clears it
    EXPECT_FALSE(a.GetHover() || b.GetHover());
    // After hiding, a later uncheck no longer reaches a, so its manually set hover stays.
    button.ShowWindow(0);  // hiding forgets the links
    a.SetHover(1);
    button.SetCheck(0);
    EXPECT_TRUE(a.GetHover());
}

// Only the button with kLinkGroupButtonId reports classified mouse input as WM_BITBUTTON_MOUSE,
// with the classic mouse message in wParam.
TEST_F(ButtonTest, LinkGroupButtonClassifiesClicks) {
    CBitButton group(&page, kLinkGroupButtonId, &window);
    CBitButton plain(&page, 2819, &window);
    group.SetBitmaps(1220, 1218, 1219);
    ShowPage();
    // Collects, in order, the wParam of every recorded WM_BITBUTTON_MOUSE, ignoring WM_COMMAND and
    // the rest.
    const auto mouse = [&] {
        std::vector<std::intptr_t> codes;
        for (const PageStub::Record& r : page.records) {
            if (r.message.msg == WM_BITBUTTON_MOUSE) {
                codes.push_back(r.message.wParam);
            }
        }
        return codes;
    };
    // A right press is reported at once, with no wait for a possible double click.
    SendMouse(&group, QEvent::MouseButtonPress, kInside, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(mouse(), (std::vector<std::intptr_t>{WM_RBUTTONDOWN}));
    page.records.clear();
    Click(&group);
    EXPECT_TRUE(mouse().empty());  // not before the double-click time has passed
    EXPECT_TRUE(QTest::qWaitFor([&] { return !mouse().empty(); }, 3000));
    EXPECT_EQ(mouse(), (std::vector<std::intptr_t>{WM_LBUTTONDOWN}));
    page.records.clear();
    // Press, release, double-click and release report one WM_LBUTTONDBLCLK and no single
    // WM_LBUTTONDOWN.
    Click(&group);
    SendMouse(&group, QEvent::MouseButtonDblClick, kInside);
    SendMouse(&group, QEvent::MouseButtonRelease, kInside, Qt::LeftButton, Qt::NoButton);
    QTest::qWait(300);
    EXPECT_EQ(mouse(), (std::vector<std::intptr_t>{WM_LBUTTONDBLCLK}));
    EXPECT_EQ(page.Sent(WM_COMMAND), 2);  // both clicks still reach the owner
    page.records.clear();
    // The plain button is given no images; it must send no WM_BITBUTTON_MOUSE for either a left
    // click or a right press.
    Click(&plain);
    SendMouse(&plain, QEvent::MouseButtonPress, kInside, Qt::RightButton, Qt::RightButton);
    QTest::qWait(300);
    EXPECT_TRUE(mouse().empty());
}

// The input-mode key: 676..678 in English, 4451..4453 in Chinese.
TEST_F(ButtonTest, PngButtonLanguageHoverAndFallbacks) {
    CBtnPng button(&page, 2704, &window);
    // The alternate set is loaded first and the normal set second, and the size 75 x 21 comes from
    // the images.
    button.LoadAltPngImages(4451, 4452, 4453, 4453, 4453, 4453);
    button.LoadPngImages(676, 677, 678);
    EXPECT_EQ(button.size(), QSize(75, 21));
    ShowPage();
    // The global g_bChinese picks between the normal and alternate sets at the time the image is
    // asked for; it is reset to false so later checks see the English ids.
    g_bChinese = false;
    EXPECT_EQ(button.ShownImage().cacheKey(), Key(ResKind::Png, 676));
    g_bChinese = true;
    EXPECT_EQ(button.ShownImage().cacheKey(), Key(ResKind::Png, 4451));
    g_bChinese = false;

    // Hover starts once the pointer rests, not on the move itself.
    Move(&button);
    EXPECT_FALSE(button.GetHover());
    EXPECT_TRUE(QTest::qWaitFor([&] { return button.GetHover(); }, 2000));
    EXPECT_EQ(button.ShownImage().cacheKey(), Key(ResKind::Png, 677));
    Leave(&button);

    // Checked without checked images: the pressed picture. Images loaded
    // after a paint show at once.
    button.SetCheck(1);
    EXPECT_EQ(button.ShownImage().cacheKey(), Key(ResKind::Png, 678));
    // grab() forces a paint, so the next load is checked against a button that has already drawn.
    button.grab();
    button.LoadCheckedPngImages(677, 677, 677);
    EXPECT_EQ(button.ShownImage().cacheKey(), Key(ResKind::Png, 677));

    // Disabled without disabled images: the normal picture, dimmed.
    button.setEnabled(false);
    bool dimmed = false;
    // The optional flag reports whether the returned normal picture is drawn dimmed.
    EXPECT_EQ(button.ShownImage(&dimmed).cacheKey(), Key(ResKind::Png, 677));
    EXPECT_TRUE(dimmed);
}

// The pixel at (37, 10) is read from the page behind the button. Changing the window palette must
// change the button's next grab, so the button draws over the live page and not over a copy taken
// earlier.
TEST_F(ButtonTest, PngButtonDrawsOverTheLivePage) {
    window.setAutoFillBackground(true);
    window.setPalette(QPalette(QColor(200, 0, 0)));
    CBtnPng button(&page, 2704, &window);
    button.LoadPngImages(676, 677, 678);
    ShowPage();
    const QRgb before = button.grab().toImage().pixel(37, 10);
    window.setPalette(QPalette(QColor(0, 0, 200)));  // the page behind changes
    const QRgb after = button.grab().toImage().pixel(37, 10);
    EXPECT_NE(before, after);
    EXPECT_GT(qBlue(after), qBlue(before));
}

// The band bypass key: checked 8832, 8833; unchecked 8830, 8831.
TEST_F(ButtonTest, XPButtonStartsCheckedAndKeepsItsPictureWithoutAnImage) {
    CXPButton button(&page, 5320, &window);
    button.SetBitmaps(8832, 8833, 8833, 8830, 8831, 8831);
    button.SetMoveNotify(1);
    ShowPage();
    // The XP button starts checked without any SetCheck call, showing the first checked id 8832.
    EXPECT_EQ(button.GetCheck(), 1);
    EXPECT_EQ(button.ChosenId(), 8832);
    button.SetCheck(0);
    EXPECT_EQ(button.ChosenId(), 8830);
    Move(&button);
    Move(&button, {6, 6});  // one report per entry
    EXPECT_EQ(button.ChosenId(), 8831);
    EXPECT_EQ(page.Sent(WM_CTRL_MOUSEMOVE), 1);
    // A leave ends the entry, so the next move counts as a new entry and reports again.
    Leave(&button);
    Move(&button, {7, 7});
    EXPECT_EQ(page.Sent(WM_CTRL_MOUSEMOVE), 2);

    // Without a hover image the picture shown before stays.
    button.SetBitmaps(8832, 0, 0, 8830, 0, 0);
    EXPECT_EQ(button.ChosenId(), 0);
    const QImage shown = button.grab().toImage();
    Leave(&button);
    EXPECT_EQ(button.grab().toImage(), shown);
    // With the mark set, the mark image 8831 is shown and a move does not change it.
    button.SetMark(1);
    button.SetMarkBitmaps(8833, 8831);
    Move(&button);
    EXPECT_EQ(button.ChosenId(), 8831);  // the mark ignores the pointer
}

TEST_F(ButtonTest, XPButtonRepeatsWhileHeld) {
    CXPButton button(&page, 7, &window);
    button.SetBitmaps(8832, 8833, 8833, 8830, 8831, 8831);
    button.SetAutoRepeat(1);
    ShowPage();
    SendMouse(&button, QEvent::MouseButtonPress, kInside);
    // Holding the press posts WM_XPBUTTON_REPEAT until release; afterwards the repeat count is
    // back to 0 and no further posts arrive within 200 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return page.Posted(WM_XPBUTTON_REPEAT) > 0; }, 3000));
    SendMouse(&button, QEvent::MouseButtonRelease, kInside, Qt::LeftButton, Qt::NoButton);
    const int repeats = page.Posted(WM_XPBUTTON_REPEAT);
    EXPECT_GE(repeats, 1);
    EXPECT_EQ(button.GetRepeatCount(), 0);
    QTest::qWait(200);
    EXPECT_EQ(page.Posted(WM_XPBUTTON_REPEAT), repeats);
}

TEST(CShow_Link, BlinksRedAndNearWhiteAndStopsSteady) {
    CShow_Link link;
    link.SetText(QStringLiteral("Not connected devices"));
    // Blinking starts on the near-white colour and turns red within 1.6 s; stopping returns it to
    // near-white and clears IsBlinking.
    link.StartBlink();
    EXPECT_EQ(link.ShownColor(), QColor(0xFA, 0xFA, 0xFA));
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.ShownColor() == QColor(255, 0, 0); }, 1600));
    link.StopBlink();
    EXPECT_EQ(link.ShownColor(), QColor(0xFA, 0xFA, 0xFA));
    EXPECT_FALSE(link.IsBlinking());
}

// A blink repaints the caption and none of the face around it.
TEST(CShow_Link, ABlinkRepaintsOnlyTheCaption) {
    // Collects the union of every paint region, then paints normally.
    struct Recorded : CShow_Link {
        QRegion painted;
        void paintEvent(QPaintEvent* event) override {
            painted += event->region();
            CShow_Link::paintEvent(event);
        }
    };
    Recorded link;
    link.resize(240, 40);
    link.SetText(QStringLiteral("Not connected devices"));
    link.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&link));
    link.StartBlink();
    // Lets the first paint of the whole face run before the record is cleared, so only blink
    // repaints are measured.
    QCoreApplication::processEvents();  // the first paint of the whole face
    link.painted = QRegion();
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.ShownColor() == QColor(255, 0, 0); }, 1600));
    // The expected caption box is the text centred on one line within the rect less its right 19
    // pixels.
    QRect box = link.rect();
    box.setRight(box.right() - 19);
    const QRect caption = QFontMetrics(link.font())
                              .boundingRect(box, Qt::AlignCenter | Qt::TextSingleLine, link.text());
    const QRect painted = link.painted.boundingRect();
    EXPECT_TRUE(painted.contains(caption));
    // The repainted width must stay under half the width plus the caption's width, so most of the
    // face outside the caption is not repainted.
    EXPECT_LT(painted.width(), link.width() / 2 + caption.width());
    EXPECT_LT(painted.height(), link.height()) << "the face above and below stays";
}

}  // namespace
