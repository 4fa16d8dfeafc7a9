// The about box of the settings menu: versions and the serial number as the
// device sent them, whatever bytes they hold.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

#include "app/CVersionDlg.h"
#include "image/Flags.h"
#include "image/SystemBlocks.h"
#include "platform/core/TextTable.h"
#include "platform/qt/ModalDialog.h"
#include "tests/support/KeptGlobals.h"

namespace {

// Each test starts and ends with cleared system blocks, no link and English texts; TearDown also
// drops the firmware mode flag that one test raises.
class VersionDlg : public ::testing::Test {
protected:
    KeptGlobals kept;

    void SetUp() override {
        ResetSystemBlocks();
        g_nLinkState = kLinkNone;
        g_bChinese = 0;
    }
    void TearDown() override {
        ResetSystemBlocks();
        g_nLinkState = kLinkNone;
        g_bChinese = 0;
        g_nFlags[kFlagFirmwareMode] = 0;
    }

    // Zeroes the whole version block, then copies at most its size; a shorter string leaves zeros
    // behind it, a longer one is cut to the block.
    static void SetVersion(std::string_view bytes) {
        g_VersionBlock.fill(0);
        std::copy_n(bytes.begin(), std::min(bytes.size(), g_VersionBlock.size()),
                    g_VersionBlock.begin());
    }
    // The serial field starts at byte 8 of the device info block; everything from there is zeroed,
    // and at most 40 bytes are copied in.
    static void SetSerial(std::string_view bytes) {
        std::fill(g_DeviceInfoBlock.begin() + 8, g_DeviceInfoBlock.end(), 0);
        std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), 40),
                    g_DeviceInfoBlock.begin() + 8);
    }
    static std::string Item(const CCVersionDlg& dialog, int id) {
        return dialog.ItemText(id).toStdString();
    }
};

}  // namespace

// Version and serial are both set, but with no link the serial line stays empty while the device
// line shows the version.
TEST_F(VersionDlg, WithoutALinkThereIsNoSerialLine) {
    SetVersion("DOVO-DI2.00");
    SetSerial("SN-0001");
    const CCVersionDlg dialog;
    EXPECT_EQ(Item(dialog, CCVersionDlg::kIdDevice), "Device version DOVO-DI2.00");
    EXPECT_EQ(Item(dialog, CCVersionDlg::kIdSoftware), "Software version DUZI-VU2.02");
    EXPECT_EQ(Item(dialog, CCVersionDlg::kIdSerial), "");
}

// With a link the "S/N:" label shows even when the serial bytes are all zero.
TEST_F(VersionDlg, WithALinkTheSerialFollowsItsLabelEvenWhenEmpty) {
    g_nLinkState = kLinkNet;
    SetSerial("SN-0001");
    EXPECT_EQ(Item(CCVersionDlg(), CCVersionDlg::kIdSerial), "S/N:SN-0001");
    SetSerial("");
    EXPECT_EQ(Item(CCVersionDlg(), CCVersionDlg::kIdSerial), "S/N:");
}

