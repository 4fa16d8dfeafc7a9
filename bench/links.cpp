// The link worker against the simulated device on loopback TCP and the
// in-process HID bus: how long an edit takes to be acknowledged, how often
// the idle device is polled, and what the worker costs, idle and under a
// flood of random bytes.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "device/KTVCommand.h"
#include "device/LinkFlags.h"
#include "device/LinkOptions.h"
#include "device/LinkWorker.h"
#include "device/Net_Socket.h"
#include "device/ReplyMessages.h"
#include "device/UsbLink.h"
#include "image/DataDefine.h"
#include "image/Flags.h"
#include "image/TextFields.h"
#include "model/KTV_Data.h"
#include "platform/core/MessageQueue.h"
#include "tests/support/simlink/SimRig.h"
#include "tests/support/simlink/StartUp.h"

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

// Counts the status replies the worker announces.
class StatusCounter final : public MessageTarget {
public:
    void PostMessage(std::uint32_t msg, std::intptr_t, std::intptr_t) override {
        if (msg == WM_DEVICE_STATUS) {
            ++statuses;
        }
    }
    std::intptr_t SendMessage(std::uint32_t, std::intptr_t, std::intptr_t) override { return 0; }
    std::atomic<long> statuses{0};
};

enum Transport { kTcp, kHid, kNone };

// The program's side and the device, linked over one transport (kNone: the
// worker runs with no link open, as after the module went away).
class Bench : public SimRig {
public:
    explicit Bench(Transport transport) {
        Start();
        cmd.SetOwner(&counter);
        worker.SetOwner(&counter);
        switch (transport) {
            case kTcp:
                net.SetReachable(1);
                net.Connect();
                g_nLinkState = kLinkNet;
                g_bNetOpen = 1;
                break;
            case kHid:
                usb.ConnectUsb();
                break;
            case kNone:
                g_nLinkState = kLinkNet;
                break;
        }
        worker.WakeCommThread();
        g_bDeviceSynced = 1;
    }
    ~Bench() {
        worker.StopCommThread(0);
        ResetLinkGlobals();
    }

    int DeviceGain(int output) const {
        const DeviceImage image = device.Image(0);
        const auto record = OutRecordOf(image, output);
        return record[OutRecord::kGain] | record[OutRecord::kGain + 1] << 8;
    }

    StatusCounter counter;
    CKTVCommand cmd;
    std::unique_ptr<CKTV_Data> model = StartUpModel();
    CUsbLink usb{hid, claims};
    CNet_Socket net{probe};
    CLinkWorker worker{cmd, *model, usb, net};
};

double Percentile(std::vector<double> values, double p) {
    std::ranges::sort(values);
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1))];
}

// One edit of an output's gain until the device holds the new value, 1000
// times, each after a random pause as a user's edits come; the median and
// the 99th percentile in microseconds.
void BM_EditToAcknowledge(benchmark::State& state) {
    Bench bench(static_cast<Transport>(state.range(0)));
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> pause(0, 7000);
    std::vector<double> micros;
    for (auto _ : state) {
        micros.clear();
        for (int i = 0; i < 1000; ++i) {
            std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
            const int gain = 100 + i % 400;
            const auto start = SteadyClock::now();
            bench.model->GetOutData(i % 12)->SetGain(gain);
            while (bench.DeviceGain(i % 12) != gain) {
                std::this_thread::sleep_for(10us);
            }
            micros.push_back(
                std::chrono::duration<double, std::micro>(SteadyClock::now() - start).count());
        }
    }
    state.counters["median_us"] = Percentile(micros, 0.5);
    state.counters["p99_us"] = Percentile(micros, 0.99);
}
BENCHMARK(BM_EditToAcknowledge)->Arg(kTcp)->Arg(kHid)->Iterations(1)->Unit(benchmark::kMillisecond);

double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The worker left alone for two seconds: status replies per second and the
// process's CPU use (worker, and the device's thread over TCP) in percent.
void BM_IdleLink(benchmark::State& state) {
    Bench bench(static_cast<Transport>(state.range(0)));
    std::this_thread::sleep_for(100ms);
    for (auto _ : state) {
        const long statuses = bench.counter.statuses;
        const double cpu = ProcessCpuSeconds();
        const auto start = SteadyClock::now();
        std::this_thread::sleep_for(2s);
        const double wall = std::chrono::duration<double>(SteadyClock::now() - start).count();
        state.counters["polls_per_s"] =
            static_cast<double>(bench.counter.statuses - statuses) / wall;
        state.counters["cpu_percent"] = 100.0 * (ProcessCpuSeconds() - cpu) / wall;
    }
}
BENCHMARK(BM_IdleLink)->Arg(kTcp)->Arg(kHid)->Arg(kNone)->Iterations(1)->Unit(benchmark::kSecond);

