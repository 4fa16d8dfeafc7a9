// Serial frames across a pseudo-terminal pair, the simulated device at the
// far end.
#include <gtest/gtest.h>

#include "device/LinkMessages.h"
#include "device/ReplyMessages.h"
#include "device/SerialPort.h"
#include "link_fixture.h"
#include "tests/support/simlink/PtyDevice.h"

namespace {

// The exact wire-log text of the polled status request; counting it shows how many times that one
// request went out.
constexpr const char* kStatusRequest = "serial in  class=A2 slot=0 type=9 index=3 ";

// Adds to the link fixture a pseudo-terminal whose far end is the simulated device, and a serial
// port that each test opens itself.
class SerialPortTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        // A pair that failed to open would leave no slave path to open the port on, so every test
        // stops here instead.
        ASSERT_TRUE(pty.IsOpen());
    }
    void TearDown() override {
        // The port is built over the fixture's cmd and model, so it and its thread are destroyed
        // before the base fixture tears those down.
        port.reset();
        LinkTest::TearDown();
    }
    void Open(const LinkTimings& timings = {}) {
        port = std::make_unique<CSerialPort>(cmd, *model, timings);
        ASSERT_EQ(port->Open(&postOnly, pty.SlavePath(), CSerialPort::kBaud, 'N', 8, 1), 1);
        // The serial link state is set before the port thread is started, so it is already in
        // place when that thread runs.
        g_nLinkState = kLinkSerial;
        ASSERT_EQ(port->StartThread(), 1);
    }

    PtyDevice pty{device};
    std::unique_ptr<CSerialPort> port;
};

TEST_F(SerialPortTest, StatusIsPolledAndAnEditReachesTheDevice) {
    Open();
    // Five status notices show that polling repeats rather than running once.
    EXPECT_TRUE(Eventually([&] { return owner.Count(WM_DEVICE_STATUS) >= 5; }));
    g_bDeviceSynced = 1;
    // The edit goes into the model only; the check below reads the gain back from the device's own
    // image 0, low byte first, so 321 (0x0141) must arrive as 0x41 then 0x01.
    model->GetOutData(3)->SetGain(321);
    EXPECT_TRUE(Eventually([&] {
        const DeviceImage image = device.Image(0);
        const auto record = OutRecordOf(image, 3);
        return (record[OutRecord::kGain] | record[OutRecord::kGain + 1] << 8) == 321;
    }));
    EXPECT_EQ(owner.Count(WM_LINK_LOST), 0u);
    EXPECT_EQ(cmd.GetBadFrameCount(), 0);
}

// An unanswered packet goes out once more; then the link is lost and the
// port thread ends.
TEST_F(SerialPortTest, ASilentDeviceLosesTheLinkAfterTwoSends) {
    device.SetSilent(true);
    LinkTimings t;
    // A short reply wait makes the send, the one resend and the loss happen within the test's
    // time.
    t.serialReplyWait = 50ms;
    Open(t);
    const auto lost = owner.WaitFor(WM_LINK_LOST, kNever);
    ASSERT_TRUE(lost);
    EXPECT_EQ(lost->lParam, kLostSerial);
    EXPECT_TRUE(Eventually([&] { return !port->IsThreadAlive(); }));
    // Two requests: the first send and its single repeat.
    EXPECT_EQ(log.Count({kStatusRequest}), 2u);
}

// Firmware too old for the program answers data without payload: told once,
// then the port thread waits to be closed instead of asking again.
TEST_F(SerialPortTest, AnEmptyReplyParksThePort) {
    device.SetEmptyData(true);
    Open();
    ASSERT_TRUE(owner.WaitFor(WM_DEVICE_EMPTY_REPLY, kNever));
    // The requests sent up to the notice, so any later request would change this count.
    const std::size_t sent = log.Count({"serial in "});
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(owner.Count(WM_DEVICE_EMPTY_REPLY), 0u) << "no second notice";
    EXPECT_EQ(log.Count({"serial in "}), sent) << "nothing more goes out";
    EXPECT_TRUE(port->IsThreadAlive());
    port->Close();
    EXPECT_FALSE(port->IsThreadAlive());
    // The empty-reply flag is a global that outlives the test, so it is cleared for the next one.
    g_bEmptyReply = 0;
}

TEST_F(SerialPortTest, CloseEndsAWaitAtOnce) {
    device.SetSilent(true);
    LinkTimings t;
    // A 30 s wait far beyond the 5 s limit below shows that Close cuts the wait short instead of
    // letting it run out.
    t.serialReplyWait = 30s;
    Open(t);
    ASSERT_TRUE(Eventually([&] { return log.Count({kStatusRequest}) == 1; }));
    const auto start = std::chrono::steady_clock::now();
    port->Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_FALSE(port->IsThreadAlive());
    EXPECT_FALSE(port->IsOpen());
    // A port closed on purpose is not reported as a lost link.
    EXPECT_EQ(owner.Count(WM_LINK_LOST), 0u);
}

}  // namespace
