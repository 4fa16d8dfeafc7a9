#pragma once

#include <stop_token>
#include <string>
#include <thread>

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

private:
    void Serve(const std::stop_token& stop);

    SimSession m_session;  // the serving thread's
    int m_master = -1;
    int m_slave = -1;  // kept open so the master never sees a hang-up
    int m_wake = -1;
    std::string m_slavePath;
    std::jthread m_thread;
};
