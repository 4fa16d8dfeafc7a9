/*
 * Answers two questions about a device address. First, whether any IPv4 adapter shares its subnet,
 * found by walking the getifaddrs list and comparing each adapter's address and mask with it.
 * Second, whether it answers one ping, found by spawning the configured command with its standard
 * streams on /dev/null and polling the child until it exits, the limit passes or the caller
 * cancels. Both return false for anything IsIpv4Address rejects, before any system call is made.
 */
#include "device/SystemReachabilityProbe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

#include "platform/core/Deadline.h"

// posix_spawnp is handed the parent's environment through this, so the child searches the same
// PATH for the command.
extern char** environ;

namespace {

// How often a running ping is looked at.
constexpr std::chrono::milliseconds kPollStep{10};

// Waits for child until limit or cancel; true when it exited with status 0.
bool WaitForExit(pid_t child, std::chrono::milliseconds limit,
                 const std::function<bool()>& cancelled) {
    const Deadline deadline(limit);
    int status = 0;
    for (;;) {
        // WNOHANG makes waitpid return 0 while the child still runs, so the deadline and the
        // cancel callback are checked between 10 ms sleeps; a negative result ends the wait as a
        // failure.
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (done < 0) {
            return false;
        }
        // A passed deadline or a cancel leaves the loop to kill the child and reap it with a
        // blocking wait, so no zombie stays behind.
        if (deadline.Passed() || (cancelled && cancelled())) {
            break;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    // Reached only after the child was killed: a ping cut short never counts as an answer.
    return false;
}

}  // namespace

bool SystemReachabilityProbe::IsOnDeviceSubnet(const std::string& address) {
    // No adapter shares a subnet with what is not an address: the watch asks
    // every second, and listing the adapters is its dearest step.
    if (!IsIpv4Address(address)) {
        return false;
    }
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) {
        return false;
    }
    bool found = false;
    char adapter[INET_ADDRSTRLEN];
    char mask[INET_ADDRSTRLEN];
    for (const ifaddrs* i = list; i && !found; i = i->ifa_next) {
        if (!i->ifa_addr || !i->ifa_netmask || i->ifa_addr->sa_family != AF_INET) {
            continue;
        }
        const auto* a = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        const auto* m = reinterpret_cast<const sockaddr_in*>(i->ifa_netmask);
        if (::inet_ntop(AF_INET, &a->sin_addr, adapter, sizeof adapter) &&
            ::inet_ntop(AF_INET, &m->sin_addr, mask, sizeof mask)) {
            // Only a result of exactly 1 counts; found also ends the loop at the first matching
            // adapter.
            found = IsSameSubnet(mask, adapter, address) == 1;
        }
    }
    ::freeifaddrs(list);
    return found;
}

bool SystemReachabilityProbe::PingDevice(const std::string& address,
                                         std::chrono::milliseconds limit,
                                         const std::function<bool()>& cancelled) {
    if (!IsIpv4Address(address)) {
        return false;
    }
    // -W takes whole seconds, so the limit is rounded up with a floor of 1: 1500 ms gives "2", 200
    // ms gives "1", 0 ms gives "1". WaitForExit still uses the exact limit and may kill ping
    // before its own timeout.
    const auto seconds = std::chrono::ceil<std::chrono::seconds>(limit).count();
    const std::string wait = std::to_string(seconds > 0 ? seconds : 1);
    std::vector<std::string> args = {m_command, "-n", "-c", "1", "-W", wait, address};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay alive and unchanged until
    // posix_spawnp has returned.
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptor 0 is opened read-only and 1 and 2 write-only, all on /dev/null, so ping prints
    // nothing into the program's own output.
    for (const int fd : {0, 1, 2}) {
        posix_spawn_file_actions_addopen(&actions, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                         0);
    }
    pid_t child = 0;
    const int failed =
        ::posix_spawnp(&child, m_command.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // A failed spawn leaves no child, so WaitForExit is not called.
    return failed == 0 && WaitForExit(child, limit, cancelled);
}
