// The address control: dotted text in and out, how many fields hold a
// number, and typing: a dot or a third digit moves on, a field past 255
// shows 255, and every change the user makes tells the owner.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "controls/ControlMessages.h"
#include "controls/IPAddressCtrl.h"
#include "tests/controls/PageStub.h"

namespace {

constexpr int kId = 2739;

class IPAddressCtrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        control.resize(130, 22);
        control.show();
        control.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
    }
    QLineEdit* Focused() const { return qobject_cast<QLineEdit*>(QApplication::focusWidget()); }
    // Each key to the field that has the focus then, as a keyboard sends it.
    void Type(const char* keys) {
        for (const char* c = keys; *c; ++c) {
            QTest::keyClick(QApplication::focusWidget(), *c);
        }
    }

    PageStub owner;
    CIPAddressCtrl control{&owner, kId};
};

}  // namespace

TEST_F(IPAddressCtrlTest, DottedTextInAndOut) {
    struct Case {
        const char* set;
        const char* shown;
        int filled;
    };
    const Case cases[] = {
        {"127.0.0.1", "127.0.0.1", 4},   {"127..0.1", "127..0.1", 3},  {"256.1.x.-1", ".1..", 1},
        {"1.2.3.4.5", "1.2.3.4", 4},     {"", "...", 0},             {"007.1.1.1", "7.1.1.1", 4},
    };
    for (const Case& c : cases) {
        control.SetText(QString::fromLatin1(c.set));
        EXPECT_EQ(control.Text().toStdString(), c.shown) << c.set;
        CIPAddressCtrl::Bytes bytes{};
        EXPECT_EQ(control.GetAddress(bytes), c.filled) << c.set;
    }
    EXPECT_EQ(owner.records.size(), 0u) << "setting the text tells nobody";
    control.SetText("127.168.4.1");
    CIPAddressCtrl::Bytes bytes{};
    control.GetAddress(bytes);
    EXPECT_EQ(bytes, (CIPAddressCtrl::Bytes{127, 168, 4, 1}));
}

TEST_F(IPAddressCtrlTest, TypingMovesOnAndKeepsEachFieldAByte) {
    control.SetFieldFocus(0);
    Type("1.300");
    EXPECT_EQ(control.Text().toStdString(), "1.255..");
    EXPECT_EQ(Focused(), &control.Field(2)) << "the third digit moved on";
    Type("4.9");
    EXPECT_EQ(control.Text().toStdString(), "1.255.4.9");
    EXPECT_EQ(owner.Sent(WM_COMMAND), 6) << "one for each digit";
    EXPECT_EQ(owner.records.back().message.wParam, kId);

    // Backspace in an empty field goes back to the one before.
    QTest::keyClick(Focused(), Qt::Key_Backspace);
    QTest::keyClick(Focused(), Qt::Key_Backspace);
    EXPECT_EQ(Focused(), &control.Field(2));
    EXPECT_TRUE(control.Owns(Focused()));
    EXPECT_FALSE(control.Owns(nullptr));
}
