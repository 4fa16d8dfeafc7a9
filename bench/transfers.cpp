// The link controller against the simulated device on loopback TCP and the
// in-process HID bus: connect to synced, and the four bulk transfers (write
// one preset, recall one, write all, read all), each until its last packet
// was answered. Each is set against the bare round trips of the same frames:
// sent one by one straight over the transport, no worker, no pacing.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/HidapiBackend.h"
#include "device/LinkController.h"
#include "device/LinkFlags.h"
#include "device/LinkOptions.h"
#include "device/LinkView.h"
#include "device/Net_Socket.h"
#include "device/ReplyMessages.h"
#include "image/Flags.h"
#include "image/TextFields.h"
#include "model/KTV_Data.h"
#include "platform/core/MessageQueue.h"
#include "platform/core/TransferProgress.h"
#include "tests/support/simlink/SimRig.h"
#include "tests/support/simlink/StartUp.h"
#include "wire/FrameCollector.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
using Frames = std::vector<std::vector<std::uint8_t>>;

enum Transport { kTcp, kHid };

// The transfer window's bar: the worker moves it.
class Bar final : public TransferProgress {
public:
    void SetRange(int, int upper) override { m_upper = upper; }
    int GetUpper() const override { return m_upper; }
    int GetPos() const override { return m_pos; }
    void SetPos(int pos) override { m_pos = pos; }

private:
    std::atomic<int> m_upper{0};
    std::atomic<int> m_pos{0};
};

// One of the program's frames as its reply comes back straight over a
// transport.
class BareLink {
public:
    virtual ~BareLink() = default;
    virtual void Exchange(const std::vector<std::uint8_t>& frame) = 0;

    // The time of every frame's round trip, one after another.
    double SumMs(const Frames& frames) {
        const auto start = SteadyClock::now();
        for (const auto& f : frames) {
            Exchange(f);
        }
        return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    }

protected:
    bool Take(std::span<const std::uint8_t> bytes) {
        for (const std::uint8_t b : bytes) {
            if (m_collector.Push(b) == FrameCollector::Result::Complete) {
                return true;
            }
        }
        return false;
    }

private:
    FrameCollector m_collector;
};

class BareTcp final : public BareLink {
public:
    explicit BareTcp(std::uint16_t port) : m_fd(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_port = htons(port);
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        const int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        ::connect(m_fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    }
    ~BareTcp() override { ::close(m_fd); }
    void Exchange(const std::vector<std::uint8_t>& frame) override {
        ::send(m_fd, frame.data(), frame.size(), MSG_NOSIGNAL);
        std::uint8_t buffer[512];
        for (;;) {
            const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0 || Take(std::span(buffer, static_cast<std::size_t>(n)))) {
                return;
            }
        }
    }

private:
    int m_fd;
};

class BareHid final : public BareLink {
public:
    explicit BareHid(SimHidBackend& bus) {
        HidOpenError error = HidOpenError::None;
        m_device = bus.Open(std::string(SimHidBackend::kPath), error);
    }
    void Exchange(const std::vector<std::uint8_t>& frame) override {
        CSendData packet(frame);
        HidReport report{};
        while (packet.NextReport(report)) {
            m_device->Write(report);
        }
        do {
            if (m_device->Read(report, 1s) != HidReadResult::Report) {
                return;
            }
        } while (!Take(std::span(report).subspan(1)));
    }

private:
    std::unique_ptr<HidDevice> m_device;
};

// The program's side (controller, worker, model) and the device, as the
// program runs them, with the device's own pacing; the bench thread plays
// the GUI thread.
class Rig : public SimRig {
public:
    explicit Rig(Transport transport) : m_transport(transport) {
        Start();
        g_pTransferProgress = &bar;
        LinkTimings timings;
        timings.disconnectPause = 0ms;
        controller = std::make_unique<CLinkController>(*model, hid, claims, net, TheLinkOptions(),
                                                       queue, timings);
        net.SetReachable(1);
    }
    ~Rig() {
        controller.reset();
        g_pTransferProgress = nullptr;
        ResetLinkGlobals();
    }

    void Pump(const std::function<bool()>& done) {
        const auto deadline = SteadyClock::now() + 30s;
        while (!done() && SteadyClock::now() < deadline) {
            while (const auto m = queue.Take()) {
                if (m->msg == WM_DEVICE_PRESET_READ) {
                    ++presetReads;
                }
                controller->HandleLinkMessage(m->msg, m->wParam, m->lParam);
            }
            std::this_thread::sleep_for(50us);
        }
    }
    // Answers to the program's frames since mark, status polls left out.
    std::size_t AnsweredSince(std::size_t mark) const {
        std::size_t n = 0;
        for (const std::string& line : log.Since(mark)) {
            n += line.find(" out ") != std::string::npos &&
                 line.find("class=53 slot=0 type=9 index=3 ") == std::string::npos;
        }
        return n;
    }

