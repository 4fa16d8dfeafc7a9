#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "device/HidPathClaims.h"
#include "device/HidapiBackend.h"
#include "device/LinkFlags.h"
#include "device/UsbLink.h"
#include "link_fixture.h"
#include "platform/core/ScriptedAsk.h"
#include "res/ProgramTexts.h"
#include "tools/simdevice/SimHidBackend.h"

namespace {

const std::string kPath = "/dev/hidraw7";

// Two instances are two claim holders over the same lock folder.
TEST(HidPathClaims, APathHeldByOneInstanceIsTakenForAnother) {
    TempFolder dir;
    HidPathClaims first(dir.path);
    HidPathClaims second(dir.path);
    EXPECT_TRUE(first.IsFree(kPath));
    ASSERT_TRUE(first.Claim(kPath));
    EXPECT_TRUE(first.Claim(kPath)) << "a second claim of one's own path";
    EXPECT_FALSE(first.IsFree(kPath)) << "held here counts as taken";
    EXPECT_FALSE(second.IsFree(kPath));
    EXPECT_FALSE(second.Claim(kPath));
    EXPECT_TRUE(second.IsFree("/dev/hidraw8")) << "other paths stay free";
    first.Release(kPath);
    EXPECT_TRUE(second.IsFree(kPath));
    EXPECT_TRUE(second.Claim(kPath));
}

// A holder that dies without letting go frees the path.
TEST(HidPathClaims, AKilledHolderFreesItsPath) {
    TempFolder dir;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        HidPathClaims holder(dir.path);
        const char ok = holder.Claim(kPath) ? '1' : '0';
        [[maybe_unused]] const ssize_t n = ::write(ready[1], &ok, 1);
        for (;;) {
            ::pause();
        }
    }
    ::close(ready[1]);
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(ok, '1');

    HidPathClaims other(dir.path);
    EXPECT_FALSE(other.IsFree(kPath));
    EXPECT_FALSE(other.Claim(kPath));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(other.IsFree(kPath));
    EXPECT_TRUE(other.Claim(kPath));
}

class UsbLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_nLinkState = kLinkNone;
        g_bLinkRunning = 0;
    }
    void TearDown() override {
        g_nLinkState = kLinkNone;
        g_bLinkRunning = 0;
    }

    TempFolder dir;
    ScriptedAsk ask;
    WireLog log;
    SimDevice device{log};
    SimHidBackend hid{device};
    HidPathClaims claimsA{dir.path};
    HidPathClaims claimsB{dir.path};
    CUsbLink first{hid, claimsA};
    CUsbLink second{hid, claimsB};
};

// One device, two instances: the first takes it, the second finds it taken
// and ends with no path; after the first closes, the second gets it.
TEST_F(UsbLinkTest, OneDeviceServesOneInstanceAtATime) {
    ASSERT_EQ(first.ConnectUsb(), 1);
    EXPECT_EQ(g_nLinkState, kLinkUsb);
    EXPECT_EQ(g_bLinkRunning, 1);
    EXPECT_EQ(first.GetHidPath(), SimHidBackend::kPath);
    EXPECT_TRUE(first.IsOpen());

    EXPECT_EQ(second.ConnectUsb(), 0);
    EXPECT_EQ(second.GetHidPath(), "");
    EXPECT_EQ(second.ConnectUsbPath(std::string(SimHidBackend::kPath)), 0);

    first.CloseHidDevice();
    EXPECT_FALSE(first.IsOpen());
    EXPECT_EQ(second.ConnectUsb(), 1);
    EXPECT_EQ(first.SelectHidPath(), 0) << "the only path is taken now";
    second.CloseHidDevice();
    EXPECT_EQ(first.SelectHidPath(), 1) << "the current path is still free";
}

// A device the user may not open is reported as such, not as a missing one;
// no device at all stops the link.
TEST_F(UsbLinkTest, NoPermissionIsToldApartFromNoDevice) {
    hid.DenyPermission(true);
    EXPECT_EQ(first.ConnectUsb(), 0);
    EXPECT_EQ(first.LastOpenError(), HidOpenError::NoPermission);
    EXPECT_TRUE(first.IsHidPathFree(std::string(SimHidBackend::kPath)))
        << "a failed open keeps no claim";
    first.ShowConnectFailure();
    hid.DenyPermission(false);

    g_bLinkRunning = 1;
    hid.Unplug();
    EXPECT_EQ(first.FindHidDevices(), 0);
    EXPECT_EQ(g_bLinkRunning, 0);
    EXPECT_EQ(first.ConnectUsb(), 0);
    first.ShowConnectFailure();

    const auto shown = ask.Boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].text.find("permission"), std::string::npos) << shown[0].text;
    EXPECT_EQ(shown[0].code, 2000);
    EXPECT_EQ(shown[1].text, g_strUsbConnectFailed.en);
}

}  // namespace

namespace {

// hidapi's own open: a node that is not there is no device; one this user
// may not open is told apart. (Root opens anything, and hidapi must only
// ever be given hidraw nodes that it opens.)
TEST(HidapiBackend, AMissingNodeIsToldApartFromAClosedOne) {
    TempFolder dir;
    HidapiBackend backend;
    HidOpenError error = HidOpenError::None;
    EXPECT_FALSE(backend.Open(dir.path + "/hidraw-gone", error));
    EXPECT_EQ(error, HidOpenError::NoDevice);
    if (::geteuid() == 0) {
        return;
    }
    const std::string closed = dir.path + "/hidraw-closed";
    std::ofstream(closed) << "";
    ::chmod(closed.c_str(), 0);
    EXPECT_FALSE(backend.Open(closed, error));
    EXPECT_EQ(error, HidOpenError::NoPermission);
}

}  // namespace