TEST_F(VersionDlg, DeviceBytesShowAsTextUpToTheirFirstZero) {
    g_nLinkState = kLinkUsb;
    struct Case {
        const char* name;
        std::string version;  // up to 12 bytes
        std::string serial;   // up to 40 bytes
        std::string shownVersion;
        std::string shownSerial;
    };
    // Forty bytes fill the serial field from byte 8, leaving no zero byte behind them inside it.
    const std::string full(40, 'K');  // fills the field: no 0 behind it
    // Literals are split where an escape sits before a character that would otherwise extend it:
    // "\xC8" "1" keeps 1 from being read as another hex digit, and "12\0" "34" keeps the zero from
    // becoming the octal escape \034.
    const Case cases[] = {
        {"refused device: twelve spaces", std::string(12, ' '), "A", std::string(12, ' '), "A"},
        {"no zero anywhere", "ABCDEFGHIJKL", full, "ABCDEFGHIJKL", full},
        {"stops at the first zero", std::string("DOVO\0XY", 7),
         std::string("12\0"
                     "34",
                     5),
         "DOVO", "12"},
        {"not printable",
         "V\x01\x7F\xC8"
         "1",
         "S\tN\xFF", "V???1", "S?N?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetVersion(c.version);
        SetSerial(c.serial);
        const CCVersionDlg dialog;
        EXPECT_EQ(Item(dialog, CCVersionDlg::kIdDevice), "Device version " + c.shownVersion);
        EXPECT_EQ(Item(dialog, CCVersionDlg::kIdSerial), "S/N:" + c.shownSerial);
    }
}

TEST_F(VersionDlg, OpeningEndsTheFirmwareUpdateMode) {
    g_nFlags[kFlagFirmwareMode] = 1;
    // Making the dialog is enough to drop the flag to 0; it is never shown.
    const CCVersionDlg dialog;
    EXPECT_EQ(g_nFlags[kFlagFirmwareMode], 0);
}

TEST_F(VersionDlg, TextsInBothLanguagesAndQuitEndsIt) {
    struct Case {
        int chinese;
        const char* title;
        const char* quit;
        const char* help;
        const char* device;
        const char* software;
    };
    const Case cases[] = {
        {0, "About", "Quit", "Help", "Device version ", "Software version DUZI-VU2.02"},
        {1, "关于", "退出", "帮助", "设备版本 ", "软件版本 DUZI-VU2.02"},
    };
    // An all-zero version block leaves the device line as the bare label with its trailing space.
    SetVersion("");
    for (const Case& c : cases) {
        g_bChinese = c.chinese;
        // Runs inside RunVersionDialog's modal run: it checks the texts, the hidden Help button
        // and the 340 by 64 picture, then Quit ends the run as Accepted.
        ModalHandler handler([&](QDialog& shown) {
            auto& dialog = static_cast<CCVersionDlg&>(shown);
            EXPECT_EQ(dialog.windowTitle().toStdString(), c.title);
            EXPECT_EQ(Item(dialog, CCVersionDlg::kIdQuit), c.quit);
            EXPECT_EQ(Item(dialog, CCVersionDlg::kIdHelp), c.help);
            EXPECT_FALSE(dialog.GetDlgItem(CCVersionDlg::kIdHelp)->isVisible());
            EXPECT_EQ(Item(dialog, CCVersionDlg::kIdDevice), c.device);
            EXPECT_EQ(Item(dialog, CCVersionDlg::kIdSoftware), c.software);
            EXPECT_EQ(dialog.Picture().pixmap().size(), QSize(340, 64));
            static_cast<QPushButton*>(dialog.GetDlgItem(CCVersionDlg::kIdQuit))->click();
        });
        EXPECT_EQ(RunVersionDialog(), QDialog::Accepted);
        EXPECT_EQ(handler.Count(), 1);
    }
}

// The box run as the settings menu runs it: a press on its link 1895 hands
// the web address to the opener, once.
TEST(AboutLink, APressOnTheLinkReachesTheOpener) {
    // It uses no fixture, so nothing here resets the globals first.
    std::vector<std::string> opened;
    ModalHandler handler([&](QDialog& shown) {
        auto& dialog = static_cast<CCVersionDlg&>(shown);
        QWidget* link = dialog.GetDlgItem(CCVersionDlg::kIdRights);
        ASSERT_NE(link, nullptr);
        EXPECT_EQ(dialog.ItemText(CCVersionDlg::kIdRights).toStdString(),
                  CCVersionDlg::kWebAddress);
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
        // The click at (5, 5) lands inside the link's label; the opener then gets the address, and
        // Quit ends the run.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
        static_cast<QPushButton*>(dialog.GetDlgItem(CCVersionDlg::kIdQuit))->click();
    });
    // The opener records each address it gets and reports success; exactly one call is expected.
    EXPECT_EQ(RunVersionDialog(nullptr,
                               [&](const std::string& url) {
                                   opened.push_back(url);
                                   return true;
                               }),
              QDialog::Accepted);
    EXPECT_EQ(opened, std::vector<std::string>{CCVersionDlg::kWebAddress});
}
