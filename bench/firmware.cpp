// A whole firmware update against the simulated device on loopback TCP and
// the in-process HID bus, with the device's own waits: a signal-processor
// image and a 60 KiB controller image, from the open of the update's link to
// the confirmed end. Beside it, the floor: the fixed waits the update
// prescribes (the sync reports for 1 s over USB and 4 s over TCP, and over
// USB the 5 s the device takes to restart after the apply step), which no
// speed of exchange can shorten.
//
// Every step after the sync is one exchange, so over TCP the update also
// pays one loopback round trip per step, which the floor leaves out and
// which depends on the machine and its load. Each TCP run is followed by the
// same number of bare exchanges of the same sizes between two threads, with
// nothing but the socket calls on either side (loopback_ms): what the
// transport alone costs on this machine at that moment.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/FirmwareFile.h"
#include "device/FirmwareUpdate.h"
#include "device/LinkController.h"
#include "device/LinkFlags.h"
#include "device/LinkMessages.h"
#include "device/LinkOptions.h"
#include "device/Net_Socket.h"
#include "device/ReplyMessages.h"
#include "model/KTV_Data.h"
#include "platform/core/MessageQueue.h"
#include "tests/support/simlink/SimRig.h"
#include "tests/support/simlink/StartUp.h"
#include "wire/DeviceFrame.h"
#include "wire/FirmwareSteps.h"
#include "wire/SendData.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

constexpr int kTcp = 0;
constexpr int kHid = 1;
constexpr std::size_t kControllerBytes = 60 * 1024;

// "WDSP", the image and its spare byte, "WMCU" and the controller image.
std::string WriteFirmwareFile() {
    std::vector<std::uint8_t> bytes{'W', 'D', 'S', 'P'};
    for (std::size_t i = 0; i < FirmwareFile::kDspImageSize + 1; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(i * 7));
    }
    for (char c : std::string("WMCU")) {
        bytes.push_back(static_cast<std::uint8_t>(c));
    }
    for (std::size_t i = 0; i < kControllerBytes; ++i) {
        bytes.push_back(static_cast<std::uint8_t>(i * 13 + 1));
    }
    const std::string path = "/tmp/veltro-bench-firmware-" + std::to_string(::getpid()) + ".bin";
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path;
}

// A bare exchange gives up after this long without a byte.
constexpr int kBarePatienceMs = 1000;

void NoDelay(int fd) {
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

bool SendAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::send(fd, data, size, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// One receive after a poll, as the program's and the device's reads do;
// 0 when nothing came in time or the peer went.
ssize_t PollReceive(int fd, std::uint8_t* buffer, std::size_t size) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, kBarePatienceMs) == 1 ? ::recv(fd, buffer, size, 0) : 0;
}

// The device's side: one reply of replyBytes for every whole report.
void AnswerReports(int listener, std::size_t replyBytes) {
    const int peer = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (peer < 0) {
        return;
    }
    NoDelay(peer);
    const std::vector<std::uint8_t> reply(replyBytes, 0x51);
    std::vector<std::uint8_t> buffer(64 * 1024);
    std::size_t pending = 0;
    for (;;) {
        const ssize_t n = PollReceive(peer, buffer.data(), buffer.size());
        if (n <= 0) {
            break;
        }
        for (pending += static_cast<std::size_t>(n); pending >= kReportSize;
             pending -= kReportSize) {
            SendAll(peer, reply.data(), reply.size());
        }
    }
    ::close(peer);
}

// Milliseconds for that many bare exchanges over loopback TCP: a report out,
// a reply of replyBytes back; negative when one failed.
double BareLoopbackMs(std::size_t exchanges, std::size_t replyBytes) {
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listener, 1) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &length) != 0) {
        ::close(listener);
        return -1;
    }
    std::thread device(AnswerReports, listener, replyBytes);
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    NoDelay(fd);
    double ms = -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0) {
        const HidReport report{};
        std::vector<std::uint8_t> reply(replyBytes);
        const auto start = SteadyClock::now();
        bool ok = true;
        for (std::size_t i = 0; ok && i < exchanges; ++i) {
            ok = SendAll(fd, report.data(), report.size());
            for (std::size_t got = 0; ok && got < replyBytes;) {
                const ssize_t n = PollReceive(fd, reply.data() + got, replyBytes - got);
                ok = n > 0;
                got += ok ? static_cast<std::size_t>(n) : 0;
            }
        }
        if (ok) {
            ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
        }
    }
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    ::shutdown(listener, SHUT_RDWR);  // ends an accept that no connect met
    device.join();
    ::close(listener);
    return ms;
}

