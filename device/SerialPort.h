#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "device/LinkTimings.h"

class CKTVCommand;
class CKTV_Data;
class MessageTarget;

// The device's frames over a serial port (termios), chosen with
// --serial-port (link state 3). The port has its own thread, which runs the
// serial exchange itself: it sends the head packet (a packet of the change
// poller when the queue is empty, so the device is polled as over the other
// links), feeds every byte that comes back to the reply side and waits for
// the answer; an unanswered, broken or refused packet goes out once more,
// and after the second send the link counts as lost (WM_LINK_LOST, lParam
// kLostSerial, to the owner) and the thread ends.
//
// The GUI thread opens, starts and closes; Close wakes every wait of the
// thread at once.
class CSerialPort {
public:
    static constexpr int kBaud = 57600;
    // A packet goes out at most this often.
    static constexpr int kMaxSends = 2;

    CSerialPort(CKTVCommand& command, CKTV_Data& model, const LinkTimings& timings = {});
    ~CSerialPort();
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    // Opens port exclusively in raw mode at baud with parity ('N', 'E' or
    // 'O'), dataBits (5..8) and stopBits (1 or 2), the request-to-send line
    // on, both queues emptied. A running thread is ended first. A setting the
    // port refuses is reported (ReportError); 1 on success, else 0.
    int Open(MessageTarget* owner, const std::string& port, int baud, char parity, int dataBits,
             int stopBits);
    // Starts the port thread; 0 when the port is not open.
    int StartThread();
    // Ends the thread and closes the port; 1.
    int Close();
    bool IsOpen() const { return m_fd >= 0; }
    // The port thread runs. Any thread.
    bool IsThreadAlive() const { return m_bThreadAlive.load() != 0; }

private:
    enum class ReadEnd { Answered, Resend, Stopped, Failed };

    void PortThread(const std::stop_token& stop);
    bool ExchangeHead(const std::stop_token& stop);
    bool WriteFrame(const std::vector<std::uint8_t>& frame, int step, const std::stop_token& stop);
    ReadEnd ReadReply(std::chrono::milliseconds wait, const std::stop_token& stop);
    // Sleeps unless a stop comes first.
    void Pause(std::chrono::milliseconds duration);
    // Waits for events on the port or a stop: 1 ready, 0 time-out, -1 stop.
    int WaitPort(short events, std::chrono::milliseconds wait);
    void CloseOnError();
    void StopThread();
    static void ReportError(std::string_view call);

    CKTVCommand& m_command;
    CKTV_Data& m_model;
    const LinkTimings m_timings;
    std::atomic<MessageTarget*> m_owner{nullptr};
    const int m_wake;  // eventfd: Close wakes the thread
    int m_fd = -1;     // set before the thread starts, closed after it ended
    std::atomic<int> m_bThreadAlive{0};
    std::jthread m_thread;
};
