// A whole firmware update against the simulated device on loopback TCP and
// the in-process HID bus, with the device's own waits: a signal-processor
// image and a 60 KiB controller image, from the open of the update's link to
// the confirmed end. Beside it, the floor: the fixed waits the update
// prescribes (the sync reports for 1 s over USB and 4 s over TCP, and over
// USB the 5 s the device takes to restart after the apply step), which no
// speed of exchange can shorten.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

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
#include "wire/FirmwareSteps.h"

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
    double steps = 0;
    double totalMs = 0;
    for (auto _ : state) {
        const double ms = rig.UpdateMs(transport);
        if (ms < 0) {
            state.SkipWithError("the update did not end confirmed");
            break;
        }
        state.SetIterationTime(ms / 1000.0);
        totalMs += ms;
        steps = static_cast<double>(rig.device.FirmwareSteps().size());
    }
    const LinkTimings& t = rig.timings;
    const double floor = transport == kTcp
                             ? static_cast<double>(t.netSyncTime.count())
                             : static_cast<double>((t.usbSyncTime + t.applyRestartPause).count());
    const double runs = static_cast<double>(state.iterations());
    state.counters["floor_ms"] = floor;
    state.counters["beyond_floor_ms"] = totalMs / runs - floor;
    state.counters["steps"] = steps / runs;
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