    // Milliseconds from the call until the device's state is in the model.
    double ConnectMs() {
        if (controller->IsLinked()) {
            controller->OnConnectButton();
        }
        const int reads = presetReads;
        const auto start = SteadyClock::now();
        if (m_transport == kTcp) {
            controller->ConnectNet();
        } else {
            controller->ConnectUsb();
            controller->OpenLink();
        }
        Pump([&] { return presetReads > reads && g_bDeviceSynced && !g_bTransferBusy; });
        return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    }
    // Milliseconds from the call until its exchanges were answered.
    double TransferMs(const std::function<void()>& transfer, std::size_t exchanges) {
        const std::size_t mark = log.Total();
        const auto start = SteadyClock::now();
        transfer();
        Pump([&] {
            return log.Total() - mark >= 2 * exchanges && AnsweredSince(mark) >= exchanges;
        });
        return std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
    }

    Transport m_transport;
    MessageQueue queue;
    Bar bar;
    std::unique_ptr<CKTV_Data> model = StartUpModel();
    CNet_Socket net{probe};
    std::unique_ptr<CLinkController> controller;
    int presetReads = 0;
};

// The frames a send function queues, taken from a hub that no worker runs.
Frames FramesOf(CKTV_Data& model, const std::function<void(CSendHub&)>& send) {
    SimRig sim;
    CKTVCommand command;
    CUsbLink usb(sim.hid, sim.claims);
    CNet_Socket net(sim.probe);
    CLinkWorker worker(command, model, usb, net);
    CSendHub hub(command, model, worker, usb);
    worker.SetLinked(1);
    send(hub);
    Frames frames;
    while (command.GetCount() > 0) {
        command.WithHead([&](CSendData& p) { frames.push_back(p.GetData()); });
        command.CompleteHead();
    }
    g_bTransferBusy = 0;
    return frames;
}

// The bare round trips of frames over a fresh device of the transport.
double BareMs(Transport transport, const Frames& frames) {
    SimRig sim;
    sim.server.Start(0);  // not Start: the program's options stay on the rig's device
    std::unique_ptr<BareLink> link;
    if (transport == kTcp) {
        link = std::make_unique<BareTcp>(sim.server.Port());
    } else {
        link = std::make_unique<BareHid>(sim.hid);
    }
    link->SumMs(frames);  // warm
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        best = std::min(best, link->SumMs(frames));
    }
    return best;
}

enum Kind { kConnect, kWriteOne, kRecall, kWriteAll, kReadAll };

// ReadAllPresetsFromDevice asks the view for a file first.
class ChoosingView final : public LinkView {
public:
    int ChooseAllPresetsFile() override { return 1; }
};

// Starts the transfer of kind (a connect: its requests).
void Send(CSendHub& hub, Kind kind) {
    switch (kind) {
        case kConnect:
            hub.RequestDeviceState(0);
            hub.ReadDeviceStateAndPreset();
            g_nFlags[kFlagHandshakeWait] = 0;
            break;
        case kWriteOne:
            hub.WritePresetToDevice(3, 0);
            break;
        case kRecall:
            hub.ReadPresetFromDevice(2, 0);
            break;
        case kWriteAll:
            hub.WriteAllPresetsToDevice();
            break;
        case kReadAll:
            hub.ReadAllPresetsFromDevice();
            break;
    }
}

void BM_Transfer(benchmark::State& state) {
    const auto transport = static_cast<Transport>(state.range(0));
    const auto kind = static_cast<Kind>(state.range(1));
    Rig rig(transport);
    ChoosingView view;
    rig.controller->SetView(&view);
    const Frames frames = FramesOf(*rig.model, [&](CSendHub& hub) {
        hub.SetView(&view);
        Send(hub, kind);
    });
    const double bare = BareMs(transport, frames);
    rig.ConnectMs();
    CSendHub& hub = rig.controller->SendHub();
    std::vector<double> ms;
    for (auto _ : state) {
        const double t = kind == kConnect ? rig.ConnectMs()
                                          : rig.TransferMs([&] { Send(hub, kind); }, frames.size());
        state.SetIterationTime(t / 1000.0);
        ms.push_back(t);
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    state.counters["exchanges"] = static_cast<double>(frames.size());
    state.counters["median_ms"] = median;
    state.counters["bare_ms"] = bare;
    state.counters["ratio"] = median / bare;
    // The pause the protocol prescribes after each exchange, and what is
    // left when it is taken out.
    const double pacing = static_cast<double>(frames.size()) *
                          std::chrono::duration<double, std::milli>(LinkTimings{}.pacing).count();
    state.counters["pacing_ms"] = pacing;
    state.counters["ratio_beyond_pacing"] = (median - pacing) / bare;
}

void Transfers(benchmark::internal::Benchmark* b) {
    for (const int transport : {kTcp, kHid}) {
        for (const int kind : {kConnect, kWriteOne, kRecall, kWriteAll, kReadAll}) {
            b->Args({transport, kind});
        }
    }
}
BENCHMARK(BM_Transfer)
    ->Apply(Transfers)
    ->ArgNames({"tcp0_hid1", "kind"})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// One tick of the USB watch on this machine: an enumeration of the system's
// HID interfaces through hidapi.
void BM_UsbWatchTick(benchmark::State& state) {
    HidapiBackend backend;
    for (auto _ : state) {
        benchmark::DoNotOptimize(backend.Enumerate(
            CUsbLink::g_nHidVendorId, CUsbLink::g_nHidProductId, CUsbLink::g_nHidVersion));
    }
}
BENCHMARK(BM_UsbWatchTick)->Unit(benchmark::kMicrosecond);

}  // namespace
