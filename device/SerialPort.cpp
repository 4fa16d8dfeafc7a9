/*
 * Opens a serial device in raw mode and runs one thread that sends the queue's head packet, feeds
 * each byte that comes back to the reply side and sends the packet once more after a time-out, a
 * bad frame or a refusal. Open configures the port and StartThread launches PortThread, which
 * loops over ExchangeHead, WriteFrame and ReadReply. Close and StopThread request a stop, then
 * write the eventfd m_wake so that every poll in Pause and WaitPort returns at once, and join. Any
 * failure the thread cannot retry posts WM_LINK_LOST through CloseOnError and ends the loop. m_fd
 * is set before the thread starts and closed only after it has been joined.
 */
#include "device/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "device/KTVCommand.h"
#include "device/LinkFlags.h"
#include "device/LinkMessages.h"
#include "image/Flags.h"
#include "model/KTV_Data.h"
#include "platform/core/Ask.h"
#include "platform/core/Deadline.h"
#include "platform/core/MessageTarget.h"
#include "wire/FirmwareSteps.h"

namespace {

// Icon flag that ReportError combines with MB_OK for its message box.
constexpr unsigned kIconError = 0x10;

// Only these five rates are supported. Any other rate, e.g. 4800, gives B0, which Open treats as a
// refused setting and reports as "cfsetspeed()".
speed_t SpeedOf(int baud) {
    switch (baud) {
        case 9600:
            return B9600;
        case 19200:
            return B19200;
        case 38400:
            return B38400;
        case 57600:
            return B57600;
        case 115200:
            return B115200;
        default:
            return B0;
    }
}

// Only 5, 6 and 7 are honoured; 8, and any other value such as 9, gives CS8.
tcflag_t SizeOf(int dataBits) {
    switch (dataBits) {
        case 5:
            return CS5;
        case 6:
            return CS6;
        case 7:
            return CS7;
        default:
            return CS8;
    }
}

}  // namespace

// The wake counter starts at zero and is non-blocking, so StartThread's drain read returns at once
// when there is nothing to drain.
CSerialPort::CSerialPort(CKTVCommand& command, CKTV_Data& model, const LinkTimings& timings)
    : m_command(command),
      m_model(model),
      m_timings(timings),
      m_wake(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

// Close joins the thread first, so the eventfd it wakes is closed only after nothing can write to
// it.
CSerialPort::~CSerialPort() {
    Close();
    if (m_wake >= 0) {
        ::close(m_wake);
    }
}

// strerror(errno) runs before any string is built, so it still describes the call that failed.
void CSerialPort::ReportError(std::string_view call) {
    const std::string reason = std::strerror(errno);
    const std::string text = "Application Error\n" + std::string(call) + " failed:\n" + reason;
    AfxMessageBox(text, MB_OK | kIconError, 0);
}

int CSerialPort::Open(MessageTarget* owner, const std::string& port, int baud, char parity,
                      int dataBits, int stopBits) {
    // Ends any running thread and closes the old descriptor, so reopening never leaves two threads
    // or two descriptors. m_owner is set even if this open then fails.
    Close();
    m_owner = owner;
    // O_NONBLOCK makes read and write return EAGAIN instead of blocking; the thread waits in poll,
    // where a stop can reach it.
    const int fd = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return 0;
    }
    termios tio{};
    const speed_t speed = SpeedOf(baud);
    // TIOCEXCL makes later opens of the port fail. ENOTTY counts as success; any other error fails
    // the open without a message box.
    bool ok = ::ioctl(fd, TIOCEXCL) == 0 || errno == ENOTTY;  // not shared
    if (ok && ::tcgetattr(fd, &tio) != 0) {
        ReportError("tcgetattr()");
        ok = false;
    }
    if (ok) {
        ::cfmakeraw(&tio);
        // Size, parity, stop bits and hardware flow control are cleared before the requested ones
        // are set, so nothing from the port's earlier settings stays. A parity other than 'E' or
        // 'O' leaves parity off.
        tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
        tio.c_cflag |= CLOCAL | CREAD | SizeOf(dataBits);
        if (parity == 'E' || parity == 'O') {
            tio.c_cflag |= PARENB | (parity == 'O' ? PARODD : 0);
        }
        if (stopBits == 2) {
            tio.c_cflag |= CSTOPB;
        }
        // B0 is checked first, so an unsupported rate is never passed to cfset*speed.
        if (speed == B0 || ::cfsetispeed(&tio, speed) != 0 || ::cfsetospeed(&tio, speed) != 0) {
            ReportError("cfsetspeed()");
            ok = false;
        }
    }
    if (ok && ::tcsetattr(fd, TCSANOW, &tio) != 0) {
        ReportError("tcsetattr()");
        ok = false;
    }
    if (!ok) {
        ::close(fd);
        return 0;
    }
    // The RTS ioctl's result is ignored, so a port without that line still opens.
    const int rts = TIOCM_RTS;
    ::ioctl(fd, TIOCMBIS, &rts);  // a pseudo-terminal has no such line
    ::tcflush(fd, TCIOFLUSH);
    // m_fd takes the descriptor only after every setting succeeded; on failure it stays -1, as
    // Close left it.
    m_fd = fd;
    return 1;
}