// The program's link controller and the device; the bench thread plays the
// GUI thread.
class Rig : public SimRig {
public:
    Rig() {
        Start();
        controller = std::make_unique<CLinkController>(*model, hid, claims, net, TheLinkOptions(),
                                                       queue, timings);
        net.SetReachable(1);
    }
    ~Rig() {
        controller.reset();
        ResetLinkGlobals();
    }

    // Milliseconds from the open of the update's link to its confirmed end;
    // negative when it did not end confirmed.
    double UpdateMs(int transport) {
        if (!controller->UpdateLink().LoadFirmwareFile()) {
            return -1;
        }
        const auto start = SteadyClock::now();
        const int opened = transport == kTcp
                               ? controller->UpdateLink().OpenNetForUpdate()
                               : controller->UpdateLink().OpenUsbForUpdate(hid.CurrentPath());
        if (!opened) {
            return -1;
        }
        std::intptr_t code = 0;
        const auto deadline = start + 120s;
        while (code == 0 && SteadyClock::now() < deadline) {
            while (const auto m = queue.Take()) {
                if (m->msg == WM_UPDATE_DONE || m->msg == WM_LINK_LOST) {
                    code = m->msg == WM_UPDATE_DONE ? m->lParam : -1;
                }
                controller->HandleLinkMessage(m->msg, m->wParam, m->lParam);
            }
            std::this_thread::sleep_for(100us);
        }
        const double ms =
            std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
        return code == kUpdateDoneCode ? ms : -1;
    }

    LinkTimings timings;
    MessageQueue queue;
    std::unique_ptr<CKTV_Data> model = StartUpModel();
    CNet_Socket net{probe};
    std::unique_ptr<CLinkController> controller;
};

void BM_FirmwareUpdate(benchmark::State& state) {
    const int transport = static_cast<int>(state.range(0));
    const std::string path = WriteFirmwareFile();
    g_strFirmwarePath = path;
    Rig rig;
    // A step's answer over TCP: a done frame without payload.
    const std::size_t replyBytes = DeviceFrame::kOverhead;
    double steps = 0;
    double totalMs = 0;
    double loopbackMs = 0;
    for (auto _ : state) {
        const std::size_t before = rig.device.FirmwareSteps().size();
        const double ms = rig.UpdateMs(transport);
        if (ms < 0) {
            state.SkipWithError("the update did not end confirmed");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
        const std::size_t runSteps = rig.device.FirmwareSteps().size() - before;
        steps += static_cast<double>(runSteps);
        if (transport == kTcp) {
            const double bare = BareLoopbackMs(runSteps, replyBytes);
            if (bare < 0) {
                state.SkipWithError("the bare loopback exchanges failed");
                break;
            }
            loopbackMs += bare;
        }
    }
    const LinkTimings& t = rig.timings;
    const double floor = transport == kTcp
                             ? static_cast<double>(t.netSyncTime.count())
                             : static_cast<double>((t.usbSyncTime + t.applyRestartPause).count());
    const double runs = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor;
    state.counters["beyond_floor_ms"] = totalMs / runs - floor;
    state.counters["ratio"] = totalMs / runs / floor;
    state.counters["steps"] = steps / runs;
    if (transport == kTcp) {
        state.counters["loopback_ms"] = loopbackMs / runs;
        state.counters["beyond_loopback_ms"] = (totalMs - loopbackMs) / runs - floor;
    }
    std::remove(path.c_str());
}

BENCHMARK(BM_FirmwareUpdate)
    ->ArgName("tcp0_hid1")
    ->Arg(kTcp)
    ->Arg(kHid)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
