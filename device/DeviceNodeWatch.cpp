/*
 * Watches one folder through inotify and wakes a single waiting thread through poll on two
 * descriptors: the inotify one and an eventfd that Interrupt writes. Wait blocks in Next without
 * limit until an event names a node that starts with the prefix. Settle then keeps reading until
 * kSettle passes with no further match. Sleep polls only the eventfd. Because the eventfd is never
 * read back, once it is written every later Wait, Settle and Sleep returns at once.
 */
#include "device/DeviceNodeWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <thread>

namespace {

// The move events count too, so a node renamed into or out of the folder is seen as appearing or
// leaving.
constexpr std::uint32_t kNodeEvents =
    IN_CREATE | IN_DELETE | IN_ATTRIB | IN_MOVED_FROM | IN_MOVED_TO;

}  // namespace

DeviceNodeWatch::DeviceNodeWatch(const std::string& folder, std::string prefix)
    : m_prefix(std::move(prefix)),
      m_inotify(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)),
      m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    // A failed watch leaves m_inotify at -1, so IsOpen reports false. The constructor itself never
    // throws.
    if (m_inotify >= 0 && ::inotify_add_watch(m_inotify, folder.c_str(), kNodeEvents) < 0) {
        ::close(m_inotify);
        m_inotify = -1;
    }
}

DeviceNodeWatch::~DeviceNodeWatch() {
    if (m_inotify >= 0) {
        ::close(m_inotify);
    }
    if (m_wake >= 0) {
        ::close(m_wake);
    }
}

void DeviceNodeWatch::Interrupt() {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
}

bool DeviceNodeWatch::Sleep(std::chrono::milliseconds duration) {
    const auto until = std::chrono::steady_clock::now() + duration;
    for (;;) {
        // The remaining time is rounded up, so 0.4 ms left polls for 1 ms instead of 0, which
        // would spin.
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now())
                .count();
        if (left <= 0) {
            return true;
        }
        pollfd p{m_wake, POLLIN, 0};
        const int n = ::poll(&p, 1, static_cast<int>(left));
        if (n > 0) {
            return false;
        }
        // An EINTR simply loops. Any other poll error falls back to a plain sleep, which an
        // Interrupt can no longer cut short.
        if (n < 0 && errno != EINTR) {
            std::this_thread::sleep_for(std::chrono::milliseconds(left));
            return true;
        }
    }
}

DeviceNodeWatch::Woken DeviceNodeWatch::Wait() {
    if (!IsOpen()) {
        return Woken::Failed;
    }
    for (;;) {
        switch (Next(-1)) {
            case Event::Match:
                return Settle();
            case Event::None:
            case Event::Other:
                continue;
            case Event::Interrupted:
                return Woken::Interrupted;
            case Event::Failed:
                return Woken::Failed;
        }
    }
}

// A node came, went or changed: waits until no matching event came for
// kSettle.
DeviceNodeWatch::Woken DeviceNodeWatch::Settle() {
    using SteadyClock = std::chrono::steady_clock;
    auto quietAt = SteadyClock::now() + kSettle;
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(quietAt - SteadyClock::now()).count();
        // A negative remainder becomes 0, so poll returns at once and None ends the settle.
        // Matches at 0 ms and 100 ms are therefore told at about 350 ms. A failure is reported as
        // Change, since a change has already been seen.
        switch (Next(static_cast<int>(std::max<long long>(left, 0)))) {
            case Event::Match:
                quietAt = SteadyClock::now() + kSettle;
                break;
            // Events for other names do not push the quiet deadline back.
            case Event::Other:
                break;
            case Event::Interrupted:
                return Woken::Interrupted;
            case Event::None:
            case Event::Failed:
                return Woken::Change;
        }
    }
}

// Reads what the watch has: Match when one of the events names a matching
// node, Other when none does, None when the wait ran out.
DeviceNodeWatch::Event DeviceNodeWatch::Next(int waitMs) {
    pollfd p[2] = {{m_inotify, POLLIN, 0}, {m_wake, POLLIN, 0}};
    const int n = ::poll(p, 2, waitMs);
    if (n < 0) {
        return errno == EINTR ? Event::Other : Event::Failed;
    }
    // The interrupt is checked before any inotify data, so it wins even when events are pending.
    if (p[1].revents != 0) {
        return Event::Interrupted;  // the eventfd stays set: later waits end too
    }
    if (n == 0) {
        return Event::None;
    }
    alignas(inotify_event) std::array<char, 4096> buffer;
    const ssize_t length = ::read(m_inotify, buffer.data(), buffer.size());
    if (length < 0) {
        return errno == EAGAIN || errno == EINTR ? Event::Other : Event::Failed;
    }
    bool match = false;
    // Only complete headers are read. Because at has already moved past the name, the check at <=
    // length makes sure the whole name lies inside what was read.
    for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= length;) {
        inotify_event event;
        std::memcpy(&event, buffer.data() + at, sizeof event);
        const char* name = buffer.data() + at + sizeof event;
        at += static_cast<ssize_t>(sizeof event + event.len);
        if (event.mask & IN_Q_OVERFLOW) {
            match = true;  // events were lost: look anyway
        } else if (event.len > 0 && at <= length &&
                   std::strncmp(name, m_prefix.c_str(), m_prefix.size()) == 0) {
            match = true;
        }
    }
    return match ? Event::Match : Event::Other;
}
