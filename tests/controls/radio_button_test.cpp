/*
 * Tests CButtonRadio by building three radios under one parent widget, with the page stub as
 * owner, and driving them with synthetic mouse clicks and key presses. SetUp stacks the radios 22
 * pixels apart. Click presses and releases near a radio's left edge. Checks and Commands read the
 * check states and the WM_COMMAND ids the owner recorded, and the assertions compare against
 * those. The last test draws a radio over a skin backdrop and counts the pixels near its caption
 * colour.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <array>
#include <vector>

#include "ControlPageTest.h"
#include "SendMouse.h"
#include "SkinBackdrop.h"
#include "controls/ButtonRadio.h"
#include "controls/ControlMessages.h"

namespace {

// The update dialog's link choice.
class RadioTest : public ControlPageTest {
protected:
    void SetUp() override {
        int y = 4;
        // Each radio gets its caption and an 80x20 box at x 120; y runs 4, 26, 48, so the 20-pixel
        // boxes never overlap.
        for (auto [radio, text] : {std::pair{&usb, "USB"}, {&wifi, "WIFI"}, {&com, "COM"}}) {
            radio->setText(QString::fromLatin1(text));
            radio->setGeometry(120, y, 80, 20);
            y += 22;
        }
    }
    static void Click(CButtonRadio& radio) {
        // Six pixels in from the left edge and vertically centred: (6, 10) for these 20-pixel-high
        // radios.
        const QPoint mark(6, radio.height() / 2);
        SendMouse(&radio, QEvent::MouseButtonPress, mark);
        // The release names the left button as the one released and no buttons still held, as a
        // real release reports it.
        SendMouse(&radio, QEvent::MouseButtonRelease, mark, Qt::LeftButton, Qt::NoButton);
    }
    std::array<int, 3> Checks() const { return {usb.GetCheck(), wifi.GetCheck(), com.GetCheck()}; }
    // The ids of the WM_COMMANDs the page got, all of them sent.
    std::vector<std::intptr_t> Commands() const {
        std::vector<std::intptr_t> ids;
        for (const PageStub::Record& r : page.records) {
            // Every record must have been sent, not posted; a posted one fails here, but its id is
            // still collected.
            EXPECT_TRUE(r.sent);
            if (r.message.msg == WM_COMMAND) {
                // wParam is compared to the radios' ids (1798, 1880, 1888), so it carries the
                // sender's id.
                ids.push_back(r.message.wParam);
            }
        }
        return ids;
    }

    // All three share window as parent, which the tests show makes them one group; page receives
    // their notifications.
    CButtonRadio usb{&page, 1798, &window};
    CButtonRadio wifi{&page, 1880, &window};
    CButtonRadio com{&page, 1888, &window};
};

using Checked = std::array<int, 3>;
using Ids = std::vector<std::intptr_t>;

TEST_F(RadioTest, AClickChecksItAloneAndTellsTheOwnerEveryTime) {
    ShowPage();
    EXPECT_EQ(Checks(), (Checked{0, 0, 0}));
    Click(wifi);
    EXPECT_EQ(Checks(), (Checked{0, 1, 0}));
    Click(usb);
    EXPECT_EQ(Checks(), (Checked{1, 0, 0}));
    Click(usb);  // already checked: stays so, and is still reported
    EXPECT_EQ(Checks(), (Checked{1, 0, 0}));
    // Three clicks give three commands in click order, the repeated click on usb included.
    EXPECT_EQ(Commands(), (Ids{1880, 1798, 1798}));

    // A radio under another parent belongs to another group.
    QWidget other(&window);
    CButtonRadio apart(&page, 2251, &other);
    // Checked before com is clicked, so its staying at 1 shows that com's click cleared only its
    // own group.
    apart.SetCheck(1);
    Click(com);
    EXPECT_EQ(Checks(), (Checked{0, 0, 1}));
    EXPECT_EQ(apart.GetCheck(), 1);

    // A disabled radio takes no click.
    wifi.setEnabled(false);
    // Dropped so that only what the disabled click produces, if anything, is looked at.
    page.records.clear();
    Click(wifi);
    EXPECT_EQ(Checks(), (Checked{0, 0, 1}));
    EXPECT_TRUE(Commands().empty());
}

TEST_F(RadioTest, SpaceClicksAndArrowsMoveTheCheckThroughTheGroup) {
    ShowPage();
    usb.setFocus();
    // Space on the focused radio checks it as a click would, and it is reported as 1798.
    QTest::keyClick(&usb, Qt::Key_Space);
    EXPECT_EQ(Checks(), (Checked{1, 0, 0}));
    // Down moves both focus and the check to the next radio.
    QTest::keyClick(&usb, Qt::Key_Down);
    EXPECT_TRUE(wifi.hasFocus());
    EXPECT_EQ(Checks(), (Checked{0, 1, 0}));
    QTest::keyClick(&wifi, Qt::Key_Up);
    EXPECT_EQ(Checks(), (Checked{1, 0, 0}));
    // Space, Down and Up are each reported with the id of the radio that ended checked.
    EXPECT_EQ(Commands(), (Ids{1798, 1880, 1798}));
}

TEST_F(RadioTest, TheOwnersCheckIsSilentAndCanClearTheGroup) {
    ShowPage();
    usb.SetCheck(1);
    // Checking com unchecks usb, as a click would, yet nothing is reported.
    com.SetCheck(1);
    EXPECT_EQ(Checks(), (Checked{0, 0, 1}));
    com.SetCheck(0);  // the group's checked one, which a click could not clear
    EXPECT_EQ(Checks(), (Checked{0, 0, 0}));
    EXPECT_TRUE(Commands().empty());
    // This click only exercises the group; its command is not examined.
    Click(wifi);  // the group still holds together afterwards
    usb.SetCheck(1);
    EXPECT_EQ(Checks(), (Checked{1, 0, 0}));
}

// Pixels of the caption: far from the skin behind it.
int CountNear(const QImage& image, QColor colour) {
    // Counts pixels whose summed channel distance from colour is under 60; e.g. (10, 220, 5)
    // against green (0, 230, 0) gives 10+10+5 = 25, which counts.
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const int d = std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                          std::abs(c.blue() - colour.blue());
            n += d < 60 ? 1 : 0;
        }
    }
    return n;
}

TEST(CButtonRadio, CaptionInItsColourOverTheSkin) {
    SkinBackdrop skin;
    // No owner; the skin backdrop is the parent drawn behind the radio.
    CButtonRadio radio(nullptr, 2251, &skin);
    radio.setText(QStringLiteral("Copy from left to right"));
    radio.setGeometry(10, 10, 220, 24);
    // Black is the caption colour before any SetTextColor.
    EXPECT_EQ(radio.GetTextColor(), QColor(Qt::black));

    const QColor green(0, 230, 0);
    radio.SetTextColor(green);
    EXPECT_EQ(radio.GetTextColor(), green);
    QImage shot = skin.Shot(radio);
    // More than 20 near-green pixels shows the caption was drawn in the new colour.
    EXPECT_GT(CountNear(shot, green), 20);
    // Behind the caption's end and between its lines the skin shows.
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, 1), SkinBackdrop::kSkin);
    EXPECT_EQ(shot.pixelColor(shot.width() - 2, shot.height() - 2), SkinBackdrop::kSkin);

    const QColor orange(255, 140, 0);
    radio.SetTextColor(orange);
    shot = skin.Shot(radio);
    EXPECT_GT(CountNear(shot, orange), 20);
    // Zero green after the switch shows no pixel of the old caption is left behind.
    EXPECT_EQ(CountNear(shot, green), 0);

    radio.setEnabled(false);  // greyed as any disabled radio
    // Disabled, the radio draws no orange at all, whatever colour was set.
    EXPECT_EQ(CountNear(skin.Shot(radio), orange), 0);
}

}  // namespace