// A stop while the worker waits for a reply that never comes: from the call
// until the worker has ended, in milliseconds (the read's own wait is 2 s
// over USB and 1 s per receive over TCP).
void BM_StopMidRead(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        double ms = 0;
        {
            Bench bench(static_cast<Transport>(state.range(0)));
            bench.device.SetSilent(true);
            std::this_thread::sleep_for(300ms);  // well inside the read
            const auto start = SteadyClock::now();
            bench.worker.StopCommThread(0);
            ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - start).count();
        }
        state.SetIterationTime(ms / 1000.0);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StopMidRead)
    ->Arg(kTcp)
    ->Arg(kHid)
    ->Iterations(10)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A module gone wrong: on loopback it accepts one peer at a time (a new one
// replaces the old) and sends it random bytes, as fast as the socket takes
// them or at a given rate, until it is destroyed.
class FloodServer {
public:
    // bytesPerSecond 0: as fast as the socket takes them.
    explicit FloodServer(double bytesPerSecond) : m_rate(bytesPerSecond) {
        m_chunk = m_rate > 0 ? kChunk / 16 : kChunk;
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof addr;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(m_listen, 4);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        std::mt19937 rng(11);
        for (auto& b : m_noise) {
            b = static_cast<std::uint8_t>(rng());
        }
        m_thread = std::thread([this] { Run(); });
    }
    ~FloodServer() {
        m_stop = true;
        m_thread.join();
        ::close(m_listen);
    }
    std::uint16_t Port() const { return m_port; }
    // The flood thread's own CPU time so far.
    double CpuSeconds() {
        clockid_t id;
        pthread_getcpuclockid(m_thread.native_handle(), &id);
        timespec t{};
        clock_gettime(id, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
    }
    std::atomic<long long> sent{0};

private:
    void Run() {
        int client = -1;
        std::size_t at = 0;
        const auto start = SteadyClock::now();
        long long paced = 0;  // bytes sent since start
        while (!m_stop) {
            if (m_rate > 0) {
                // Ahead of the rate: wait for it to catch up.
                const auto due = start + std::chrono::duration_cast<SteadyClock::duration>(
                                             std::chrono::duration<double>(paced / m_rate));
                std::this_thread::sleep_until(due);
            }
            pollfd fds[] = {{m_listen, POLLIN, 0}, {client, POLLOUT, 0}};
            ::poll(fds, client >= 0 ? 2 : 1, 50);
            if (fds[0].revents & POLLIN) {
                const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
                if (fd >= 0) {
                    if (client >= 0) {
                        ::close(client);
                    }
                    client = fd;
                }
            }
            if (client >= 0 && fds[1].revents) {
                const std::size_t n = std::min<std::size_t>(m_chunk, m_noise.size() - at);
                const ssize_t put = ::send(client, m_noise.data() + at, n, MSG_NOSIGNAL);
                if (put > 0) {
                    sent += put;
                    paced += put;
                    at = (at + static_cast<std::size_t>(put)) % m_noise.size();
                } else if (put < 0 && errno != EAGAIN && errno != EINTR) {
                    ::close(client);
                    client = -1;
                }
            }
        }
        if (client >= 0) {
            ::close(client);
        }
    }

    static constexpr std::size_t kChunk = 64 * 1024;
    const double m_rate;
    std::size_t m_chunk;
    int m_listen = -1;
    std::uint16_t m_port = 0;
    std::vector<std::uint8_t> m_noise = std::vector<std::uint8_t>(1 << 20);
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The worker linked over TCP to a module that floods it with random bytes
// (as fast as loopback takes them, or at the argument's megabytes a second),
// for six seconds with the device's own time limits (a read gives up after
// four seconds and reconnects two seconds later): the link's CPU use in
// percent of one core (the process's less the flood thread's) and the bytes
// it took per CPU second.
void BM_FloodedLink(benchmark::State& state) {
    SimRig rig;
    FloodServer flood(static_cast<double>(state.range(0)) * 1e6);
    TheLinkOptions().SetStartAddress("127.0.0.1");
    TheLinkOptions().SetStartPort(flood.Port());
    StatusCounter counter;
    CKTVCommand cmd;
    cmd.SetOwner(&counter);
    const auto model = StartUpModel();
    CUsbLink usb{rig.hid, rig.claims};
    CNet_Socket net{rig.probe};
    CLinkWorker worker{cmd, *model, usb, net};
    worker.SetOwner(&counter);
    net.SetReachable(1);
    net.Connect();
    g_nLinkState = kLinkNet;
    g_bNetOpen = 1;
    worker.WakeCommThread();
    for (auto _ : state) {
        const double cpu = ProcessCpuSeconds() - flood.CpuSeconds();
        const long long sent = flood.sent;
        const auto start = SteadyClock::now();
        std::this_thread::sleep_for(6s);
        const double wall = std::chrono::duration<double>(SteadyClock::now() - start).count();
        const double used = ProcessCpuSeconds() - flood.CpuSeconds() - cpu;
        state.counters["link_cpu_percent"] = 100.0 * used / wall;
        state.counters["mb_per_cpu_s"] = static_cast<double>(flood.sent - sent) / 1e6 / used;
    }
    worker.StopCommThread(0);
    net.Close();
    ResetLinkGlobals();
}
BENCHMARK(BM_FloodedLink)->Arg(0)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
