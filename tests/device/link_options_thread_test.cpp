// The Wi-Fi module's address and port change on the GUI thread (the
// advanced window's apply, a module reset) while the network watch and the
// link worker read them: every read is a whole value that was set.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "device/LinkOptions.h"
#include "device/ReachabilityProbe.h"
#include "device/LinkMessages.h"
#include "link_fixture.h"

namespace {

// Loopback is the subnet; it notes every address it is asked about.
class RecordingProbe final : public ReachabilityProbe {
public:
    explicit RecordingProbe(bool answers) : m_answers(answers) {}

    bool IsOnDeviceSubnet(const std::string& address) override {
        Note(address);
        return true;
    }
    bool PingDevice(const std::string& address, std::chrono::milliseconds,
                    const std::function<bool()>&) override {
        Note(address);
        return m_answers;
    }

    int Questions() const { return m_questions.load(); }
    std::set<std::string> Seen() const {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    void Note(const std::string& address) {
        {
            std::lock_guard lock(m_mutex);
            m_seen.insert(address);
        }
        ++m_questions;
    }

    const bool m_answers;
    std::atomic<int> m_questions{0};
    mutable std::mutex m_mutex;  // guards m_seen
    std::set<std::string> m_seen;
};

class LinkOptionsThread : public LinkTest {
protected:
    static LinkTimings Quick() {
        LinkTimings t;
        t.pacing = 1ms;
        t.reconnectPause = 1ms;
        t.netReceiveWait = 5ms;
        t.watchTick = 2ms;
        t.checkPause = 1ms;
        return t;
    }
};

}  // namespace

TEST_F(LinkOptionsThread, AddressesSetWhileTheWatchAndTheWorkerReadThem) {
    const std::uint16_t port = TheLinkOptions().DevicePort();
    const std::string addresses[] = {"127.0.0.1", "127.0.0.22"};
    // The watch on a link of its own that never finds the module, so it asks
    // on every tick; the worker's link to a silent device reconnects after
    // each silence until it gives up.
    RecordingProbe watchProbe(false);
    CNet_Socket watching(watchProbe, Quick());
    RecordingProbe linkProbe(true);
    usb = std::make_unique<CUsbLink>(hid, claims);
    net = std::make_unique<CNet_Socket>(linkProbe, Quick());
    worker = std::make_unique<CLinkWorker>(cmd, *model, *usb, *net, Quick());
    worker->SetOwner(&postOnly);
    device.SetSilent(true);

    std::atomic<bool> stop{false};
    std::thread setter([&] {
        for (int i = 0; !stop; ++i) {
            TheLinkOptions().SetDeviceEndpoint(addresses[i % 2], port);
        }
    });
    watching.StartPingWatch();
    for (int round = 0; round < 5; ++round) {
        net->SetReachable(1);
        net->Connect();
        g_nLinkState = kLinkNet;
        g_bNetOpen = 1;
        worker->WakeCommThread();
        ASSERT_TRUE(owner.WaitFor(WM_LINK_LOST, kNever));
        worker->StopCommThread(1);
    }
    ASSERT_TRUE(Eventually([&] { return watchProbe.Questions() >= 20; }));
    stop = true;
    setter.join();
    watching.StopPingWatch();
    // The link's own watch asks linkProbe, which ends with this test.
    worker.reset();
    net.reset();
    TheLinkOptions().SetDeviceEndpoint(addresses[0], port);

    EXPECT_GE(linkProbe.Questions(), 5);
    for (const RecordingProbe* probe : {&watchProbe, &linkProbe}) {
        for (const std::string& seen : probe->Seen()) {
            EXPECT_TRUE(seen == addresses[0] || seen == addresses[1]) << seen;
        }
    }
}