int CSerialPort::StartThread() {
    // Refuses when the port is closed or a thread already runs, so there is never a second thread.
    if (m_fd < 0 || m_thread.joinable()) {
        return 0;
    }
    std::uint64_t value = 0;
    // Drains a wake count left by an earlier StopThread; otherwise the new thread's first WaitPort
    // would see the wake and stop at once.
    [[maybe_unused]] const ssize_t n = ::read(m_wake, &value, sizeof value);  // an old stop
    // Set before the thread starts, so IsThreadAlive is already true on return; PortThread clears
    // it when it ends.
    m_bThreadAlive = 1;
    m_thread = std::jthread([this](std::stop_token stop) { PortThread(stop); });
    return 1;
}

int CSerialPort::Close() {
    StopThread();
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    return 1;
}

void CSerialPort::StopThread() {
    if (m_thread.joinable()) {
        // The stop is requested before the wake is written, so each loop that the wake ends then
        // sees stop_requested.
        m_thread.request_stop();
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(m_wake, &one, sizeof one);
        m_thread.join();
    }
}

void CSerialPort::CloseOnError() {
    // Only posts the loss; the port stays open here. Nothing is posted when no owner is set.
    if (MessageTarget* owner = m_owner.load()) {
        owner->PostMessage(WM_LINK_LOST, 0, kLostSerial);
    }
}

void CSerialPort::PortThread(const std::stop_token& stop) {
    ::tcflush(m_fd, TCIOFLUSH);
    // Each round sends one packet until it is answered, then waits the pacing time before the next
    // one.
    while (!stop.stop_requested()) {
        if (g_bEmptyReply || g_bUpdateCancel) {
            // Parked until the view closes the port, as the worker parks.
            Pause(m_timings.idleWait);
            continue;
        }
        // False means a stop or a lost link; either way the thread ends.
        if (!ExchangeHead(stop)) {
            break;
        }
        Pause(m_timings.pacing);
    }
    m_bThreadAlive = 0;
}

// One packet until it is answered: false when the thread is to end.
bool CSerialPort::ExchangeHead(const std::stop_token& stop) {
    // With the queue empty, the change poller's next packet is queued, so the device is still
    // polled when nothing else waits.
    if (m_command.GetCount() == 0) {
        m_command.AddPacket(m_model.PollNextChange());
    }
    std::vector<std::uint8_t> frame;
    int step = 0;
    bool batchEnd = false;
    // The frame and step are copied out of the head, so the writes and waits below run without
    // holding it. When WithHead does not run the lambda, the round ends and the loop goes on.
    if (!m_command.WithHead([&](CSendData& head) {
            frame = head.GetData();
            step = head.GetStepCode();
            batchEnd = head.GetLastOfReadBatch() || head.GetLastOfWriteBatch();
        })) {
        return true;
    }
    // Firmware mode takes precedence over a batch's last packet, and that over the ordinary reply
    // wait.
    const auto wait = g_nFlags[kFlagFirmwareMode] ? m_timings.serialFirmwareWait
                      : batchEnd                  ? m_timings.serialBatchEndWait
                                                  : m_timings.serialReplyWait;
    for (int attempt = 1;; ++attempt) {
        // Each send stores its attempt number and clears the refusal mark, so ReadReply only sees
        // a refusal of this send.
        m_command.WithHead([&](CSendData& head) {
            head.SetAttempts(attempt);
            head.SetFailedMark(0);
        });
        if (!WriteFrame(frame, step, stop)) {
            // A write ended by a stop is not reported as a lost link.
            if (!stop.stop_requested()) {
                CloseOnError();
            }
            return false;
        }
        switch (ReadReply(wait, stop)) {
            case ReadEnd::Answered:
                return true;
            case ReadEnd::Stopped:
                return false;
            case ReadEnd::Failed:
                CloseOnError();
                return false;
            case ReadEnd::Resend:
                break;
        }
        // With kMaxSends at 2, the first Resend sends again and the second posts the loss.
        if (attempt >= kMaxSends) {
            CloseOnError();
            return false;
        }
        // Drops any partial frame from the last reply before sending again.
        m_command.ResetReceiver();
    }
}

