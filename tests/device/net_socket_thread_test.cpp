// The TCP client and the network watch, against the simulated Wi-Fi module
// on loopback and a fake probe.
#include <gtest/gtest.h>

#include "device/LinkMessages.h"
#include "link_fixture.h"
#include "model/PacketBuilders.h"

namespace {

// The view as the watch posts to it: notes whether the module already
// counted as reachable when it was told, since its connect requires that.
class WatchedView final : public MessageTarget {
public:
    explicit WatchedView(const std::unique_ptr<CNet_Socket>& net) : m_net(net) {}
    void PostMessage(std::uint32_t msg, std::intptr_t, std::intptr_t) override {
        if (msg == WM_NET_DEVICE_FOUND) {
            reachableWhenTold = reachableWhenTold && m_net->IsReachable() == 1;
            ++found;
        }
    }
    std::intptr_t SendMessage(std::uint32_t, std::intptr_t, std::intptr_t) override { return 0; }
    std::atomic<int> found{0};
    std::atomic<bool> reachableWhenTold{true};

private:
    const std::unique_ptr<CNet_Socket>& m_net;
};

class NetSocketTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        timings.watchTick = 2ms;
        timings.checkPause = 2ms;
        net = std::make_unique<CNet_Socket>(probe, timings);
        net->SetNotifyTarget(&view);
    }
    int Found() const { return view.found; }

    LinkTimings timings;
    WatchedView view{net};
};

// The view hears once when the module becomes reachable; while it stays on
// the subnet it is not pinged again; off the subnet it is unreachable, and
// coming back is told again.
TEST_F(NetSocketTest, TheWatchTellsOnceWhenTheModuleBecomesReachable) {
    probe.answers = false;
    net->StartPingWatch();
    ASSERT_TRUE(Eventually([&] { return probe.pings >= 3; }));
    EXPECT_EQ(Found(), 0);
    EXPECT_EQ(net->IsReachable(), 0);

    probe.answers = true;
    ASSERT_TRUE(Eventually([&] { return Found() == 1; }));
    EXPECT_EQ(net->IsReachable(), 1);
    const int pings = probe.pings;
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(probe.pings, pings);
    EXPECT_EQ(Found(), 1);

    probe.onSubnet = false;
    ASSERT_TRUE(Eventually([&] { return net->IsReachable() == 0; }));
    probe.onSubnet = true;
    EXPECT_TRUE(Eventually([&] { return Found() == 2; }));
    net->StopPingWatch();
    EXPECT_FALSE(net->IsWatching());
    EXPECT_TRUE(view.reachableWhenTold);
}

TEST_F(NetSocketTest, StoppingTheWatchAbandonsARunningPing) {
    probe.hang = true;
    net->StartPingWatch();
    ASSERT_TRUE(Eventually([&] { return probe.pings >= 1; }));
    net->StopPingWatch();
    EXPECT_FALSE(net->IsWatching());
    EXPECT_EQ(Found(), 0);
}

// A connect needs the module found by the watch and answering a ping now.
TEST_F(NetSocketTest, ConnectNeedsAReachableModule) {
    EXPECT_EQ(net->Connect(), 0) << "not found by the watch";
    net->SetReachable(1);
    probe.answers = false;
    EXPECT_EQ(net->Connect(), 0) << "no answer now";
    EXPECT_EQ(log.Count({"tcp event connect"}), 0u);
    probe.answers = true;
    EXPECT_EQ(net->Connect(), 1);
    EXPECT_TRUE(Eventually([&] { return log.Count({"tcp event connect"}) == 1; }));
    server.Stop();
    EXPECT_EQ(net->Connect(), 0) << "nobody listens";
    EXPECT_FALSE(net->IsOpen());
}

// A receive waits for the module, ends at once on an interrupt from another
// thread and tells a closed peer from silence.
TEST_F(NetSocketTest, AReceiveEndsOnDataSilenceInterruptAndClose) {
    net->SetReachable(1);
    ASSERT_EQ(net->Connect(), 1);
    std::array<std::uint8_t, 512> buffer{};
    std::size_t count = 0;
    const auto request = Make_System_Request_Packet(kSysVersion, 0);
    ASSERT_EQ(net->Send(request->GetData()), 1);
    EXPECT_EQ(net->Receive(buffer, count), NetReceive::Data);
    EXPECT_GT(count, 13u);

    net->SetRecvTimeout(20ms);
    EXPECT_EQ(net->Receive(buffer, count), NetReceive::Timeout);
    net->SetRecvTimeout(30s);
    std::thread stopper([&] {
        std::this_thread::sleep_for(10ms);
        net->Interrupt();
    });
    EXPECT_EQ(net->Receive(buffer, count), NetReceive::Interrupted);
    stopper.join();

    server.Unplug();
    EXPECT_EQ(net->Receive(buffer, count), NetReceive::Closed);
    net->Close();
    EXPECT_EQ(net->Receive(buffer, count), NetReceive::Closed);
    EXPECT_EQ(net->Send(request->GetData()), 0);
}

}  // namespace
