/*
 * Tests a hyperlink label. It paints a fixed background with black text, turns red while the
 * pointer is over it and shows a pointing-hand cursor. When built with SS_NOTIFY, it passes its
 * text once per left click or double click to the opener given at construction, but only if
 * IsWebAddress accepts the text. The fixture shows the link over SkinBackdrop; the opener records
 * each address in opened and returns true.
 */
#include <gtest/gtest.h>

#include <QTest>

#include <string>
#include <vector>

#include "SendMouse.h"
#include "SkinBackdrop.h"
#include "controls/HyLink.h"
#include "controls/TransparentStatic.h"

namespace {

// Inside the 200 × 18 link, so each event lands on it.
constexpr QPoint kOn(5, 5);

// A shown link over a skinned parent; the addresses it opens are recorded.
class HyLinkTest : public ::testing::Test {
protected:
    void Show(unsigned style, const QString& text) {
        // The parent owns the link, so the fixture never deletes it.
        link = new CHyLink([this](const std::string& url) {
            opened.push_back(url);
            return true;
        }, &parent, style);
        link->setGeometry(10, 10, 200, 18);
        link->SetText(text);
        parent.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    }
    void Click() {
        SendMouse(link, QEvent::MouseButtonPress, kOn);
        SendMouse(link, QEvent::MouseButtonRelease, kOn, Qt::LeftButton, Qt::NoButton);
    }
    // The sequence Qt sends for a double click: a full click, then a double-click press and a
    // release.
    void DoubleClick() {
        Click();
        SendMouse(link, QEvent::MouseButtonDblClick, kOn);
        SendMouse(link, QEvent::MouseButtonRelease, kOn, Qt::LeftButton, Qt::NoButton);
    }

    SkinBackdrop parent;
    CHyLink* link = nullptr;
    std::vector<std::string> opened;
};

}  // namespace

// Black on light grey whatever the parent's colour; red while the pointer
// is over it, black again when it leaves; a click keeps the red.
TEST_F(HyLinkTest, Colours) {
    // Hover survives a click and ends only at a Leave event; the background stays
    // CHyLink::kBackground in both states.
    Show(SS_NOTIFY | SS_CENTERIMAGE, QStringLiteral("https://www.example.com/"));
    const auto background = [&] { return parent.Shot(*link).pixelColor(1, 1); };
    EXPECT_EQ(background(), CHyLink::kBackground);
    EXPECT_EQ(link->TextColor(), QColor(Qt::black));
    SendMouse(link, QEvent::MouseMove, kOn, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(link->IsHover());
    EXPECT_EQ(link->TextColor(), QColor(Qt::red));
    EXPECT_EQ(background(), CHyLink::kBackground);
    Click();
    EXPECT_TRUE(link->IsHover());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    EXPECT_FALSE(link->IsHover());
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    // The text is drawn in the colour of the state.
    SendMouse(link, QEvent::MouseMove, kOn, Qt::NoButton, Qt::NoButton);
    const QImage hover = parent.Shot(*link);
    bool red = false;
    // Any pure red pixel shows the text was drawn in the hover colour.
    for (int x = 0; x < hover.width() && !red; ++x) {
        for (int y = 0; y < hover.height() && !red; ++y) {
            red = hover.pixelColor(x, y) == QColor(Qt::red);
        }
    }
    EXPECT_TRUE(red);
}

// The double click adds one address, from its first click only; a right press adds none.
TEST_F(HyLinkTest, AWebAddressOpensOncePerClickOrDoubleClick) {
    Show(SS_NOTIFY, QStringLiteral("https://www.example.com/"));
    Click();
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.example.com/"});
    DoubleClick();
    EXPECT_EQ(opened.size(), 2u);
    SendMouse(link, QEvent::MouseButtonPress, kOn, Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(opened.size(), 2u);
}

// Only an absolute http(s) address with a host opens; nothing else does,
// and nothing opens without SS_NOTIFY.
TEST_F(HyLinkTest, NothingElseOpens) {
    Show(SS_NOTIFY, {});
    // Rejected texts include other schemes, a bare host, an empty host, a leading space, a
    // trailing newline and a space inside the host. The scheme is matched without regard to case.
    for (const char* text : {"file:///x", "calc", "ftp://x", "javascript:x", "www.x.org", "",
                             "https://", "http:///x", " https://example.com",
                             "https://example.com\n", "https://exa mple.com", "mailto:a@b.c",
                             "/usr/bin/calc"}) {
        link->SetText(QString::fromUtf8(text));
        Click();
        EXPECT_FALSE(IsWebAddress(link->Text())) << text;
    }
    EXPECT_TRUE(opened.empty());
    for (const char* text : {"http://x.org", "https://www.example.com/a?b=c", "HTTPS://EXAMPLE.COM"}) {
        EXPECT_TRUE(IsWebAddress(QString::fromUtf8(text))) << text;
    }
    link->SetText(QStringLiteral("https://www.example.com/"));
    // Style 0 lacks SS_NOTIFY, so neither the press nor the double click on this link calls its
    // opener.
    auto* silent = new CHyLink([this](const std::string& url) {
        opened.push_back(url);
        return true;
    }, &parent, 0);
    silent->setGeometry(10, 40, 200, 18);
    silent->SetText(QStringLiteral("https://www.example.com/"));
    silent->show();
    SendMouse(silent, QEvent::MouseButtonPress, kOn);
    SendMouse(silent, QEvent::MouseButtonDblClick, kOn);
    EXPECT_TRUE(opened.empty());
}