bool CSerialPort::WriteFrame(const std::vector<std::uint8_t>& frame, int step,
                             const std::stop_token& stop) {
    ::tcflush(m_fd, TCIOFLUSH);  // a late answer to an earlier send goes
    std::size_t sent = 0;
    while (sent < frame.size()) {
        // Loops because a non-blocking write may take only part of the frame.
        const ssize_t n = ::write(m_fd, frame.data() + sent, frame.size() - sent);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            // A full output buffer waits for POLLOUT; a time-out or a stop fails the write.
            if (WaitPort(POLLOUT, m_timings.serialReplyWait) != 1) {
                return false;
            }
        } else {
            return false;
        }
    }
    // Set only after the whole frame is out.
    g_LinkFlags[kLinkFlagReplyAwaited] = 1;
    // A HEXApply step waits serialApplyPause; every other step waits serialWritePause.
    Pause(step == HEXApply ? m_timings.serialApplyPause : m_timings.serialWritePause);
    return !stop.stop_requested();
}

CSerialPort::ReadEnd CSerialPort::ReadReply(std::chrono::milliseconds wait,
                                            const std::stop_token& stop) {
    // One deadline covers the whole reply, so bytes arriving in pieces do not stretch the wait.
    const Deadline deadline(wait);
    std::array<std::uint8_t, 400> buffer{};
    for (;;) {
        switch (WaitPort(POLLIN, deadline.Left())) {
            case -1:
                // A wake means a stop was requested; a poll error without one counts as a failure.
                return stop.stop_requested() ? ReadEnd::Stopped : ReadEnd::Failed;
            case 0:
                return ReadEnd::Resend;
            default:
                break;
        }
        const ssize_t n = ::read(m_fd, buffer.data(), buffer.size());
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            continue;
        }
        // A zero-byte read after poll reported data means the device is gone.
        if (n <= 0) {
            return ReadEnd::Failed;  // the port went away
        }
        for (ssize_t i = 0; i < n; ++i) {
            // Each byte goes to the reply side; 1 marks the answer as complete.
            if (m_command.ReceiveSerialByte(buffer[i]) == 1) {
                return ReadEnd::Answered;  // bytes behind the frame go with it
            }
            // A frame that arrived bad clears both flags and asks for a resend.
            if (g_LinkFlags[kLinkFlagFrameSeen] && g_LinkFlags[kLinkFlagFrameBad]) {
                g_LinkFlags[kLinkFlagFrameSeen] = 0;
                g_LinkFlags[kLinkFlagFrameBad] = 0;
                return ReadEnd::Resend;
            }
            bool refused = false;
            m_command.WithHead([&](CSendData& head) { refused = head.GetFailedMark() != 0; });
            if (refused) {
                return ReadEnd::Resend;
            }
        }
    }
}

// Polls only the eventfd, which the thread never reads. After a stop, every later Pause therefore
// returns at once.
void CSerialPort::Pause(std::chrono::milliseconds duration) {
    pollfd p{m_wake, POLLIN, 0};
    ::poll(&p, 1, static_cast<int>(duration.count()));
}

// EINTR restarts the poll with the full wait. A wake returns -1 even when the port is ready too,
// so a stop always takes precedence.
int CSerialPort::WaitPort(short events, std::chrono::milliseconds wait) {
    for (;;) {
        pollfd p[2] = {{m_fd, events, 0}, {m_wake, POLLIN, 0}};
        const int n = ::poll(p, 2, static_cast<int>(wait.count()));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0 || p[1].revents != 0) {
            return -1;
        }
        return n == 0 ? 0 : 1;
    }
}
