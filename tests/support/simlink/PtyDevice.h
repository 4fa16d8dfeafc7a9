#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "tools/simdevice/SimDevice.h"
#include "tools/simdevice/SimSession.h"

// The simulated device at the far end of a pseudo-terminal: the link opens
// SlavePath() as its serial port, and a thread of the stand-in reads the
// frames from the master side and writes the device's replies back.
class PtyDevice {
public:
    explicit PtyDevice(SimDevice& device);
    ~PtyDevice();
    PtyDevice(const PtyDevice&) = delete;
    PtyDevice& operator=(const PtyDevice&) = delete;

    bool IsOpen() const { return m_master >= 0; }
    const std::string& SlavePath() const { return m_slavePath; }

    // The device's next reply of frameClass is held back and goes out in one
    // burst just ahead of its next handshake answer: a device still answering
    // a packet when the port was closed and opened again, whatever the
    // timing.
    void HoldNextReply(std::uint8_t frameClass);
    // A reply is held back.
    bool HoldsReply() const;

private:
    void Serve(const std::stop_token& stop);
    // The bytes that answer one request: nothing while held back, the held
    // reply in front of a handshake answer.
    std::vector<std::uint8_t> Outgoing(const std::vector<std::uint8_t>& reply);

    SimSession m_session;  // the serving thread's
    int m_master = -1;
    int m_slave = -1;  // kept open so the master never sees a hang-up
    int m_wake = -1;
    std::string m_slavePath;
    mutable std::mutex m_holdMutex;  // guards m_holdClass and m_held
    std::optional<std::uint8_t> m_holdClass;
    std::vector<std::uint8_t> m_held;
    std::jthread m_thread;
};
